/*
 * Runs the whole ForecastSpreadsheet from a key script and checks its screens, its table and the
 * site file it leaves. The Sheet fixture holds the site, settings and table, and copies the
 * console at each wait for a key, so tests can look back at a screen that has since been replaced.
 * A run ends with Esc, which saves and returns a Step, or with InputClosed when the keys are used
 * up; the reason carried by InputClosed decides whether the site is saved on the way out. The last
 * tests change the file behind the sheet's back to check that no version is lost unasked.
 */
#include "screens/spreadsheet/spreadsheet.hpp"

#include <errno.h>
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "core/number_text.hpp"
#include "screens/site_menu/open_site.hpp"
#include "support/faulty_disk.hpp"
#include "support/grid.hpp"
#include "support/site_files.hpp"
#include "support/test_platform.hpp"

namespace solvek {

// Stands outside the unnamed namespace, beside CellPosition, because GoogleTest looks for it in
// the namespace of the type.
void PrintTo(const CellPosition& cell, std::ostream* out) {
  *out << "(" << cell.row << ", " << static_cast<int>(cell.column) << ")";
}

namespace {

using testing::coloursAre;
using testing::FaultyDisk;
using testing::rowIsBlank;
using testing::screenDump;
using testing::ScriptedKeyboard;
using testing::TestPlatform;
using Column = ForecastColumn;
using Keys = std::vector<ScriptedKeyboard::Entry>;

// Ten cells of seven columns each, the 70 characters that dayRowOnScreen reads.
std::string emptyDayRow() {
  std::string row;
  for (int column = 0; column < 10; ++column)
    row += "     - ";
  return row;
}

// The site "SITE1" at latitude 38.5, elevation 18 m and a wind sensor at
// 200 cm, opened with an empty table, in the chosen units.
struct Sheet : testing::OnFaultyDisk<TestPlatform> {
  ScriptedKeyboard& keyboard = machine.keyboard;
  std::vector<Console> screens;  // the screen at each wait for a key
  ProgramSettings settings;
  Site site;
  ForecastTable table;

  explicit Sheet(UnitSystem units = UnitSystem::Metric) {
    // The callback holds the address of this Sheet, so a Sheet must not be copied or moved. Each
    // key costs one wait, and a script that runs out adds a last one.
    keyboard.onEveryWait([this] { screens.push_back(machine.console); });
    settings.unitSystem = units == UnitSystem::Metric ? 1.0f : 0.0f;
    const bool metric = units == UnitSystem::Metric;
    // Both systems describe the same site: 18 m is 59.05512 feet and 200 cm is 78.74016 inches.
    site.description = {"SITE1", "38.5", metric ? "18" : "59.05512", metric ? "200" : "78.74016",
                        ""};
    site.currentSiteName = "SITE1";
    site.siteEdited = true;
    // The numbers are derived from the texts, so the description has to be filled first.
    site.values = siteValuesOf(site.description, units);
    table.clearAll();
  }

  void press(const Keys& keys) {
    for (const auto& key : keys)
      keyboard.add({key});
  }
  void press(KeyCode key, int times) {
    for (int i = 0; i < times; ++i)
      keyboard.add({key});
  }
  Step run() { return runOn(platform); }
  // Each run builds a new spreadsheet, which starts at the first cell with a new edit, while the
  // site and the table carry over from the run before.
  Step runOn(Platform& on) { return ForecastSpreadsheet(on, settings, site, table).run(); }
  // Runs the sheet until the keys are used up, which ends the input.
  void runToTheEnd() { EXPECT_THROW(run(), InputClosed); }

