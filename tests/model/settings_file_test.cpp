/*
 * Checks on a test platform's disk that settings are written byte for byte as expected, that they
 * survive a round trip, and that probing a directory leaves no trace. Each test has its own
 * machine, so no file carries over.
 */
#include "model/settings_file.hpp"

#include <gtest/gtest.h>

#include <string>

#include "core/failure.hpp"
#include "support/test_platform.hpp"

namespace solvek {
namespace {

using testing::TestPlatform;

TEST(SaveSettings, WritesTheFourLinesInFreeFormNumberText) {
  TestPlatform machine;
  saveSettings(machine.disk, ProgramSettings{});
  EXPECT_EQ(machine.disk.read("ETODIR"), "C:\\\r\n 0 \r\n 15 \r\n 0 \r\n");
  // Counting two bytes for each line end: 5 for the directory, 5 for 0, 6 for 15 and 5 for 0 make
  // 21.
  EXPECT_EQ(machine.disk.read("ETODIR").size(), 21u);

  saveSettings(machine.disk, ProgramSettings{"C:\\DATA\\", 3, 0, 1});
  EXPECT_EQ(machine.disk.read("ETODIR"), "C:\\DATA\\\r\n 3 \r\n 0 \r\n 1 \r\n");
}

TEST(SaveSettings, ADirectoryWithACommaReadsBackWhole) {
  TestPlatform machine;
  const ProgramSettings saved{"/srv/farm,north/", 2, 15, 1};
  saveSettings(machine.disk, saved);
  ProgramSettings loaded;
  loadSettings(machine.disk, loaded);
  EXPECT_EQ(loaded.workingDirectory, saved.workingDirectory);
  EXPECT_EQ(loaded.backgroundColour, 2);
  EXPECT_EQ(loaded.unitSystem, 1);
}

TEST(TestDirectoryWritable, LeavesAUsersOwnCopyFileIntactAndNothingBehind) {
  TestPlatform machine;
  machine.disk.write("COPY", "the user's own notes\r\n");
  testDirectoryWritable(machine.disk, "C:\\");
  EXPECT_EQ(machine.disk.read("COPY"), "the user's own notes\r\n");
  // One name left means the probe removed whatever it created.
  EXPECT_EQ(machine.disk.names().size(), 1u);
}

TEST(TestDirectoryWritable, FailsForADirectoryThatIsNotThere) {
  TestPlatform machine;
  // Caught by hand because the failure's code is checked, not just its type.
  try {
    testDirectoryWritable(machine.disk, "C:\\NOSUCH\\");
    FAIL() << "the test passed";
  } catch (const Failure& failure) {
    EXPECT_EQ(failure.code, FailureCode::PathNotFound);
  }
}

}  // namespace
}  // namespace solvek
