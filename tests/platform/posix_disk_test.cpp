#include "platform/posix_disk.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "support/file_size_limit.hpp"
#include "support/temp_directory.hpp"

namespace solvek {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

class PosixDiskTest : public ::testing::Test {
 protected:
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
}

TEST_F(PosixDiskTest, ReadsAndWritesBytesExactly) {
  const std::string bytes("line\r\n\0\xff end", 12);
  disk.writeFile("C:\\BYTES.KTD", bytes);
  EXPECT_EQ(dir.read("BYTES.KTD"), bytes);
  EXPECT_EQ(disk.readFile("\\BYTES.KTD"), bytes);
  disk.writeFile(dir / "BYTES.KTD", "");  // host-absolute
  EXPECT_EQ(disk.readFile("bytes.ktd"), "");
}

TEST_F(PosixDiskTest, FailuresCarryTheirCodeAndStep) {
  dir.makeDirectory("DATA");
  dir.makeDirectory("DIR.KTD");
  dir.write("FILE", "plain");
  struct Case {
    const char* label;
    std::function<void(Disk&)> operation;
    FailureCode code;
    FailureLocation where;
  };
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
      ADD_FAILURE() << "no failure";
    } catch (const Failure& failure) {
      EXPECT_EQ(failure.code, c.code);
      EXPECT_EQ(failure.location, c.where);
    }
  }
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
  dir.makeLink("site1.ktd", "LINK.KTD");
  dir.makeLink("gone", "DEAD.KTD");
  ASSERT_EQ(::mkfifo((dir / "PIPE.KTD").c_str(), 0600), 0);

  EXPECT_THAT(
      disk.list("C:\\*.KTD"),
      UnorderedElementsAre(DirectoryEntry{"site1.ktd", false}, DirectoryEntry{"SITE2.KTD", false},
                           DirectoryEntry{"X.KTD", true}, DirectoryEntry{"LINK.KTD", false}));
  EXPECT_THAT(disk.list("C:\\*.DAT"), IsEmpty());
  EXPECT_THAT(disk.list("c:\\x.ktd\\*.KTD"), IsEmpty());
  EXPECT_GT(disk.freeBytes("C:\\*.KTD"), 0u);
  EXPECT_EQ(disk.currentDirectoryOfDrive("C:\\X.KTD\\*.KTD"), "C:\\");
}

TEST_F(PosixDiskTest, ReplacingAFileKeepsItsModeAndLeavesNoTemporary) {
  dir.write("SITE.KTD", "old");
  ASSERT_EQ(::chmod((dir / "SITE.KTD").c_str(), 0640), 0);

  disk.writeFile("C:\\SITE.KTD", "new contents\r\n");

  EXPECT_EQ(dir.read("SITE.KTD"), "new contents\r\n");
  EXPECT_EQ(dir.mode("SITE.KTD"), 0640u);
  EXPECT_THAT(dir.names(), ElementsAre("SITE.KTD"));
}

TEST_F(PosixDiskTest, WriteThroughALinkReplacesTheFileItPointsTo) {
  dir.makeDirectory("REAL");
  dir.write("REAL/SITE.KTD", "old");
  dir.makeLink("REAL/SITE.KTD", "LINK.KTD");

  disk.writeFile("C:\\link.ktd", "new");

  EXPECT_EQ(dir.read("REAL/SITE.KTD"), "new");
  EXPECT_TRUE(std::filesystem::is_symlink(dir / "LINK.KTD"));
  EXPECT_THAT(dir.names(), ElementsAre("LINK.KTD", "REAL"));
  EXPECT_THAT(dir.names("REAL"), ElementsAre("SITE.KTD"));
}

TEST_F(PosixDiskTest, FailedWriteLeavesTheOldFileByteIdentical) {
  const std::string old = "38.5\r\n60\r\n79\r\nEnglish\r\n";
  dir.write("SITE.KTD", old);
  try {
    testing::FileSizeLimit limit;
    limit.impose(100);
    disk.writeFile("C:\\SITE.KTD", std::string(10000, 'x'));
    ADD_FAILURE() << "no failure";
  } catch (const Failure& failure) {
    EXPECT_EQ(failure.code, FailureCode::DiskFull);
    EXPECT_EQ(failure.location, FailureLocation::DiskWrite);
  }
  EXPECT_EQ(dir.read("SITE.KTD"), old);
  EXPECT_THAT(dir.names(), ElementsAre("SITE.KTD"));
}

TEST_F(PosixDiskTest, ProbeLeavesAUsersOwnCopyFileIntact) {
  dir.makeDirectory("DATA");
  dir.write("DATA/COPY", "my own file\r\n");

  disk.probeWritable("C:\\data\\COPY");

  EXPECT_EQ(dir.read("DATA/COPY"), "my own file\r\n");
  EXPECT_THAT(dir.names("DATA"), ElementsAre("COPY"));
}

TEST_F(PosixDiskTest, RemovesFilesAndLinksButNotWhatLinksPointTo) {
  dir.write("site1.ktd", "kept");
  dir.write("site2.ktd", "");
  dir.makeLink("site1.ktd", "LINK.KTD");

  disk.removeFile("C:\\SITE2.KTD");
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
  EXPECT_TRUE(disk.sameFile("C:\\LINK.KTD", "DATA/SITE1.KTD"));
  EXPECT_FALSE(disk.sameFile("C:\\DATA\\SITE1.KTD", "C:\\DATA\\SITE2.KTD"));
  EXPECT_FALSE(disk.sameFile("C:\\DATA\\NONE.KTD", "C:\\DATA\\NONE.KTD"));
  EXPECT_FALSE(disk.sameFile("D:\\DATA\\SITE1.KTD", "C:\\DATA\\SITE1.KTD"));
}

}  // namespace
}  // namespace solvek
