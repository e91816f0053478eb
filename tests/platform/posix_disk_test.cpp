#include "platform/posix/posix_disk.hpp"

#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <sys/wait.h>
#include <sys/xattr.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "core/file_text.hpp"
#include "platform/posix/scratch_file.hpp"
#include "support/file_locks.hpp"
#include "support/file_size_limit.hpp"
#include "support/temp_directory.hpp"

namespace solvek {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

class PosixDiskTest : public ::testing::Test {
 protected:
  // What the saves remember of their sweeps, apart for each test: a directory of an earlier
  // test may have had the inode of this one's.
  PosixDiskTest() {
    ::setenv("XDG_RUNTIME_DIR", runtime.path().c_str(), 1);  // NOLINT(concurrency-mt-unsafe)
  }
  ~PosixDiskTest() override {
    ::unsetenv("XDG_RUNTIME_DIR");  // NOLINT(concurrency-mt-unsafe)
  }
  PosixDiskTest(const PosixDiskTest&) = delete;
  PosixDiskTest& operator=(const PosixDiskTest&) = delete;
  testing::TempDirectory runtime;
  testing::TempDirectory dir;
  PosixDisk disk{dir.path()};
};

TEST_F(PosixDiskTest, FindsExistingNamesWhateverTheirCaseAndCreatesNewOnesAsTyped) {
  dir.makeDirectory("Data");
  dir.write("Data/site1.ktd", "old");

  EXPECT_EQ(disk.readFile("C:\\DATA\\SITE1.KTD"), "old");
  disk.writeFile("c:\\data\\Site1.Ktd", "new");
  EXPECT_THAT(dir.names("Data"), ElementsAre("site1.ktd"));
  EXPECT_EQ(dir.read("Data/site1.ktd"), "new");

  disk.writeFile("C:\\DATA\\New.KTD", "x");
  disk.writeFile("ETODIR", "settings");
  EXPECT_THAT(dir.names("Data"), ElementsAre("New.KTD", "site1.ktd"));
  EXPECT_EQ(dir.read("ETODIR"), "settings");

  // An exact name wins over a case variant; without one the smallest variant is taken.
  dir.write("Data/SITE1.KTD", "upper");
  EXPECT_EQ(disk.readFile("C:\\DATA\\site1.ktd"), "new");
  EXPECT_EQ(disk.readFile("C:\\DATA\\Site1.ktd"), "upper");

  // A short name's twins, in a small directory read whole and in a large one
  // where they are looked up one by one, with the same choice.
  dir.write("notes", "small");
  dir.write("Notes", "capital");
  dir.write("caf\u00e9", "Latin-1");
  for (const bool large : {false, true}) {
    if (large) {
      for (int i = 0; i < 1000; ++i)
        dir.write("a-name-long-enough-to-fill-a-directory-" + std::to_string(i), "");
      struct stat folder {};
      ASSERT_EQ(::stat(dir.path().c_str(), &folder), 0);
      ASSERT_GT(folder.st_size, 8192) << "the directory is not large enough to be looked up";
    }
    EXPECT_EQ(disk.readFile("NOTES"), "capital");
    EXPECT_EQ(disk.readFile("CAF\xc9"), "Latin-1");
    EXPECT_EQ(disk.identify("NONE"), std::nullopt);
  }
}

TEST_F(PosixDiskTest, ReadsAndWritesBytesExactly) {
  // The length is given because a plain C string would end at the zero byte: 4 letters, CR, LF,
  // NUL, 0xFF, a space and 3 letters make 12.
  const std::string bytes("line\r\n\0\xff end", 12);
  disk.writeFile("C:\\BYTES.KTD", bytes);
  EXPECT_EQ(dir.read("BYTES.KTD"), bytes);
  EXPECT_EQ(disk.readFile("\\BYTES.KTD"), bytes);
  disk.writeFile(dir / "BYTES.KTD", "");  // host-absolute
  // An empty file reads as an empty string, not as a failure.
  EXPECT_EQ(disk.readFile("bytes.ktd"), "");
}

TEST_F(PosixDiskTest, ReadsToTheEndWhateverTheSizeTheFileSaid) {
  // Larger than one read's worth after the first, and a file that says it is
  // empty while it holds text, as /proc does.
  std::string large;
  for (int i = 0; large.size() < 100'000; ++i)
    large += std::to_string(i) + "\r\n";
  dir.write("LARGE.KTD", large);
  EXPECT_EQ(disk.readFile("C:\\LARGE.KTD"), large);
  PosixDisk host(".", PathTexts::Host);
  ASSERT_EQ(std::filesystem::file_size("/proc/self/status"), 0U);
  EXPECT_THAT(host.readFile("/proc/self/status"), ::testing::StartsWith("Name:"));
}

TEST_F(PosixDiskTest, FailuresCarryTheirCodeAndStep) {
  dir.makeDirectory("DATA");
  dir.makeDirectory("DIR.KTD");
  dir.write("FILE", "plain");
  // One refused operation with the code and step it must report. The cases share one directory, so
  // none may change it for the next.
  struct Case {
    const char* label;
    std::function<void(Disk&)> operation;
    FailureCode code;
    FailureLocation where;
  };
  // A missing last name and a missing parent are told apart: C:\DATA\NONE.KTD gives FileNotFound,
  // C:\NONE\X.KTD gives PathNotFound.
  const Case cases[] = {
      {"read missing file", [](Disk& d) { d.readFile("C:\\DATA\\NONE.KTD"); },
       FailureCode::FileNotFound, FailureLocation::DiskRead},
      {"read in missing directory", [](Disk& d) { d.readFile("C:\\NONE\\X.KTD"); },
       FailureCode::PathNotFound, FailureLocation::DiskRead},
      {"read a directory", [](Disk& d) { d.readFile("C:\\DIR.KTD"); },
       FailureCode::PathFileAccessError, FailureLocation::DiskRead},
      {"read on drive D:", [](Disk& d) { d.readFile("D:\\X.KTD"); }, FailureCode::DeviceUnavailable,
       FailureLocation::DiskRead},
      {"write onto a directory", [](Disk& d) { d.writeFile("C:\\dir.ktd", "x"); },
       FailureCode::PathFileAccessError, FailureLocation::DiskWrite},
      {"write in missing directory", [](Disk& d) { d.writeFile("C:\\NONE\\X.KTD", "x"); },
       FailureCode::PathNotFound, FailureLocation::DiskWrite},
      // A parent that is a regular file stops a write even for root.
      {"write below a file", [](Disk& d) { d.writeFile("C:\\FILE\\X.KTD", "x"); },
       FailureCode::PathNotFound, FailureLocation::DiskWrite},
      {"remove missing file", [](Disk& d) { d.removeFile("C:\\DATA\\NONE.KTD"); },
       FailureCode::FileNotFound, FailureLocation::DiskRemove},
      {"remove a directory", [](Disk& d) { d.removeFile("C:\\DIR.KTD"); },
       FailureCode::PathFileAccessError, FailureLocation::DiskRemove},
      {"list missing directory", [](Disk& d) { d.list("C:\\NONE\\*.KTD"); },
       FailureCode::PathNotFound, FailureLocation::DiskList},
      {"free space of missing directory", [](Disk& d) { d.freeBytes("C:\\NONE\\*.KTD"); },
       FailureCode::PathNotFound, FailureLocation::DiskList},
      {"current directory of drive D:", [](Disk& d) { d.currentDirectoryOfDrive("d:*.KTD"); },
       FailureCode::DeviceUnavailable, FailureLocation::DiskList},
      {"probe missing directory", [](Disk& d) { d.probeWritable("C:\\NONE\\COPY"); },
       FailureCode::PathNotFound, FailureLocation::DiskProbe},
      {"probe below a file", [](Disk& d) { d.probeWritable("C:\\FILE\\COPY"); },
       FailureCode::PathNotFound, FailureLocation::DiskProbe},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    try {
      c.operation(disk);
      // Does not end the test, so the remaining cases still run.
      ADD_FAILURE() << "no failure";
    } catch (const Failure& failure) {
      EXPECT_EQ(failure.code, c.code);
      EXPECT_EQ(failure.location, c.where);
    }
  }
  // After all the refusals the directory is as it was set up: no file changed, nothing removed,
  // and no scratch or probe file left.
  EXPECT_EQ(dir.read("FILE"), "plain");
  EXPECT_THAT(dir.names(), ElementsAre("DATA", "DIR.KTD", "FILE"));
  EXPECT_THAT(dir.names("DATA"), IsEmpty());
}

TEST_F(PosixDiskTest, ListsMatchingFilesAndDirectoriesOnly) {
  dir.write("site1.ktd", "");
  dir.write("SITE2.KTD", "");
  dir.makeDirectory("X.KTD");
  dir.write(".hidden.ktd", "");
  dir.write("notes.txt", "");
  // A link is listed as what it points to, here a plain file; the next one points nowhere and is
  // left out.
  dir.makeLink("site1.ktd", "LINK.KTD");
  dir.makeLink("gone", "DEAD.KTD");
  // A pipe matches the pattern by name but is neither a file nor a directory, so the listing must
  // skip it. The hidden file is skipped too.
  ASSERT_EQ(::mkfifo((dir / "PIPE.KTD").c_str(), 0600), 0);

  EXPECT_THAT(
      disk.list("C:\\*.KTD"),
      UnorderedElementsAre(DirectoryEntry{"site1.ktd", false}, DirectoryEntry{"SITE2.KTD", false},
                           DirectoryEntry{"X.KTD", true}, DirectoryEntry{"LINK.KTD", false}));
  // A pattern without matches gives an empty list; only a missing directory is a failure.
  EXPECT_THAT(disk.list("C:\\*.DAT"), IsEmpty());
  EXPECT_THAT(disk.list("c:\\x.ktd\\*.KTD"), IsEmpty());
  EXPECT_GT(disk.freeBytes("C:\\*.KTD"), 0u);
  // The current directory of C: is its root, whatever directory the given path names.
  EXPECT_EQ(disk.currentDirectoryOfDrive("C:\\X.KTD\\*.KTD"), "C:\\");
}

TEST_F(PosixDiskTest, ReplacingAFileKeepsItsModeAndLeavesNoTemporary) {
  dir.write("SITE.KTD", "old");
  // Not the 0644 a new file commonly gets, so a replacement created with default permissions would
  // be noticed.
  ASSERT_EQ(::chmod((dir / "SITE.KTD").c_str(), 0640), 0);

  disk.writeFile("C:\\SITE.KTD", "new contents\r\n");

  EXPECT_EQ(dir.read("SITE.KTD"), "new contents\r\n");
  EXPECT_EQ(dir.mode("SITE.KTD"), 0640u);
  EXPECT_THAT(dir.names(), ElementsAre("SITE.KTD"));
}

TEST_F(PosixDiskTest, WriteThroughALinkReplacesTheFileItPointsTo) {
  dir.makeDirectory("REAL");
  dir.write("REAL/SITE.KTD", "old");
  // The target is relative, so it is resolved from the directory that holds the link.
  dir.makeLink("REAL/SITE.KTD", "LINK.KTD");

  disk.writeFile("C:\\link.ktd", "new");

  EXPECT_EQ(dir.read("REAL/SITE.KTD"), "new");
  // Renaming the new contents over the link itself would turn it into a plain file and leave
  // REAL/SITE.KTD old.
  EXPECT_TRUE(std::filesystem::is_symlink(dir / "LINK.KTD"));
  EXPECT_THAT(dir.names(), ElementsAre("LINK.KTD", "REAL"));
  // The scratch file must be gone from the target's directory as well as from the link's.
  EXPECT_THAT(dir.names("REAL"), ElementsAre("SITE.KTD"));
}

TEST_F(PosixDiskTest, FailedWriteLeavesTheOldFileByteIdentical) {
  const std::string old = "38.5\r\n60\r\n79\r\nEnglish\r\n";
  dir.write("SITE.KTD", old);
  try {
    // Lives inside the try block, so it is destroyed before the checks below run. 10000 bytes
    // against a limit of 100 make the write fail partway.
    testing::FileSizeLimit limit;
    limit.impose(100);
    disk.writeFile("C:\\SITE.KTD", std::string(10000, 'x'));
    ADD_FAILURE() << "no failure";
  } catch (const Failure& failure) {
    // Running into the size limit is reported the same way as a full disk.
    EXPECT_EQ(failure.code, FailureCode::DiskFull);
    EXPECT_EQ(failure.location, FailureLocation::DiskWrite);
  }
  EXPECT_EQ(dir.read("SITE.KTD"), old);
  EXPECT_THAT(dir.names(), ElementsAre("SITE.KTD"));
}

// Output too large to hold: the old file stays whole until the commit, and one given up
// leaves nothing behind.
TEST_F(PosixDiskTest, AFileReplacedInPiecesAppearsOnlyWhenCommitted) {
  dir.write("OUT.CSV", "old");
  {
    // Destroyed at the end of this block without a commit, which must discard the half-written
    // output.
    const auto abandoned = disk.startReplacing("C:\\OUT.CSV");
    abandoned->write("half");
  }
  EXPECT_EQ(dir.read("OUT.CSV"), "old");
  EXPECT_THAT(dir.names(), ElementsAre("OUT.CSV"));

  const auto replacement = disk.startReplacing("C:\\out.csv");
  replacement->write("one,");
  replacement->write("two\n");
  // Written pieces stay invisible under the real name until commit.
  EXPECT_EQ(dir.read("OUT.CSV"), "old");
  replacement->commit();
  EXPECT_EQ(dir.read("OUT.CSV"), "one,two\n");
  EXPECT_THAT(dir.names(), ElementsAre("OUT.CSV"));

  dir.makeDirectory("TABLE");
  // A directory is refused at the start, before the caller has produced any output.
  EXPECT_THROW(disk.startReplacing("C:\\TABLE"), Failure);
}

// Input too large to hold is read a buffer at a time, from a file or a pipe.
TEST_F(PosixDiskTest, StreamsAFileOrAPipe) {
  // The numbers 0 to 19999 with their newlines come to 108890 bytes, enough to need many small
  // buffers.
  std::string big;
  for (int i = 0; i < 20000; ++i)
    big += std::to_string(i) + "\n";
  dir.write("Table.csv", big);
  const auto file = disk.openStream("C:\\TABLE.CSV");
  // This iterator skips no white space, so the newlines are compared too.
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(*file), {}), big);

