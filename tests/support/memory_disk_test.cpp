// The disk in memory stands in for the POSIX disk under the screen tests, so it must answer
// as the POSIX disk does: every case here runs on both, on drives set up alike, and must
// give the same result or failure and leave the same files.
#include "support/memory_disk.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "platform/posix_disk.hpp"
#include "support/temp_directory.hpp"

namespace solvek::testing {
namespace {

using Files = std::map<std::string, std::string>;

// Either drive: a directory of site files with a hidden one and a subdirectory that looks like
// a site file, two names that differ only in case, a user's own "COPY", a file where a
// directory could be named, and a link and a broken link on the root.
template <class Drive>
void setUp(Drive& drive) {
  drive.makeDirectory("DATA/SUB.KTD");
  drive.write("DATA/SITE1.KTD", "one");
  drive.write("DATA/Site2.KTD", "two");
  drive.write("DATA/SITE2.ktd", "TWO");
  drive.write("DATA/.HIDDEN.KTD", "hidden");
  drive.write("DATA/COPY", "the user's own");
  drive.write("NOTES", "notes");
  drive.makeLink("DATA/SITE1.KTD", "LINK.KTD");
  drive.makeLink("NOWHERE.KTD", "BROKEN.KTD");
}

Files filesOn(const TempDirectory& drive) {
  Files files;
  const std::filesystem::path root = drive.path();
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    if (!std::filesystem::is_regular_file(entry.symlink_status())) continue;
    const std::string name = std::filesystem::relative(entry.path(), root).string();
    files[name] = drive.read(name);
  }
  return files;
}

std::string listed(std::vector<DirectoryEntry> entries) {
  std::sort(entries.begin(), entries.end(),
            [](const auto& a, const auto& b) { return a.name < b.name; });
  std::string text;
  for (const DirectoryEntry& entry : entries)
    text += entry.name + (entry.isDirectory ? "/ " : " ");
  return text;
}

struct Case {
  std::string what;
  std::function<std::string(Disk&)> call;  // what the call gave, as text
};

void PrintTo(const Case& c, std::ostream* out) {
  *out << c.what;
}

// What a call gave, or the failure it ended in.
std::string outcome(const Case& c, Disk& disk) {
  try {
    return c.call(disk);
  } catch (const Failure& failure) {
    return "failure " + std::to_string(static_cast<int>(failure.code)) + " at " +
           std::to_string(static_cast<int>(failure.location));
  }
}

Case reading(const char* path) {
  return {std::string("read ") + path,
          [path](Disk& disk) { return "read " + disk.readFile(path); }};
}
Case writing(const char* path) {
  return {std::string("writing ") + path, [path](Disk& disk) {
            disk.writeFile(path, "new");
            return std::string("written");
          }};
}
Case removing(const char* path) {
  return {std::string("removing ") + path, [path](Disk& disk) {
            disk.removeFile(path);
            return std::string("removed");
          }};
}
Case listing(const char* pattern) {
  return {std::string("listing ") + pattern,
          [pattern](Disk& disk) { return "listed " + listed(disk.list(pattern)); }};
}
Case freeSpace(const char* path) {
  // The free space itself differs: only whether there is an answer is compared.
  return {std::string("freeSpace ") + path, [path](Disk& disk) {
            disk.freeBytes(path);
            return std::string("space");
          }};
}
Case currentDirectory(const char* path) {
  return {std::string("currentDirectory ") + path,
          [path](Disk& disk) { return disk.currentDirectoryOfDrive(path); }};
}
Case probing(const char* path) {
  return {std::string("probing ") + path, [path](Disk& disk) {
            disk.probeWritable(path);
            return std::string("writable");
          }};
}
Case comparing(const char* first, const char* second) {
  return {std::string("comparing ") + first + " " + second, [first, second](Disk& disk) {
            return std::string(disk.sameFile(first, second) ? "same" : "other");
          }};
}

class MemoryDiskAsPosixDisk : public ::testing::TestWithParam<Case> {};

TEST_P(MemoryDiskAsPosixDisk, GivesTheSameResultAndLeavesTheSameFiles) {
  TempDirectory directory;
  setUp(directory);
  PosixDisk posix(directory.path());
  MemoryDisk memory;
  setUp(memory);

  const std::string expected = outcome(GetParam(), posix);
  EXPECT_EQ(outcome(GetParam(), memory), expected);
  EXPECT_EQ(memory.files(), filesOn(directory));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Read, MemoryDiskAsPosixDisk, ::testing::Values(
    reading("C:\\DATA\\SITE1.KTD"), reading("c:\\data\\site1.ktd"), reading("/DATA/SITE1.KTD"),
    reading("DATA/SITE1.KTD"), reading("\\DATA\\..\\DATA\\.\\SITE1.KTD"),
    reading("C:\\DATA\\site2.KTD"), reading("C:\\DATA\\.hidden.ktd"),
    reading("C:\\DATA\\NOSUCH.KTD"), reading("C:\\NOPE\\SITE1.KTD"), reading("C:\\DATA\\SUB.KTD"),
    reading("C:\\DATA\\"), reading("C:\\NOPE\\"), reading("C:\\NOTES\\X"), reading("C:\\NOTES\\"),
    reading("D:\\SITE1.KTD"), reading("C:\\link.ktd"), reading("C:\\BROKEN.KTD")));
INSTANTIATE_TEST_SUITE_P(Write, MemoryDiskAsPosixDisk, ::testing::Values(
    writing("C:\\DATA\\NEW.KTD"), writing("c:\\data\\site1.KTD"), writing("C:\\DATA\\site2.KTD"),
    writing("C:\\NOPE\\X.KTD"), writing("C:\\DATA\\SUB.KTD"), writing("C:\\DATA\\"),
    writing("C:\\NOTES\\X"), writing("C:\\LINK.KTD"), writing("C:\\BROKEN.KTD"),
    writing("E:\\X.KTD")));
INSTANTIATE_TEST_SUITE_P(Remove, MemoryDiskAsPosixDisk, ::testing::Values(
    removing("C:\\DATA\\site1.ktd"), removing("C:\\DATA\\NOSUCH.KTD"), removing("C:\\NOPE\\X"),
    removing("C:\\DATA\\SUB.KTD"), removing("C:\\DATA\\"), removing("C:\\NOTES\\X"),
    removing("C:\\LINK.KTD"), removing("C:\\BROKEN.KTD"), removing("D:\\X")));
INSTANTIATE_TEST_SUITE_P(List, MemoryDiskAsPosixDisk, ::testing::Values(
    listing("C:\\DATA\\*.KTD"), listing("C:\\data\\s*"), listing("C:\\DATA\\?ITE1.KTD"),
    listing("C:\\*.KTD"), listing("C:\\*"), listing("C:\\DATA\\"), listing("C:\\NOPE\\*.KTD"),
    listing("C:\\NOTES\\*.KTD"), listing("D:\\*.KTD")));
INSTANTIATE_TEST_SUITE_P(Space, MemoryDiskAsPosixDisk, ::testing::Values(
    freeSpace("C:\\DATA\\*.KTD"), freeSpace("C:\\NOPE\\*.KTD"), freeSpace("C:\\NOTES\\*.KTD"),
    freeSpace("D:\\*.KTD"), currentDirectory("C:\\DATA\\*.KTD"), currentDirectory("D:\\X")));
INSTANTIATE_TEST_SUITE_P(Probe, MemoryDiskAsPosixDisk, ::testing::Values(
    probing("C:\\DATA\\COPY"), probing("C:\\data\\"), probing("C:\\NOPE\\COPY"),
    probing("C:\\NOTES\\COPY"), probing("Q:\\COPY")));
INSTANTIATE_TEST_SUITE_P(SameFile, MemoryDiskAsPosixDisk, ::testing::Values(
    comparing("C:\\DATA\\SITE1.KTD", "c:\\data\\SITE1.ktd"),
    comparing("C:\\LINK.KTD", "C:\\DATA\\SITE1.KTD"),
    comparing("C:\\DATA\\SITE1.KTD", "C:\\DATA\\COPY"),
    comparing("C:\\DATA\\NEW.KTD", "C:\\DATA\\NEW.KTD"),
    comparing("C:\\DATA\\SUB.KTD", "C:\\DATA\\sub.ktd"),
    comparing("D:\\X", "D:\\X")));
// clang-format on

TEST(MemoryDisk, LogsEveryCallWithItsPathsFailedOnesIncluded) {
  MemoryDisk disk;
  disk.writeFile("C:\\A.KTD", "a");
  EXPECT_THROW(disk.readFile("C:\\NOPE\\B.KTD"), Failure);
  disk.sameFile("C:\\A.KTD", "C:\\a.ktd");
  EXPECT_EQ(disk.calls(),
            (std::vector<DiskCall>{{DiskOperation::Write, "C:\\A.KTD"},
                                   {DiskOperation::Read, "C:\\NOPE\\B.KTD"},
                                   {DiskOperation::SameFile, "C:\\A.KTD", "C:\\a.ktd"}}));
  EXPECT_EQ(disk.pathsOf(DiskOperation::Read), std::vector<std::string>{"C:\\NOPE\\B.KTD"});
}

TEST(MemoryDisk, AWriteOrProbeLargerThanTheFreeSpaceFailsAsAFullDiskAndKeepsTheOldFile) {
  MemoryDisk disk;
  disk.write("SITE.KTD", "old");
  disk.setFreeBytes(5);
  EXPECT_EQ(disk.freeBytes("C:\\SITE.KTD"), 5u);
  for (const auto& call :
       std::vector<std::function<void()>>{[&] { disk.writeFile("C:\\SITE.KTD", "too long"); },
                                          [&] { disk.probeWritable("C:\\SITE.KTD"); }}) {
    try {
      call();
      ADD_FAILURE() << "no failure";
    } catch (const Failure& failure) {
      EXPECT_EQ(failure.code, FailureCode::DiskFull);
    }
  }
  EXPECT_EQ(disk.files(), (Files{{"SITE.KTD", "old"}}));
}

}  // namespace
}  // namespace solvek::testing
