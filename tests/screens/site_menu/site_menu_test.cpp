/*
 * Feeds scripted keys to a SiteMenu on a test platform and compares the console, settings, site,
 * disk and beep count with what the keys should bring about. The menu works on the fixture's own
 * settings and site, so a test prepares them before a call and reads the outcome from them
 * afterwards. A call ends with the Step to go to next or, when the script runs out, with nothing;
 * the same menu can then be given more keys and resumed. Field numbers map to screen rows by
 * adding 8, so field 1 is on row 9 and field 4 on row 12.
 */
#include "screens/site_menu/site_menu.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/number_text.hpp"
#include "support/golden_screen.hpp"
#include "support/grid.hpp"
#include "support/site_files.hpp"
#include "support/test_platform.hpp"

namespace solvek {
namespace {

using testing::coloursAre;
using testing::newSiteFile;
using testing::rowIsBlank;
using testing::screenDump;
using testing::showsRows;
using testing::TestPlatform;

// The trailing spaces belong to the reverse bar, which covers 48 columns from column 15 whatever
// the length of the words.
constexpr const char* kKeyLines[] = {
    "   F1   - save and continue                     ",
    "   F3   - file manager                          ",
    "   F5   - change background color               ",
    "   F6   - change foreground color               ",
    "   F8   - toggle units                          ",
    "   Esc  - exit from program                     ",
};

// The eight columns in which a site text is shown.
std::string shownValue(const Console& console, int row) {
  return console.text(row, 55, 8);
}

class SiteMenuTest : public ::testing::Test {
 protected:
  /// Runs the menu entered afresh until a key leads elsewhere; nothing when
  /// the keys ran out first.
  std::optional<Step> show(bool fromSpreadsheet = false) {
    return untilKeysRunOut([&] { return menu.show(fromSpreadsheet); });
  }
  // Goes on with the site and field as they stand instead of entering afresh, so a test can set
  // currentField beforehand or continue after the keys ran out.
  std::optional<Step> resume() {
    return untilKeysRunOut([&] { return menu.resume(); });
  }
  void keys(std::initializer_list<testing::ScriptedKeyboard::Entry> script) {
    machine.keyboard.add(script);
  }
  // Finds the field being edited by the background of its first column, and gives 0 when no field
  // row is reversed. It compares with 15, so it holds only while the foreground colour is 15.
  int reverseRow() const {
    for (int row = 9; row <= 12; ++row) {
      if (machine.console.at(row, 55).background == 15) return row;
    }
    return 0;
  }

  // The menu is built from the three members above it and keeps working on them, so they must stay
  // declared before it.
  TestPlatform machine;
  ProgramSettings settings;
  Site site;
  SiteMenu menu{machine.platform, settings, site};

 private:
  // Only the end of the script counts as an ordinary outcome here. Any other exception passes
  // through and fails the test.
  template <typename Run>
  std::optional<Step> untilKeysRunOut(Run run) {
    try {
      return run();
    } catch (const InputClosed&) {
      return std::nullopt;
    }
  }
};

// The label texts include their padding, and unitsShown is already right-aligned in eight columns,
// so they can be compared with the screen as they are.
struct LayoutCase {
  const char* name;
  float unitSystem;
  const char* elevationLabel;
  const char* windSensorLabel;
  const char* unitsShown;
};

// GoogleTest finds this function through the namespace of its argument. Without it, a failure
// would print the raw bytes of the case.
void PrintTo(const LayoutCase& c, std::ostream* out) {
  *out << c.name;
}

// SiteMenuTest already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class SiteMenuLayout : public SiteMenuTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(SiteMenuLayout, DrawsEveryTextAtItsPlaceAndColours) {
  const LayoutCase& c = GetParam();
  settings.unitSystem = c.unitSystem;
  settings.workingDirectory = "C:\\SITES\\";
  // The fifth text is the units word, which the menu replaces from the unit system. The wind
  // sensor height has ten characters on purpose: ABCDEFGHIJ must appear as CDEFGHIJ.
  site.description = {"DAVIS", "38.5", "", "ABCDEFGHIJ", "ignored"};
  EXPECT_EQ(show(), std::nullopt);

