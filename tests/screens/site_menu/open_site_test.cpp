/*
 * Exercises openSite, which takes the texts typed on the site menu, checks them, reads or creates
 * the site's .KTD file, fills the forecast table and writes the file back. The outcome is a Step:
 * the spreadsheet on success, the menu again after a refusal or a reported error. The tests
 * compare that Step with what is left in the site texts, the table, the disk, the beep count and
 * the screen. Where a dialog waits for Enter, they let the keys run out so that InputClosed leaves
 * it readable. One table of cases uses a real temporary directory, because it needs links, a FIFO
 * and directories.
 */
#include "screens/site_menu/open_site.hpp"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "core/file_text.hpp"
#include "core/number_text.hpp"
#include "screens/site_menu/site_menu.hpp"
#include "support/faulty_disk.hpp"
#include "support/grid.hpp"
#include "support/posix_test_platform.hpp"
#include "support/site_files.hpp"
#include "support/test_platform.hpp"

namespace solvek {
namespace {

using testing::coloursAre;
using testing::FaultyDisk;
using testing::lines;
using testing::missingValues;
using testing::newSiteFile;
using testing::PosixTestPlatform;
using testing::TestPlatform;

// Nineteen characters long; the tests use that width to compare the row and its blank remainder.
constexpr const char* kOneMomentRow = " One moment please ";

// The weather of the worked metric day: 1 July, 32 and 14 degrees, 80 and
// 30 per cent, 2 m/s, 10 per cent cloud.
std::string workedDayLines(std::string_view penman, std::string_view hargreaves) {
  // One table row is ten lines: month, day, the two temperatures, the two humidities, wind, cloud,
  // then the Penman and Hargreaves results.
  return lines({" 7 ", " 1 ", " 32 ", " 14 ", " 80 ", " 30 ", " 2 ", " 10 ", penman, hargreaves});
}

class OpenSiteTest : public ::testing::Test {
 protected:
  // The name and currentSiteName agree from the start, and the units word suits the default
  // settings, which are English. Tests for metric sites must change the settings as well as the
  // texts.
  OpenSiteTest() {
    site.description = {"DAVIS", "38.5", "60", "79", "English"};
    site.currentSiteName = "DAVIS";
  }

  /// The menu on screen, as openSite finds it.
  void drawMenu() {
    // With no key queued, show draws the menu and then throws InputClosed, which is swallowed here
    // because the drawn screen is what the tests need.
    SiteMenu menu(machine.platform, settings, site);
    const bool edited = site.siteEdited;
    try {
      menu.show(!edited);
    } catch (const InputClosed&) {
    }
  }
  // An empty result means the keys ran out while openSite was waiting. Comparing it with a Step
  // therefore also fails when a dialog appears that the test did not expect.
  std::optional<Step> open() {
    try {
      return openSite(machine.platform, settings, site, table);
    } catch (const InputClosed&) {
      return std::nullopt;
    }
  }
  // Both row bounds are inclusive. The ten columns are reached by number, so a single value left
  // in the range makes the answer false.
  bool rowsEmpty(int first, int last) const {
    for (int row = first; row <= last; ++row) {
      for (int column = 1; column <= 10; ++column) {
        if (table.value(row, static_cast<ForecastColumn>(column)) != kMissingValue) return false;
      }
    }
    return true;
  }

