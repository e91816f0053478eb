// Where the terminal cursor stands at each wait for a key, through every screen: at the
// end of the text being typed, and hidden where nothing is typed.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/program.hpp"
#include "support/grid.hpp"
#include "support/test_platform.hpp"

namespace solvek {

// GoogleTest finds this overload by argument-dependent lookup, which does not look into an unnamed
// namespace, so it stands outside the one below. A failed comparison then prints a position such
// as (9, 63) instead of raw bytes.
void PrintTo(const ScreenPosition& position, std::ostream* out) {
  *out << "(" << position.row << ", " << position.column << ")";
}

namespace {

using testing::screenDump;
using testing::TestPlatform;

constexpr std::optional<ScreenPosition> kHidden = std::nullopt;

// One row for each expected wait. The key of a row leads to the screen of the next row, so rows
// cannot be moved or dropped on their own.
struct Wait {
  const char* where;
  std::optional<ScreenPosition> cursor;  // as the wait finds it
  KeyCode key;                           // the key given at that wait
};

TEST(TypingCursor, StandsAtTheEndOfEachTextBeingTypedAndIsHiddenElsewhere) {
  // Right-aligned fields keep the cursor still: the latitude stands at column 63 before and after
  // '3' and '8'. The directory editor is left-aligned, so 'X' moves it from 15 to 16 and Backspace
  // moves it back.
  const std::vector<Wait> waits = {
      {"title screen", kHidden, kEnter},
      // The menu's fields are right-aligned in columns 55 to 62: typing adds at 63.
      {"menu, empty name", ScreenPosition{9, 63}, 'D'},
      {"menu, name typed", ScreenPosition{9, 63}, 'V'},
      {"menu, new name", ScreenPosition{9, 63}, kDown},
      {"menu, latitude refused", ScreenPosition{10, 63}, '3'},
      {"menu, latitude", ScreenPosition{10, 63}, '8'},
      {"menu, latitude typed", ScreenPosition{10, 63}, kDown},
      {"menu, elevation", ScreenPosition{11, 63}, '6'},
      {"menu, elevation", ScreenPosition{11, 63}, '0'},
      {"menu, elevation typed", ScreenPosition{11, 63}, kDown},
      {"menu, wind sensor", ScreenPosition{12, 63}, '7'},
      {"menu, wind sensor", ScreenPosition{12, 63}, '9'},
      {"menu, wind sensor typed", ScreenPosition{12, 63}, kF1},
      // A cell's number grows leftward from its right end: the cursor stands after it.
      {"sheet, first cell", ScreenPosition{7, 14}, '7'},
      {"sheet, first cell typed", ScreenPosition{7, 14}, kRight},
      {"sheet, second cell", ScreenPosition{7, 21}, kEnd},
      {"sheet, last cell", ScreenPosition{18, 63}, kEsc},
      {"menu again", ScreenPosition{9, 63}, kEsc},
      {"exit question", ScreenPosition{1, 39}, 'N'},
      {"menu after the question", ScreenPosition{9, 63}, kF3},
      {"listing", kHidden, kF1},
      {"directory editor", ScreenPosition{1, 15}, 'X'},
      {"directory editor, typed", ScreenPosition{1, 16}, kBackspace},
      {"directory editor, back", ScreenPosition{1, 15}, kEnter},
      {"listing after the change", kHidden, kF5},
      {"copy from", ScreenPosition{22, 10}, 'D'},
      {"copy from, typed", ScreenPosition{22, 11}, kEnter},
      {"copy to", ScreenPosition{22, 48}, 'X'},
      {"copy to, typed", ScreenPosition{22, 49}, kEnter},
      {"copy question", ScreenPosition{23, 16}, 'q'},
      {"copy question after an ignored key", ScreenPosition{23, 16}, kEsc},
      {"listing after the copy", kHidden, kF10},
      {"delete name", ScreenPosition{23, 31}, kEnter},
      {"delete question", ScreenPosition{23, 77}, kEsc},
      {"listing after the delete", kHidden, kEsc},
      {"menu from the file manager", ScreenPosition{9, 63}, kEsc},
      {"exit question from the menu", ScreenPosition{1, 39}, 'Y'},
  };
  TestPlatform machine;
  for (const Wait& wait : waits)
    machine.keyboard.add({wait.key});
  std::vector<std::optional<ScreenPosition>> seen;
  std::vector<std::string> screens;
  // Runs before the waiting key is handed over, so it records the screen left by the previous key.
  // Both vectors grow together, which lets one index find a cursor and its screen.
  machine.keyboard.onEveryWait([&] {
    seen.push_back(machine.console.typingCursor());
    screens.push_back(screenDump(machine.console));
  });
  Program program(machine.platform);
  // The 'N' row answers the exit question and stays in the menu; only the final 'Y' ends the run.
  EXPECT_EQ(program.run(), 0);

  // Stops here if the counts differ, because the loop uses one index for all three vectors and a
  // missing or extra wait would pair later rows with the wrong screens.
  ASSERT_EQ(seen.size(), waits.size());
  for (std::size_t i = 0; i < seen.size(); ++i) {
    EXPECT_EQ(seen[i], waits[i].cursor) << waits[i].where << "\n" << screens[i];
  }
}

}  // namespace
}  // namespace solvek