  const Console& screen() const { return machine.console; }
  // Day row 1 is on screen row 7, and the cells fill columns 7 to 76.
  std::string dayRowOnScreen(int row) const { return screen().text(6 + row, 7, 70); }
  // A cell starts at seven times its column number: Month, column 1, at 7 and the tenth column at
  // 70.
  std::string cellOnScreen(int row, Column column) const {
    return screen().text(6 + row, 7 * static_cast<int>(column), 7);
  }
  // The cells drawn in reverse colours among the day rows, ETo columns included.
  std::vector<CellPosition> highlighted(const Console& console) const {
    // In reverse the foreground setting serves as background. Looking at the first column of each
    // cell is enough to find the current one.
    const int reverseBackground = static_cast<int>(settings.foregroundColour);
    std::vector<CellPosition> cells;
    for (int row = 1; row <= 12; ++row) {
      for (int column = 1; column <= 10; ++column) {
        const Cell& cell = console.at(6 + row, 7 * column);
        if (cell.background == reverseBackground) {
          cells.push_back({row, static_cast<Column>(column)});
        }
      }
    }
    return cells;
  }
  std::vector<CellPosition> highlighted() const { return highlighted(screen()); }
  std::string siteFile() const { return machine.disk.read("SITE1.KTD"); }
  /// The site file as the opening of the site left it, its version known.
  void openedSiteFile(std::string_view contents) {
    // The version is taken after writing, so it belongs to these contents. A later write to the
    // machine's disk then looks like a save by another program.
    machine.disk.write("SITE1.KTD", contents);
    site.fileVersion = machine.disk.identify("C:\\SITE1.KTD");
  }
};

// Comparing with a list of one also fails when a second cell was left highlighted.
std::vector<CellPosition> only(CellPosition cell) {
  return {cell};
}

TEST(Spreadsheet, DrawsItsLayoutInEitherUnitSystem) {
  const struct {
    UnitSystem units;
    const char* unitsLine;
    float eto;
    const char* etoText;
  } cases[] = {
      {UnitSystem::English,
       "                         F      F      %      %     mph     %     in     in    ", 0.254f,
       "   0.25"},
      {UnitSystem::Metric,
       "                         C      C      %      %     m/s     %     mm     mm    ", 6.36f,
       "    6.4"},
  };
  for (const auto& c : cases) {
    Sheet sheet(c.units);
    sheet.settings.backgroundColour = 1;
    sheet.settings.foregroundColour = 14;
    sheet.site.currentSiteName = "ABCDEFGH";
    // The ETo is stored ready-made and differs from what this day would give, so the drawing shows
    // the stored values without computing them.
    sheet.table.row(2) = {7, 1, 32, 14, 80, 30, 2, 10, c.eto, kMissingValue};
    sheet.runToTheEnd();
    const Console& screen = sheet.screen();
    SCOPED_TRACE(screenDump(screen));

    // Blank rows must have the background colour as foreground as well, not only contain spaces.
    for (const int row : {1, 20, 21, 22, 24, 25}) {
      EXPECT_TRUE(rowIsBlank(screen, row)) << row;
      EXPECT_TRUE(coloursAre(screen, row, 1, 80, 1, 1)) << row;
    }
    // An eight-character name ends on column 61; the bar runs on to column 79.
    EXPECT_EQ(screen.rowText(2), "            ETo FORECAST INPUT SPREADSHEET FOR SITE: ABCDEFGH" +
                                     std::string(19, ' '));
    EXPECT_EQ(screen.text(2, 54, 8), "ABCDEFGH");
    // The three bars cover columns 2 to 79 and leave the outermost columns in the background
    // colour.
    for (const int row : {2, 5, 19}) {
      EXPECT_TRUE(coloursAre(screen, row, 2, 78, 1, 14)) << row;
      EXPECT_TRUE(coloursAre(screen, row, 1, 1, 1, 1)) << row;
      EXPECT_TRUE(coloursAre(screen, row, 80, 1, 1, 1)) << row;
    }
    EXPECT_TRUE(rowIsBlank(screen, 5));
    EXPECT_TRUE(rowIsBlank(screen, 19));
    EXPECT_EQ(screen.rowText(3),
              "                        Max    Min    Max    Min   Wind  Cloud    PEN   HARG    ");
    EXPECT_EQ(screen.rowText(4),
              "        Month    Day   Temp   Temp    Hum    Hum    spd  Cover    ETo    ETo    ");
    EXPECT_EQ(screen.rowText(6), std::string(c.unitsLine) + " ");
    for (const int row : {3, 4, 6})
      EXPECT_TRUE(coloursAre(screen, row, 1, 79, 14, 1)) << row;

    EXPECT_EQ(sheet.dayRowOnScreen(1), emptyDayRow());
    EXPECT_EQ(sheet.dayRowOnScreen(2),
              std::string("    7.0    1.0   32.0   14.0   80.0   30.0    2.0   10.0") + c.etoText +
                  "     - ");
    for (int row = 3; row <= 12; ++row)
      EXPECT_EQ(sheet.dayRowOnScreen(row), emptyDayRow()) << row;
    // The margins beside the ten cells, columns 1 to 6 and 77 to 80, stay empty.
    for (int row = 7; row <= 18; ++row) {
      EXPECT_EQ(screen.text(row, 1, 6), "      ");
      EXPECT_EQ(screen.text(row, 77, 4), "    ");
    }
    EXPECT_TRUE(coloursAre(screen, 7, 7, 7, 1, 14));  // the current cell
    EXPECT_TRUE(coloursAre(screen, 7, 14, 63, 14, 1));
    EXPECT_TRUE(coloursAre(screen, 8, 7, 70, 14, 1));

    EXPECT_EQ(screen.text(23, 1, 80),
              "      F9 - zero all data                                         Esc - EXIT     ");
    EXPECT_TRUE(coloursAre(screen, 23, 2, 78, 1, 14));
  }
}

// Right and Left run on between rows, Down and Up between columns: Down from the last row of Wind
// goes to the first row of Cloud. The ends are Month of row 1 and Cloud of row 12, so the two ETo
// columns are not entered.
TEST(Spreadsheet, MovesTheCursorByTheArrowsAndStopsAtTheEnds) {
  const struct {
    CellPosition from;
    KeyCode key;
    CellPosition to;
  } cases[] = {
      {{5, Column::TMax}, kRight, {5, Column::TMin}},
      {{5, Column::TMax}, kEnter, {5, Column::TMin}},
      {{3, Column::Cloud}, kRight, {4, Column::Month}},
      {{3, Column::Cloud}, kEnter, {4, Column::Month}},
      {{12, Column::Cloud}, kRight, {12, Column::Cloud}},
      {{12, Column::Cloud}, kEnter, {12, Column::Cloud}},
      {{5, Column::TMax}, kLeft, {5, Column::Day}},
      {{5, Column::Month}, kLeft, {4, Column::Cloud}},
      {{1, Column::Month}, kLeft, {1, Column::Month}},
      {{5, Column::TMax}, kDown, {6, Column::TMax}},
      {{12, Column::Wind}, kDown, {1, Column::Cloud}},
      {{12, Column::Cloud}, kDown, {12, Column::Cloud}},
      {{5, Column::TMax}, kUp, {4, Column::TMax}},
      {{1, Column::Day}, kUp, {12, Column::Month}},
      {{1, Column::Month}, kUp, {1, Column::Month}},
      {{7, Column::RHMin}, kEnd, {12, Column::Cloud}},
      {{7, Column::RHMin}, kHome, {1, Column::Month}},
  };
  for (const auto& c : cases) {
    Sheet sheet;
    // Each run starts at Month of row 1, so the starting cell is reached by going down first and
    // then right.
    sheet.press(kDown, c.from.row - 1);
    sheet.press(kRight, static_cast<int>(c.from.column) - 1);
    sheet.press({c.key});
    sheet.runToTheEnd();
    const auto& screens = sheet.screens;
    const std::string trace = std::to_string(c.from.row) + "," +
                              std::to_string(static_cast<int>(c.from.column)) + " key " +
                              std::to_string(c.key);
    // The last screen belongs to the wait that found no more keys, and the one before it to the
    // wait for the tested key. Checking it proves that the starting cell was really reached.
    ASSERT_EQ(sheet.highlighted(screens[screens.size() - 2]), only(c.from)) << trace;
    EXPECT_EQ(sheet.highlighted(), only(c.to)) << trace;
  }
}

// Refusal empties the cell, and the next key starts anew. Backspace works from the value, not from
// the typed text: 12a3 is worth 12, so it leaves 1. A cursor key that cannot move still enters the
// cell again: after 12a and Left the edit text is 12, so a 3 makes 123 and is refused, where
// without Left it would only follow the letter.
TEST(Spreadsheet, TypedKeysEditTheCurrentCell) {
  const struct {
    const char* name;
    Column column;
    float stored;  // the cell before, with the row's Month 5 unless the cell is Month
    Keys keys;
    const char* shown;
    float value;
  } cases[] = {
      {"1", Column::Month, kMissingValue, {"1"}, "    1.0", 1},
      {"12", Column::Month, kMissingValue, {"12"}, "   12.0", 12},
      {"123 is refused", Column::Month, kMissingValue, {"123"}, "     - ", kMissingValue},
      {"then 3 starts anew", Column::Month, kMissingValue, {"1233"}, "    3.0", 3},
      {"- into TMax", Column::TMax, kMissingValue, {"-"}, "    0.0", 0},
      {"-5 into TMax", Column::TMax, kMissingValue, {"-5"}, "   -5.0", -5},
      {"- into Month", Column::Month, kMissingValue, {"-"}, "     - ", kMissingValue},
      {"0 into Month", Column::Month, kMissingValue, {"0"}, "    0.0", 0},
      {". into Month", Column::Month, kMissingValue, {"."}, "    0.0", 0},
      {"0. into Month", Column::Month, kMissingValue, {"0."}, "    0.0", 0},
      {"00 into Month", Column::Month, kMissingValue, {"00"}, "     - ", kMissingValue},
      {"1..", Column::TMax, kMissingValue, {"1.."}, "    1.0", 1},
      {"-99 empties", Column::TMax, kMissingValue, {"-99"}, "     - ", kMissingValue},
      {"a letter after 12", Column::Month, kMissingValue, {"12a"}, "   12.0", 12},
      {"and 3 after it", Column::Month, kMissingValue, {"12a3"}, "   12.0", 12},
      {"then Backspace", Column::Month, kMissingValue, {"12a3", kBackspace}, "    1.0", 1},
      {"F1 is typed", Column::TMax, kMissingValue, {"1", kF1, "2"}, "    1.0", 1},
      {"a cursor key enters again",
       Column::Month,
       kMissingValue,
       {"12a", kLeft, "3"},
       "     - ",
       kMissingValue},
      {"Backspace on 23.7", Column::TMax, 23.7f, {kBackspace}, "   23.0", 23},
      {"Backspace on 12", Column::TMax, 12, {kBackspace}, "    1.0", 1},
      {"Backspace on 23.456", Column::TMax, 23.456f, {kBackspace}, "   23.4", 23.4f},
      {"Backspace on 2.3", Column::TMax, 2.3f, {kBackspace}, "    2.0", 2},
      {"Backspace on 0.5", Column::TMax, 0.5f, {kBackspace}, "    0.0", 0},
      {"Backspace on -5", Column::TMax, -5, {kBackspace}, "     - ", kMissingValue},
      {"Backspace on 0", Column::TMax, 0, {kBackspace}, "     - ", kMissingValue},
      {"Backspace on empty", Column::TMax, kMissingValue, {kBackspace}, "     - ", kMissingValue},
      {"Backspace on 0.001", Column::Wind, 0.001f, {kBackspace}, "    0.0", 0},
      {"Backspace on a Month of 5", Column::Month, 5, {kBackspace}, "     - ", kMissingValue},
      {"Backspace twice on 7", Column::TMax, 7, {kBackspace, kBackspace}, "     - ", kMissingValue},
  };
  for (const auto& c : cases) {
    Sheet sheet;
    // A day is accepted only with a month in its row, so the other columns get a Month of 5.
    if (c.column != Column::Month) sheet.table.setValue(1, Column::Month, 5);
    // Stored directly in the table, past the tests that typed keys undergo.
    sheet.table.setValue(1, c.column, c.stored);
    sheet.press(kRight, static_cast<int>(c.column) - 1);
    sheet.press(c.keys);
    sheet.runToTheEnd();
    EXPECT_EQ(sheet.cellOnScreen(1, c.column), c.shown) << c.name;
    EXPECT_EQ(sheet.table.value(1, c.column), c.value) << c.name;
    EXPECT_EQ(sheet.highlighted(), only({1, c.column})) << c.name;
  }
}

// There is no year, so February ends at 28. Without a month no day is accepted, and a fractional
// month such as 2.5 still takes 28.
TEST(Spreadsheet, TheDayIsTestedAgainstTheMonthOfItsRow) {
  const struct {
    float month;
    const char* day;
    float value;
  } cases[] = {
      {4, "31", kMissingValue},
      {4, "30", 30},
      {5, "31", 31},
      {2.5f, "28", 28},
      {2, "29", kMissingValue},
      {kMissingValue, "5", kMissingValue},
  };
  for (const auto& c : cases) {
    Sheet sheet;
    sheet.table.setValue(1, Column::Month, c.month);
    sheet.press({kRight, c.day});
    sheet.runToTheEnd();
    EXPECT_EQ(sheet.table.value(1, Column::Day), c.value) << c.month << " " << c.day;
  }
}

// Both ETo results need all eight inputs, so removing any one of them empties both.
TEST(Spreadsheet, DelEmptiesATypedCellAndTheEtoOfItsRow) {
  for (int column = 1; column <= 8; ++column) {
    Sheet sheet;
    sheet.press({"7", kEnter, "1", kEnter, "32", kEnter, "14", kEnter, "80", kEnter, "30", kEnter,
                 "2", kEnter, "10", kHome});
    sheet.press(kRight, column - 1);
    sheet.press({kDel});
    sheet.runToTheEnd();
    EXPECT_EQ(sheet.cellOnScreen(1, static_cast<Column>(column)), "     - ") << column;
    EXPECT_EQ(sheet.cellOnScreen(1, Column::EToPenman), "     - ") << column;
    EXPECT_EQ(sheet.cellOnScreen(1, Column::EToHargreaves), "     - ") << column;
  }
}

// The same day in both systems: 32 and 14 C are 89.6 and 57.2 F, and 2 m/s is about 4.48 mph. The
// result of 6.8 mm divided by 25.4 gives the 0.27 inches.
TEST(Spreadsheet, TheWorkedDayShowsItsEtoInEitherUnitSystem) {
  const struct {
    UnitSystem units;
    Keys keys;
    const char* eto;
  } cases[] = {
      {UnitSystem::Metric,
       {"7", kEnter, "1", kEnter, "32", kEnter, "14", kEnter, "80", kEnter, "30", kEnter, "2",
        kEnter, "10"},
       "    6.8"},
      {UnitSystem::English,
       {"7", kEnter, "1", kEnter, "89.6", kEnter, "57.2", kEnter, "80", kEnter, "30", kEnter,
        "4.48", kEnter, "10"},
       "   0.27"},
  };
  for (const auto& c : cases) {
    Sheet sheet(c.units);
    sheet.press(c.keys);
    sheet.runToTheEnd();
    EXPECT_EQ(sheet.cellOnScreen(1, Column::EToPenman), c.eto);
    EXPECT_EQ(sheet.cellOnScreen(1, Column::EToHargreaves), c.eto);
    EXPECT_EQ(sheet.cellOnScreen(1, Column::Cloud), "   10.0");
    // Before the cloud cover was typed ("1", "0") the row was incomplete.
    const auto& screens = sheet.screens;
    // The last three waits are those for the 1, for the 0 and for the key that did not come, so
    // the third from the end shows the row before the cloud cover.
    EXPECT_EQ(screens[screens.size() - 3].text(7, 63, 14), "     -      - ");
  }
}

TEST(Spreadsheet, F9EmptiesEveryCellAtOnceAndGoesHome) {
  Sheet sheet;
  for (int row = 1; row <= 12; ++row)
    sheet.table.row(row) = {7, 1, 32, 14, 80, 30, 2, 10, 6.8f, 6.8f};
  // End moves the cursor to the far corner first, so that its return to the first cell can be
  // seen.
  sheet.press({kEnd, kF9});
  sheet.runToTheEnd();
  for (int row = 1; row <= 12; ++row) {
    EXPECT_EQ(sheet.dayRowOnScreen(row), emptyDayRow()) << row;
    for (const float value : sheet.table.row(row))
      EXPECT_EQ(value, kMissingValue) << row;
  }
  EXPECT_EQ(sheet.highlighted(), only({1, Column::Month}));
  EXPECT_TRUE(rowIsBlank(sheet.screen(), 1));  // no question asked
  EXPECT_EQ(sheet.machine.speaker.beeps, 0);
  EXPECT_EQ(sheet.screen().text(23, 7, 18), "F9 - zero all data");
}

TEST(Spreadsheet, EscWritesTheSiteFileAndReturnsToTheMenu) {
  Sheet sheet;
  sheet.press({"7", kEnter, "1", kEnter, "32", kEnter, "14", kEnter, "80", kEnter, "30", kEnter,
               "2", kEnter, "10", kEsc});
  EXPECT_EQ(sheet.run(), Step::SiteMenuFromSpreadsheet);
  EXPECT_FALSE(sheet.site.siteEdited);
  EXPECT_EQ(sheet.site.description.unitsWord, "metric");

  const std::string file = sheet.siteFile();
  // The file has the three site numbers and the units word, then the table row by row with one
  // value on a line. A positive number is written with a space on both sides, a missing one as -99
  // and a space.
  const std::string head = testing::lines(
      {"38.5", "18", "200", "metric", " 7 ", " 1 ", " 32 ", " 14 ", " 80 ", " 30 ", " 2 ", " 10 "});
  // This must stop the test on failure, because taking the rest of a file shorter than the head
  // would throw.
  ASSERT_EQ(file.substr(0, head.size()), head);
  const std::string penman = freeFormNumberText(sheet.table.value(1, Column::EToPenman));
  const std::string hargreaves = freeFormNumberText(sheet.table.value(1, Column::EToHargreaves));
  // The prefixes show that real results were computed; comparing the file with the table alone
  // would also pass if both held a missing value.
  EXPECT_EQ(penman.substr(0, 5), " 6.76");
  EXPECT_EQ(hargreaves.substr(0, 5), " 6.77");
  EXPECT_EQ(file.substr(head.size()),
            testing::lines({penman, hargreaves}) + testing::missingValues(110));
}

// A save needs no edit before it. Without a current site name there is no file to write, and the
// sheet still returns to the menu.
TEST(Spreadsheet, EscAtOnceStillWritesTheFileButNotWithoutASiteName) {
  Sheet sheet(UnitSystem::English);
  sheet.site.description.unitsWord = "metric";  // set again from the unit system
  sheet.press({kEsc});
  EXPECT_EQ(sheet.run(), Step::SiteMenuFromSpreadsheet);
  EXPECT_EQ(sheet.siteFile(), testing::newSiteFile("38.5", "59.05512", "78.74016", "English"));

  Sheet unnamed;
  unnamed.site.currentSiteName.clear();
  unnamed.press({"7", kEsc});
  EXPECT_EQ(unnamed.run(), Step::SiteMenuFromSpreadsheet);
  EXPECT_EQ(unnamed.machine.disk.names(), std::vector<std::string>{});
}

// After the message the sheet is drawn afresh with the cursor on the first cell, the typed 25 is
// still there, and a second Esc can save it.
TEST(Spreadsheet, AFailedSaveIsReportedAndTheSheetKeepsItsTable) {
  Sheet sheet;
  sheet.openedSiteFile("old");
  // Only the first write fails, so the save by the second Esc goes through.
  sheet.disk.failAt(FaultyDisk::Operation::Write, 1, ENOSPC);
  sheet.press({kRight, kRight, "25", kEsc, kEnter, kEsc});
  EXPECT_EQ(sheet.run(), Step::SiteMenuFromSpreadsheet);

  const auto& screens = sheet.screens;
  ASSERT_EQ(screens.size(), 7u);  // one wait per key
  // The waits are for two Rights, 2, 5, Esc, Enter and Esc. Number 5, counting from 0, is the one
  // in which Enter answers the message.
  const Console& dialog = screens[5];
  EXPECT_EQ(dialog.text(23, 2, 78),
            " Disk is full - Correct situation and press <Ret> to continue                 ");
  EXPECT_EQ(sheet.machine.speaker.beeps, 1);

  const Console& redrawn = screens[6];
  SCOPED_TRACE(screenDump(redrawn));
  EXPECT_EQ(redrawn.text(23, 7, 18), "F9 - zero all data");
  EXPECT_EQ(sheet.highlighted(redrawn), only({1, Column::Month}));
  EXPECT_EQ(redrawn.text(7, 21, 7), "   25.0");
  EXPECT_EQ(redrawn.text(4, 9, 5), "Month");
  EXPECT_TRUE(rowIsBlank(redrawn, 1));

  // Month and Day were passed over, so they are written as missing before the 25.
  EXPECT_TRUE(sheet.siteFile().starts_with(
      testing::lines({"38.5", "18", "200", "metric", "-99 ", "-99 ", " 25 "})));
}

// The 9 would turn .001E4, which is 10, into 1E+46. The failure becomes a message, and after Enter
// the sheet goes on with the 10 in place.
TEST(Spreadsheet, ANumberTooLargeIsReportedAndTheCellKeepsItsValue) {
  Sheet sheet;
  sheet.press({kRight, kRight, ".001E4", "9", kEnter});
  sheet.runToTheEnd();

  const auto& screens = sheet.screens;
  // Guards the index below: with fewer than two screens the unsigned subtraction would wrap round.
  ASSERT_GE(screens.size(), 2u);
  EXPECT_EQ(screens[screens.size() - 2].text(23, 2, 61),
            " Error number  6 in line number  400  Press <Ret> to continue");
  EXPECT_EQ(sheet.table.value(1, Column::TMax), 10.0f);
  EXPECT_EQ(sheet.cellOnScreen(1, Column::TMax), "   10.0");
  EXPECT_EQ(sheet.highlighted(), only({1, Column::Month}));
  EXPECT_EQ(sheet.screen().text(23, 7, 18), "F9 - zero all data");
}

// A terminal that is gone, a signal and a quit save the typed 7 before InputClosed travels on. The
// plain end of a script saves nothing, so tests that merely run out of keys leave the file as it
// was.
TEST(Spreadsheet, SavesTheSiteWhenTheUserIsGone) {
  const struct {
    InputClosed::Reason reason;
    bool writeFails;
    bool saved;
  } cases[] = {
      {InputClosed::Reason::TerminalGone, false, true},
      {InputClosed::Reason::Signal, false, true},
      {InputClosed::Reason::QuitWhileTooSmall, false, true},
      {InputClosed::Reason::Signal, true, false},
      {InputClosed::Reason::ScriptEnded, false, false},  // a test's keys ran out
  };
  for (const auto& c : cases) {
    Sheet sheet;
    sheet.openedSiteFile("old\r\n");
    // A write that fails here must not replace InputClosed by its own failure, nor damage the old
    // file.
    if (c.writeFails) sheet.disk.failAt(FaultyDisk::Operation::Write, 1, EIO);
    sheet.keyboard.endWith(c.reason);
    sheet.press({"7"});
    EXPECT_THROW(sheet.run(), InputClosed);
    const std::string file = sheet.siteFile();
    if (c.saved) {
      EXPECT_TRUE(file.starts_with(testing::lines({"38.5", "18", "200", "metric", " 7 "}))) << file;
    } else {
      EXPECT_EQ(file, "old\r\n");
    }
  }
}

// Another run of the program, or any other program, saved the site file since this run
// opened it.
constexpr std::string_view kTheirs = "theirs, saved by another program\r\n";
// Padded to the full 80 columns, since it is compared with the whole of row 1.
const std::string kQuestion =
    " SITE1.KTD was changed on disk.  Overwrite it?  Press Y for YES or N for NO     ";

// The save compares the file with the version known from its opening and asks if they differ. Only
// Y and N in either case are answers; other keys leave the question standing. After no, the other
// program's contents remain.
TEST(Spreadsheet, EscAsksBeforeWritingOverAFileAnotherProgramChanged) {
  const struct {
    const char* name;
    Keys answer;  // after Esc
    Step next;
    bool overwritten;
  } cases[] = {
      {"yes", {"Y"}, Step::SiteMenuFromSpreadsheet, true},
      {"yes in small letters", {"y"}, Step::SiteMenuFromSpreadsheet, true},
      // Esc started the save; it is no answer, and nor is any other key.
      {"no after other keys", {kEsc, "x", kEnter, "N"}, Step::SiteMenu, false},
      {"no in small letters", {"n"}, Step::SiteMenu, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Sheet sheet;
    sheet.openedSiteFile("as opened\r\n");
    // Written straight to the machine's disk, so the site's known version stays that of the opened
    // file.
    sheet.machine.disk.writeFile("C:\\SITE1.KTD", std::string(kTheirs));
    sheet.press({"7", kEsc});
    sheet.press(c.answer);
    EXPECT_EQ(sheet.run(), c.next);

    const auto& screens = sheet.screens;
    // One wait for the 7, one for Esc and one for each key of the answer. The last screen is
    // therefore the question just before the key that settles it.
    ASSERT_EQ(screens.size(), 2 + c.answer.size());
    const Console& asking = screens.back();
    EXPECT_EQ(asking.rowText(1), kQuestion);
    EXPECT_EQ(asking.typingCursor(), (ScreenPosition{1, 48}));  // after "Overwrite it? "
    EXPECT_TRUE(coloursAre(asking, 1, 1, 80, 0, 15));
    EXPECT_TRUE(rowIsBlank(sheet.screen(), 1));
    if (c.overwritten) {
      EXPECT_TRUE(
          sheet.siteFile().starts_with(testing::lines({"38.5", "18", "200", "metric", " 7 "})));
    } else {
      EXPECT_EQ(sheet.siteFile(), kTheirs);
    }
    // Neither answer leaves a copy or a temporary file beside the site file.
    EXPECT_EQ(sheet.machine.disk.names(), std::vector<std::string>{"SITE1.KTD"});
  }
}

// The question is about the version found; one saved while it was open is asked about again,
// so a yes never writes over a version the user was not asked about.
class SavesWhileAskingDisk : public testing::ForwardingDisk {
 public:
  using ForwardingDisk::ForwardingDisk;
  // The first call comes from Esc and finds the other program's file; the second comes from the
  // yes and brings the version the user was asked about.
  SaveOutcome writeFileUnlessChanged(const std::string& path, const std::string& contents,
                                     const std::optional<FileIdentity>& known) override {
    // Writes the newer version just before the comparison, so the version known to the caller no
    // longer matches and the save is turned down again.
    if (++saves_ == 2) ForwardingDisk::writeFile(path, "saved while asking\r\n");
    return ForwardingDisk::writeFileUnlessChanged(path, contents, known);
  }

 private:
  int saves_ = 0;
};

TEST(Spreadsheet, AVersionSavedWhileTheQuestionIsOpenIsAskedAboutAgain) {
  Sheet sheet;
  sheet.openedSiteFile("as opened\r\n");
  sheet.machine.disk.writeFile("C:\\SITE1.KTD", std::string(kTheirs));
  SavesWhileAskingDisk meanwhile(sheet.machine.disk);
  // Shares everything with the sheet but the disk, so the screens are still collected and siteFile
  // still sees the result.
  Platform platform{sheet.machine.console, sheet.keyboard, meanwhile, sheet.machine.clock,
                    sheet.machine.speaker};
  sheet.press({"7", kEsc, "Y", "N"});
  EXPECT_EQ(sheet.runOn(platform), Step::SiteMenu);
  EXPECT_EQ(sheet.screens.back().rowText(1), kQuestion);
  // Waits for 7, Esc, Y and N: the yes led to a second question and not to the end of the run.
  EXPECT_EQ(sheet.screens.size(), 4u);
  EXPECT_EQ(sheet.siteFile(), "saved while asking\r\n");
}

// A file with other hard links is not replaced; a run that is ending keeps its version beside
// it rather than lose it.
class HardLinkedDisk : public testing::ForwardingDisk {
 public:
  using ForwardingDisk::ForwardingDisk;
  // Refuses only the replacement of the site file. Other operations are forwarded, which is how
  // the copy beside it can still be written.
  SaveOutcome writeFileUnlessChanged(const std::string&, const std::string&,
                                     const std::optional<FileIdentity>&) override {
    throw Failure{FailureCode::FileHasOtherLinks, FailureLocation::DiskWrite};
  }
};

// With nobody left to read a message, the failure leads to a copy that holds the typed 7, and the
// linked file keeps its contents.
TEST(Spreadsheet, AnEndingRunWhoseFileHasOtherLinksKeepsItsVersionBesideIt) {
  Sheet sheet;
  sheet.openedSiteFile("as opened\r\n");
  HardLinkedDisk linked(sheet.machine.disk);
  Platform platform{sheet.machine.console, sheet.keyboard, linked, sheet.machine.clock,
                    sheet.machine.speaker};
  sheet.keyboard.endWith(InputClosed::Reason::Signal);
  sheet.press({"7"});
  EXPECT_THROW(sheet.runOn(platform), InputClosed);
  EXPECT_EQ(sheet.siteFile(), "as opened\r\n");
  EXPECT_TRUE(sheet.machine.disk.read("SITE1.KTD.CONFLICT")
                  .starts_with(testing::lines({"38.5", "18", "200", "metric", " 7 "})));
}

// A removed file has no contents that could be lost, so it is written anew without a question,
// just like an unchanged one.
TEST(Spreadsheet, EscWritesWithoutAskingWhenNoOtherVersionWouldBeLost) {
  const struct {
    const char* name;
    std::function<void(Sheet&)> since;
  } cases[] = {
      {"file as this run left it", [](Sheet&) {}},
      {"file removed", [](Sheet& s) { s.machine.disk.removeFile("C:\\SITE1.KTD"); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Sheet sheet;
    sheet.openedSiteFile("as opened\r\n");
    // Changes the disk after the opening, at the point where another program would act.
    c.since(sheet);
    // Two saves in a row: the first one's own version is no change for the second.
    sheet.press({"7", kEsc});
    EXPECT_EQ(sheet.run(), Step::SiteMenuFromSpreadsheet);
    // The second run starts at Month again, so Right leads to Day, while the 7 is still in the
    // table from the first run.
    sheet.press({kRight, "8", kEsc});
    EXPECT_EQ(sheet.run(), Step::SiteMenuFromSpreadsheet);
    // Five keys and five waits over both runs, so no question came between them.
    EXPECT_EQ(sheet.screens.size(), 5u);
    EXPECT_TRUE(sheet.siteFile().starts_with(
        testing::lines({"38.5", "18", "200", "metric", " 7 ", " 8 "})));
  }
}

// A run that ends without its user cannot ask: the other version keeps the site's name and
// this run's goes beside it, under the first free conflict name.
TEST(Spreadsheet, AnEndingRunKeepsBothVersionsOfAChangedFile) {
  const struct {
    const char* name;
    Keys keys;
    std::vector<std::string> before;  // conflict copies already there
    const char* ours;
  } cases[] = {
      {"hang-up while editing", {"7"}, {}, "SITE1.KTD.CONFLICT"},
      {"end signal at the question", {"7", kEsc}, {}, "SITE1.KTD.CONFLICT"},
      {"earlier copies kept",
       {"7"},
       {"SITE1.KTD.CONFLICT", "SITE1.KTD.CONFLICT2"},
       "SITE1.KTD.CONFLICT3"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Sheet sheet;
    sheet.openedSiteFile("as opened\r\n");
    sheet.machine.disk.writeFile("C:\\SITE1.KTD", std::string(kTheirs));
    for (const std::string& name : c.before)
      sheet.machine.disk.write(name, "earlier\r\n");
    sheet.keyboard.endWith(InputClosed::Reason::Signal);
    sheet.press(c.keys);
    EXPECT_THROW(sheet.run(), InputClosed);

    EXPECT_EQ(sheet.siteFile(), kTheirs);
    for (const std::string& name : c.before)
      EXPECT_EQ(sheet.machine.disk.read(name), "earlier\r\n");
    EXPECT_TRUE(sheet.machine.disk.read(c.ours).starts_with(
        testing::lines({"38.5", "18", "200", "metric", " 7 "})));
    // The earlier copies, the site file and exactly one new copy.
    EXPECT_EQ(sheet.machine.disk.names().size(), c.before.size() + 2);
  }
}

}  // namespace
}  // namespace solvek
