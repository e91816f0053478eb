/*
 * Runs showTitleScreen on an in-memory test machine with scripted keys, then checks what was drawn
 * and which Step comes back. Keys have to be queued before the call, which reads them until one
 * decides the next step. With none queued it throws InputClosed, and the finished picture stays on
 * the console to be inspected.
 */
#include "shell/title_screen.hpp"

#include <gtest/gtest.h>

#include "support/grid.hpp"
#include "support/test_platform.hpp"

namespace solvek {
namespace {

using testing::coloursAre;
using testing::TestPlatform;

TEST(TitleScreen, IsLaidOutInNormalAndReverseColours) {
  TestPlatform machine;
  const ProgramSettings settings{"C:\\", 1, 15, 0};
  EXPECT_THROW(showTitleScreen(machine.platform, settings), InputClosed);
  const Console& screen = machine.console;

  // 27 spaces, 11 characters and 27 spaces fill the 65 columns from 10 to 74, so columns 9 and 75
  // below lie just outside the bar.
  EXPECT_EQ(screen.text(2, 10, 65), std::string(27, ' ') + "S O L V E K" + std::string(27, ' '));
  EXPECT_TRUE(coloursAre(screen, 2, 10, 65, 1, 15));
  EXPECT_EQ(screen.at(2, 9).background, 1);
  EXPECT_EQ(screen.at(2, 75).background, 1);
  for (int row : {8, 9})
    EXPECT_TRUE(coloursAre(screen, row, 10, 65, 1, 15));
  EXPECT_EQ(screen.text(9, 62, 13), "Version 1.00 ");
  for (int row : {4, 6}) {
    EXPECT_TRUE(coloursAre(screen, row, 12, 63, 15, 1));
    EXPECT_EQ(screen.text(row, 75, 6), std::string(6, ' '));
  }
  for (int row = 12; row <= 20; ++row) {
    EXPECT_NE(screen.text(row, 12, 60), std::string(60, ' ')) << row;
    EXPECT_EQ(screen.text(row, 72, 9), std::string(9, ' ')) << row;
  }
  EXPECT_EQ(screen.text(23, 12, 37), "Press <Ret> to continue <Esc> to exit");
  // Runs of 6, 5, 13 and 5 columns start at 12, 18, 23 and 36, so both key names show in swapped
  // colours.
  EXPECT_TRUE(coloursAre(screen, 23, 12, 6, 15, 1));
  EXPECT_TRUE(coloursAre(screen, 23, 18, 5, 1, 15));
  EXPECT_TRUE(coloursAre(screen, 23, 23, 13, 15, 1));
  EXPECT_TRUE(coloursAre(screen, 23, 36, 5, 1, 15));
  for (int row : {1, 3, 5, 7, 10, 11, 21, 22, 24, 25}) {
    EXPECT_TRUE(testing::rowIsBlank(screen, row)) << row;
    EXPECT_TRUE(coloursAre(screen, row, 1, 80, 1, 1)) << row;
  }
}

TEST(TitleScreen, EnterGoesOnToTheMenuAndOtherKeysAreIgnored) {
  TestPlatform machine;
  machine.keyboard.add({"a", kF1, kDown, " ", kEnter, "left over"});
  EXPECT_EQ(showTitleScreen(machine.platform, ProgramSettings{}), Step::SiteMenu);
  // Four ignored keys and Enter make 5; a higher count would mean that input queued for the menu
  // was consumed.
  EXPECT_EQ(machine.keyboard.keysRead(), 5u);
}

TEST(TitleScreen, EscAsksTheExitQuestion) {
  const struct {
    KeyCode answer;
    Step next;
  } cases[] = {{'N', Step::SiteMenu}, {'n', Step::SiteMenu}, {'Y', Step::End}, {kEsc, Step::End}};
  for (const auto& c : cases) {
    TestPlatform machine;
    machine.keyboard.add({kEsc, c.answer});
    EXPECT_EQ(showTitleScreen(machine.platform, ProgramSettings{}), c.next) << c.answer;
    // Going on to the menu has to leave row 1 blank; after Step::End the row is not checked.
    if (c.next == Step::SiteMenu) {
      EXPECT_TRUE(testing::rowIsBlank(machine.console, 1));
    }
  }
}

}  // namespace
}  // namespace solvek
