#include "screens/shell/start_up.hpp"

#include "core/failure.hpp"
#include "model/settings_file.hpp"
#include "screens/shell/screen_colours.hpp"
#include "screens/shell/title_screen.hpp"

namespace solvek {

Step startUp(Platform& platform, ProgramSettings& settings) {
  try {
    loadSettings(platform.disk, settings);
    clearScreen(platform.console, settings);
  } catch (const Failure&) {
    // A missing, short or unusable settings file: the defaults, told to no
    // one. The unit system keeps whatever was read.
    const ProgramSettings defaults;
    settings.workingDirectory = defaults.workingDirectory;
    settings.backgroundColour = defaults.backgroundColour;
    settings.foregroundColour = defaults.foregroundColour;
    clearScreen(platform.console, settings);
  }
  return showTitleScreen(platform, settings);
}

void endProgram(Console& console) {
  console.setColours(kWhite, kBlack);
  console.clear();
}

}  // namespace solvek
