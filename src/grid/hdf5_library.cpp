/*
 * Finds a set of HDF5 functions in the shared library at run time and hands them out as one table
 * of function pointers. A caller goes through hdf5(), which has loaded() build the table once;
 * loaded() turns a failed load into an empty result, so HDF5 stays optional and callers must test
 * the pointer for null.
 */
#include "grid/hdf5_library.hpp"

#include <optional>

#include "platform/loader/shared_library.hpp"

namespace solvek {

namespace {

// The library netCDF-C was built on, found beside it by the build.
constexpr const char* kLibraryName = SOLVEK_HDF5_SONAME;

Hdf5Library load() {
  const SharedLibrary library(kLibraryName, "the HDF5 library");
  Hdf5Library calls{};
  // Each text must name the function its member is declared from: the call goes through the
  // header's signature.
  library.find(calls.fOpen, "H5Fopen");
  library.find(calls.fClose, "H5Fclose");
  library.find(calls.dOpen, "H5Dopen2");
  library.find(calls.dClose, "H5Dclose");
  library.find(calls.dGetType, "H5Dget_type");
  library.find(calls.dGetSpace, "H5Dget_space");
  library.find(calls.dGetCreatePlist, "H5Dget_create_plist");
  library.find(calls.dGetNumChunks, "H5Dget_num_chunks");
  library.find(calls.dGetChunkInfo, "H5Dget_chunk_info");
  library.find(calls.dGetOffset, "H5Dget_offset");
  library.find(calls.tGetClass, "H5Tget_class");
  library.find(calls.tGetSize, "H5Tget_size");
  library.find(calls.tGetOrder, "H5Tget_order");
  library.find(calls.tClose, "H5Tclose");
  library.find(calls.sGetSimpleExtentNdims, "H5Sget_simple_extent_ndims");
  library.find(calls.sGetSimpleExtentDims, "H5Sget_simple_extent_dims");
  library.find(calls.sClose, "H5Sclose");
  library.find(calls.pGetLayout, "H5Pget_layout");
  library.find(calls.pGetChunk, "H5Pget_chunk");
  library.find(calls.pGetNfilters, "H5Pget_nfilters");
  library.find(calls.pClose, "H5Pclose");
  return calls;
}

std::optional<Hdf5Library> loaded() {
  try {
    return load();
  } catch (const LibraryUnavailable&) {
    return std::nullopt;
  }
}

}  // namespace

const Hdf5Library* hdf5() {
  // A failure is kept like a success, since loaded() returns nullopt instead of throwing: the
  // search is not repeated.
  static const std::optional<Hdf5Library> calls = loaded();
  return calls ? &*calls : nullptr;
}

}  // namespace solvek
