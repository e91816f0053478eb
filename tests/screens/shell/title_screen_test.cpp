/*
 * Pins down what showTitleScreen draws and where its keys lead. The layout test queues no key,
 * catches the resulting InputClosed and compares the finished screen with a picture of text and
 * colours. The key tests queue input first and look at the Step returned: Enter goes to the site
 * menu, while Esc raises a question whose answer chooses between the menu and the end of the
 * program.
 */
#include "screens/shell/title_screen.hpp"

#include <gtest/gtest.h>

#include "support/golden_screen.hpp"
#include "support/grid.hpp"
#include "support/test_platform.hpp"

namespace solvek {
namespace {

using testing::showsRows;
using testing::TestPlatform;

// Normal text is 15 on 1 (n), reverse 1 on 15 (r), and the cleared screen 1 on 1 (b).
TEST(TitleScreen, IsLaidOutInNormalAndReverseColours) {
  TestPlatform machine;
  // Background 1 is not the default of 0, so a screen that ignored the settings would fail the
  // colour comparison.
  const ProgramSettings settings{"C:\\", 1, 15, 0};
  // With no key queued, the wait at the bottom of the screen ends in InputClosed, which leaves the
  // complete picture on the console.
  EXPECT_THROW(showTitleScreen(machine.platform, settings), InputClosed);

  // Text and colours are parallel lists, one string for a screen row, starting at row 1. The
  // colours need their own map because a coloured bar and a cleared area can both hold spaces: in
  // row 4 the text starts at column 14, but normal colour runs from column 12 to 74. In the
  // paragraph it stops with the text instead, at column 67 in row 12. In row 23 the five cells of
  // <Ret> and of <Esc> are reversed.
  const testing::GoldenRows title{
      .firstRow = 1,
      .text =
          {
              "",
              "                                    S O L V E K",
              "",
              "             Reference evapotranspiration from a daily weather forecast",
              "",
              "             Penman and Hargreaves estimates for up to twelve days",
              "",
              "             Free to use and to share; offered as is, with no warranty",
              "          Estimates to plan irrigation by, not measurements  Version 1.00",
              "",
              "",
              "           SOLVEK estimates reference evapotranspiration (ETo): the",
              "           water a broad field of short green grass would use, from a",
              "           forecast of daily temperature, humidity, wind and cloud.",
              "           Each day gets two estimates: a Penman equation and the",
              "           Hargreaves equation. Both are estimates, no better than the",
              "           forecast they start from, and no substitute for measurement.",
              "           Check them against local knowledge before scheduling",
              "           irrigation by them. No liability is accepted for decisions",
              "           based on these results.",
              "",
              "",
              "           Press <Ret> to continue <Esc> to exit",
              "",
              "",
          },
      .colours =
          {
              "bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb",
              "bbbbbbbbbrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrbbbbbb",
              "bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb",
              "bbbbbbbbbbbnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnbbbbbb",
              "bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb",
              "bbbbbbbbbbbnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnbbbbbb",
              "bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb",
              "bbbbbbbbbrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrbbbbbb",
              "bbbbbbbbbrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrbbbbbb",
              "bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb",
              "bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb",
              "bbbbbbbbbbbnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnbbbbbbbbbbbbb",
              "bbbbbbbbbbbnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnbbbbbbbbbbb",
              "bbbbbbbbbbbnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnbbbbbbbbbbbbb",
              "bbbbbbbbbbbnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnbbbbbbbbbbbbbbb",
              "bbbbbbbbbbbnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnbbbbbbbbbb",
              "bbbbbbbbbbbnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnbbbbbbbbb",
              "bbbbbbbbbbbnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnbbbbbbbbbbbbbbbbb",
              "bbbbbbbbbbbnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnbbbbbbbbbbb",
              "bbbbbbbbbbbnnnnnnnnnnnnnnnnnnnnnnnbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb",
              "bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb",
              "bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb",
              "bbbbbbbbbbbnnnnnnrrrrrnnnnnnnnnnnnnrrrrrnnnnnnnnbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb",
              "bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb",
              "bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb",
          },
      .legend = {{'n', 15, 1}, {'r', 1, 15}, {'b', 1, 1}}};
  EXPECT_TRUE(showsRows(machine.console, title));
}

TEST(TitleScreen, EnterGoesOnToTheMenuAndOtherKeysAreIgnored) {
  TestPlatform machine;
  // Four keys to ignore, the Enter that ends the wait, and typed-ahead text behind it.
  machine.keyboard.add({"a", kF1, kDown, " ", kEnter, "left over"});
  EXPECT_EQ(showTitleScreen(machine.platform, ProgramSettings{}), Step::SiteMenu);
  // A count of exactly five shows that the typed-ahead text is still queued for the next screen.
  EXPECT_EQ(machine.keyboard.keysRead(), 5u);
}

TEST(TitleScreen, EscAsksTheExitQuestion) {
  // N in either letter case goes on to the menu; Y, or a second Esc, ends the program.
  const struct {
    KeyCode answer;
    Step next;
  } cases[] = {{'N', Step::SiteMenu}, {'n', Step::SiteMenu}, {'Y', Step::End}, {kEsc, Step::End}};
  for (const auto& c : cases) {
    // A fresh platform for each answer keeps keys and screen contents from carrying over.
    TestPlatform machine;
    machine.keyboard.add({kEsc, c.answer});
    EXPECT_EQ(showTitleScreen(machine.platform, ProgramSettings{}), c.next) << c.answer;
    if (c.next == Step::SiteMenu) {
      // On the way to the menu row 1 must be left blank. After an answer that ends the program its
      // content is not checked.
      EXPECT_TRUE(testing::rowIsBlank(machine.console, 1));
    }
  }
}

}  // namespace
}  // namespace solvek
