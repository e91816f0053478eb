#pragma once

#include <cstddef>
#include <vector>

#include "grid/cf_time.hpp"
#include "grid/grid_output.hpp"
#include "grid/grid_plan.hpp"

namespace solvek {

/// A block of cells as read: each planned input's values as stored, in plan order, the
/// latitude's last; the latitude of each cell, unpacked.
struct GridValues {
  std::vector<StoredValues> stored;
  std::vector<double> latitude;
};

/// Reads the block's values as stored: `unpackBlock` makes them values.
void readBlock(const GridPlan& plan, std::size_t firstDay, std::size_t days,
               const std::vector<std::size_t>& start, const std::vector<std::size_t>& count,
               GridValues& values);

/// Reads what `readBlock` left to be read straight from the files, and unpacks the latitudes;
/// each input's values are unpacked as they are taken. On any thread.
void unpackBlock(const GridPlan& plan, GridValues& values);

/// What a block's computation keeps from block to block, so that its room is made once: each
/// input's values as the reader delivers them.
struct BlockScratch {
  std::vector<std::vector<float>> delivered;
};

/// Computes every cell and day of the block (`days` its days) by batch's row code, as `solvek
/// batch` computes a row of the same values in metric units; says how many cell-days have no FAO-56
/// ETo.
std::size_t computeBlock(const GridPlan& plan, const std::vector<EtoDay>& days,
                         const GridValues& values, GridBlock& block, BlockScratch& scratch);

}  // namespace solvek
