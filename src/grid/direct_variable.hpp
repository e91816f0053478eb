#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "grid/netcdf_file.hpp"
#include "platform/disk.hpp"

namespace solvek {

/// A variable of singles read straight from its file's bytes, on any thread: netCDF-C serves
/// one call at a time, and this lets every worker read its own blocks at once. Only for a
/// netCDF-4 variable whose chunks pass through no filter, all of them written, each holding
/// little-endian singles: found where each chunk lies, the rest is arithmetic.
class DirectVariable {
 public:
  /// Nothing where the variable is stored otherwise, or its file cannot say.
  static std::unique_ptr<const DirectVariable> of(Disk& disk, const NetcdfInput& file,
                                                  const NcVariable& variable);

  /// The hyperslab [from, from + size) in the variable's dimension order, last dimension
  /// fastest, as netCDF reads it. Throws a GridProblem naming the file when it cannot be read.
  void read(const std::vector<std::size_t>& from, const std::vector<std::size_t>& size,
            float* values) const;

 private:
  std::string path_;
  std::unique_ptr<RandomAccessFile> file_;
  std::vector<std::uint64_t> chunk_;      // a chunk's extent along each dimension
  std::vector<std::uint64_t> chunks_;     // the chunks along each dimension
  std::vector<std::uint64_t> addresses_;  // each chunk's place in the file, last dimension fastest
};

}  // namespace solvek
