// A plainly stored variable read straight from its file's bytes gives what netCDF-C reads, over
// any hyperslab; a variable stored otherwise is left to netCDF.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "grid/direct_variable.hpp"
#include "grid/grid_problem.hpp"
#include "grid/netcdf_file.hpp"
#include "grid_files.hpp"
#include "platform/posix/posix_disk.hpp"
#include "support/temp_directory.hpp"

namespace solvek::testing {
namespace {

// 3 days of 5 x 7 cells, each value its own: an offset read wrongly shows.
constexpr std::size_t kValues = std::size_t{3} * 5 * 7;

std::string values() {
  std::string text;
  for (std::size_t i = 0; i < kValues; ++i)
    text += (i > 0 ? ", " : "") + std::to_string(static_cast<double>(i) * 0.5 + 0.25);
  return text;
}

// Contiguous; chunks that do not divide the grid, with the unlimited time; chunks as wide as
// the grid; and the stores left to netCDF: deflated, shuffled, packed integers, never written.
const char* const kCdl = R"(netcdf layouts {
dimensions:
  time = UNLIMITED ; days = 3 ; y = 5 ; x = 7 ;
variables:
  float contiguous(days, y, x) ; contiguous:_Storage = "contiguous" ;
  float oddChunks(time, y, x) ; oddChunks:_ChunkSizes = 2, 2, 3 ;
  float wideChunks(days, y, x) ; wideChunks:_ChunkSizes = 1, 5, 7 ;
  float deflated(days, y, x) ; deflated:_ChunkSizes = 1, 5, 7 ; deflated:_DeflateLevel = 1 ;
  float shuffled(days, y, x) ; shuffled:_ChunkSizes = 1, 5, 7 ; shuffled:_Shuffle = "true" ;
  short packed(days, y, x) ;
  float unwritten(days, y, x) ; unwritten:_ChunkSizes = 1, 5, 7 ;
data:
)";

struct Slab {
  std::vector<std::size_t> from;
  std::vector<std::size_t> size;
};

const std::vector<Slab> kSlabs{
    {{0, 0, 0}, {3, 5, 7}},  // whole
    {{1, 1, 2}, {2, 3, 4}},  // across chunk edges in every dimension
    {{2, 4, 6}, {1, 1, 1}},  // the last value
    {{0, 3, 0}, {1, 2, 7}},  // whole rows
    {{1, 0, 5}, {2, 5, 2}},  // a column strip
};

TEST(DirectVariable, ReadsWhatNetcdfReadsAndLeavesOtherStoresToIt) {
  TempDirectory directory;
  const std::string data = values();
  std::string cdl = kCdl;
  for (const char* name : {"contiguous", "oddChunks", "wideChunks", "deflated", "shuffled"})
    cdl += std::string("  ") + name + " = " + data + " ;\n";
  cdl += "  packed = 1, 2, 3 ;\n}\n";
  directory.write("layouts.cdl", cdl);
  ASSERT_EQ(shellIn(directory, "ncgen -4 -o layouts.nc layouts.cdl"), 0);
  directory.write("classic.cdl",
                  "netcdf classic {\ndimensions: x = 3 ;\nvariables: float v(x) ;\n"
                  "data: v = 1, 2, 3 ;\n}\n");
  ASSERT_EQ(shellIn(directory, "ncgen -k nc3 -o classic.nc classic.cdl"), 0);

  PosixDisk disk(directory.path(), PathTexts::Host);
  const NetcdfInput file(directory.path() + "/layouts.nc");
  for (const char* name : {"contiguous", "oddChunks", "wideChunks"}) {
    SCOPED_TRACE(name);
    const auto direct = DirectVariable::of(disk, file, *file.variable(name));
    ASSERT_NE(direct, nullptr);
    for (const Slab& slab : kSlabs) {
      const std::size_t count = slab.size[0] * slab.size[1] * slab.size[2];
      std::vector<double> expected(count);
      file.read(*file.variable(name), slab.from, slab.size, expected.data());
      std::vector<float> read(count);
      direct->read(slab.from, slab.size, read.data());
      for (std::size_t i = 0; i < count; ++i)
        ASSERT_EQ(read[i], expected[i]) << "value " << i << " from " << slab.from[1];
    }
  }
  for (const char* name : {"deflated", "shuffled", "packed", "unwritten"}) {
    EXPECT_EQ(DirectVariable::of(disk, file, *file.variable(name)), nullptr) << name;
  }
  const NetcdfInput classic(directory.path() + "/classic.nc");
  EXPECT_EQ(DirectVariable::of(disk, classic, *classic.variable("v")), nullptr);

  // A file cut short after it was opened is a stop naming it, not values made up.
  const auto direct = DirectVariable::of(disk, file, *file.variable("oddChunks"));
  ASSERT_NE(direct, nullptr);
  ASSERT_EQ(shellIn(directory, "truncate -s 2000 layouts.nc"), 0);
  std::vector<float> whole(kValues);
  try {
    direct->read({0, 0, 0}, {3, 5, 7}, whole.data());
    ADD_FAILURE() << "a file cut short read whole";
  } catch (const GridProblem& problem) {
    EXPECT_NE(problem.message.find("layouts.nc: cannot be read: "), std::string::npos)
        << problem.message;
  }
}

}  // namespace
}  // namespace solvek::testing
