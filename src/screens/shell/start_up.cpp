#include "screens/shell/start_up.hpp"

#include "core/failure.hpp"
#include "model/settings_file.hpp"
#include "screens/shell/screen_colours.hpp"
#include "screens/shell/title_screen.hpp"

namespace solvek {

namespace {

// The unit system keeps whatever was read.
void takeDefaults(ProgramSettings& settings) {
  const ProgramSettings defaults;
  settings.workingDirectory = defaults.workingDirectory;
  settings.backgroundColour = defaults.backgroundColour;
  settings.foregroundColour = defaults.foregroundColour;
}

}  // namespace

Step startUp(Platform& platform, ProgramSettings& settings) {
  try {
    // Every first start has no settings file: found missing, not failed.
    if (!loadSettingsIfPresent(platform.disk, settings)) takeDefaults(settings);
    clearScreen(platform.console, settings);
  } catch (const Failure&) {
    // A short or unusable settings file: the defaults, told to no one.
    takeDefaults(settings);
    clearScreen(platform.console, settings);
  }
  return showTitleScreen(platform, settings);
}

void endProgram(Console& console) {
  console.setColours(kWhite, kBlack);
  console.clear();
}

}  // namespace solvek