  ASSERT_EQ(::mkfifo((dir / "PIPE").c_str(), 0600), 0);
  // Opening a pipe for writing blocks until someone opens it for reading, so the writer needs a
  // thread of its own; on one thread the two opens would wait for each other forever.
  std::thread writer([&] { dir.write("PIPE", "a,b\n1,2\n"); });
  const auto pipe = disk.openStream(dir / "PIPE");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(*pipe), {}), "a,b\n1,2\n");
  // Safe to wait here: the read above ended only when the writer had closed its end.
  writer.join();

  dir.makeDirectory("TABLE");
  try {
    disk.openStream("C:\\TABLE");
    ADD_FAILURE() << "no failure";
  } catch (const Failure& failure) {
    EXPECT_EQ(failure.code, FailureCode::PathFileAccessError);
  }
  EXPECT_THROW(disk.openStream("C:\\MISSING.CSV"), Failure);
}

TEST_F(PosixDiskTest, ProbeLeavesAUsersOwnCopyFileIntact) {
  dir.makeDirectory("DATA");
  dir.write("DATA/COPY", "my own file\r\n");

  // The probed name is already taken by a real file. Probing must neither truncate it nor delete
  // it afterwards.
  disk.probeWritable("C:\\data\\COPY");

  EXPECT_EQ(dir.read("DATA/COPY"), "my own file\r\n");
  EXPECT_THAT(dir.names("DATA"), ElementsAre("COPY"));
}