  TestPlatform machine;
  ProgramSettings settings;
  Site site;
  ForecastTable table;
};

// Fields are numbered from 1 in menu order: name, latitude, elevation, wind sensor height.
struct CheckCase {
  int field;  // the field whose text is replaced
  const char* text;
  std::optional<int> refused;  // the field that gets the cursor
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// CheckCase; otherwise the parameter would be printed as raw bytes. The brackets make texts of
// blanks visible.
void PrintTo(const CheckCase& c, std::ostream* out) {
  *out << "field " << c.field << " [" << c.text << "]";
}

// The fixture already derives from ::testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second Test base.
class OpenSiteChecks : public OpenSiteTest, public ::testing::WithParamInterface<CheckCase> {};

TEST_P(OpenSiteChecks, RefuseWithOneBeepAndTheCursorOnTheField) {
  const CheckCase& c = GetParam();
  // The order must match the field numbers, since field 1 is looked up at index 0.
  std::string* texts[] = {&site.description.name, &site.description.latitude,
                          &site.description.elevation, &site.description.windSensorHeight};
  *texts[c.field - 1] = c.text;
  // Keeps the current name in step when the case has replaced the name itself.
  site.currentSiteName = site.description.name;
  drawMenu();
  // Set after the menu is drawn, so a cursor found on field 2, 3 or 4 can only have been put there
  // by openSite.
  site.currentField = 1;

  const std::optional<Step> next = open();
  if (c.refused) {
    EXPECT_EQ(next, Step::SiteMenuAtField);
    EXPECT_EQ(site.currentField, *c.refused);
    EXPECT_EQ(machine.speaker.beeps, 1);
    // A refusal leaves the menu's key list on screen, since the user goes straight back to typing.
    EXPECT_EQ(machine.console.text(15, 15, 27), "   F1   - save and continue");
    // The texts are checked before a file is created, so a refused site leaves nothing on the
    // disk.
    EXPECT_TRUE(machine.disk.names().empty());
  } else {
    EXPECT_EQ(next, Step::Spreadsheet);
    EXPECT_EQ(machine.speaker.beeps, 0);
    EXPECT_TRUE(machine.disk.exists(site.description.name + ".KTD"));
  }
}

// Latitude zero passes as "0" or "0.0" but not as "00", "0.00" or "-0", nor as "N", which holds no
// number. Elevation has no such rule, so "" and "abc" pass as 0. For the wind sensor "abc" is
// refused, as 0 lies below the minimum of 25. Limits are inclusive and apply to the number as
// typed: under English units 8000 passes and 8000.5 does not, with no conversion first. Trailing
// letters are ignored, as in "38.5N".
INSTANTIATE_TEST_SUITE_P(
    Texts, OpenSiteChecks,
    ::testing::Values(
        CheckCase{1, "", 1}, CheckCase{1, " ", 1}, CheckCase{1, "   ", 1}, CheckCase{1, ".", 1},
        CheckCase{1, "..", 1}, CheckCase{1, ".X", 1}, CheckCase{1, "X", std::nullopt},
        CheckCase{2, "0", std::nullopt}, CheckCase{2, "0.0", std::nullopt}, CheckCase{2, "00", 2},
        CheckCase{2, "0.00", 2}, CheckCase{2, "-0", 2}, CheckCase{2, "", 2}, CheckCase{2, "N", 2},
        CheckCase{2, "90", std::nullopt}, CheckCase{2, "-90", std::nullopt},
        CheckCase{2, "90.5", 2}, CheckCase{2, "-90.5", 2}, CheckCase{2, "1E999", 2},
        CheckCase{2, "38.5N", std::nullopt}, CheckCase{3, "-200", std::nullopt},
        CheckCase{3, "8000", std::nullopt}, CheckCase{3, "8000.5", 3}, CheckCase{3, "-200.5", 3},
        CheckCase{3, "", std::nullopt}, CheckCase{3, "abc", std::nullopt},
        CheckCase{4, "25", std::nullopt}, CheckCase{4, "1000", std::nullopt},
        CheckCase{4, "24.9", 4}, CheckCase{4, "0", 4}, CheckCase{4, "abc", 4}, CheckCase{4, "", 4},
        CheckCase{4, " ", 4}, CheckCase{4, "1000.1", 4}));

// Each case has at least two bad texts and still gives one beep, so checking stops at the first
// refusal. The third has elevation 9000 and sensor height 1, and the cursor goes to field 3. The
// expected fields differ from case to case, so a cursor left over from the previous round cannot
// pass.
TEST_F(OpenSiteTest, WithTwoTextsRefusedTheFirstInOrderGetsTheCursor) {
  const struct {
    SiteDescription texts;
    int refused;
  } cases[] = {
      {{"", "38", "60", "", ""}, 1},
      {{"S", "", "9000", "", ""}, 2},
      {{"S", "38", "9000", "1", ""}, 3},
  };
  for (const auto& c : cases) {
    site.description = c.texts;
    machine.speaker.beeps = 0;
    EXPECT_EQ(open(), Step::SiteMenuAtField);
    EXPECT_EQ(site.currentField, c.refused);
    EXPECT_EQ(machine.speaker.beeps, 1);
  }
}

// 100 feet times 0.3048 is 30.48 metres, and 79 inches times 2.54 is 200.66 centimetres; metric
// texts pass through unchanged. A trailing S does not alter the sign of the latitude, and an empty
// elevation becomes 0. The floats are compared exactly, so arithmetic that rounds differently will
// show up here.
TEST(SiteValuesOf, ConvertsFeetAndInchesUnderEnglishUnits) {
  const struct {
    SiteDescription texts;
    UnitSystem units;
    SiteValues expected;
  } cases[] = {
      {{"S", "38.5", "100", "79", ""}, UnitSystem::English, {38.5f, 30.48f, 200.66f}},
      {{"S", "38.5", "100", "79", ""}, UnitSystem::Metric, {38.5f, 100, 79}},
      {{"S", "-12.25S", "", "200", ""}, UnitSystem::Metric, {-12.25f, 0, 200}},
  };
  for (const auto& c : cases) {
    const SiteValues values = siteValuesOf(c.texts, c.units);
    EXPECT_EQ(values.latitude, c.expected.latitude);
    EXPECT_EQ(values.elevation, c.expected.elevation);
    EXPECT_EQ(values.windSensorHeight, c.expected.windSensorHeight);
  }
}

TEST_F(OpenSiteTest, ANewSiteGetsAFileOfMissingValues) {
  // The menu has to be on screen first, or the blank rows checked below would prove nothing.
  drawMenu();
  EXPECT_EQ(open(), Step::Spreadsheet);

  EXPECT_EQ(machine.disk.read("DAVIS.KTD"), newSiteFile("38.5", "60", "79", "English"));
  EXPECT_TRUE(rowsEmpty(1, 12));
  // 60 feet times 0.3048: the values hold metres, while the file keeps the text as typed.
  EXPECT_EQ(site.values.elevation, 18.288f);
  // The message takes 19 of the 48 columns, and the menu text in the other 29 must be gone.
  EXPECT_EQ(machine.console.text(19, 15, 48), kOneMomentRow + std::string(29, ' '));
  EXPECT_TRUE(coloursAre(machine.console, 19, 15, 19, 0, 15));
  for (int row = 14; row <= 21; ++row) {
    if (row != 19) {
      EXPECT_EQ(machine.console.text(row, 15, 48), std::string(48, ' ')) << row;
    }
  }
  EXPECT_EQ(machine.speaker.beeps, 0);
  // One name on the disk also means that saving left no temporary file behind.
  EXPECT_EQ(machine.disk.names(), std::vector<std::string>{"DAVIS.KTD"});
}

TEST_F(OpenSiteTest, AShortFileIsReadComputedAndRewrittenWhole) {
  // Unit system 1 is the one that matches the word "metric" in the file's header.
  settings.unitSystem = 1;
  site.description = {"DAVIS", "38.5", "18", "200", "metric"};
  // Row 2 has its maxima below its minima, so it keeps the file's results.
  std::string file =
      lines({"1", "2", "3", "metric"}) + workedDayLines(" 0 ", " 0 ") +
      lines({" 7 ", " 2 ", " 14 ", " 32 ", " 80 ", " 30 ", " 2 ", " 10 ", " 1.5 ", " 2.5 "});
  // The file stops after row 5, so seven of the twelve rows are absent.
  for (int row = 3; row <= 5; ++row)
    file += workedDayLines(" 0 ", " 0 ");
  machine.disk.write("DAVIS.KTD", file);

  EXPECT_EQ(open(), Step::Spreadsheet);

  // The file had 0 for these results; opening the site replaced them with computed ones.
  for (int row : {1, 3, 4, 5}) {
    EXPECT_NEAR(table.value(row, ForecastColumn::EToPenman), 6.764f, 5e-4f) << row;
    EXPECT_NEAR(table.value(row, ForecastColumn::EToHargreaves), 6.770f, 5e-4f) << row;
  }
  // A maximum of 14 below a minimum of 32 is not computed, so the stored results stay.
  EXPECT_EQ(table.value(2, ForecastColumn::EToPenman), 1.5f);
  EXPECT_EQ(table.value(2, ForecastColumn::EToHargreaves), 2.5f);
  EXPECT_TRUE(rowsEmpty(6, 12));

  // The typed texts, not the file's, and the row results as computed.
  const std::string penman = freeFormNumberText(table.value(1, ForecastColumn::EToPenman));
  const std::string hargreaves = freeFormNumberText(table.value(1, ForecastColumn::EToHargreaves));
  std::string expected =
      lines({"38.5", "18", "200", "metric"}) + workedDayLines(penman, hargreaves) +
      lines({" 7 ", " 2 ", " 14 ", " 32 ", " 80 ", " 30 ", " 2 ", " 10 ", " 1.5 ", " 2.5 "});
  for (int row = 3; row <= 5; ++row)
    expected += workedDayLines(penman, hargreaves);
  // Rows 6 to 12 are filled up with missing values, ten to a row.
  expected += missingValues(70);
  EXPECT_EQ(machine.disk.read("DAVIS.KTD"), expected);
}

TEST_F(OpenSiteTest, AFileStoppingInsideARowKeepsTheComputationOfItsLastValue) {
  // Row 1 complete but its results cut off: computed after the eighth value.
  machine.disk.write("DAVIS.KTD", lines({"38.5", "60", "79", "English", " 7 ", " 1 ", " 89.6 ",
                                         " 57.2 ", " 80 ", " 30 ", " 4.48 ", " 10 "}));
  // This is the worked metric day in English units: 89.6 and 57.2 degrees Fahrenheit are 32 and 14
  // Celsius, and 4.48 miles an hour is about 2 m/s. The results are in inches, so 6.764 mm divided
  // by 25.4 gives 0.2663.
  EXPECT_EQ(open(), Step::Spreadsheet);
  EXPECT_NEAR(table.value(1, ForecastColumn::EToPenman), 0.2663f, 5e-5f);
  EXPECT_NEAR(table.value(1, ForecastColumn::EToHargreaves), 0.2665f, 5e-5f);
}

TEST_F(OpenSiteTest, AFileOfAnotherUnitSystemBeepsEmptiesTheTextsAndWritesNothing) {
  // The units word must match exactly, letter case included: "english" is refused just like
  // "metric" or an empty word.
  for (const char* word : {"metric", "english", "Metric", ""}) {
    // The texts are typed anew each round because the previous refusal emptied them.
    site.description = {"DAVIS", "38.5", "60", "79", "English"};
    machine.speaker.beeps = 0;
    const std::string file = newSiteFile("1", "2", "3", word);
    machine.disk.write("DAVIS.KTD", file);

    EXPECT_EQ(open(), Step::SiteMenu) << word;
    EXPECT_EQ(machine.speaker.beeps, 1);
    // The joined string is empty only if all four texts are.
    EXPECT_EQ(site.description.name + site.description.latitude + site.description.elevation +
                  site.description.windSensorHeight,
              "");
    EXPECT_EQ(site.currentSiteName, "DAVIS");
    EXPECT_EQ(machine.disk.read("DAVIS.KTD"), file);
    EXPECT_TRUE(rowsEmpty(1, 12));
  }
}

// Every regular file of a directory with its bytes, links read through.
std::map<std::string, std::string> filesIn(const testing::TempDirectory& directory) {
  std::map<std::string, std::string> files;
  for (const std::string& name : directory.names()) {
    // is_regular_file follows links, so a link to a file is included and a dangling one is not.
    // The filter also keeps directories and FIFOs from being read; opening a FIFO with no writer
    // would block the test.
    if (std::filesystem::is_regular_file(directory / name)) files[name] = directory.read(name);
  }
  return files;
}

// Some bytes of no text at all, the same on every run.
std::string randomBytes(std::size_t count) {
  std::string bytes;
  std::uint32_t state = 12345;
  for (std::size_t i = 0; i < count; ++i) {
    // Unsigned arithmetic wraps at 32 bits, which is well defined. The top byte is used because
    // the low bits of such a generator repeat quickly. The first state is 3554416254, which gives
    // the byte 211.
    state = state * 1103515245u + 12345u;
    bytes += static_cast<char>(state >> 24);
  }
  return bytes;
}

// What opening the typed site DAVIS (38.5, 60, 79, English) does with whatever stands
// under its name: only a missing file, an empty one, or one whose header was read and
// names English is written; everything else is reported or refused and left as it was.
TEST(OpenSiteRules, WritesOnlyAMissingEmptyOrOwnSiteFile) {
  // A rewritten file carries the typed header, which is why the files below hold 1, 2 and 3: the
  // replacement is visible.
  const std::string typedHeader = lines({"38.5", "60", "79", "English"});
  // Two values of the table's 120, so 118 missing ones must follow in the rewritten file.
  const std::string firstDay = lines({" 7 ", " 15 "});
  std::string overLong = newSiteFile("1", "2", "3", "English");
  // The content starts as a valid English site file, so its length is the one reason to refuse it.
  overLong.resize(kLongestProgramFile + 1, ' ');
  const struct {
    const char* name;
    // Sets up the fresh directory of its case before the site is opened.
    std::function<void(const testing::TempDirectory&)> make;
    Step next;           // when no dialog waits
    const char* dialog;  // row 23 from column 2, or nothing
    int beeps;
    std::optional<std::string> written;  // DAVIS.KTD afterwards; nothing: every file as it was
  } cases[] = {
      {"missing", [](const auto&) {}, Step::Spreadsheet, nullptr, 0,
       typedHeader + missingValues(120)},
      {"empty", [](const auto& d) { d.write("DAVIS.KTD", ""); }, Step::Spreadsheet, nullptr, 0,
       typedHeader + missingValues(120)},
      {"short site file with a valid header",
       [&](const auto& d) {
         d.write("DAVIS.KTD", lines({"1", "2", "3", "English"}) + firstDay);
       },
       Step::Spreadsheet, nullptr, 0, typedHeader + firstDay + missingValues(118)},
      {"stray quote before the latitude",
       [&](const auto& d) {
         // The quote must not swallow the lines after it: the units word is still read fourth and
         // the first day still lands in row 1.
         d.write("DAVIS.KTD", lines({"\"1", "2", "3", "English"}) + firstDay + missingValues(118));
       },
       Step::Spreadsheet, nullptr, 0, typedHeader + firstDay + missingValues(118)},
      // Its fourth item is no units word.
      {"random bytes", [](const auto& d) { d.write("DAVIS.KTD", randomBytes(4096)); },
       Step::SiteMenu, nullptr, 1, std::nullopt},
      {"text file",
       [](const auto& d) {
         // Two lines end before the header's fourth item, so the units are unknown and the file is
         // reported, not taken for a short site file.
         d.write("DAVIS.KTD", lines({"hello", "world"}));
       },
       Step::SiteMenu, " Error number  62 in line number  310  Press <Ret> to continue", 1,
       std::nullopt},
      {"directory", [](const auto& d) { d.makeDirectory("DAVIS.KTD"); }, Step::SiteMenu,
       " Error number  75 in line number  310  Press <Ret> to continue", 1, std::nullopt},
      {"FIFO", [](const auto& d) { ASSERT_EQ(::mkfifo((d / "DAVIS.KTD").c_str(), 0644), 0); },
       Step::SiteMenu, " Error number  75 in line number  310  Press <Ret> to continue", 1,
       std::nullopt},
      {"link to a text file",
       [](const auto& d) {
         // The link is followed for reading, so the outcome is that of the text file itself.
         d.write("notes.txt", lines({"hello", "world"}));
         d.makeLink("notes.txt", "DAVIS.KTD");
       },
       Step::SiteMenu, " Error number  62 in line number  310  Press <Ret> to continue", 1,
       std::nullopt},
      // A new site's file is made only where nothing has the name: no file where it points.
      {"link that points nowhere",
       [](const auto& d) {
         // The directory exists, so writing through the link could succeed. If X were made,
         // DAVIS.KTD would count as a regular file and the comparison of files would fail.
         d.makeDirectory("ELSEWHERE");
         d.makeLink("ELSEWHERE/X", "DAVIS.KTD");
       },
       Step::SiteMenu, " Error number  58 in line number  320  Press <Ret> to continue", 1,
       std::nullopt},
      {"over-long file", [&](const auto& d) { d.write("DAVIS.KTD", overLong); }, Step::SiteMenu,
       " Error number  14 in line number  310  Press <Ret> to continue", 1, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PosixTestPlatform machine;
    c.make(machine.directory);
    // Taken after the setup and before opening. The names are kept separately because links to
    // nowhere, directories and FIFOs are absent from the map of contents.
    const auto before = filesIn(machine.directory);
    const std::vector<std::string> namesBefore = machine.directory.names();
    ProgramSettings settings;
    Site site;
    site.description = {"DAVIS", "38.5", "60", "79", "English"};
    site.currentSiteName = "DAVIS";
    ForecastTable table;

    if (c.dialog != nullptr) {
      // The keys run out while the dialog waits for Enter, so it can be read.
      EXPECT_THROW(openSite(machine.platform, settings, site, table), InputClosed);
      const std::string_view dialog = c.dialog;
      EXPECT_EQ(machine.console.text(23, 2, static_cast<int>(dialog.size())), dialog);
    } else {
      // Without a dialog the call must return by itself, as no key is queued.
      EXPECT_EQ(openSite(machine.platform, settings, site, table), c.next);
      EXPECT_FALSE(testing::showsDeviceError(machine.console));
    }
    EXPECT_EQ(machine.speaker.beeps, c.beeps);
    if (c.written) {
      EXPECT_EQ(machine.directory.read("DAVIS.KTD"), *c.written);
    } else {
      EXPECT_EQ(filesIn(machine.directory), before);
      EXPECT_EQ(machine.directory.names(), namesBefore);
    }
  }
}

TEST_F(OpenSiteTest, AFileThatCannotBeReadIsReportedAndLeftAlone) {
  const struct {
    const char* name;
    const char* shown;
  } cases[] = {
      {"directory", " Error number  75 in line number  310  Press <Ret> to continue"},
      {"number too large", " Error number  6 in line number  310  Press <Ret> to continue"},
  };
  for (const auto& c : cases) {
    TestPlatform fresh;
    ForecastTable own;
    // openSite may change the site it is given, so each opening gets its own copy of the typed
    // texts.
    Site typed = site;
    if (std::string_view(c.name) == "directory") {
      fresh.disk.makeDirectory("DAVIS.KTD");
    } else {
      // The header is valid, and the first table value is beyond the largest float, so reading
      // fails only after the units were accepted.
      fresh.disk.write("DAVIS.KTD", lines({"1", "2", "3", "English", " 1E39 "}));
    }
    EXPECT_THROW(openSite(fresh.platform, settings, typed, own), InputClosed);
    const std::string_view shown = c.shown;
    EXPECT_EQ(fresh.console.text(23, 2, static_cast<int>(shown.size())), shown) << c.name;

    // A second opening, this time with an Enter to dismiss the dialog, shows where the user ends
    // up: at the menu with the typed texts kept, unlike after a units mismatch.
    fresh.keyboard.add({kEnter});
    Site again = site;
    EXPECT_EQ(openSite(fresh.platform, settings, again, own), Step::SiteMenu);
    EXPECT_EQ(again.description.latitude, "38.5");
    if (std::string_view(c.name) != "directory") {
      EXPECT_EQ(fresh.disk.read("DAVIS.KTD"), lines({"1", "2", "3", "English", " 1E39 "}));
    }
    EXPECT_EQ(fresh.disk.names(), std::vector<std::string>{"DAVIS.KTD"});
  }
}

TEST_F(OpenSiteTest, AFailedRewriteIsReportedAndKeepsTheOldFile) {
  const std::string old = newSiteFile("1", "2", "3", "English");
  testing::OnFaultyDisk<TestPlatform> failing;
  failing.machine.disk.write("DAVIS.KTD", old);
  // The first write fails as if the disk were full; the failure is armed again below for the
  // second opening.
  failing.disk.failAt(FaultyDisk::Operation::Write, 1, ENOSPC);

  EXPECT_THROW(openSite(failing.platform, settings, site, table), InputClosed);
  EXPECT_EQ(failing.machine.console.text(23, 2, 30), " Disk is full - Correct situat");

  failing.machine.keyboard.add({kEnter});
  failing.disk.failAt(FaultyDisk::Operation::Write, 1, ENOSPC);
  EXPECT_EQ(openSite(failing.platform, settings, site, table), Step::SiteMenu);
  // A header still reading 1, 2, 3 shows that a failed save does not damage what was there before.
  EXPECT_EQ(failing.machine.disk.read("DAVIS.KTD"), old);
  EXPECT_EQ(site.description.latitude, "38.5");
  EXPECT_EQ(site.description.name, "DAVIS");
}

TEST_F(OpenSiteTest, AnUnwritableDirectoryGoesBackToTheMenuSilently) {
  FaultyDisk disk(machine.disk);
  disk.failAt(FaultyDisk::Operation::Probe, 1, EACCES);
  // The same devices as the fixture's machine, with the failing disk put in front of the real one.
  Platform platform{machine.console, machine.keyboard, disk, machine.clock, machine.speaker};
  // One value in the table beforehand, so the empty rows checked below show that openSite cleared
  // it.
  table.setValue(1, ForecastColumn::Month, 7);

  EXPECT_EQ(openSite(platform, settings, site, table), Step::SiteMenu);
  EXPECT_EQ(machine.speaker.beeps, 0);
  // The failed probe ends the opening before the file is looked at.
  EXPECT_EQ(disk.calls(FaultyDisk::Operation::Read), 0);
  EXPECT_TRUE(machine.disk.names().empty());
  EXPECT_TRUE(rowsEmpty(1, 12));
  EXPECT_EQ(site.description.latitude, "38.5");
}

TEST_F(OpenSiteTest, AFileIsFoundAndRewrittenWhateverTheLetterCaseOfItsName) {
  machine.disk.write("DAVIS.KTD", newSiteFile("1", "2", "3", "English"));
  site.description.name = site.currentSiteName = "Davis";
  EXPECT_EQ(open(), Step::Spreadsheet);
  // The file keeps its own spelling; typing Davis neither renames it nor adds a second one.
  EXPECT_EQ(machine.disk.names(), std::vector<std::string>{"DAVIS.KTD"});
  EXPECT_EQ(machine.disk.read("DAVIS.KTD"), newSiteFile("38.5", "60", "79", "English"));
}

TEST_F(OpenSiteTest, RightAfterTheSpreadsheetF1ShowsTheTableInMemoryWithoutReading) {
  // A metric file under English settings would be refused if it were read, so reaching the
  // spreadsheet shows that it was not.
  machine.disk.write("DAVIS.KTD", newSiteFile("1", "2", "3", "metric"));
  table.clearAll();
  // A value found nowhere in the file, which shows that the table in memory survived.
  table.setValue(3, ForecastColumn::TMax, 70);
  site.siteEdited = false;
  // F5 and F6 keep the shortcut; the settings they save are no site file.
  machine.keyboard.add({kF5, kF6, kF1});
  SiteMenu menu(machine.platform, settings, site);
  EXPECT_EQ(menu.show(true), Step::OpenSite);

  EXPECT_EQ(open(), Step::Spreadsheet);
  EXPECT_EQ(table.value(3, ForecastColumn::TMax), 70);
  EXPECT_EQ(machine.disk.read("DAVIS.KTD"), newSiteFile("1", "2", "3", "metric"));
  EXPECT_NE(machine.console.text(19, 15, 19), kOneMomentRow);
  // The shortcut still wipes the menu's key list, though without the waiting message.
  EXPECT_EQ(machine.console.text(15, 15, 48), std::string(48, ' '));
  EXPECT_EQ(machine.speaker.beeps, 0);

  // Any other key since makes F1 open the site in full: here, the other units.
  machine.keyboard.add({kDown, kF1});
  EXPECT_EQ(menu.show(true), Step::OpenSite);
  EXPECT_EQ(open(), Step::SiteMenu);
  EXPECT_EQ(machine.speaker.beeps, 1);
}

}  // namespace
}  // namespace solvek
