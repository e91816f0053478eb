/*
 * Runs the site file delete from F10, or by a direct call, on a directory in memory. A single
 * editor on row 23 takes a name or a pattern, one confirmation covers every match, and the manager
 * then shows its listing again. No asks for the name again, and Esc at the question leaves with
 * nothing deleted. Unlike the copy, it neither beeps nor reports a failure, so the tests rely on
 * the names left in the directory.
 */
#include "screens/file_manager/site_file_delete.hpp"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include "screens/file_manager/file_manager_machine.hpp"
#include "support/grid.hpp"

namespace solvek::testing {
namespace {

using Names = std::vector<std::string>;

// A file manager on C:\DATA\ with three site files in it.
struct DeleteMachine : FileManagerMachine {
  DeleteMachine() : FileManagerMachine("C:\\DATA\\") {
    drive.makeDirectory("DATA");
    // One name is in small letters, extension included, so patterns must match without regard to
    // case. The expected lists are in byte order, which puts site22.ktd last.
    for (const char* name : {"SITE1.KTD", "site22.ktd", "FARM.KTD"}) {
      drive.write(std::string("DATA/") + name, "x\r\n");
    }
  }
};

TEST(SiteFileDelete, AsksForTheNameAndTheConfirmationOnRow23) {
  DeleteMachine files;
  files.keyboard.add({kF10, "SITE1", kEnter});
  EXPECT_THROW(files.manager.run(), InputClosed);
  const std::string name = "Filename to delete:        C:\\DATA\\SITE1";
  // The row is padded and cut to 63 columns so that the question starts at column 64. Its 13
  // characters end at column 76, the last cell whose colour is checked.
  EXPECT_EQ(files.console.rowText(23), fullRow(fullRow(name).substr(0, 63) + "Erace (Y/N)? "));
  EXPECT_TRUE(coloursAre(files.console, 23, 1, 76, 15, 0));
  EXPECT_EQ(files.beeps(), 0);
}

TEST(SiteFileDelete, DeletesTheSiteFilesThatMatchAfterOneConfirmation) {
  // A question mark stands for exactly one character, so "S?TE?" takes SITE1 but not site22, while
  // "S?TE*" takes both. Leading spaces are skipped, and "DATA\*" without a drive is read from the
  // root, not from below the working directory.
  const struct {
    const char* name;
    Names left;
  } cases[] = {
      {"C:\\DATA\\SITE1", {"FARM.KTD", "site22.ktd"}},
      {"c:\\data\\site1", {"FARM.KTD", "site22.ktd"}},
      {"C:\\DATA\\*", {}},
      {"C:\\DATA\\S?TE*", {"FARM.KTD"}},
      {"C:\\DATA\\S?TE?", {"FARM.KTD", "site22.ktd"}},
      {"  C:\\DATA\\F*", {"SITE1.KTD", "site22.ktd"}},
      {"DATA\\*", {}},
      {"C:\\DATA\\NOSUCH", {"FARM.KTD", "SITE1.KTD", "site22.ktd"}},
      // Wildcards stand for names in the last part only.
      {"C:\\D*\\*", {"FARM.KTD", "SITE1.KTD", "site22.ktd"}},
  };
  for (const auto& c : cases) {
    DeleteMachine files;
    // Del clears the prefilled directory so that each case can type its whole path.
    files.keyboard.add({kF10, kDel, std::string_view(c.name), kEnter, "Y"});
    EXPECT_THROW(files.manager.run(), InputClosed);
    EXPECT_EQ(files.drive.names("DATA"), c.left) << c.name;
    EXPECT_EQ(files.console.rowText(1), fullRow("Directory: C:\\DATA\\"));
    EXPECT_EQ(files.console.rowText(23), kKeyLegend) << c.name;
    EXPECT_EQ(files.beeps(), 0);
  }
}

// Another program may have made a file whose name holds a wildcard; deleting it by the name
// the listing shows removes that one file, never every file the name would match.
TEST(SiteFileDelete, ANameWithWildcardsThatAFileHasRemovesOnlyThatFile) {
  for (const char* name : {"*", "S?TE*"}) {
    DeleteMachine files;
    files.drive.write(std::string("DATA/") + name + ".KTD", "x\r\n");
    // The name is typed after the prefilled directory. Read as a pattern, "S?TE*" would also take
    // SITE1.KTD and site22.ktd.
    files.keyboard.add({kF10, std::string_view(name), kEnter, "Y"});
    EXPECT_THROW(files.manager.run(), InputClosed);
    EXPECT_EQ(files.drive.names("DATA"), (Names{"FARM.KTD", "SITE1.KTD", "site22.ktd"})) << name;
  }
}

TEST(SiteFileDelete, DeletesOnlyRegularVisibleSiteFilesOfThatDirectory) {
  DeleteMachine files;
  files.drive.makeDirectory("DATA/X.KTD");
  files.drive.write("DATA/X.KTD/INNER.KTD", "");
  files.drive.write("DATA/.HIDDEN.KTD", "");
  files.drive.write("DATA/NOTES.TXT", "");
  files.drive.write("DATA/SITE1.KTD.BAK", "");
  files.drive.write("OUT.KTD", "kept");
  // The link matches as a site file and is removed, but the file it points to must keep its
  // contents.
  files.drive.makeLink("../OUT.KTD", "DATA/LINK.KTD");
  // A host name that reads as a path once put after the directory: it is
  // that file of the directory which goes, not the file it seems to name.
  files.drive.write("DATA/X\\..\\..\\OUT.KTD", "");
  // The first Enter ends the name and the second confirms, as Enter counts as a yes here too.
  files.keyboard.add({kF10, "*", kEnter, kEnter, kEsc});
  EXPECT_EQ(files.manager.run(), Step::SiteMenu);
  EXPECT_EQ(files.drive.names("DATA"),
            (Names{".HIDDEN.KTD", "NOTES.TXT", "SITE1.KTD.BAK", "X.KTD"}));
  EXPECT_EQ(files.drive.names("DATA/X.KTD"), Names{"INNER.KTD"});
  EXPECT_EQ(files.drive.read("OUT.KTD"), "kept");
}

TEST(SiteFileDelete, NoAsksAgainAndEscLeavesWithNothingDeleted) {
  DeleteMachine files;
  files.keyboard.add({kF10, "SITE1", kEnter, "x", kF1, "n"});
  EXPECT_THROW(files.manager.run(), InputClosed);
  // The rejected name is dropped, and the prompt reopens with the directory alone, reversed from
  // column 28.
  EXPECT_EQ(files.console.text(23, 1, 36), "Filename to delete:        C:\\DATA\\ ");
  EXPECT_TRUE(coloursAre(files.console, 23, 28, 8, 0, 15));

  files.keyboard.add({"*", kEnter, kEsc});
  deleteSiteFiles(files.platform, files.settings);
  EXPECT_EQ(files.drive.names("DATA").size(), 3u);
}

TEST(SiteFileDelete, AsksAgainForANameLongerThanThirtyCharacters) {
  DeleteMachine files;
  files.keyboard.add({kF10, std::string_view(std::string(23, 'L')), kEnter});
  EXPECT_THROW(files.manager.run(), InputClosed);
  EXPECT_EQ(files.console.text(23, 1, 37), "Filename to delete:        C:\\DATA\\  ");
  // The question's 13 columns are blank: a name of 8 + 23 = 31 characters goes back to the editor
  // before anything is asked.
  EXPECT_EQ(files.console.text(23, 64, 13), std::string(13, ' '));
}

TEST(SiteFileDelete, GivesUpSilentlyWhenAFileCannotBeDeleted) {
  DeleteMachine files;
  files.disk.failAt(FaultyDisk::Operation::Remove, 1, EACCES);
  files.keyboard.add({kF10, "*", kEnter, "Y"});
  EXPECT_THROW(files.manager.run(), InputClosed);
  EXPECT_TRUE(files.disk.struck());
  // Three files match, but the first failed removal ends the work, so the other two are not tried.
  EXPECT_EQ(files.disk.calls(FaultyDisk::Operation::Remove), 1);
  EXPECT_EQ(files.drive.names("DATA").size(), 3u);
  EXPECT_EQ(files.console.rowText(23), kKeyLegend);
  EXPECT_EQ(files.beeps(), 0);
}

TEST(SiteFileDelete, APlainNameRemovesOnlyTheFileOpeningItWouldRead) {
  const struct {
    const char* name;
    Names left;
  } cases[] = {
      {"site1", {".KTD", "FARM.KTD", "SITE1.KTD", "site22.ktd"}},  // exactly as typed
      {"Site1", {".KTD", "FARM.KTD", "site1.KTD", "site22.ktd"}},  // the first twin in byte order
      {"SITE?", {".KTD", "FARM.KTD", "site22.ktd"}},               // every match
      {"", {".KTD", "FARM.KTD", "SITE1.KTD", "site1.KTD", "site22.ktd"}},  // no name at all
  };
  for (const auto& c : cases) {
    DeleteMachine files;
    files.drive.write("DATA/site1.KTD", "");
    files.drive.write("DATA/.KTD", "");
    files.keyboard.add({kF10, std::string_view(c.name), kEnter, "Y"});
    EXPECT_THROW(files.manager.run(), InputClosed);
    EXPECT_EQ(files.drive.names("DATA"), c.left) << c.name;
  }
}

}  // namespace
}  // namespace solvek::testing