TEST_F(PosixDiskTest, RemovesFilesAndLinksButNotWhatLinksPointTo) {
  dir.write("site1.ktd", "kept");
  dir.write("site2.ktd", "");
  dir.makeLink("site1.ktd", "LINK.KTD");

  disk.removeFile("C:\\SITE2.KTD");
  // Removes the link itself; following it would delete site1.ktd.
  disk.removeFile("C:\\link.ktd");

  EXPECT_THAT(dir.names(), ElementsAre("site1.ktd"));
  EXPECT_EQ(dir.read("site1.ktd"), "kept");
}

TEST_F(PosixDiskTest, SameFileSeesThroughLetterCaseAndLinks) {
  dir.makeDirectory("DATA");
  dir.write("DATA/SITE1.KTD", "1");
  dir.write("DATA/SITE2.KTD", "2");
  dir.makeLink("DATA/SITE1.KTD", "LINK.KTD");

  EXPECT_TRUE(disk.sameFile("C:\\DATA\\SITE1.KTD", "c:\\data\\site1.ktd"));
  // Follows the link on one side and takes a relative path with a forward slash on the other.
  EXPECT_TRUE(disk.sameFile("C:\\LINK.KTD", "DATA/SITE1.KTD"));
  EXPECT_FALSE(disk.sameFile("C:\\DATA\\SITE1.KTD", "C:\\DATA\\SITE2.KTD"));
  // A missing file is not the same as anything, not even under the identical path.
  EXPECT_FALSE(disk.sameFile("C:\\DATA\\NONE.KTD", "C:\\DATA\\NONE.KTD"));
  // An unavailable drive answers false here, where reading from it would throw.
  EXPECT_FALSE(disk.sameFile("D:\\DATA\\SITE1.KTD", "C:\\DATA\\SITE1.KTD"));
}

