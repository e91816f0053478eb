/*
 * Drives the whole Program with scripted keys, from the title screen into the site menu, and
 * checks the disk, speaker and state left behind. No script ends the program itself, so run()
 * throws InputClosed once the keys are used up, and the checks follow that.
 */
#include <gtest/gtest.h>

#include "program.hpp"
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
  EXPECT_FALSE(machine.disk.exists("ETODIR"));
}

TEST(SiteFlow, AnEmptyNameIsRefusedBeforeAnyFileIsTouched) {
  TestPlatform machine;
  // Enter passes the title screen and Down leaves the name empty. The next three fields are
  // filled, so F1 is refused with field 1 current again.
  machine.keyboard.add({kEnter, kDown, "38", kDown, "60", kDown, "79", kF1});
  Program program(machine.platform);
  EXPECT_THROW(program.run(), InputClosed);

  EXPECT_EQ(machine.speaker.beeps, 1);
  EXPECT_EQ(program.state().site.currentField, 1);
  EXPECT_TRUE(machine.disk.names().empty());
  EXPECT_EQ(machine.console.at(9, 55).background, 15);  // the name edited again
}

}  // namespace
}  // namespace solvek
