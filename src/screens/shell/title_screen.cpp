/*
 * Shows the opening page from a fixed table of placed texts and turns the key that ends it into
 * the next step. Esc goes through confirmExit first, and a declined exit moves on to the site menu
 * just as Enter does, not back to the page. The settings are only read here, so they must hold
 * their loaded or default values before the page is shown.
 */
#include "screens/shell/title_screen.hpp"

#include "screens/shell/dialogs.hpp"
#include "screens/shell/screen_colours.hpp"

namespace solvek {

namespace {

using enum Colours;

// The notice bar of row 9 ends in the version, on columns 62 to 74.
constexpr PlacedText kTitleLayout[] = {
    {2, 10, Reverse, "                           S O L V E K                           "},
    {4, 12, Normal, "  Reference evapotranspiration from a daily weather forecast   "},
    {6, 12, Normal, "  Penman and Hargreaves estimates for up to twelve days        "},
    {8, 10, Reverse, "    Free to use and to share; offered as is, with no warranty    "},
    {9, 10, Reverse, " Estimates to plan irrigation by, not measurements  Version 1.00 "},
    {12, 12, Normal, "SOLVEK estimates reference evapotranspiration (ETo): the"},
    {13, 12, Normal, "water a broad field of short green grass would use, from a"},
    {14, 12, Normal, "forecast of daily temperature, humidity, wind and cloud."},
    {15, 12, Normal, "Each day gets two estimates: a Penman equation and the"},
    {16, 12, Normal, "Hargreaves equation. Both are estimates, no better than the"},
    {17, 12, Normal, "forecast they start from, and no substitute for measurement."},
    {18, 12, Normal, "Check them against local knowledge before scheduling"},
    {19, 12, Normal, "irrigation by them. No liability is accepted for decisions"},
    {20, 12, Normal, "based on these results."},
    {23, 12, Normal, "Press <Ret> to continue <Esc> to exit"},
    {23, 18, Reverse, "<Ret>"},
    {23, 36, Reverse, "<Esc>"},
};

}  // namespace

void drawTitleScreen(Console& console, const ProgramSettings& settings) {
  // A colour setting that cannot be applied throws in here, before any text of the page is
  // written.
  clearScreen(console, settings);
  // The reversed key names come last in the table and land on the plain prompt of row 23: "Press "
  // fills columns 12 to 17, so "<Ret>" goes over its plain copy from column 18.
  drawTexts(console, settings, kTitleLayout);
  // The last text drawn is a reversed one, and its colours would otherwise stay set.
  setColours(console, settings, Colours::Normal);
}

Step showTitleScreen(Platform& platform, const ProgramSettings& settings) {
  drawTitleScreen(platform.console, settings);
  while (true) {
    const KeyCode code = platform.keyboard.nextKey().code();
    if (code == kEnter) break;
    // Keys other than Enter and Esc are read and dropped, and the page stays as drawn.
    if (code == kEsc) {
      if (confirmExit(platform, settings)) return Step::End;
      break;
    }
  }
  setColours(platform.console, settings, Colours::Normal);
  return Step::SiteMenu;
}

}  // namespace solvek