TEST_F(PosixDiskTest, ReplacingAFileKeepsItsOwnerGroupAndMode) {
  dir.write("SITE.KTD", "old");
  ASSERT_EQ(::chmod((dir / "SITE.KTD").c_str(), 0604), 0);
  // Root may hand the file to anyone; another user can at least keep a group it is in.
  const bool root = ::geteuid() == 0;
  // For root, an id other than its own: a replacement left with its creator's owner and group
  // would then be caught. Other users can only set what they already have.
  const uid_t owner = root ? 65534 : ::geteuid();
  const gid_t group = root ? 65534 : ::getegid();
  ASSERT_EQ(::chown((dir / "SITE.KTD").c_str(), owner, group), 0);

  disk.writeFile("C:\\SITE.KTD", "new");

  struct stat status {};
  ASSERT_EQ(::stat((dir / "SITE.KTD").c_str(), &status), 0);
  EXPECT_EQ(status.st_uid, owner);
  EXPECT_EQ(status.st_gid, group);
  // The mask drops the file type and keeps the permission, set-id and sticky bits.
  EXPECT_EQ(status.st_mode & 07777u, 0604u);
  EXPECT_EQ(dir.read("SITE.KTD"), "new");
}

// Sets a file's modification time this many seconds into the past.
// Every entry of a directory, hidden ones included, in byte order.
std::vector<std::string> dirEntries(const std::string& directory) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(directory))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Sets a file's modification time this many seconds into the past.
void age(const std::string& path, int seconds) {
  // The first entry is the access time, the second the modification time; both get the same value.
  timespec times[2]{};
  ::clock_gettime(CLOCK_REALTIME, &times[0]);
  times[0].tv_sec -= seconds;
  times[1] = times[0];
  // A failed assertion returns from this helper only; the calling test continues.
  ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

TEST_F(PosixDiskTest, ListingOrSavingRemovesScratchFilesLeftByEarlierRuns) {
  // Each name tests one condition for removal. The first is old, unlocked and properly named, so
  // it goes; the others are too recent, locked, or not of the scratch name's form, and each must
  // stay for that reason alone.
  const std::string stale = ".solvek-00000000000000aa.tmp";
  const std::string fresh = ".solvek-00000000000000bb.tmp";
  const std::string locked = ".solvek-00000000000000cc.tmp";
  const std::string notOurs = ".solvek-notascratch.tmp";
  for (const std::string& name : {stale, fresh, locked, notOurs})
    dir.write(name, "part of a save");
  for (const std::string& name : {stale, locked, notOurs})
    age(dir / name, 3600);
  // A run that is still writing holds its scratch file locked.
  const int writer = ::open((dir / locked).c_str(), O_RDONLY);
  ASSERT_GE(writer, 0);
  // flock locks belong to the open file description, so this one keeps out even another descriptor
  // opened by the same process, as the disk's sweep does here.
  ASSERT_EQ(::flock(writer, LOCK_EX), 0);

  disk.list("C:\\*.KTD");
  EXPECT_THAT(dir.names(), ElementsAre(fresh, locked, notOurs));

  // A save sweeps too, in the directory it writes to.
  dir.makeDirectory("DATA");
  dir.write("DATA/" + stale, "");
  age(dir / ("DATA/" + stale), 3600);
  disk.writeFile("C:\\DATA\\SITE.KTD", "saved");
  EXPECT_THAT(dir.names("DATA"), ElementsAre("SITE.KTD"));
  ::close(writer);
}

TEST_F(PosixDiskTest, ABoundedReadRefusesALongerFileWithoutReadingIt) {
  dir.write("SITE.KTD", "12345");
  // The limit is inclusive: five bytes pass a limit of 5.
  EXPECT_EQ(disk.readFileUpTo("C:\\SITE.KTD", 5).bytes, "12345");
  // A gigabyte that takes no room on the disk, and must take none in memory either.
  ASSERT_EQ(::truncate((dir / "SITE.KTD").c_str(), 1 << 30), 0);
  try {
    // The file's size alone must decide; reading first and measuring afterwards would take the
    // whole 1073741824 bytes.
    disk.readFileUpTo("C:\\SITE.KTD", kLongestProgramFile);
    ADD_FAILURE() << "no failure";
  } catch (const Failure& failure) {
    EXPECT_EQ(failure.code, FailureCode::OutOfStringSpace);
    EXPECT_EQ(failure.location, FailureLocation::DiskRead);
  }
}

TEST_F(PosixDiskTest, EveryVersionOfAFileHasItsOwnIdentity) {
  // No file, no identity; this is an answer, not a failure.
  EXPECT_EQ(disk.identify("C:\\SITE.KTD"), std::nullopt);
  // The write returns the identity of the version it made, so a caller need not ask again and risk
  // getting someone else's later version.
  const FileIdentity first = disk.writeFile("C:\\SITE.KTD", "one");
  EXPECT_EQ(disk.identify("c:\\site.ktd"), first);
  EXPECT_EQ(disk.readFileUpTo("C:\\SITE.KTD", 100).identity, first);
  EXPECT_EQ(first.size, 3u);
  // The same bytes again are still another version.
  const FileIdentity second = disk.writeFile("C:\\SITE.KTD", "one");
  EXPECT_NE(second, first);
  // Also three bytes, so the size cannot give the change away.
  dir.write("SITE.KTD", "two");  // in place, as an editor might
  EXPECT_NE(disk.identify("C:\\SITE.KTD"), second);
  // A missing directory counts as a missing file here, unlike in readFile, which throws
  // PathNotFound.
  EXPECT_EQ(disk.identify("C:\\NONE\\SITE.KTD"), std::nullopt);
}

// Program names are Latin-1 ("\xc9" is E acute), host names UTF-8.
TEST_F(PosixDiskTest, NamesBeyondAsciiAreUtf8OnTheHostAndLatin1InTheProgram) {
  disk.writeFile("C:\\CAF\xc9.KTD", "site");
  // 0xC9 becomes two bytes: 0xC0 | (0xC9 >> 6) = 0xC3 and 0x80 | (0xC9 & 0x3F) = 0x89.
  EXPECT_THAT(dir.names(), ElementsAre("CAF\xc3\x89.KTD"));
  EXPECT_EQ(disk.readFile("C:\\caf\xe9.ktd"), "site");  // small letters of Latin-1 too
  EXPECT_THAT(disk.list("C:\\*.KTD"), ElementsAre(DirectoryEntry{"CAF\xc9.KTD", false}));

  // Outside Latin-1 (a Greek alpha), or no UTF-8 at all: shown as "?", reached by no name.
  dir.write("\xce\xb1.KTD", "alpha");
  dir.write("\xff.KTD", "byte");
  EXPECT_THAT(disk.list("C:\\?.KTD"),
              UnorderedElementsAre(DirectoryEntry{"?.KTD", false}, DirectoryEntry{"?.KTD", false}));
  // None of these may reach the two files: neither the shown "?", nor the raw host bytes, which
  // the program's side reads as Latin-1 letters.
  for (const char* typed : {"C:\\?.KTD", "C:\\\xff.KTD", "C:\\\xce\xb1.KTD"}) {
    EXPECT_THROW(disk.readFile(typed), Failure) << typed;
  }
  // A pattern works on the names as shown, so it does reach both. "?" stands for one character,
  // which spares the longer CAF name.
  disk.removeMatching("C:\\?.KTD");
  EXPECT_THAT(dir.names(), ElementsAre("CAF\xc3\x89.KTD"));
}

TEST_F(PosixDiskTest, RemovesEveryMatchOrOnlyTheFileAPlainNameMeans) {
  for (const char* name : {"a.ktd", "A.KTD", "b.KTD", "notes.txt", ".h.KTD"})
    dir.write(name, "");
  dir.makeDirectory("D.KTD");
  disk.removeFile("C:\\a.KTD");  // no exact name: the first case twin in byte order
  EXPECT_THAT(dir.names(), ElementsAre(".h.KTD", "D.KTD", "a.ktd", "b.KTD", "notes.txt"));
  disk.removeMatching("C:\\*.KTD");
  // The pattern ignores letter case but passes over hidden files and directories, as a listing
  // does.
  EXPECT_THAT(dir.names(), ElementsAre(".h.KTD", "D.KTD", "notes.txt"));
}

TEST_F(PosixDiskTest, SweepsADirectoryForLeftoversAtMostEveryFewMinutes) {
  const std::string oldMarker = ".solvek-swept-" + std::to_string(::geteuid());
  dir.write(oldMarker, "");
  dir.write("SITE.KTD", "old");
  disk.writeFile("C:\\SITE.KTD", "first");
  const std::string stale = ".solvek-00000000000000aa.tmp";
  dir.write(stale, "left by a killed run");
  age(dir / stale, 3600);

  disk.writeFile("C:\\SITE.KTD", "second");
  disk.list("C:\\*.KTD");
  // Nothing of the saves' own beside the site: the first sweep took an old marker away too.
  EXPECT_EQ(dirEntries(dir.path()), (std::vector<std::string>{stale, "SITE.KTD"}));

  // Once the last sweep is long enough ago, the next save sweeps again.
  const std::optional<std::string> marker = sweepMarkerOf(dir.path());
  ASSERT_TRUE(marker);
  EXPECT_TRUE(marker->starts_with(runtime.path() + "/solvek-sweeps/"));
  age(*marker, 6 * 60);
  disk.writeFile("C:\\SITE.KTD", "third");
  EXPECT_EQ(dirEntries(dir.path()), std::vector<std::string>{"SITE.KTD"});

  // A listing sweeps but notes nothing: looking at a directory leaves no file there.
  dir.makeDirectory("VIEWED");
  dir.write("VIEWED/" + stale, "left by a killed run");
  age(dir / ("VIEWED/" + stale), 3600);
  disk.list("C:\\VIEWED\\*.KTD");
  EXPECT_THAT(dir.names("VIEWED"), IsEmpty());
  EXPECT_EQ(dirEntries(dir.path() + "/VIEWED"), std::vector<std::string>{});
}

// A POSIX access ACL as the kernel stores it in "system.posix_acl_access": a version, then
// (tag, permissions, id) entries in tag order.
std::string accessAcl(std::initializer_list<std::array<std::uint32_t, 3>> entries) {
  std::string bytes;
  // Appends the low bytes of a value, least significant first: put(2, 4) gives 02 00 00 00.
  const auto put = [&bytes](std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i)
      bytes += static_cast<char>((value >> (8 * i)) & 0xFFu);
  };
  put(2, 4);
  // Eight bytes an entry: {0x01, 6, kNoId} becomes 01 00 06 00 FF FF FF FF. Five entries with the
  // version take 4 + 5 * 8 = 44 bytes.
  for (const auto& [tag, permissions, id] : entries) {
    put(tag, 2);
    put(permissions, 2);
    put(id, 4);
  }
  return bytes;
}

