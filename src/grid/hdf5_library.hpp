#pragma once

#include <hdf5.h>

namespace solvek {

/// The few HDF5 calls that find where a netCDF-4 variable's values lie in its file, from the
/// HDF5 library netCDF-C itself loads. The names are HDF5's without the `H5` prefix.
struct Hdf5Library {
  decltype(&::H5Fopen) fOpen;
  decltype(&::H5Fclose) fClose;
  decltype(&::H5Dopen2) dOpen;
  decltype(&::H5Dclose) dClose;
  decltype(&::H5Dget_type) dGetType;
  decltype(&::H5Dget_space) dGetSpace;
  decltype(&::H5Dget_create_plist) dGetCreatePlist;
  decltype(&::H5Dget_num_chunks) dGetNumChunks;
  decltype(&::H5Dget_chunk_info) dGetChunkInfo;
  decltype(&::H5Dget_offset) dGetOffset;
  decltype(&::H5Tget_class) tGetClass;
  decltype(&::H5Tget_size) tGetSize;
  decltype(&::H5Tget_order) tGetOrder;
  decltype(&::H5Tclose) tClose;
  decltype(&::H5Sget_simple_extent_ndims) sGetSimpleExtentNdims;
  decltype(&::H5Sget_simple_extent_dims) sGetSimpleExtentDims;
  decltype(&::H5Sclose) sClose;
  decltype(&::H5Pget_layout) pGetLayout;
  decltype(&::H5Pget_chunk) pGetChunk;
  decltype(&::H5Pget_nfilters) pGetNfilters;
  decltype(&::H5Pclose) pClose;
};

/// HDF5, loaded at the first call; nothing when it or one of its calls cannot be found, and
/// the values are then read through netCDF.
const Hdf5Library* hdf5();

}  // namespace solvek
