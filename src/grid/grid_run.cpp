#include "grid/grid_run.hpp"

#include <algorithm>
#include <vector>

#include "batch/ordered_work.hpp"
#include "grid/grid_cells.hpp"

namespace solvek {

namespace {

// 64 KiB of each ETo variable a block (1.3 MB with its inputs): the blocks in flight on all
// cores stay within a few tens of megabytes, and each is still a chunk worth compressing.
constexpr std::size_t kBlockCellDays = std::size_t{1} << 14;
// The days of a long forecast.
constexpr std::size_t kMostBlockDays = 16;

struct GridPiece {
  std::size_t firstDay = 0;
  std::size_t days = 0;
  std::vector<std::size_t> start;
  std::vector<std::size_t> count;
  GridValues values;
  GridBlock block;
  BlockScratch scratch;
  std::size_t uncomputed = 0;
};

// The block shape: whole rows of the last grid dimension where they fit, else part of a row.
std::vector<std::size_t> blockShape(const GridPlan& plan, std::size_t days, std::size_t cellDays) {
  const std::size_t cells = std::max<std::size_t>(1, cellDays / days);
  const auto& grid = plan.grid();
  std::vector<std::size_t> shape(grid.size(), 1);
  const std::size_t last = grid.back().length;
  shape.back() = std::min(last, cells);
  if (grid.size() == 2)
    shape.front() = std::clamp<std::size_t>(cells / last, 1, grid.front().length);
  return shape;
}

}  // namespace

GridSummary runGrid(const GridRun& run) {
  const GridPlan plan(run.sources, run.disk);
  std::vector<EtoDay> days;
  for (const CfDate& date : plan.dates())
    days.push_back(etoDayOf(date, plan.calendar()));
  // Where an input's chunks are decoded whole, blocks of the days they store together, so that
  // each is decoded once while it is in netCDF's cache: a file of compressed maps of a day is
  // worked day by day. Where all are read in parts, blocks of a forecast's days, so that each
  // cell's site terms serve all of them.
  const std::size_t window = plan.decodedWhole()
                                 ? std::max<std::size_t>(1, plan.storedDays())
                                 : std::clamp<std::size_t>(plan.dayCount(), 1, kMostBlockDays);
  const std::vector<std::size_t> shape =
      blockShape(plan, window, run.blockCellDays != 0 ? run.blockCellDays : kBlockCellDays);

  GridOutputForm form = run.form;
  form.chunk = {window};
  form.chunk.insert(form.chunk.end(), shape.begin(), shape.end());
  GridOutput output(run.output, plan, form);

  GridSummary summary{plan.cellCount(), plan.dayCount(), 0};
  const std::size_t dimensions = plan.grid().size();
  std::vector<std::size_t> next(dimensions, 0);
  std::size_t nextDay = 0;
  bool ended = plan.cellCount() == 0 || plan.dayCount() == 0;
  const OrderedWork<GridPiece> steps{
      [&](GridPiece& piece) {
        if (ended) return false;
        piece.firstDay = nextDay;
        piece.days = std::min(window, plan.dayCount() - nextDay);
        piece.start = next;
        piece.count.resize(dimensions);
        for (std::size_t k = 0; k < dimensions; ++k)
          piece.count[k] = std::min(shape[k], plan.grid()[k].length - next[k]);
        readBlock(plan, piece.firstDay, piece.days, piece.start, piece.count, piece.values);
        // The next block: along the last dimension, then down the first, then the next days.
        std::size_t k = dimensions;
        while (k-- > 0) {
          next[k] += shape[k];
          if (next[k] < plan.grid()[k].length) break;
          next[k] = 0;
          if (k == 0) {
            nextDay += window;
            ended = nextDay >= plan.dayCount();
          }
        }
        return true;
      },
      [&](GridPiece& piece) {
        unpackBlock(plan, piece.values);
        piece.block.firstDay = piece.firstDay;
        piece.block.days = piece.days;
        piece.block.start = piece.start;
        piece.block.count = piece.count;
        const std::vector<EtoDay> blockDays(
            days.begin() + static_cast<std::ptrdiff_t>(piece.firstDay),
            days.begin() + static_cast<std::ptrdiff_t>(piece.firstDay + piece.days));
        piece.uncomputed = computeBlock(plan, blockDays, piece.values, piece.block, piece.scratch);
      },
      [&](GridPiece& piece) {
        output.write(piece.block);
        summary.uncomputed += piece.uncomputed;
      },
  };
  const unsigned jobs = std::max(run.jobs, 1U);
  runInOrder(jobs, std::size_t{jobs} + 2, steps);
  output.finish();
  return summary;
}

}  // namespace solvek