// The kernel's entry tags. Only a named entry carries a real id; the others use kNoId.
constexpr std::uint32_t kUserObject = 0x01;
constexpr std::uint32_t kNamedUser = 0x02;
constexpr std::uint32_t kGroupObject = 0x04;
// Caps what named users and the group can get.
constexpr std::uint32_t kMask = 0x10;
constexpr std::uint32_t kOther = 0x20;
constexpr std::uint32_t kNoId = 0xFFFFFFFF;
constexpr const char* kAclName = "system.posix_acl_access";

// The attribute's raw bytes, or nothing on any error: absent, unsupported by the file system, or
// longer than the 4096-byte buffer.
std::optional<std::string> attribute(const std::string& path, const char* name) {
  std::string value(4096, '\0');
  const ssize_t size = ::getxattr(path.c_str(), name, value.data(), value.size());
  if (size < 0) return std::nullopt;
  value.resize(static_cast<std::size_t>(size));
  return value;
}

TEST_F(PosixDiskTest, ReplacingAFileKeepsItsExtendedAttributesAndAcl) {
  dir.write("SITE.KTD", "old");
  const std::string site = dir / "SITE.KTD";
  // Read and write for the owner and for user 65534 by name, nothing for the group or others.
  const std::string acl = accessAcl({{kUserObject, 6, kNoId},
                                     {kNamedUser, 6, 65534},
                                     {kGroupObject, 0, kNoId},
                                     {kMask, 6, kNoId},
                                     {kOther, 0, kNoId}});
  // 9 is the length of "station 7" without its terminating zero.
  if (::setxattr(site.c_str(), "user.origin", "station 7", 9, 0) != 0 ||
      ::setxattr(site.c_str(), kAclName, acl.data(), acl.size(), 0) != 0) {
    GTEST_SKIP() << "this file system keeps no extended attributes or ACLs";
  }
  // Read back after setting, so the later comparison is between two answers of the kernel and not
  // with the bytes passed in.
  const std::optional<std::string> aclBefore = attribute(site, kAclName);
  // Taken after the ACL is set, since that changes the mode: the group bits now show the mask,
  // giving 0660.
  const unsigned modeBefore = dir.mode("SITE.KTD");

  disk.writeFile("C:\\SITE.KTD", "new");

  EXPECT_EQ(dir.read("SITE.KTD"), "new");
  EXPECT_EQ(attribute(site, "user.origin"), "station 7");
  // Copying the mode alone would not do: 0660 without the ACL lets the owning group read and
  // write, which the ACL denies it.
  EXPECT_EQ(attribute(site, kAclName), aclBefore);
  EXPECT_EQ(dir.mode("SITE.KTD"), modeBefore);
}

