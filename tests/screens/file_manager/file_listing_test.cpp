/*
 * Checks the file manager's listing from the text of a single entry up to whole screens, including
 * one that scrolls. Most tests fill a test drive, let the manager draw once and read the rows back
 * through the helpers below. The disk gives no fixed order, so entries are compared sorted or
 * merely counted. The last test goes on to the keys and compares two machines, one of which
 * received keys that must change nothing.
 */
#include "screens/file_manager/file_listing.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "screens/file_manager/file_manager_machine.hpp"
#include "support/grid.hpp"

namespace solvek {
namespace {

using testing::coloursAre;
using testing::FileManagerMachine;
using testing::fullRow;
using testing::kFreeSpaceRow;
using testing::kKeyLegend;
using testing::rowIsBlank;
using testing::screenDump;

// The entries of listing rows, sorted: the disk lists in no fixed order.
std::vector<std::string> entriesOfRows(const Console& console, int firstRow, int lastRow) {
  std::vector<std::string> entries;
  for (int row = firstRow; row <= lastRow; ++row) {
    // Four entries of 18 columns start at 1, 19, 37 and 55 and cover 72 columns. Other text in the
    // given rows, such as the free-space row, would be taken for entries, so callers leave it out.
    for (int column = 1; column <= 55; column += 18) {
      const std::string entry = console.text(row, column, 18);
      if (entry != std::string(18, ' ')) entries.push_back(entry);
    }
  }
  std::sort(entries.begin(), entries.end());
  return entries;
}

std::size_t entriesOnRow(const Console& console, int row) {
  return entriesOfRows(console, row, row).size();
}

// With no keys scripted, the first wait throws, and by then the listing is complete.
void drawOnly(FileManagerMachine& files) {
  EXPECT_THROW(files.manager.run(), InputClosed);
}

TEST(ListingEntryText, FitsEveryNameIntoEighteenColumns) {
  // Each text is 8 columns of name, 4 of extension with its point, and 6 for the directory mark. A
  // part that is too long gives its last column to "~": LONGSITENAME becomes LONGSIT~ and .LONGEXT
  // becomes .LO~. The last point divides the name, so "a.b.KTD" keeps "a.b" in front.
  const struct {
    const char* name;
    bool isDirectory;
    const char* shown;
  } cases[] = {
      {"SITE1.KTD", false, "SITE1   .KTD      "},
      {"X.KTD", true, "X       .KTD<DIR> "},
      {"EXACTLY8.ktd", false, "EXACTLY8.ktd      "},
      {"LONGSITENAME.KTD", false, "LONGSIT~.KTD      "},
      {"a.b.KTD", false, "a.b     .KTD      "},
      {"A.LONGEXT", false, "A       .LO~      "},
      {"NOPOINT", true, "NOPOINT     <DIR> "},
      {"tab\tname.KTD", false, "tab?name.KTD      "},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(listingEntryText({c.name, c.isDirectory}), c.shown) << c.name;
  }
}

TEST(FileManagerListing, WithoutSiteFilesShowsOnlyTheDirectoryLineAndTheLegend) {
  FileManagerMachine files("C:\\DATA\\");
  files.drive.makeDirectory("DATA");
  files.drive.write("DATA/NOTES.TXT", "x");
  drawOnly(files);
  EXPECT_EQ(files.console.rowText(1), fullRow("Directory: C:\\DATA\\"));
  EXPECT_EQ(files.console.rowText(23), kKeyLegend);
  // Row 23 holds the legend. The other rows must be blank, so an empty listing has no free-space
  // row either.
  for (int row = 2; row <= 25; ++row) {
    if (row == 23) continue;
    EXPECT_TRUE(rowIsBlank(files.console, row)) << screenDump(files.console);
  }
  EXPECT_TRUE(coloursAre(files.console, 1, 1, 27, 15, 0));
  EXPECT_TRUE(coloursAre(files.console, 23, 1, 80, 15, 0));
}

TEST(FileManagerListing, EndsItsRowsAndShowsTheFreeSpace) {
  // Four entries fill row 2 exactly and leave row 3 empty, while a fifth goes on row 3. The free
  // space is on row 4 in both cases.
  const struct {
    int files;
    std::size_t onRow3;
  } cases[] = {{4, 0}, {5, 1}};
  for (const auto& c : cases) {
    FileManagerMachine files;
    std::vector<std::string> expected;
    for (int i = 1; i <= c.files; ++i) {
      files.drive.write("A" + std::to_string(i) + ".KTD", "");
      expected.push_back("A" + std::to_string(i) + "      .KTD      ");
    }
    drawOnly(files);
    const Console& console = files.console;
    EXPECT_EQ(entriesOfRows(console, 2, 3), expected) << screenDump(console);
    EXPECT_EQ(entriesOnRow(console, 2), 4u) << screenDump(console);
    EXPECT_EQ(entriesOnRow(console, 3), c.onRow3) << screenDump(console);
    EXPECT_EQ(console.rowText(4), fullRow(kFreeSpaceRow)) << screenDump(console);
    EXPECT_TRUE(rowIsBlank(console, 5));
    EXPECT_EQ(console.rowText(1), fullRow("Directory: C:\\"));
    EXPECT_TRUE(coloursAre(console, 2, 1, 72, 15, 0));
  }
}

TEST(FileManagerListing, MarksDirectoriesAndLeavesHiddenAndOtherFilesOut) {
  FileManagerMachine files;
  files.drive.makeDirectory("X.KTD");
  files.drive.write(".HIDDEN.KTD", "");
  // Its last extension is .BAK, so the .KTD in the middle must not bring it into the listing.
  files.drive.write("SITE1.KTD.BAK", "");
  files.drive.write("ETODIR", "");
  drawOnly(files);
  EXPECT_EQ(files.console.rowText(2), fullRow("X       .KTD<DIR> "));
  EXPECT_EQ(files.console.rowText(3), fullRow(kFreeSpaceRow));
}

TEST(FileManagerListing, KeepsColumnsAlignedForNamesLongerThanEightCharacters) {
  FileManagerMachine files;
  files.drive.write("A VERY LONG SITE NAME.KTD", "");
  files.drive.write("B.KTD", "");
  drawOnly(files);
  EXPECT_EQ(entriesOfRows(files.console, 2, 2),
            (std::vector<std::string>{"A VERY ~.KTD      ", "B       .KTD      "}));
  EXPECT_EQ(files.console.rowText(3), fullRow(kFreeSpaceRow));
}

TEST(FileManagerListing, StopsSilentlyWhereTheDirectoryOrDriveIsMissing) {
  for (const char* directory : {"C:\\NOPE\\", "D:\\"}) {
    FileManagerMachine files(directory);
    drawOnly(files);
    EXPECT_EQ(files.console.rowText(1), fullRow(std::string("Directory: ") + directory));
    EXPECT_EQ(files.console.rowText(23), kKeyLegend);
    // Stops at 22 because the legend on row 23 is drawn even when the directory cannot be read.
    for (int row = 2; row <= 22; ++row)
      EXPECT_TRUE(rowIsBlank(files.console, row)) << directory;
  }
}

TEST(FileManagerListing, ScrollsALongListingAndWritesTheFixedRowsOverIt) {
  // 100 entries fill 25 rows below the first, then an empty row and the
  // free-space row: the screen scrolls and the last of them stay in view.
  FileManagerMachine files;
  // Numbering from 100 to 199 gives names of equal length, and 100 entries make 25 full rows.
  for (int i = 0; i < 100; ++i)
    files.drive.write("S" + std::to_string(100 + i) + ".KTD", "");
  drawOnly(files);
  const Console& console = files.console;
  // The directory line covers its own length of the scrolled first row.
  EXPECT_EQ(console.text(1, 1, 27), "Directory: C:\\             ");
  EXPECT_EQ(console.rowText(23), kKeyLegend);
  // Unscrolled, the entries would take rows 2 to 26, the empty row 27 and the free space 28.
  // Scrolling by four puts the last entries on row 22 and the free space here, and the legend
  // covers the empty row at 23.
  EXPECT_EQ(console.rowText(24), fullRow(kFreeSpaceRow)) << screenDump(console);
  EXPECT_TRUE(rowIsBlank(console, 25));
  for (int row = 2; row <= 22; ++row) {
    EXPECT_EQ(entriesOnRow(console, row), 4u) << row << "\n" << screenDump(console);
  }
}

TEST(FileManagerKeys, OnlyEscF1F5AndF10DoAnything) {
  // The same screen drawn twice, once with keys that must change nothing.
  FileManagerMachine plain;
  plain.drive.write("SITE1.KTD", "");
  drawOnly(plain);

  FileManagerMachine files;
  files.drive.write("SITE1.KTD", "");
  // Esc comes last and ends the run with a step back to the menu, so this run returns instead of
  // throwing.
  files.keyboard.add({"a", kEnter, kF2, kUp, kDel, kEsc});
  EXPECT_EQ(files.manager.run(), Step::SiteMenu);
  // Equal revisions show more than equal screens: a key that redrew the same picture would pass
  // the dump comparison but not this one.
  EXPECT_EQ(files.console.revision(), plain.console.revision());
  EXPECT_EQ(screenDump(files.console), screenDump(plain.console));
  EXPECT_EQ(files.beeps(), 0);
}

}  // namespace
}  // namespace solvek
