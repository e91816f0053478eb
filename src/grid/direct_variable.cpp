/*
 * Reads blocks of a float variable straight from its file, using HDF5 only once to learn where the
 * bytes lie. The set-up accepts just those layouts whose stored bytes equal the floats in memory,
 * and returns null for the rest so that the caller can read them another way. A contiguous
 * variable is treated as a single chunk, so reading has one path for both layouts. Each read turns
 * grid indices into file offsets through the table of chunk addresses and merges neighbouring
 * pieces.
 */
#include "grid/direct_variable.hpp"

#include <netcdf.h>

#include <algorithm>
#include <bit>
#include <utility>

#include "core/failure_text.hpp"
#include "grid/grid_problem.hpp"
#include "grid/hdf5_library.hpp"

namespace solvek {

namespace {

// H5F_ACC_RDONLY's value: the macro calls the library to check its version, which would link it.
constexpr unsigned kReadOnly = 0x0000u;

// An HDF5 identifier closed when it goes.
class Held {
 public:
  // Takes over the identifier, even a negative one from a failed call, which is then not closed.
  // Copying is deleted because two copies would close the same identifier twice.
  Held(hid_t id, herr_t (*close)(hid_t)) : id_(id), close_(close) {}
  Held(const Held&) = delete;
  Held& operator=(const Held&) = delete;
  ~Held() {
    if (id_ >= 0) close_(id_);
  }
  hid_t get() const { return id_; }
  bool valid() const { return id_ >= 0; }