// A directory's default ACL goes to every file made in it; a replacement must not bring one
// to a file that had none, nor widen its group.
TEST_F(PosixDiskTest, ReplacingAFileWithoutAnAclGivesItNoneFromItsDirectory) {
  dir.makeDirectory("DATA");
  dir.write("DATA/SITE.KTD", "old");
  ASSERT_EQ(::chmod((dir / "DATA/SITE.KTD").c_str(), 0600), 0);
  const std::string inherited = accessAcl({{kUserObject, 7, kNoId},
                                           {kNamedUser, 6, 65534},
                                           {kGroupObject, 6, kNoId},
                                           {kMask, 6, kNoId},
                                           {kOther, 0, kNoId}});
  // Set only after SITE.KTD was made, so the old file has not inherited it, while a scratch file
  // created in DATA from now on does.
  if (::setxattr((dir / "DATA").c_str(), "system.posix_acl_default", inherited.data(),
                 inherited.size(), 0) != 0) {
    GTEST_SKIP() << "this file system keeps no ACLs";
  }

  disk.writeFile("C:\\DATA\\SITE.KTD", "new");

  EXPECT_EQ(attribute(dir / "DATA/SITE.KTD", kAclName), std::nullopt);
  EXPECT_EQ(dir.mode("DATA/SITE.KTD"), 0600u);
}

