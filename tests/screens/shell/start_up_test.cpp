/*
 * Checks how startUp turns the ETODIR file into ProgramSettings, and which defaults stand in when
 * that file is missing, short, garbled, out of range or too long. A case puts the file on the test
 * disk, queues one Enter to leave the title screen, runs startUp on fresh settings and compares
 * the four fields. The last test looks at the console instead, where fractional colours have
 * become whole ones.
 */
#include "screens/shell/start_up.hpp"

#include <gtest/gtest.h>

#include <string>

#include "core/file_text.hpp"
#include "support/test_platform.hpp"

namespace solvek {
namespace {

using testing::TestPlatform;

struct StartUpCase {
  const char* name;
  const char* etodir;  // nullptr: no settings file
  const char* workingDirectory;
  // Colours are floats because the settings keep the number as read: 2.5 stays 2.5 here and is
  // rounded when it is applied to the console.
  float background;
  float foreground;
  float unitSystem;
};

class SettingsAtStartUp : public ::testing::TestWithParam<StartUpCase> {};

TEST_P(SettingsAtStartUp, AreReadOrFallBackSilently) {
  const StartUpCase& c = GetParam();
  TestPlatform machine;
  if (c.etodir) machine.disk.write("ETODIR", c.etodir);
  machine.keyboard.add({kEnter});
  ProgramSettings settings;

  EXPECT_EQ(startUp(machine.platform, settings), Step::SiteMenu);

  EXPECT_EQ(settings.workingDirectory, c.workingDirectory);
  EXPECT_EQ(settings.backgroundColour, c.background);
  EXPECT_EQ(settings.foregroundColour, c.foreground);
  EXPECT_EQ(settings.unitSystem, c.unitSystem);
  EXPECT_EQ(machine.speaker.beeps, 0);
  // Start-up neither creates a missing settings file nor removes an existing one.
  EXPECT_EQ(machine.disk.exists("ETODIR"), c.etodir != nullptr);
}

// ThreeLines ends before its fourth item, and then even the directory already read gives way to
// C:\. 1E39 is beyond the largest float, about 3.4E38; there the unit system is 0 as well,
// although the file says 1, while a colour of 16 leaves it as read.
INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsAtStartUp,
    ::testing::Values(
        StartUpCase{"Missing", nullptr, "C:\\", 0, 15, 0},
        StartUpCase{"Defaults", "C:\\\r\n 0 \r\n 15 \r\n 0 \r\n", "C:\\", 0, 15, 0},
        StartUpCase{"ThreeLines", "C:\\DATA\\\r\n 3 \r\n 7 \r\n", "C:\\", 0, 15, 0},
        StartUpCase{"CyanMetric", "C:\\SITES\\\r\n 3 \r\n 15 \r\n 1 \r\n", "C:\\SITES\\", 3, 15, 1},
        // The comma ends the first item; the rest of the line is read as the background.
        StartUpCase{"CommaInDirectory", "C:\\A,B\\\r\n 3 \r\n 15 \r\n", "C:\\A", 0, 3, 15},
        StartUpCase{"NoTrailingSeparator", "C:\\DATA\r\n 1 \r\n 14 \r\n 0 \r\n", "C:\\DATA", 1, 14,
                    0},
        StartUpCase{"UnitValueTakenAsRead", "C:\\\r\n 0 \r\n 15 \r\n 7 \r\n", "C:\\", 0, 15, 7},
        // A colour the console cannot show: defaults, but the unit system stays as read.
        StartUpCase{"ColourOutOfRange", "C:\\X\\\r\n 16 \r\n 15 \r\n 1 \r\n", "C:\\", 0, 15, 1},
        StartUpCase{"ColourTooLargeForASingle", "C:\\X\\\r\n 1E39 \r\n 15 \r\n 1 \r\n", "C:\\", 0,
                    15, 0},
        StartUpCase{"RoundedTiesToEven", "C:\\\r\n 2.5 \r\n 14.5 \r\n 0 \r\n", "C:\\", 2.5f, 14.5f,
                    0},
        StartUpCase{"Garbled", "\x01\x02 nonsense", "C:\\", 0, 15, 0}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// No settings file is that long: it is not read, and the run starts on the defaults.
TEST(SettingsAtStartUp, AFileLongerThanAnySettingsFileGivesTheDefaults) {
  TestPlatform machine;
  std::string etodir = "C:\\SITES\\\r\n 3 \r\n 14 \r\n 1 \r\n";
  // The padding follows four valid lines, so the length alone can bring the defaults.
  etodir.resize(kLongestProgramFile + 1, ' ');
  machine.disk.write("ETODIR", etodir);
  machine.keyboard.add({kEnter});
  ProgramSettings settings;
  EXPECT_EQ(startUp(machine.platform, settings), Step::SiteMenu);
  EXPECT_EQ(settings.workingDirectory, "C:\\");
  EXPECT_EQ(settings.backgroundColour, 0);
  EXPECT_EQ(settings.foregroundColour, 15);
  EXPECT_EQ(settings.unitSystem, 0);
  EXPECT_EQ(machine.disk.read("ETODIR"), etodir);
}

TEST(SettingsAtStartUp, ColoursAreAppliedRoundedTiesToEven) {
  TestPlatform machine;
  machine.disk.write("ETODIR", "C:\\\r\n 2.5 \r\n 14.5 \r\n 0 \r\n");
  machine.keyboard.add({kEnter});
  ProgramSettings settings;
  startUp(machine.platform, settings);
  // Row 4, column 12 is a normal-text cell of the title. Rounding halves up would give 15 and 3
  // instead.
  EXPECT_EQ(machine.console.at(4, 12).foreground, 14);
  EXPECT_EQ(machine.console.at(4, 12).background, 2);
}

}  // namespace
}  // namespace solvek
