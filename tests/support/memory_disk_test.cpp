// The disk in memory stands in for the POSIX disk under the screen tests, so it must answer
// as the POSIX disk does: every case here runs on both, on drives set up alike, and must
// give the same result or failure and leave the same files.
#include "support/memory_disk.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "platform/posix/posix_disk.hpp"
#include "platform/posix/sweep_marker.hpp"
#include "support/temp_directory.hpp"

namespace solvek::testing {
namespace {

using Files = std::map<std::string, std::string>;

// Either drive: a directory of site files with a hidden one and a subdirectory that looks like
// a site file, two names that differ only in case, a user's own "COPY", a file where a
// directory could be named, a name beyond ASCII and one beyond Latin-1, and a link and a
// broken link on the root.
template <class Drive>
void setUp(Drive& drive) {
  // Made first, because a memory disk refuses to write a file into a directory that is not there.
  drive.makeDirectory("DATA/SUB.KTD");
  drive.write("DATA/SITE1.KTD", "one");
  drive.write("DATA/Site2.KTD", "two");
  drive.write("DATA/SITE2.ktd", "TWO");
  drive.write("DATA/.HIDDEN.KTD", "hidden");
  drive.write("DATA/COPY", "the user's own");
  drive.write("NOTES", "notes");
  drive.write("DATA/CAF\xC3\x89.KTD", "cafe");  // UTF-8 of the Latin-1 "CAF\xC9"
  drive.write("DATA/\xE6\x97\xA5.KTD", "outside latin-1");
  // The target is read from the link's directory, here the root, so it leads to the SITE1.KTD
  // written above. NOWHERE.KTD below is never made, which is what breaks the second link.
  drive.makeLink("DATA/SITE1.KTD", "LINK.KTD");
  drive.makeLink("NOWHERE.KTD", "BROKEN.KTD");
}

// The real directory's counterpart of MemoryDisk::files(), with the same keys and the same
// omissions. symlink_status() looks at the link itself, so links to files are left out, and sweep
// markers are skipped because the memory disk has none.
Files filesOn(const TempDirectory& drive) {
  Files files;
  const std::filesystem::path root = drive.path();
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    if (!std::filesystem::is_regular_file(entry.symlink_status()) ||
        isSweepMarkerName(entry.path().filename().string())) {
      continue;
    }
    const std::string name = std::filesystem::relative(entry.path(), root).string();
    files[name] = drive.read(name);
  }
  return files;
}

// Sorts first, since a real directory yields its names in no fixed order and the two texts are
// compared as a whole. A slash marks a directory, as in "SITE1.KTD SUB.KTD/ ".
std::string listed(std::vector<DirectoryEntry> entries) {
  std::sort(entries.begin(), entries.end(),
            [](const auto& a, const auto& b) { return a.name < b.name; });
  std::string text;
  for (const DirectoryEntry& entry : entries)
    text += entry.name + (entry.isDirectory ? "/ " : " ");
  return text;
}

// The ways of writing a file: replace it, make it new, or save it unless another version
// stands there than the one identified just before (or than none).
enum class WriteKind { Replace, Create, SaveKnown, SaveUnknown };

// The defaults let on() give only an operation and a path. `write` matters only when the operation
// is a write.
struct Case {
  DiskOperation operation;
  std::string path;
  std::string otherPath = {};  // for `SameFile`
  WriteKind write = WriteKind::Replace;
};

// GoogleTest finds this by argument-dependent lookup and uses it to show the case in its messages,
// so it must stay in the namespace of Case. Both tables are indexed by enum value and must keep
// the order of DiskOperation and WriteKind.
void PrintTo(const Case& c, std::ostream* out) {
  constexpr const char* kNames[] = {"read",     "write", "identify",          "remove",
                                    "list",     "space", "current directory", "probe",
                                    "same file"};
  constexpr const char* kWrites[] = {"", " (create)", " (save, known)", " (save, unknown)"};
  *out << kNames[static_cast<int>(c.operation)] << kWrites[static_cast<int>(c.write)] << " "
       << c.path;
  if (!c.otherPath.empty()) *out << " " << c.otherPath;
}

// A read bounded below and at the file's own size.
std::string boundedRead(const std::string& path, Disk& disk) {
  // The limit of 1000 is above the size of every file set up here. A failure of this first read is
  // not caught here and becomes the outcome of the whole case.
  const std::size_t size = disk.readFileUpTo(path, 1000).bytes.size();
  try {
    // One byte less than the file holds must be refused: "one" has 3 bytes and is read with a
    // limit of 2. The file must not be empty, as size - 1 would wrap round to the largest limit.
    disk.readFileUpTo(path, size - 1);
  } catch (const Failure& failure) {
    return std::to_string(size) + " then failure " + std::to_string(static_cast<int>(failure.code));
  }
  return std::to_string(size) + " then no failure";
}

std::string written(const Case& c, Disk& disk) {
  switch (c.write) {
    case WriteKind::Replace:
      disk.writeFile(c.path, "new");
      return "written";
    case WriteKind::Create:
      disk.createFile(c.path, "new");
      return "created";
    case WriteKind::SaveKnown:
    case WriteKind::SaveUnknown: {
      std::optional<FileIdentity> known;
      // Identified right before the save, so the version still stands when the save compares it.
      // For a name with no file `known` stays empty, and the save then makes the file.
      if (c.write == WriteKind::SaveKnown) known = disk.identify(c.path);
      const SaveOutcome saved = disk.writeFileUnlessChanged(c.path, "new", known);
      if (saved.written) return "saved";
      // Version values differ between the disks, so the text says only whether one was returned.
      return saved.version ? "kept another version" : "kept, no version";
    }
  }
  return "no write";
}

// What a call gave, as text, or the failure it ended in.
std::string outcome(const Case& c, Disk& disk) {
  try {
    switch (c.operation) {
      case DiskOperation::Read:
        return "read " + disk.readFile(c.path) + ", bounded " + boundedRead(c.path, disk);
      case DiskOperation::Write:
        return written(c, disk);
      case DiskOperation::Identify: {
        // Versions differ between the two disks: only what is there is compared.
        const auto identity = disk.identify(c.path);
        // The two answers can differ: for BROKEN.KTD nothing is identified, because the link is
        // followed, yet the name itself is on the disk.
        const auto onDisk = disk.existingPath(c.path);
        return std::string(identity ? "identified" : "nothing there") + ", on disk as " +
               onDisk.value_or("nothing");
      }
      case DiskOperation::Remove:
        // A wildcard in the path decides which of the two removing calls is tested, so patterns
        // and plain names can share one list of cases.
        if (c.path.find_first_of("*?") != std::string::npos) {
          disk.removeMatching(c.path);
        } else {
          disk.removeFile(c.path);
        }
        return "removed";
      case DiskOperation::List:
        return "listed " + listed(disk.list(c.path));
      case DiskOperation::FreeSpace:
        // The free space itself differs: only whether there is an answer is compared.
        disk.freeBytes(c.path);
        return "space";
      case DiskOperation::CurrentDirectory:
        return disk.currentDirectoryOfDrive(c.path);
      case DiskOperation::Probe:
        disk.probeWritable(c.path);
        return "writable";
      case DiskOperation::SameFile:
        return disk.sameFile(c.path, c.otherPath) ? "same" : "other";
      case DiskOperation::Count:
        break;
    }
  } catch (const Failure& failure) {
    // Code and location are both part of the text, so the disks must agree on where a call failed
    // as well as why.
    return "failure " + std::to_string(static_cast<int>(failure.code)) + " at " +
           std::to_string(static_cast<int>(failure.location));
  }
  return "no call";
}

// One operation on each of these paths.
std::vector<Case> on(DiskOperation operation, std::initializer_list<const char*> paths) {
  std::vector<Case> cases;
  for (const char* path : paths)
    cases.push_back({operation, path});
  return cases;
}

// Reuses on() and then sets the kind, which on() leaves at Replace.
std::vector<Case> writes(WriteKind kind, std::initializer_list<const char*> paths) {
  std::vector<Case> cases = on(DiskOperation::Write, paths);
  for (Case& c : cases)
    c.write = kind;
  return cases;
}

class MemoryDiskAsPosixDisk : public ::testing::TestWithParam<Case> {};

// Each case gets two fresh drives, because many of the calls change files and must not affect the
// next case.
TEST_P(MemoryDiskAsPosixDisk, GivesTheSameResultAndLeavesTheSameFiles) {
  TempDirectory directory;
  setUp(directory);
  PosixDisk posix(directory.path());
  MemoryDisk memory;
  setUp(memory);

  // The real disk's answer is the expected value, so no expected results are written into the
  // cases.
  const std::string expected = outcome(GetParam(), posix);
  EXPECT_EQ(outcome(GetParam(), memory), expected);
  // Compared after failures too, which catches a call that changed a file before it threw.
  EXPECT_EQ(memory.files(), filesOn(directory));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Read, MemoryDiskAsPosixDisk, ::testing::ValuesIn(on(DiskOperation::Read, {
    "C:\\DATA\\SITE1.KTD", "c:\\data\\site1.ktd", "/DATA/SITE1.KTD", "DATA/SITE1.KTD",
    "\\DATA\\..\\DATA\\.\\SITE1.KTD", "C:\\DATA\\site2.KTD", "C:\\DATA\\.hidden.ktd",
    "C:\\DATA\\NOSUCH.KTD", "C:\\NOPE\\SITE1.KTD", "C:\\DATA\\SUB.KTD", "C:\\DATA\\",
    "C:\\NOPE\\", "C:\\NOTES\\X", "C:\\NOTES\\", "D:\\SITE1.KTD", "C:\\link.ktd",
    "C:\\BROKEN.KTD", "C:\\DATA\\caf\xE9.ktd", "C:\\DATA\\?.KTD"})));
// "site2.KTD" is spelled like neither Site2.KTD nor SITE2.ktd, so both disks must choose the same
// one of the two; comparing the files shows which was replaced.
INSTANTIATE_TEST_SUITE_P(Write, MemoryDiskAsPosixDisk, ::testing::ValuesIn(on(DiskOperation::Write, {
    "C:\\DATA\\NEW.KTD", "c:\\data\\site1.KTD", "C:\\DATA\\site2.KTD", "C:\\NOPE\\X.KTD",
    "C:\\DATA\\SUB.KTD", "C:\\DATA\\", "C:\\NOTES\\X", "C:\\LINK.KTD", "C:\\BROKEN.KTD",
    "E:\\X.KTD"})));
// A name that differs only in case, a link and a broken link must each count as taken, though a
// plain write treats them differently.
INSTANTIATE_TEST_SUITE_P(Create, MemoryDiskAsPosixDisk, ::testing::ValuesIn(writes(WriteKind::Create, {
    "C:\\DATA\\NEW.KTD", "C:\\DATA\\site1.ktd", "C:\\LINK.KTD", "C:\\BROKEN.KTD", "C:\\DATA\\SUB.KTD",
    "C:\\DATA\\", "C:\\NOPE\\X.KTD", "C:\\NOTES\\X", "E:\\X.KTD"})));
// NEW.KTD has nothing to identify and is saved as a new file. BROKEN.KTD identifies as nothing
// too, but its save is refused because the link leads nowhere.
INSTANTIATE_TEST_SUITE_P(SaveKnown, MemoryDiskAsPosixDisk, ::testing::ValuesIn(writes(
    WriteKind::SaveKnown, {"C:\\DATA\\site1.ktd", "C:\\DATA\\NEW.KTD", "C:\\LINK.KTD",
    "C:\\BROKEN.KTD", "C:\\NOPE\\X.KTD"})));
// With no known version an existing file is kept, also when reached through LINK.KTD, and only
// NEW.KTD is written.
INSTANTIATE_TEST_SUITE_P(SaveUnknown, MemoryDiskAsPosixDisk, ::testing::ValuesIn(writes(
    WriteKind::SaveUnknown, {"C:\\DATA\\SITE1.KTD", "C:\\DATA\\NEW.KTD", "C:\\LINK.KTD"})));
// "S*.KTD" also matches the directory SUB.KTD, which must stay. "C:\DATA\?" matches no name at all
// and still has to succeed.
INSTANTIATE_TEST_SUITE_P(Remove, MemoryDiskAsPosixDisk, ::testing::ValuesIn(on(DiskOperation::Remove, {
    "C:\\DATA\\site1.ktd", "C:\\DATA\\NOSUCH.KTD", "C:\\NOPE\\X", "C:\\DATA\\SUB.KTD",
    "C:\\DATA\\", "C:\\NOTES\\X", "C:\\LINK.KTD", "C:\\BROKEN.KTD", "D:\\X",
    "C:\\DATA\\S*.KTD", "C:\\*.KTD", "C:\\DATA\\?", "C:\\NOPE\\*", "C:\\NOTES\\*"})));
// The last path gives the accented letter as the single byte C9, while the stored name holds it as
// two bytes of UTF-8; both must meet.
INSTANTIATE_TEST_SUITE_P(Identify, MemoryDiskAsPosixDisk, ::testing::ValuesIn(on(
    DiskOperation::Identify, {"C:\\DATA\\site1.ktd", "C:\\DATA\\SITE1.KTD", "C:\\DATA\\NOSUCH.KTD",
    "C:\\NOPE\\X", "C:\\DATA\\SUB.KTD", "C:\\DATA\\", "C:\\NOTES\\X", "C:\\LINK.KTD",
    "C:\\BROKEN.KTD", "C:\\DATA\\CAF\xC9.KTD"})));
// "C:\*" covers both links on the root: LINK.KTD is listed as the file it leads to, BROKEN.KTD is
// left out.
INSTANTIATE_TEST_SUITE_P(List, MemoryDiskAsPosixDisk, ::testing::ValuesIn(on(DiskOperation::List, {
    "C:\\DATA\\*.KTD", "C:\\data\\s*", "C:\\DATA\\?ITE1.KTD", "C:\\*.KTD", "C:\\*",
    "C:\\DATA\\", "C:\\NOPE\\*.KTD", "C:\\NOTES\\*.KTD", "D:\\*.KTD"})));
INSTANTIATE_TEST_SUITE_P(Space, MemoryDiskAsPosixDisk, ::testing::ValuesIn(on(DiskOperation::FreeSpace, {
    "C:\\DATA\\*.KTD", "C:\\NOPE\\*.KTD", "C:\\NOTES\\*.KTD", "D:\\*.KTD"})));
INSTANTIATE_TEST_SUITE_P(Drive, MemoryDiskAsPosixDisk, ::testing::ValuesIn(on(
    DiskOperation::CurrentDirectory, {"C:\\DATA\\*.KTD", "D:\\X"})));
INSTANTIATE_TEST_SUITE_P(Probe, MemoryDiskAsPosixDisk, ::testing::ValuesIn(on(DiskOperation::Probe, {
    "C:\\DATA\\COPY", "C:\\data\\", "C:\\NOPE\\COPY", "C:\\NOTES\\COPY", "Q:\\COPY"})));
// NEW.KTD and D:\X are compared with themselves and still give "other", because neither name
// reaches a file. SUB.KTD shows that directories can be the same too.
INSTANTIATE_TEST_SUITE_P(SameFile, MemoryDiskAsPosixDisk, ::testing::Values(
    Case{DiskOperation::SameFile, "C:\\DATA\\SITE1.KTD", "c:\\data\\SITE1.ktd"},
    Case{DiskOperation::SameFile, "C:\\LINK.KTD", "C:\\DATA\\SITE1.KTD"},
    Case{DiskOperation::SameFile, "C:\\DATA\\SITE1.KTD", "C:\\DATA\\COPY"},
    Case{DiskOperation::SameFile, "C:\\DATA\\NEW.KTD", "C:\\DATA\\NEW.KTD"},
    Case{DiskOperation::SameFile, "C:\\DATA\\SUB.KTD", "C:\\DATA\\sub.ktd"},
    Case{DiskOperation::SameFile, "D:\\X", "D:\\X"}));
// clang-format on

TEST(MemoryDisk, LogsEveryCallWithItsPathsFailedOnesIncluded) {
  MemoryDisk disk;
  disk.writeFile("C:\\A.KTD", "a");
  EXPECT_THROW(disk.readFile("C:\\NOPE\\B.KTD"), Failure);
  // Logged as one call with both paths; the lookups made inside it add no entries of their own.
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
  // Five bytes are too few for both calls below: "too long" has 8 and the probe asks for 6.
  disk.setFreeBytes(5);
  EXPECT_EQ(disk.freeBytes("C:\\SITE.KTD"), 5u);
  for (const auto& call :
       std::vector<std::function<void()>>{[&] { disk.writeFile("C:\\SITE.KTD", "too long"); },
                                          [&] { disk.probeWritable("C:\\SITE.KTD"); }}) {
    try {
      call();
      // Records the failure without leaving the loop, so the other call is still tried.
      ADD_FAILURE() << "no failure";
    } catch (const Failure& failure) {
      EXPECT_EQ(failure.code, FailureCode::DiskFull);
    }
  }
  // The old bytes are still there and no scratch file has been left beside them.
  EXPECT_EQ(disk.files(), (Files{{"SITE.KTD", "old"}}));
}

}  // namespace
}  // namespace solvek::testing