// A replacement under one name would leave the other names on the old version: such a file
// is refused whole, every name left on the same file, untouched.
TEST_F(PosixDiskTest, AFileWithOtherHardLinksIsRefusedAndKeptWhole) {
  dir.write("SITE.KTD", "old");
  ASSERT_EQ(::link((dir / "SITE.KTD").c_str(), (dir / "OTHER.KTD").c_str()), 0);
  // Both ways to save must refuse. The second is given the file's current identity, so it cannot
  // be refused merely for a changed file.
  const std::vector<std::function<void()>> writes = {
      [&] { disk.writeFile("C:\\SITE.KTD", "new"); },
      [&] { disk.writeFileUnlessChanged("C:\\SITE.KTD", "new", disk.identify("C:\\SITE.KTD")); },
  };
  for (const auto& write : writes) {
    try {
      write();
      ADD_FAILURE() << "written";
    } catch (const Failure& failure) {
      EXPECT_EQ(failure.code, FailureCode::FileHasOtherLinks);
    }
    EXPECT_EQ(dir.read("SITE.KTD"), "old");
    // Equal contents would not prove this: both names must still lead to one file.
    EXPECT_TRUE(disk.sameFile("C:\\SITE.KTD", "C:\\OTHER.KTD"));
    EXPECT_THAT(dir.names(), ElementsAre("OTHER.KTD", "SITE.KTD"));
  }
}

// Another process saving into the directory holds its lock; a save here waits for it, and
// goes on once that process is gone, killed in the middle, since the kernel drops its lock.
TEST_F(PosixDiskTest, ASaveWaitsForAnotherSaveAndNeverForADeadProcess) {
  dir.write("SITE.KTD", "old");
  // Carries one byte from the child once it holds the lock; without it the save could start first
  // and find nothing to wait for.
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t holder = ::fork();
  ASSERT_GE(holder, 0);
  if (holder == 0) {
    const int directory = ::open(dir.path().c_str(), O_RDONLY | O_DIRECTORY);
    // _exit skips the destructors and test teardown copied by fork, which belong to the parent.
    if (directory < 0 || ::flock(directory, LOCK_EX) != 0) ::_exit(1);
    const char byte = 1;
    if (::write(ready[1], &byte, 1) != 1) ::_exit(1);
    // Holds the lock until killed, never releasing it by itself.
    for (;;)
      ::pause();
  }
  char byte = 0;
  ASSERT_EQ(::read(ready[0], &byte, 1), 1);
  ::close(ready[0]);
  ::close(ready[1]);

  const std::optional<FileIdentity> known = disk.identify("C:\\SITE.KTD");
  std::thread save([&] { disk.writeFileUnlessChanged("C:\\SITE.KTD", "new", known); });
  bool waited = false;
  // At most 10000 polls a millisecond apart, roughly ten seconds, so a save that does not wait
  // fails the test and does not hang it.
  for (int poll = 0; poll < 10'000 && !waited; ++poll) {
    waited = testing::waitsForAFileLock(::getpid());
    if (!waited) ::usleep(1000);
  }
  EXPECT_TRUE(waited);
  // While it waits, the save has not touched the file.
  EXPECT_EQ(dir.read("SITE.KTD"), "old");

  ::kill(holder, SIGKILL);
  ::waitpid(holder, nullptr, 0);
  // Joined only after the holder is dead; earlier, the thread would still be blocked on the lock.
  save.join();
  EXPECT_EQ(dir.read("SITE.KTD"), "new");
}

// A save held up by another run's lock says so once, naming the holder, and gives up at the
// bound with a timeout, the file and the directory as they were; every kind of write alike.
TEST_F(PosixDiskTest, ASaveWaitingForALockSaysSoAndGivesUpAtTheBound) {
  dir.write("SITE.KTD", "old");
  std::vector<LockHolder> told;
  disk.setLockWait({.noticeAfter = std::chrono::milliseconds(20),
                    .giveUpAfter = std::chrono::milliseconds(200),
                    .notice = [&](const std::string& directory, const LockHolder& holder) {
                      EXPECT_EQ(directory, dir.path());
                      told.push_back(holder);
                    }});
  const int held = ::open(dir.path().c_str(), O_RDONLY | O_DIRECTORY);
  ASSERT_EQ(::flock(held, LOCK_EX), 0);
  const std::optional<FileIdentity> known = disk.identify("C:\\SITE.KTD");
  const std::function<void()> writes[] = {
      [&] { disk.writeFile("C:\\SITE.KTD", "new"); },
      [&] { disk.writeFileUnlessChanged("C:\\SITE.KTD", "new", known); },
      [&] {
        const auto replacement = disk.startReplacing("C:\\SITE.KTD");
        replacement->write("new");
        replacement->commit();
      },
  };
  for (const auto& write : writes) {
    told.clear();
    try {
      write();
      ADD_FAILURE() << "written under another's lock";
    } catch (const Failure& failure) {
      EXPECT_EQ(failure.code, FailureCode::DeviceTimeout);
      EXPECT_EQ(failure.location, FailureLocation::DiskWrite);
    }
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].process, ::getpid());
    EXPECT_FALSE(told[0].command.empty());
    EXPECT_EQ(told[0].description(), told[0].command + ", process " + std::to_string(::getpid()));
    EXPECT_EQ(dirEntries(dir.path()), std::vector<std::string>{"SITE.KTD"});
    EXPECT_EQ(dir.read("SITE.KTD"), "old");
  }
  ::close(held);
  disk.writeFileUnlessChanged("C:\\SITE.KTD", "new", known);
  EXPECT_EQ(dir.read("SITE.KTD"), "new");
  EXPECT_EQ(LockHolder{}.description(), "another run");
}

