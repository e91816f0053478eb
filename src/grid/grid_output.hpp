#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "grid/grid_plan.hpp"

namespace solvek {

/// How the output file is laid out and what it says of itself.
struct GridOutputForm {
  int deflate = 1;                 // 0: none; 1-9 zlib's levels, with shuffle
  std::vector<std::size_t> chunk;  // days, then each grid dimension
  std::string history;             // this run's line, before the inputs' own history
  std::string source;              // "solvek 1.00"
};

/// The three ETo of a block of cells over some days, day first, then the grid dimensions.
struct GridBlock {
  std::size_t firstDay = 0;
  std::size_t days = 0;
  std::vector<std::size_t> start;  // per grid dimension
  std::vector<std::size_t> count;
  std::vector<float> fao56;
  std::vector<float> penman;
  std::vector<float> hargreaves;
  std::vector<signed char> radiation;  // kRadiationFill where there is no FAO-56 ETo
};

inline constexpr float kEtoFill = 9.96921e36f;  // netCDF's default fill for floats
inline constexpr signed char kRadiationFill = -1;

/// A NetCDF-4 file written beside its name and put in place by finish(), on the input's grid
/// and days with its coordinates copied. Removed, if not finished, when it goes.
class GridOutput {
 public:
  GridOutput(std::string path, const GridPlan& plan, const GridOutputForm& form);
  ~GridOutput();
  GridOutput(const GridOutput&) = delete;
  GridOutput& operator=(const GridOutput&) = delete;

  void write(const GridBlock& block);
  void finish();

 private:
  std::string path_;
  std::string partPath_;
  int id_ = -1;
  int fao56_ = -1;
  int penman_ = -1;
  int hargreaves_ = -1;
  int radiation_ = -1;
};

}  // namespace solvek
