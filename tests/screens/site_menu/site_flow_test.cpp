/*
 * Runs the whole Program from a script of keys, to check that the title screen, the site menu and
 * the opening of a site work together. Each run starts with an Enter for the title and ends in
 * InputClosed when the keys run out. The tests then look at the files on the disk, the program's
 * state and the screen.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "app/program.hpp"
#include "support/site_files.hpp"
#include "support/test_platform.hpp"

namespace solvek {
namespace {

using testing::newSiteFile;
using testing::TestPlatform;

TEST(SiteFlow, ANewMetricSiteTypedOnTheMenuIsOpenedIntoItsFile) {
  TestPlatform machine;
  // The new name finds no file: a beep, and the latitude to type.
  machine.keyboard.add({kEnter, kF8, "NEW", kEnter, "38.5", kDown, "18", kDown, "200", kF1});
  Program program(machine.platform);
  EXPECT_THROW(program.run(), InputClosed);

  EXPECT_EQ(machine.disk.read("NEW.KTD"), newSiteFile("38.5", "18", "200", "metric"));
  EXPECT_EQ(machine.speaker.beeps, 1);
  const ProgramState& state = program.state();
  EXPECT_EQ(state.site.currentSiteName, "NEW");
  EXPECT_EQ(state.settings.unitSystem, 1);
  EXPECT_EQ(state.site.values.elevation, 18);
  EXPECT_EQ(state.site.values.windSensorHeight, 200);
  // Switching the units does not by itself save the settings.
  EXPECT_FALSE(machine.disk.exists("ETODIR"));
}

TEST(SiteFlow, AnEmptyNameIsRefusedBeforeAnyFileIsTouched) {
  TestPlatform machine;
  // The first Down leaves the name empty; the other texts are valid, so the name alone causes the
  // refusal.
  machine.keyboard.add({kEnter, kDown, "38", kDown, "60", kDown, "79", kF1});
  Program program(machine.platform);
  EXPECT_THROW(program.run(), InputClosed);

  EXPECT_EQ(machine.speaker.beeps, 1);
  EXPECT_EQ(program.state().site.currentField, 1);
  EXPECT_TRUE(machine.disk.names().empty());
  EXPECT_EQ(machine.console.at(9, 55).background, 15);  // the name edited again
}

TEST(SiteFlow, AUnitsWordOfNeitherSystemNeverReachesAnotherSitesFile) {
  TestPlatform machine;
  machine.disk.write("FOREIGN.KTD", newSiteFile("1", "2", "30", "Imperial"));
  // Loaded, then a new name: its file is missing, so the latitude is asked for.
  machine.keyboard.add({kEnter, "FOREIGN", kEnter, kUp, kDel, "NEW", kEnter});
  machine.keyboard.add({"38.5", kDown, "60", kDown, "79", kF1});
  Program program(machine.platform);
  EXPECT_THROW(program.run(), InputClosed);

  EXPECT_EQ(machine.disk.read("NEW.KTD"), newSiteFile("38.5", "60", "79", "English"));
  EXPECT_EQ(machine.disk.read("FOREIGN.KTD"), newSiteFile("1", "2", "30", "Imperial"));
}

// For "Davis" neither file matches exactly, and DAVIS.KTD is taken: capitals sort before small
// letters, although that file was written second.
TEST(SiteFlow, OfTwoFilesWhoseNamesDifferInCaseTheNameAsTypedOrElseTheFirstIsOpened) {
  const struct {
    const char* typed;
    const char* opened;
  } cases[] = {{"davis", "davis.KTD"}, {"Davis", "DAVIS.KTD"}, {"DAVIS", "DAVIS.KTD"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    TestPlatform machine;
    machine.disk.write("davis.KTD", newSiteFile("1", "2", "30", "English"));
    machine.disk.write("DAVIS.KTD", newSiteFile("3", "4", "40", "English"));
    const std::string other = std::string_view(c.opened) == "davis.KTD" ? "DAVIS.KTD" : "davis.KTD";
    const std::string untouched = machine.disk.read(other);
    // Del clears the loaded latitude, so the 38 at the start of a file marks the one that was
    // opened and saved.
    machine.keyboard.add({kEnter, std::string_view(c.typed), kEnter, kDel, "38", kF1});
    Program program(machine.platform);
    EXPECT_THROW(program.run(), InputClosed);

    const std::string opened = machine.disk.read(c.opened);
    EXPECT_TRUE(opened.starts_with("38\r\n")) << opened.substr(0, 20);
    EXPECT_EQ(machine.disk.read(other), untouched);
    // Still two files, so "Davis" did not create a third.
    EXPECT_EQ(machine.disk.names().size(), 2u);
  }
}

// "\xc9" is E acute in the program's Latin-1; the host spells it in UTF-8.
TEST(SiteFlow, ASiteNamedBeyondAsciiIsAUtf8FileListedAndOpenedByItsLatin1Name) {
  TestPlatform machine;
  machine.keyboard.add({kEnter, "CAF\xc9", kEnter, "38.5", kDown, "60", kDown, "79", kF1, kEsc});
  // After the spreadsheet is left with Esc, F3 lists the files.
  machine.keyboard.add({kF3});
  Program program(machine.platform);
  EXPECT_THROW(program.run(), InputClosed);
  EXPECT_EQ(machine.disk.names(), std::vector<std::string>{"CAF\xc3\x89.KTD"});
  // The name is padded to eight cells before .KTD, and the accented letter takes one cell, where
  // its UTF-8 form would take two.
  EXPECT_EQ(machine.console.text(2, 1, 18), "CAF\xc9    .KTD      ");

  // Another run finds it again, by its small letters too.
  machine.keyboard.add({kEnter, "caf\xe9", kEnter});
  Program again(machine.platform);
  EXPECT_THROW(again.run(), InputClosed);
  EXPECT_EQ(again.state().site.description.latitude, "38.5");
  EXPECT_EQ(machine.console.text(10, 55, 8), "    38.5");
}

}  // namespace
}  // namespace solvek
