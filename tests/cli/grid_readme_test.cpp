// The README's grid examples, run as written: the example grid made, computed and described by
// ncdump as the README shows; split by day over GNU parallel and joined by ncrcat into what one
// run writes.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "grid_files.hpp"
#include "support/temp_directory.hpp"

namespace solvek::testing {
namespace {

constexpr const char* kMarker = "<!-- run by tests/cli/grid_readme_test.cpp, as written -->";

struct Examples {
  std::vector<std::string> commands;  // each block's lines
  std::string shownHeader;            // the text block after the first
};

std::string fence(std::istream& in) {
  std::string block;
  std::string line;
  while (std::getline(in, line) && line != "```")
    block += line + "\n";
  return block;
}

Examples readmeExamples() {
  std::ifstream in(SOLVEK_SOURCE_DIR "/README.md");
  Examples examples;
  std::string line;
  bool afterFirst = false;
  while (std::getline(in, line)) {
    if (line == kMarker) {
      std::getline(in, line);  // ```sh
      examples.commands.push_back(fence(in));
      afterFirst = examples.commands.size() == 1;
    } else if (afterFirst && line == "```text") {
      examples.shownHeader = fence(in);
      afterFirst = false;
    }
  }
  return examples;
}

TEST(GridReadme, ExamplesRunAsWrittenAndTheSplitRunJoinsIntoOne) {
  const Examples examples = readmeExamples();
  ASSERT_EQ(examples.commands.size(), 2U);
  TempDirectory directory;
  ASSERT_EQ(shellIn(directory, "ln -s '" SOLVEK_SOURCE_DIR "/tools' tools"), 0);
  const std::string path = "PATH=\"$(dirname '" SOLVEK_BINARY "'):$PATH\" ";
  directory.write("first.sh", examples.commands[0]);
  directory.write("second.sh", examples.commands[1]);
  ASSERT_EQ(shellIn(directory, path + "bash -e first.sh >first.out 2>first.err"), 0)
      << directory.read("first.err");
  EXPECT_EQ(directory.read("first.out"), examples.shownHeader);
  ASSERT_EQ(shellIn(directory, path + "bash -e second.sh >second.out 2>second.err"), 0)
      << directory.read("second.err");
  const std::string one = directory.path() + "/eto.nc";
  const std::string joined = directory.path() + "/eto-week.nc";
  for (const char* variable : {"eto_fao56", "eto_penman", "eto_hargreaves", "time"}) {
    SCOPED_TRACE(variable);
    const std::vector<float> whole = readFloats(one, variable);
    EXPECT_EQ(whole.size(), variable == std::string("time") ? 7U : 7U * 400U);
    EXPECT_EQ(readFloats(joined, variable), whole);
  }
  EXPECT_EQ(readBytes(joined, "radiation_source"), readBytes(one, "radiation_source"));
}

}  // namespace
}  // namespace solvek::testing
