/*
 * Drives a text screen of 25 rows and 80 columns, both counted from 1, and reads back its cells,
 * colours and cursor. Writing takes the colours set before it, starts at the grid cursor and moves
 * it on, wrapping at column 80 and scrolling at row 25. A second, typing cursor is kept apart from
 * the grid cursor and is dropped when cells change. Each test starts with a Console of its own, so
 * no state passes between them.
 */
#include "platform/console.hpp"

#include <gtest/gtest.h>

#include "core/failure.hpp"
#include "support/grid.hpp"

namespace solvek {
namespace {

using testing::coloursAre;

TEST(Console, ClearFillsTheScreenWithTheCurrentBackgroundAndHomesTheCursor) {
  Console console;
  console.setColours(3, 1);
  // Moves the cursor away from the top left corner, so that the checks after clear() can tell
  // homing from a cursor that never moved.
  console.locate(10, 10);
  console.clear();
  EXPECT_EQ(console.cursorRow(), 1);
  EXPECT_EQ(console.cursorColumn(), 1);
  EXPECT_TRUE(coloursAre(console, 1, 1, 80, 3, 1));
  EXPECT_TRUE(coloursAre(console, 25, 1, 80, 3, 1));
  EXPECT_TRUE(testing::rowIsBlank(console, 13));
}

TEST(Console, OpenWriteLeavesTheCursorAfterTheTextAndClosedWriteEndsTheLine) {
  Console console;
  console.setColours(15, 0);
  console.locate(3, 5);
  console.write("abc");
  EXPECT_EQ(console.cursorRow(), 3);
  EXPECT_EQ(console.cursorColumn(), 8);
  // The closed write goes on where the open one stopped: "abc" fills columns 5 to 7 and "de" fills
  // 8 and 9.
  console.writeLine("de");
  EXPECT_EQ(console.text(3, 5, 5), "abcde");
  EXPECT_TRUE(coloursAre(console, 3, 5, 5, 15, 0));
  EXPECT_EQ(console.cursorRow(), 4);
  EXPECT_EQ(console.cursorColumn(), 1);
}

TEST(Console, TextPastColumn80GoesOnAtColumnOneOfTheNextRow) {
  Console console;
  console.locate(2, 78);
  console.write("12345");
  EXPECT_EQ(console.text(2, 78, 3), "123");
  EXPECT_EQ(console.text(3, 1, 2), "45");
  EXPECT_EQ(console.cursorColumn(), 3);
}

TEST(Console, AClosedWriteThatFillsColumn80AddsNoEmptyRow) {
  Console console;
  console.locate(1, 45);
  // Columns 45 to 80 hold exactly 36 characters. The wrap at column 80 and the end of the line
  // must count as one move to row 2, not two; the bare writeLine() below then moves one row as
  // usual.
  console.writeLine(std::string(36, 'x'));
  EXPECT_EQ(console.cursorRow(), 2);
  EXPECT_EQ(console.cursorColumn(), 1);
  console.writeLine();
  EXPECT_EQ(console.cursorRow(), 3);
}

TEST(Console, WritingPastRow25ScrollsTheScreenUp) {
  Console console;
  console.locate(1, 1);
  console.writeLine("top");
  console.locate(2, 1);
  console.writeLine("second");
  console.locate(25, 1);
  // Ending the line on row 25 has no row 26 to go to, so the rows move up by one: "top" is lost,
  // "second" goes from 2 to 1 and "bottom" from 25 to 24.
  console.writeLine("bottom");
  EXPECT_EQ(console.text(1, 1, 6), "second");
  EXPECT_EQ(console.text(24, 1, 6), "bottom");
  EXPECT_TRUE(testing::rowIsBlank(console, 25));
  EXPECT_EQ(console.cursorRow(), 25);
}

TEST(Console, RefusesColoursAndPositionsItCannotShow) {
  Console console;
  // Each pair breaks one limit by a single step and keeps the other value valid, so a failure
  // points to one bound.
  for (auto [foreground, background] : {std::pair{16, 0}, {-1, 0}, {0, 16}, {0, -1}}) {
    EXPECT_THROW(console.setColours(foreground, background), Failure);
  }
  for (auto [row, column] : {std::pair{0, 1}, {26, 1}, {1, 0}, {1, 81}}) {
    // A try block is used instead of EXPECT_THROW because the failure's code is checked too.
    try {
      console.locate(row, column);
      ADD_FAILURE() << row << ", " << column << " was accepted";
    } catch (const Failure& failure) {
      EXPECT_EQ(failure.code, FailureCode::IllegalArgument);
    }
  }
  EXPECT_NO_THROW(console.setColours(15, 15));
  EXPECT_NO_THROW(console.locate(25, 80));
}

TEST(Console, KeepsEightBitCharacters) {
  Console console;
  console.locate(1, 1);
  console.write("\xe9\x01");
  // A signed char would give 0xe9 back as -23 and fail here. Byte 0x01 must be stored as a cell,
  // not acted on as a control.
  EXPECT_EQ(console.at(1, 1).character, 0xe9);
  EXPECT_EQ(console.at(1, 2).character, 0x01);
}

TEST(Console, TheTypingCursorHoldsUntilTheGridChangesAndLeavesTheGridCursorAlone) {
  Console console;
  EXPECT_EQ(console.typingCursor(), std::nullopt);
  console.locate(5, 5);
  console.write("abc");
  console.showTypingCursorAt(9, 63);
  EXPECT_EQ(console.typingCursor(), (ScreenPosition{9, 63}));
  EXPECT_EQ(console.cursorRow(), 5);
  EXPECT_EQ(console.cursorColumn(), 8);

  // Neither moving the grid cursor nor changing colours is a change of the grid.
  console.locate(1, 1);
  console.setColours(1, 2);
  // An empty write touches no cell, so it must not drop the typing cursor either.
  console.write("");
  EXPECT_EQ(console.typingCursor(), (ScreenPosition{9, 63}));

  console.write("x");
  EXPECT_EQ(console.typingCursor(), std::nullopt);
  // The write above dropped the typing cursor, so it is set again; otherwise the check after
  // clear() would prove nothing.
  console.showTypingCursorAt(1, 1);
  console.clear();
  EXPECT_EQ(console.typingCursor(), std::nullopt);

  // Past column 80 the place goes on as written text would; past the screen it stays on it.
  const struct {
    int row, column;
    ScreenPosition shown;
  } cases[] = {{23, 81, {24, 1}}, {23, 170, {25, 10}}, {25, 81, {25, 80}}};
  for (const auto& c : cases) {
    console.showTypingCursorAt(c.row, c.column);
    EXPECT_EQ(console.typingCursor(), c.shown) << c.row << "," << c.column;
  }
}

}  // namespace
}  // namespace solvek