 private:
  hid_t id_;
  herr_t (*close_)(hid_t);
};

std::uint64_t product(const std::vector<std::uint64_t>& extents) {
  std::uint64_t total = 1;
  for (const std::uint64_t n : extents)
    total *= n;
  return total;
}

}  // namespace

std::unique_ptr<const DirectVariable> DirectVariable::of(Disk& disk, const NetcdfInput& file,
                                                         const NcVariable& variable) {
  const Hdf5Library* h5 = hdf5();
  // The bytes are copied into floats without conversion, so the machine has to be little-endian
  // like the stored data checked below.
  if (h5 == nullptr || variable.type != NC_FLOAT || std::endian::native != std::endian::little ||
      variable.dimensions.empty()) {
    return nullptr;
  }
  std::vector<std::uint64_t> shape;
  for (const NcDimension& dimension : variable.dimensions) {
    // An empty dimension has nothing to read, and as a chunk length it would make read() divide by
    // zero.
    if (dimension.length == 0) return nullptr;
    shape.push_back(dimension.length);
  }
  // A classic file is no HDF5 file, and is read through netCDF.
  const Held hdf(h5->fOpen(file.path().c_str(), kReadOnly, H5P_DEFAULT), h5->fClose);
  if (!hdf.valid()) return nullptr;
  const Held dataset(h5->dOpen(hdf.get(), variable.name.c_str(), H5P_DEFAULT), h5->dClose);
  if (!dataset.valid()) return nullptr;
  const Held type(h5->dGetType(dataset.get()), h5->tClose);
  if (!type.valid() || h5->tGetClass(type.get()) != H5T_FLOAT || h5->tGetSize(type.get()) != 4 ||
      h5->tGetOrder(type.get()) != H5T_ORDER_LE) {
    return nullptr;
  }
  const Held space(h5->dGetSpace(dataset.get()), h5->sClose);
  const auto rank = static_cast<int>(shape.size());
  std::vector<hsize_t> extent(shape.size());
  // The chunk table is built from netCDF's shape, so HDF5 must report the same extents, or the
  // computed addresses would not fit the data.
  if (!space.valid() || h5->sGetSimpleExtentNdims(space.get()) != rank ||
      h5->sGetSimpleExtentDims(space.get(), extent.data(), nullptr) != rank ||
      !std::equal(extent.begin(), extent.end(), shape.begin())) {
    return nullptr;
  }
  const Held properties(h5->dGetCreatePlist(dataset.get()), h5->pClose);
  if (!properties.valid()) return nullptr;

  auto direct = std::unique_ptr<DirectVariable>(new DirectVariable);
  switch (h5->pGetLayout(properties.get())) {
    case H5D_CONTIGUOUS: {
      const haddr_t address = h5->dGetOffset(dataset.get());
      if (address == HADDR_UNDEF) return nullptr;  // never written
      direct->chunk_ = shape;
      direct->chunks_.assign(shape.size(), 1);
      direct->addresses_ = {address};
      break;
    }
    case H5D_CHUNKED: {
      std::vector<hsize_t> chunk(shape.size());
      // Any filter, such as compression or shuffling, means the stored bytes are not the plain
      // values.
      if (h5->pGetNfilters(properties.get()) != 0 ||
          h5->pGetChunk(properties.get(), rank, chunk.data()) != rank) {
        return nullptr;
      }
      direct->chunk_.assign(chunk.begin(), chunk.end());
      // Rounds up so that a partly filled chunk at the edge counts: a length of 10 in chunks of 4
      // gives (10 + 4 - 1) / 4 = 3.
      for (std::size_t k = 0; k < shape.size(); ++k)
        direct->chunks_.push_back((shape[k] + chunk[k] - 1) / chunk[k]);
      hsize_t written = 0;
      if (h5->dGetNumChunks(dataset.get(), space.get(), &written) < 0 ||
          written != product(direct->chunks_)) {
        return nullptr;  // chunks never written hold the fill value, which netCDF supplies
      }
      direct->addresses_.assign(written, HADDR_UNDEF);
      std::vector<hsize_t> origin(shape.size());
      for (hsize_t i = 0; i < written; ++i) {
        unsigned mask = 0;
        haddr_t address = HADDR_UNDEF;
        hsize_t bytes = 0;
        // Each chunk must take its full size in bytes, edge chunks included, because read()
        // computes places within a chunk from the full chunk shape.
        if (h5->dGetChunkInfo(dataset.get(), space.get(), i, origin.data(), &mask, &address,
                              &bytes) < 0 ||
            address == HADDR_UNDEF || bytes != product(direct->chunk_) * sizeof(float)) {
          return nullptr;
        }
        // Row-major place in the chunk grid. With 2 by 3 chunks of 4 by 5 values, the chunk
        // starting at (4, 10) has index 1 * 3 + 2 = 5.
        std::uint64_t index = 0;
        for (std::size_t k = 0; k < shape.size(); ++k)
          index = index * direct->chunks_[k] + origin[k] / chunk[k];
        if (index >= written) return nullptr;
        direct->addresses_[index] = address;
      }
      // As many chunks as slots were entered, so a slot still undefined means that two chunks fell
      // on the same index.
      if (std::ranges::find(direct->addresses_, HADDR_UNDEF) != direct->addresses_.end()) {
        return nullptr;
      }
      break;
    }
    default:
      return nullptr;
  }
  try {
    direct->file_ = disk.openRandomAccess(file.path());
  } catch (const Failure&) {
    return nullptr;
  }
  direct->path_ = file.path();
  if (!direct->file_) return nullptr;
  return direct;
}

// Fills `values` in row-major order, the last dimension fastest. The caller must keep the block
// inside the variable, with room for all its values; nothing is checked here. Sizes before the
// last dimension must be at least 1, since a row is read before they are tested.
void DirectVariable::read(const std::vector<std::size_t>& from,
                          const std::vector<std::size_t>& size, float* values) const {
  const std::size_t rank = chunk_.size();
  const std::size_t last = rank - 1;
  // Runs that lie end to end in the file and in the block are read as one.
  std::uint64_t runStart = 0;
  std::size_t runBytes = 0;
  char* runInto = nullptr;
  // Reads the pending run, if there is one. A failure surfaces as a GridProblem naming the file,
  // and earlier runs may already have filled part of the block.
  const auto flush = [&] {
    if (runBytes == 0) return;
    try {
      file_->readAt(runStart, runInto, runBytes);
    } catch (const Failure& failure) {
      throw GridProblem{path_ + ": cannot be read: " + failureText(failure)};
    }
    runBytes = 0;
  };
  auto* into = reinterpret_cast<char*>(values);
  std::vector<std::size_t> step(rank, 0);  // along all but the last dimension
  for (;;) {
    std::uint64_t chunkRow = 0;  // the chunk's index, and the place within it, without the last
    std::uint64_t withinRow = 0;
    // With 2 by 3 chunks of 4 by 5 values, row 6 gives chunkRow 1 and withinRow 2. Column 7 then
    // lies in chunk 1 * 3 + 1 = 4, at value 2 * 5 + 2 = 12, 48 bytes in.
    for (std::size_t k = 0; k < last; ++k) {
      const std::uint64_t at = from[k] + step[k];
      chunkRow = chunkRow * chunks_[k] + at / chunk_[k];
      withinRow = withinRow * chunk_[k] + at % chunk_[k];
    }
    const std::uint64_t end = from[last] + size[last];
    for (std::uint64_t at = from[last]; at < end;) {
      const std::uint64_t within = at % chunk_[last];
      // Stops at the chunk's edge, since the next chunk may lie anywhere in the file.
      const std::uint64_t count = std::min(end - at, chunk_[last] - within);
      const std::uint64_t address = addresses_[chunkRow * chunks_[last] + at / chunk_[last]] +
                                    (withinRow * chunk_[last] + within) * sizeof(float);
      const auto bytes = static_cast<std::size_t>(count * sizeof(float));
      // Three whole rows of 100 floats from a contiguous variable become one read of 1200 bytes;
      // with only 50 columns wanted they stay three reads of 200.
      if (runBytes > 0 && runStart + runBytes == address && runInto + runBytes == into) {
        runBytes += bytes;
      } else {
        flush();
        runStart = address;
        runInto = into;
        runBytes = bytes;
      }
      into += bytes;
      at += count;
    }
    // Advances the outer indices like an odometer, the innermost first. When all have wrapped, or
    // there are none, k runs past zero to the largest size_t, which ends the loop.
    std::size_t k = last;
    while (k-- > 0) {
      if (++step[k] < size[k]) break;
      step[k] = 0;
    }
    if (k == static_cast<std::size_t>(-1)) break;
  }
  // The last run has no successor to trigger its read.
  flush();
}

}  // namespace solvek
