#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/colour_numbers.hpp"

namespace solvek {

/// A place on the screen, counted from 1.
struct ScreenPosition {
  int row = 1;
  int column = 1;
  friend bool operator==(const ScreenPosition&, const ScreenPosition&) = default;
};

/// One character cell of the screen: an 8-bit character and its PC colours.
struct Cell {
  unsigned char character = ' ';
  std::uint8_t foreground = kLightGrey;
  std::uint8_t background = kBlack;
  friend bool operator==(const Cell&, const Cell&) = default;
};

/// The 80x25 text screen every screen draws on, held in memory. The real
/// terminal only presents this grid, so every screen can be checked cell by
/// cell without one. Rows and columns count from 1.
class Console {
 public:
  static constexpr int kRows = 25;
  static constexpr int kColumns = 80;
  static constexpr int kColourCount = 16;

  /// Every cell a space in the current colours; the cursor to (1, 1).
  void clear();
  /// Colours for everything written afterwards. Fails with code 5 outside 0..15.
  void setColours(int foreground, int background);
  /// Fails with code 5 outside the screen.
  void locate(int row, int column);
  /// Open write: the cursor stays after the last character. Past column 80
  /// the text goes on at column 1 of the next row; past row 25 the screen
  /// scrolls up.
  void write(std::string_view text);
  /// Closed write: as `write`, then the cursor to column 1 of the next row.
  void writeLine(std::string_view text = {});

  int cursorRow() const { return row_; }
  int cursorColumn() const { return column_; }
  int foreground() const { return foreground_; }
  int background() const { return background_; }

  const Cell& at(int row, int column) const;
  /// The 80 cells of one row, column 1 first.
  const std::array<Cell, kColumns>& cellsOfRow(int row) const {
    return cells_.at(static_cast<std::size_t>(row - 1));
  }
  /// The characters of `length` cells from (row, column).
  std::string text(int row, int column, int length) const;
  /// The 80 characters of a row.
  std::string rowText(int row) const;

  /// Where typing goes while the program waits for the next key: the real
  /// terminal shows its cursor there, and hides it while no screen has said
  /// so. The place holds until the grid next changes, so a screen sets it
  /// last before it waits, and a dialog or a new screen drawn over it hides
  /// the cursor without knowing of it. A column past 80 goes on at the next
  /// row, as written text does. The grid's own cursor is not moved.
  void showTypingCursorAt(int row, int column);
  std::optional<ScreenPosition> typingCursor() const;

  /// Counts every change to the grid, so a presenter can skip an unchanged one.
  std::uint64_t revision() const { return revision_; }

 private:
  void put(unsigned char character);
  Cell& cell(int row, int column);
  void newLine();

  std::array<std::array<Cell, kColumns>, kRows> cells_{};
  int row_ = 1;
  int column_ = 1;
  int foreground_ = 7;
  int background_ = 0;
  // Set when the last character written filled column 80 and moved the
  // cursor on, so that a closed write ending there adds no empty row.
  bool wrapped_ = false;
  std::uint64_t revision_ = 0;
  ScreenPosition typingCursor_;
  // The revision at which the typing cursor was placed; any other means none.
  std::optional<std::uint64_t> typingCursorRevision_;
};

}  // namespace solvek