// Runs that make one name at the same moment: exactly one makes it, whole, and every other
// is told the name is taken, so each can go on to a name of its own.
TEST_F(PosixDiskTest, RunsMakingOneNameTogetherMakeItOnce) {
  constexpr int kRuns = 8;
  // One slot for each thread, so no two threads write the same element. An empty slot means the
  // file was made.
  std::vector<std::optional<FailureCode>> outcomes(kRuns);
  std::vector<std::thread> runs;
  runs.reserve(kRuns);
  std::atomic<int> waiting{kRuns};
  for (int run = 0; run < kRuns; ++run) {
    // The run number is captured by value, since the loop changes it while the threads are
    // running.
    runs.emplace_back([&, run] {
      waiting.fetch_sub(1);
      // Spins until the last thread has arrived, so that all eight call createFile as nearly
      // together as possible.
      while (waiting.load() > 0) {
      }
      try {
        disk.createFile("C:\\SITE.KTD.CONFLICT", "run " + std::to_string(run));
      } catch (const Failure& failure) {
        outcomes[static_cast<std::size_t>(run)] = failure.code;
      }
    });
  }
  for (std::thread& run : runs)
    run.join();

  int made = 0;
  for (int run = 0; run < kRuns; ++run) {
    const std::optional<FailureCode>& outcome = outcomes[static_cast<std::size_t>(run)];
    if (!outcome) {
      ++made;
      // The contents are the winner's own: no loser wrote over them.
      EXPECT_EQ(dir.read("SITE.KTD.CONFLICT"), "run " + std::to_string(run));
    } else {
      EXPECT_EQ(*outcome, FailureCode::FileAlreadyExists);
    }
  }
  EXPECT_EQ(made, 1);
  EXPECT_THAT(dir.names(), ElementsAre("SITE.KTD.CONFLICT"));
}

// The command line's disk: host paths from its start directory, names as
// the bytes typed; only existingPath looks past letter case.
TEST_F(PosixDiskTest, OnHostPathsNamesAreTheHostsOwnAndFoundExactly) {
  dir.makeDirectory("Sub/child");
  dir.write("Sub/Site.KTD", "site");
  dir.write("caf\xc3\xa9.csv", "forecast");
  // Starts two levels down, so ".." is Sub and "../.." is the temporary root.
  PosixDisk host{dir / "Sub/child", PathTexts::Host};

  EXPECT_EQ(host.readFile("../Site.KTD"), "site");
  EXPECT_EQ(host.readFile("../../caf\xc3\xa9.csv"), "forecast");
  EXPECT_EQ(host.readFile(dir / "Sub/Site.KTD"), "site");
  // A wrong name in the last place gives FileNotFound, one in a directory's place PathNotFound:
  // "sub" and "C:.." are both taken as directories that do not exist.
  const struct {
    const char* path;
    FailureCode code;
  } refused[] = {
      {"../site.ktd", FailureCode::FileNotFound},  // letter case is the host's
      {"../../sub/Site.KTD", FailureCode::PathNotFound},
      {"..\\Site.KTD", FailureCode::FileNotFound},   // "\\" is a character of the name
      {"C:../Site.KTD", FailureCode::PathNotFound},  // and so is a drive
      {"..", FailureCode::PathFileAccessError},
      {"", FailureCode::BadFileName},
  };
  for (const auto& c : refused) {
    SCOPED_TRACE(c.path);
    try {
      host.readFile(c.path);
      ADD_FAILURE() << "read";
    } catch (const Failure& failure) {
      EXPECT_EQ(failure.code, c.code);
    }
  }

  // Returns the path as given, with the spelling found on the host.
  EXPECT_EQ(host.existingPath("../SITE.ktd"), "../Site.KTD");
  host.writeFile("../new.KTD", "new");
  EXPECT_EQ(dir.read("Sub/new.KTD"), "new");
  EXPECT_EQ(host.existingPath("../Site.KTD"), "../Site.KTD");
  EXPECT_EQ(host.existingPath("../NEW.KTD"), "../new.KTD");  // written since the last look
  // Letter case is also ignored beyond ASCII, here between the UTF-8 forms of capital and small E
  // acute.
  EXPECT_EQ(host.existingPath("../../CAF\xc3\x89.CSV"), "../../caf\xc3\xa9.csv");
  EXPECT_EQ(host.existingPath("../other.KTD"), std::nullopt);
  // The relative writes went where their paths led and left nothing in the start directory.
  EXPECT_THAT(dir.names("Sub/child"), IsEmpty());
}

}  // namespace
}  // namespace solvek
