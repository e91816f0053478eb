/*
 * Draws the console grid through curses, passing on only what differs from a remembered copy.
 * `present` asks `shownRows` which grid rows fit, then either shows the notice or has
 * `drawChangedCells` hand each changed stretch to `drawRun`, places the cursor and refreshes.
 * `shownFirstRow_` steers this: while it is 0 the copy does not count, and the next drawing of the
 * grid covers every cell.
 */
#include "platform/terminal/ncurses_presenter.hpp"

#include <climits>
#include <cwchar>
#include <optional>
#include <string>

#include "platform/terminal/curses_library.hpp"
#include "platform/terminal/screen_window.hpp"

namespace solvek {

namespace {

// Drawn for a byte the terminal has no character for, so that the columns
// after it stay where they belong.
constexpr wchar_t kPlaceholder = L'?';

// Whether the terminal's character set, as the locale tells it, holds a
// character that takes one column.
bool shownInOneColumn(wchar_t character) {
  std::mbstate_t state{};
  char bytes[MB_LEN_MAX];
  return std::wcrtomb(bytes, character, &state) != static_cast<std::size_t>(-1) &&
         wcwidth(character) == 1;
}

// Site texts are 8-bit and taken as Latin-1, whose code points are its bytes.
wchar_t glyphOf(unsigned char character) {
  // Bytes below 0x20 and from 0x7f to 0x9f are control codes and become '?'. No glyph is therefore
  // the null character, which `drawRun` uses as the end mark of a cell's text.
  if (character >= 0x20 && character < 0x7f) return static_cast<wchar_t>(character);
  if (character >= 0xa0 && shownInOneColumn(static_cast<wchar_t>(character))) {
    return static_cast<wchar_t>(character);
  }
  return kPlaceholder;
}

attr_t attributesOf(const CellStyle& style) {
  attr_t attributes = A_NORMAL;
  if (style.bold) attributes |= A_BOLD;
  if (style.reverse) attributes |= A_REVERSE;
  return attributes;
}

}  // namespace

// Curses must be running with its colours started and the locale set by now, because the colour
// counts and the glyph table are worked out here once and kept.
NcursesPresenter::NcursesPresenter()
    : colourSupport_(
          colourSupportFor(curses().hasColors(), *curses().colours, *curses().colourPairs)) {
  for (const ColourPair& pair : colourPairsFor(colourSupport_)) {
    pairs_.at(static_cast<std::size_t>(pair.number)) = pair;
  }
  pairDefined_.set(0);  // curses' own white on black
  for (std::size_t byte = 0; byte < glyphs_.size(); ++byte) {
    glyphs_[byte] = glyphOf(static_cast<unsigned char>(byte));
  }
}

// These are the limits `shownRows` uses, so this is true exactly when `present` shows the notice.
bool NcursesPresenter::tooSmall() const {
  return *curses().screenLines < kLeastTerminalRows || *curses().screenColumns < Console::kColumns;
}

void NcursesPresenter::resized() {
  shownFirstRow_ = 0;
  noticeShown_ = false;
}

void NcursesPresenter::present(const Console& console) {
  const CursesLibrary& library = curses();
  const std::optional<ShownRows> rows =
      shownRows(console, *library.screenLines, *library.screenColumns);
  if (!rows) {
    if (!noticeShown_) drawNotice();
    library.cursSet(0);
  } else {
    // Rows start at 1, so this also holds while `shownFirstRow_` is 0, and a notice is wiped here.
    // On a 24-row terminal, text reaching row 25 moves `first` from 1 to 2, and every cell is
    // drawn again one line higher.
    if (rows->first != shownFirstRow_) {
      // Nothing on the terminal stands where the grid now goes.
      library.wErase(*library.standardScreen);
      noticeShown_ = false;
      shownFirstRow_ = 0;
    }
    // An unchanged revision spares the comparison of cells. The cursor is placed after the
    // drawing, because `drawRun` moves the curses position.
    if (shownFirstRow_ == 0 || console.revision() != shownRevision_) {
      drawChangedCells(console, rows->first, rows->count);
    }
    showTypingCursor(console, rows->first, rows->count);
  }
  // Until here only curses' window in memory has changed; this sends the difference to the
  // terminal.
  library.wRefresh(*library.standardScreen);
}

void NcursesPresenter::drawChangedCells(const Console& console, int firstRow, int rowCount) {
  const bool everything = shownFirstRow_ == 0;
  for (int row = firstRow; row < firstRow + rowCount; ++row) {
    auto& shownRow = shown_[static_cast<std::size_t>(row - 1)];
    // Most keys change one or two rows: the others are passed over whole.
    if (!everything && console.cellsOfRow(row) == shownRow) continue;
    int column = 1;
    while (column <= Console::kColumns) {
      const auto differs = [&](int c) {
        return everything || console.at(row, c) != shownRow[static_cast<std::size_t>(c - 1)];
      };
      if (!differs(column)) {
        ++column;
        continue;
      }
      // Neighbouring changed cells go out as one run: with columns 5, 6 and 9 changed, 5 to 6 is
      // one call and 9 another.
      int last = column;
      while (last < Console::kColumns && differs(last + 1))
        ++last;
      drawRun(console, row, column, last, row - firstRow);
      for (int c = column; c <= last; ++c)
        shownRow[static_cast<std::size_t>(c - 1)] = console.at(row, c);
      column = last + 1;
    }
  }
  shownFirstRow_ = firstRow;
  shownRevision_ = console.revision();
}

void NcursesPresenter::definePairOnce(short number) {
  const auto index = static_cast<std::size_t>(number);
  if (pairDefined_.test(index)) return;
  const ColourPair& pair = pairs_.at(index);
  curses().initPair(pair.number, pair.foreground, pair.background);
  pairDefined_.set(index);
}

void NcursesPresenter::drawRun(const Console& console, int row, int firstColumn, int lastColumn,
                               int terminalRow) {
  const CursesLibrary& library = curses();
  std::array<cchar_t, Console::kColumns> cells{};
  std::size_t count = 0;
  for (int column = firstColumn; column <= lastColumn; ++column) {
    const Cell& cell = console.at(row, column);
    const CellStyle style = cellStyleOf(cell.foreground, cell.background, colourSupport_);
    definePairOnce(style.pair);
    const wchar_t text[] = {glyphs_[cell.character], L'\0'};
    library.setCChar(&cells[count++], text, attributesOf(style), style.pair, nullptr);
  }
  // Cells at once, without moving the cursor: the bottom right cell is
  // drawn without scrolling.
  WINDOW* screen = *library.standardScreen;
  // Curses counts columns from 0 and the grid from 1.
  if (library.wMove(screen, terminalRow, firstColumn - 1) == ERR) return;
  library.wAddWchNStr(screen, cells.data(), static_cast<int>(count));
}

void NcursesPresenter::showTypingCursor(const Console& console, int firstRow, int rowCount) {
  const std::optional<ScreenPosition> cursor = console.typingCursor();
  const CursesLibrary& library = curses();
  // A cursor on a grid row the terminal leaves out is hidden: while rows 2 to 25 show, row 1 has
  // no place.
  if (!cursor || cursor->row < firstRow || cursor->row >= firstRow + rowCount) {
    library.cursSet(0);
    return;
  }
  library.wMove(*library.standardScreen, cursor->row - firstRow, cursor->column - 1);
  library.cursSet(1);
}

void NcursesPresenter::drawNotice() {
  const CursesLibrary& library = curses();
  WINDOW* screen = *library.standardScreen;
  library.wErase(screen);
  library.wAttrSet(screen, A_NORMAL);
  const int rowCount = *library.screenLines;
  const int columnCount = *library.screenColumns;
  int row = 0;
  for (const std::string& line : sizeNoticeLines(rowCount, columnCount)) {
    if (row >= rowCount) break;
    if (library.wMove(screen, row++, 0) != ERR) {
      library.wAddNStr(screen, line.c_str(), columnCount);
    }
  }
  // Later calls leave the notice standing until `resized` clears this flag or the grid is drawn
  // again.
  noticeShown_ = true;
  shownFirstRow_ = 0;
}

}  // namespace solvek