  // Texts in normal colours (n: 15 on 0), the keys and the name being edited
  // reverse (r: 0 on 15) in its eight columns only, the rest of the screen in
  // the background colour (b). Values stand right-aligned in eight columns;
  // of a longer text its last eight characters.
  const std::string labels = std::string(14, ' ');
  // Values end on column 62. DAVIS has five characters, so three spaces fill columns 55 to 57;
  // Units is followed by 35 spaces because 14 + 5 + 35 = 54 brings the next text to column 55.
  const testing::GoldenRows layout{
      .firstRow = 1,
      .text = {"",
               "              Directory:     C:\\SITES\\",
               "",
               "              Date: 12-22-2026",
               "",
               "",
               "              SITE DESCRIPTION MENU",
               "",
               "              Site name (8 characters no extension)      DAVIS",
               "              Latitude [ - for south ]                    38.5",
               labels + c.elevationLabel,
               labels + c.windSensorLabel + "             CDEFGHIJ",
               labels + "Units" + std::string(35, ' ') + c.unitsShown,
               "",
               labels + kKeyLines[0],
               labels + kKeyLines[1],
               labels + kKeyLines[2],
               labels + kKeyLines[3],
               labels + kKeyLines[4],
               labels + kKeyLines[5],
               "",
               "",
               "",
               "",
               ""},
      .colours =
          {
              "bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb",
              "bbbbbbbbbbbbbbnnnnnnnnnnnnnnnnnnnnnnnnbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb",
              "bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb",
              "bbbbbbbbbbbbbbnnnnnnnnnnnnnnnnbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb",
              "bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb",
              "bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb",
              "bbbbbbbbbbbbbbnnnnnnnnnnnnnnnnnnnnnnbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb",
              "bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb",
              "bbbbbbbbbbbbbbnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnbbbrrrrrrrrnbbbbbbbbbbbbbbbbb",
              "bbbbbbbbbbbbbbnnnnnnnnnnnnnnnnnnnnnnnnbbbbbbbbbbbbbbbbnnnnnnnnnbbbbbbbbbbbbbbbbb",
              "bbbbbbbbbbbbbbnnnnnnnnnnnnnnnnnnnnnnnnbbbbbbbbbbbbbbbbnnnnnnnnnbbbbbbbbbbbbbbbbb",
              "bbbbbbbbbbbbbbnnnnnnnnnnnnnnnnnnnnnnnnnnnbbbbbbbbbbbbbnnnnnnnnnbbbbbbbbbbbbbbbbb",
              "bbbbbbbbbbbbbbnnnnnbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbnnnnnnnnnbbbbbbbbbbbbbbbbb",
              "bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb",
              "bbbbbbbbbbbbbbrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrbbbbbbbbbbbbbbbbbb",
              "bbbbbbbbbbbbbbrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrbbbbbbbbbbbbbbbbbb",
              "bbbbbbbbbbbbbbrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrbbbbbbbbbbbbbbbbbb",
              "bbbbbbbbbbbbbbrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrbbbbbbbbbbbbbbbbbb",
              "bbbbbbbbbbbbbbrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrbbbbbbbbbbbbbbbbbb",
              "bbbbbbbbbbbbbbrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrbbbbbbbbbbbbbbbbbb",
              "bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb",
              "bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb",
              "bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb",
              "bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb",
              "bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb",
          },
      .legend = {{'n', 15, 0}, {'r', 0, 15}, {'b', 0, 0}}};
  EXPECT_TRUE(showsRows(machine.console, layout));
  // Pads the word to eight columns as the screen does: English gets one space, metric two. A word
  // longer than eight would make the unsigned subtraction wrap round.
  EXPECT_EQ(std::string(8 - site.description.unitsWord.size(), ' ') + site.description.unitsWord,
            c.unitsShown);
}

// The labels of both systems have equal widths, 24 and 27 columns, so drawing one over the other
// leaves no tail of the longer text. The case names become part of the test names and so may hold
// no spaces.
INSTANTIATE_TEST_SUITE_P(Units, SiteMenuLayout,
                         ::testing::Values(LayoutCase{"English", 0, "Elevation (feet)        ",
                                                      "Wind sensor height (inches)", " English"},
                                           LayoutCase{"Metric", 1, "Elevation (meters)      ",
                                                      "Wind sensor height (cm)    ", "  metric"}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(SiteMenuTest, TypingEditsTheCurrentFieldWithinEightCharacters) {
  // The struct must stay an aggregate: its key lists then live as long as the array. With a
  // constructor they would refer to temporaries that are already gone.
  const struct {
    const char* name;
    std::initializer_list<testing::ScriptedKeyboard::Entry> keys;
    const char* latitude;
    const char* shown;
  } cases[] = {
      {"typed", {"38.5N"}, "38.5N", "   38.5N"},
      {"ninth character dropped", {"123456789"}, "12345678", "12345678"},
      {"spaces and signs taken", {" -1 e+"}, " -1 e+", "   -1 e+"},
      {"backspace", {"385", kBackspace}, "38", "      38"},
      {"backspace on empty", {kBackspace, kBackspace}, "", "        "},
      {"del empties", {"38", kDel}, "", "        "},
      {"other extended keys add nothing", {"3", kHome, kLeft, kF2, kF10, "8"}, "38", "      38"},
  };
  for (const auto& c : cases) {
    // The site is reset in place because the menu refers to this very object, and all cases share
    // one menu and one console.
    site = Site{};
    site.currentField = 2;
    machine.keyboard.add(c.keys);
    EXPECT_EQ(resume(), std::nullopt);
    EXPECT_EQ(site.description.latitude, c.latitude) << c.name;
    EXPECT_EQ(shownValue(machine.console, 10), c.shown) << c.name;
    EXPECT_TRUE(site.siteEdited) << c.name;
  }
  // A ninth character and a Backspace on an empty field are dropped in silence; the beep is for
  // characters a field refuses.
  EXPECT_EQ(machine.speaker.beeps, 0);
}

// The refused characters depend on the field: a comma is kept in the name but costs a beep in the
// latitude, so 38,5 becomes 385. Refusing one character does not stop the following ones from
// being taken.
TEST_F(SiteMenuTest, RefusesWithABeepTheCharactersAFieldCannotHold) {
  const struct {
    int field;
    const char* typed;
    const char* kept;
    int beeps;
  } cases[] = {
      {1, "A/B\\C:D*E", "ABCDE", 4}, {1, "?\"<>|", "", 5},         {1, "A\tB\x7f", "AB", 2},
      {1, "a,b .c", "a,b .c", 0},    {2, "38,5", "385", 1},        {3, "\"60\"", "60", 2},
      {4, "7\n9", "79", 1},          {4, "7\x01 9", "7\x01 9", 0},
  };
  for (const auto& c : cases) {
    site = Site{};
    site.currentField = c.field;
    // The speaker counts on from case to case, so the count is cleared before each one.
    machine.speaker.beeps = 0;
    machine.keyboard.add({std::string_view(c.typed)});
    resume();
    const std::string texts[] = {site.description.name, site.description.latitude,
                                 site.description.elevation, site.description.windSensorHeight};
    EXPECT_EQ(texts[c.field - 1], c.kept) << c.typed;
    EXPECT_EQ(machine.speaker.beeps, c.beeps) << c.typed;
  }
}

// Moving from 4 down gives 1 and from 1 up gives 4. The name is empty in these cases, so leaving
// field 1 loads no site and the menu simply goes on.
TEST_F(SiteMenuTest, ArrowsAndEnterMoveBetweenTheFourFieldsAndWrap) {
  const struct {
    int from;
    KeyCode key;
    int to;
  } cases[] = {{1, kDown, 2}, {4, kDown, 1}, {2, kEnter, 3}, {4, kEnter, 1},
               {2, kUp, 1},   {1, kUp, 4},   {3, kUp, 2}};
  for (const auto& c : cases) {
    site = Site{};
    site.currentField = c.from;
    site.siteEdited = false;
    machine.keyboard.add({c.key});
    EXPECT_EQ(resume(), std::nullopt);
    EXPECT_EQ(site.currentField, c.to);
    EXPECT_TRUE(coloursAre(machine.console, c.to + 8, 55, 8, 0, 15));
    // The field left behind must be back in normal colours over nine columns, one more than the
    // eight that are reversed while it is edited.
    EXPECT_TRUE(coloursAre(machine.console, c.from + 8, 55, 9, 15, 0));
    EXPECT_TRUE(site.siteEdited);
  }
}

// Each case has its own platform, site and settings, since leaving the menu may change them.
// InputClosed is not caught here, so a key that fails to leave the menu ends in a test failure.
TEST_F(SiteMenuTest, KeysThatLeaveTheMenu) {
  const struct {
    const char* name;
    std::initializer_list<testing::ScriptedKeyboard::Entry> keys;
    Step next;
  } cases[] = {
      {"F1 opens the site", {kF1}, Step::OpenSite},
      {"F3 goes to the file manager", {kF3}, Step::FileManager},
      {"F8 toggles the units", {kF8}, Step::SiteMenu},
      {"Esc and Y end the program", {kEsc, "Y"}, Step::End},
      {"Esc and Esc end the program", {kEsc, kEsc}, Step::End},
  };
  for (const auto& c : cases) {
    TestPlatform fresh;
    Site typed;
    typed.description = {"", "38.5", "60", "79", "English"};
    ProgramSettings own;
    SiteMenu other{fresh.platform, own, typed};
    fresh.keyboard.add(c.keys);
    EXPECT_EQ(other.show(false), c.next) << c.name;
  }
}

// Down leads from field 1 to field 2, and Esc puts its question on row 1. The n answers that
// question: it must not land in the latitude, which stays 38.
TEST_F(SiteMenuTest, EscDeclinedGoesOnInTheSameFieldUnchanged) {
  site.description.latitude = "38";
  keys({kDown, kEsc, "n"});
  EXPECT_EQ(show(true), std::nullopt);
  EXPECT_TRUE(rowIsBlank(machine.console, 1));
  EXPECT_EQ(site.description.latitude, "38");
  EXPECT_EQ(site.currentField, 2);
  EXPECT_EQ(reverseRow(), 10);
}

// Marking does not depend on a text having changed: Home, Del on an empty field and a declined
// exit all count as edits after the spreadsheet.
TEST_F(SiteMenuTest, SiteEditedStaysClearAfterTheSpreadsheetOnlyForF1F5AndF6) {
  const struct {
    const char* name;
    bool fromSpreadsheet;
    std::initializer_list<testing::ScriptedKeyboard::Entry> keys;
    bool edited;
  } cases[] = {
      {"entered from the spreadsheet", true, {}, false},
      {"entered otherwise", false, {}, true},
      {"colours", true, {kF5, kF6}, false},
      {"F1", true, {kF1}, false},
      {"a typed key", true, {"x"}, true},
      {"an extended key", true, {kHome}, true},
      {"del", true, {kDel}, true},
      {"exit declined", true, {kEsc, "N"}, true},
  };
  for (const auto& c : cases) {
    TestPlatform fresh;
    ProgramSettings own;
    Site typed;
    // Starts from the opposite of the expected value, so entering the menu has to set the flag
    // itself, to true or to false.
    typed.siteEdited = !c.edited;
    fresh.keyboard.add(c.keys);
    SiteMenu other{fresh.platform, own, typed};
    // F1 returns a Step while the other cases run out of keys; the flag is checked after either
    // ending.
    try {
      other.show(c.fromSpreadsheet);
    } catch (const InputClosed&) {
    }
    EXPECT_EQ(typed.siteEdited, c.edited) << c.name;
  }
}

// F8 changes the setting in memory only, so no ETODIR appears, unlike after F5 and F6. It also
// empties the current site name, so the same name can be loaded again afterwards.
TEST_F(SiteMenuTest, F8SwitchesTheUnitsAndEmptiesTheSiteWithoutSaving) {
  site.description = {"DAVIS", "38.5", "60", "79", "English"};
  site.currentSiteName = "DAVIS";
  keys({kF8});
  EXPECT_EQ(show(), Step::SiteMenu);
  EXPECT_EQ(settings.unitSystem, 1);
  EXPECT_EQ(site.currentSiteName, "");
  // The joined text is empty only if each of the four is.
  EXPECT_EQ(site.description.name + site.description.latitude + site.description.elevation +
                site.description.windSensorHeight,
            "");
  EXPECT_FALSE(machine.disk.exists("ETODIR"));

  keys({kF8});
  EXPECT_EQ(show(), Step::SiteMenu);
  EXPECT_EQ(settings.unitSystem, 0);
}

struct ColourCase {
  const char* name;
  float foreground;
  float background;
  KeyCode key;
  std::vector<float> expected;  // the colour the key changes, after each press
};

void PrintTo(const ColourCase& c, std::ostream* out) {
  *out << c.name;
}

class SiteMenuColours : public SiteMenuTest, public ::testing::WithParamInterface<ColourCase> {};

TEST_P(SiteMenuColours, ChangeRedrawAndSaveTheSettings) {
  const ColourCase& c = GetParam();
  settings.foregroundColour = c.foreground;
  settings.backgroundColour = c.background;
  site.siteEdited = false;
  // Draws the menu once with no key waiting. Entering as if from the spreadsheet clears
  // siteEdited, which the colour keys must then leave clear.
  show(true);
  for (float expected : c.expected) {
    keys({c.key});
    resume();
    const float changed = c.key == kF5 ? settings.backgroundColour : settings.foregroundColour;
    EXPECT_EQ(changed, expected);
    const int fg = static_cast<int>(settings.foregroundColour);
    const int bg = static_cast<int>(settings.backgroundColour);
    EXPECT_TRUE(coloursAre(machine.console, 25, 1, 80, bg, bg));
    EXPECT_TRUE(coloursAre(machine.console, 7, 15, 22, fg, bg));
    EXPECT_TRUE(coloursAre(machine.console, 15, 15, 48, bg, fg));
    // The settings file is written again after each press, the background before the foreground,
    // each as free-form number text on its own line.
    EXPECT_EQ(machine.disk.read("ETODIR"),
              testing::lines({"C:\\", freeFormNumberText(settings.backgroundColour),
                              freeFormNumberText(settings.foregroundColour), " 0 "}));
  }
  EXPECT_FALSE(site.siteEdited);
  EXPECT_EQ(site.currentField, 1);
}

// F5 counts up and goes from 6 to 0, but from 6 to 1 when the foreground is black, which would
// vanish on black. F6 turns 0 into 15 and any other colour into 0, so 12 gives 0 and then 15.
INSTANTIATE_TEST_SUITE_P(
    Sequences, SiteMenuColours,
    ::testing::Values(ColourCase{"BackgroundUnderWhite", 15, 0, kF5, {1, 2, 3, 4, 5, 6, 0, 1}},
                      ColourCase{"BackgroundUnderBlackSkipsBlack", 0, 5, kF5, {6, 1, 2}},
                      // A bright background from the settings file runs on to 15, then 0.
                      ColourCase{"BrightBackground", 15, 14, kF5, {15, 0, 1}},
                      ColourCase{"ForegroundWhiteBlackWhite", 15, 0, kF6, {0, 15, 0}},
                      ColourCase{"AnyForegroundButBlackBecomesBlack", 12, 3, kF6, {0, 15}}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(SiteMenuTest, ASettingsFileThatCannotBeSavedIsReportedAndTheMenuEnteredAfresh) {
  // A directory holding the name ETODIR makes the writing of the settings file fail.
  machine.disk.makeDirectory("ETODIR");
  site.currentField = 3;
  keys({kF5});
  EXPECT_EQ(resume(), std::nullopt);
  EXPECT_EQ(machine.console.text(23, 2, 14), " Error number ");
  EXPECT_EQ(machine.speaker.beeps, 1);

  // The first call ended inside the error message. This one presses F5 again and closes the
  // message with Enter, and the background goes from 1 to 2, so the first change was kept although
  // it could not be saved.
  keys({kF5, kEnter});
  EXPECT_EQ(resume(), Step::SiteMenu);
  EXPECT_TRUE(rowIsBlank(machine.console, 23));
  EXPECT_EQ(settings.backgroundColour, 2);
}

// Offers one site file in each unit system, so that loading can be seen to switch the units as
// well as the texts.
class LoadingByName : public SiteMenuTest {
 protected:
  void SetUp() override {
    machine.disk.write("DAVIS.KTD", newSiteFile("38.5", "60", "79", "English"));
    machine.disk.write("MET.KTD", newSiteFile("-12", "18", "200", "metric"));
  }
};

// Up from field 1 wraps to field 4, but the name is left first, so the file is read before the
// cursor arrives there.
TEST_F(LoadingByName, UpInTheNameFieldLoadsTheSiteAndEditsTheWindSensorHeight) {
  keys({"DAVIS", kUp});
  EXPECT_EQ(show(), std::nullopt);
  EXPECT_EQ(site.currentSiteName, "DAVIS");
  EXPECT_EQ(site.description.latitude, "38.5");
  EXPECT_EQ(site.description.elevation, "60");
  EXPECT_EQ(site.description.windSensorHeight, "79");
  EXPECT_EQ(site.currentField, 4);
  EXPECT_EQ(machine.console.text(10, 55, 9), "    38.5 ");
  EXPECT_EQ(machine.console.text(11, 55, 9), "      60 ");
  EXPECT_EQ(machine.console.text(12, 55, 8), "      79");
  EXPECT_EQ(reverseRow(), 12);
  EXPECT_EQ(machine.speaker.beeps, 0);
}

TEST_F(LoadingByName, AMetricFileUnderEnglishUnitsSwitchesTheLabels) {
  keys({"met", kEnter});  // letter case does not matter to the disk
  EXPECT_EQ(show(), std::nullopt);
  EXPECT_EQ(settings.unitSystem, 1);
  EXPECT_EQ(machine.console.text(11, 15, 24), "Elevation (meters)      ");
  EXPECT_EQ(machine.console.text(12, 15, 27), "Wind sensor height (cm)    ");
  EXPECT_EQ(machine.console.text(13, 15, 5), "Units");
  EXPECT_EQ(shownValue(machine.console, 13), "  metric");
  EXPECT_EQ(shownValue(machine.console, 10), "     -12");
  EXPECT_FALSE(machine.disk.exists("ETODIR"));

  // And back when an English site is loaded.
  keys({kUp, kDel, "DAVIS", kDown});
  resume();
  EXPECT_EQ(settings.unitSystem, 0);
  EXPECT_EQ(machine.console.text(11, 15, 24), "Elevation (feet)        ");
  EXPECT_EQ(machine.console.text(12, 15, 27), "Wind sensor height (inches)");
  EXPECT_EQ(shownValue(machine.console, 13), " English");
}

// The name is compared exactly as typed with the current site name, while the disk ignores letter
// case. So davis counts as a new name, finds the same file and replaces the typed latitude.
TEST_F(LoadingByName, TheSameNameReadsNothingButALetterCaseChangeLoadsAgain) {
  // Down loads 38.5, the 1 is added to it to give 38.51, and Up goes back to the name.
  keys({"DAVIS", kDown, "1", kUp});
  show();
  EXPECT_EQ(site.description.latitude, "38.51");

  keys({kDown, kDown});  // the name unchanged: the typed latitude stays
  resume();
  EXPECT_EQ(site.description.latitude, "38.51");

  keys({kUp, kUp, kDel, "davis", kDown});
  resume();
  EXPECT_EQ(site.currentSiteName, "davis");
  EXPECT_EQ(site.description.latitude, "38.5");
}

// Loading MET turns the units to metric and F8 turns them back to English. The second load must
// read the file again, which shows in the units returning to metric and the latitude to -12.
TEST_F(LoadingByName, AfterF8TheSameNameLoadsAgainInTheFilesUnits) {
  keys({"MET", kDown});
  show();
  keys({kF8});
  EXPECT_EQ(resume(), Step::SiteMenu);
  EXPECT_EQ(settings.unitSystem, 0);
  keys({"MET", kDown});
  show();
  EXPECT_EQ(settings.unitSystem, 1);
  EXPECT_EQ(site.description.latitude, "-12");
}

// A missing, incomplete or unusable file is no error in the menu: it neither beeps nor asks, takes
// over the typed name, drops the old texts and goes on to open the site.
TEST_F(LoadingByName, ANameWithoutAReadableFileEmptiesTheTextsAndOpensTheSite) {
  const struct {
    const char* name;
    const char* typed;
    KeyCode key;
  } cases[] = {{"new site", "NEWSITE", kDown},
               {"short file", "SHORT", kUp},
               {"a directory of that name", "DIR", kEnter},
               {"not a file name", ".", kDown},
               {"F1 as well", "NEWSITE", kF1}};
  machine.disk.write("SHORT.KTD", testing::lines({"38", "60", "79"}));
  machine.disk.makeDirectory("DIR.KTD");
  for (const auto& c : cases) {
    // The reset also empties the current site name, so each typed name counts as changed. The
    // texts given next are there to be emptied.
    site = Site{};
    site.description = {"", "38", "60", "79", "English"};
    keys({std::string_view(c.typed), c.key});
    EXPECT_EQ(show(), Step::OpenSite) << c.name;
    EXPECT_EQ(site.currentSiteName, c.typed);
    EXPECT_EQ(
        site.description.latitude + site.description.elevation + site.description.windSensorHeight,
        "");
    EXPECT_EQ(machine.console.text(10, 55, 24), std::string(24, ' ')) << c.name;
    EXPECT_EQ(machine.speaker.beeps, 0);
  }
  // Trying the name . must not leave a file behind.
  EXPECT_FALSE(machine.disk.exists("..KTD"));
}

}  // namespace
}  // namespace solvek
