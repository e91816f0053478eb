#pragma once

#include <cstddef>
#include <string>

#include "grid/grid_output.hpp"
#include "grid/grid_plan.hpp"
#include "platform/disk.hpp"

namespace solvek {

/// A whole `solvek grid` run.
struct GridRun {
  GridSources sources;
  std::string output = "eto.nc";
  unsigned jobs = 1;
  GridOutputForm form;
  std::size_t blockCellDays = 0;  // cell-days a block holds; 0: the usual size
  Disk* disk = nullptr;           // when given, workers read plainly stored values themselves
};

struct GridSummary {
  std::size_t cells = 0;
  std::size_t days = 0;
  std::size_t uncomputed = 0;  // cell-days without an FAO-56 ETo
};

/// Reads the inputs in blocks, computes them on `jobs` threads and writes the output, put in
/// place when complete. Memory is bounded by the block size and the jobs, not by the grid.
/// Throws a GridProblem; then no output file is left.
GridSummary runGrid(const GridRun& run);

}  // namespace solvek
