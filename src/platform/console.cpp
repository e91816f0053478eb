/*
 * Keeps the screen as a grid of cells and turns text into changes of it. Written text passes one
 * character at a time through `put`, which stores it in the current colours and moves the cursor,
 * calling `newLine` at the right edge, which scrolls once the last row is used up. Changes to the
 * grid raise `revision_`, and the typing cursor is valid only while that count stands where it was
 * when the cursor was placed.
 */
#include "platform/console.hpp"

#include <algorithm>

#include "core/failure.hpp"

namespace solvek {

void Console::clear() {
  for (auto& line : cells_) {
    line.fill(
        Cell{' ', static_cast<std::uint8_t>(foreground_), static_cast<std::uint8_t>(background_)});
  }
  row_ = 1;
  column_ = 1;
  wrapped_ = false;
  ++revision_;
}

// Both numbers are checked before either is stored, so a refused call leaves the old colours in
// force. The range also lets the casts to 8 bits elsewhere lose nothing.
void Console::setColours(int foreground, int background) {
  if (foreground < 0 || foreground >= kColourCount || background < 0 ||
      background >= kColourCount) {
    throw Failure{FailureCode::IllegalArgument, FailureLocation::ConsoleColours};
  }
  foreground_ = foreground;
  background_ = background;
}

void Console::locate(int row, int column) {
  if (row < 1 || row > kRows || column < 1 || column > kColumns) {
    throw Failure{FailureCode::IllegalArgument, FailureLocation::ConsolePosition};
  }
  row_ = row;
  column_ = column;
  wrapped_ = false;
}

void Console::write(std::string_view text) {
  for (char c : text)
    put(static_cast<unsigned char>(c));
  if (!text.empty()) ++revision_;
}

void Console::writeLine(std::string_view text) {
  write(text);
  // Eighty characters written from column 1 have already moved the cursor to the next row, so a
  // second move would leave an empty one. An empty text still moves on, even just after such a
  // wrap.
  if (!(wrapped_ && !text.empty())) newLine();
  wrapped_ = false;
}

void Console::put(unsigned char character) {
  cell(row_, column_) = Cell{character, static_cast<std::uint8_t>(foreground_),
                             static_cast<std::uint8_t>(background_)};
  if (column_ < kColumns) {
    ++column_;
    wrapped_ = false;
  } else {
    newLine();
    wrapped_ = true;
  }
}

void Console::newLine() {
  column_ = 1;
  if (row_ < kRows) {
    ++row_;
    return;
  }
  // The top row is lost. The bottom one still holds its old text after the move, so it is blanked.
  std::move(cells_.begin() + 1, cells_.end(), cells_.begin());
  cells_.back().fill(
      Cell{' ', static_cast<std::uint8_t>(foreground_), static_cast<std::uint8_t>(background_)});
  ++revision_;
}

void Console::showTypingCursorAt(int row, int column) {
  // Row 3, column 85 becomes row 4, column 5. Row 25, column 81 would fall on row 26 and is held
  // at the last cell instead.
  row += (column - 1) / kColumns;
  column = (column - 1) % kColumns + 1;
  typingCursor_ = row > kRows ? ScreenPosition{kRows, kColumns} : ScreenPosition{row, column};
  typingCursorRevision_ = revision_;
}

std::optional<ScreenPosition> Console::typingCursor() const {
  if (typingCursorRevision_ != revision_) return std::nullopt;
  return typingCursor_;
}

const Cell& Console::at(int row, int column) const {
  return cells_.at(static_cast<std::size_t>(row - 1)).at(static_cast<std::size_t>(column - 1));
}

Cell& Console::cell(int row, int column) {
  return cells_.at(static_cast<std::size_t>(row - 1)).at(static_cast<std::size_t>(column - 1));
}

std::string Console::text(int row, int column, int length) const {
  std::string result;
  for (int i = 0; i < length && column + i <= kColumns; ++i) {
    result += static_cast<char>(at(row, column + i).character);
  }
  return result;
}

std::string Console::rowText(int row) const {
  return text(row, 1, kColumns);
}

}  // namespace solvek
