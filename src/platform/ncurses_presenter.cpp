#include "platform/ncurses_presenter.hpp"

#include <curses.h>

#include <climits>
#include <cwchar>
#include <string>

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

NcursesPresenter::NcursesPresenter()
    : colourSupport_(colourSupportFor(has_colors(), COLORS, COLOR_PAIRS)) {
  for (const ColourPair& pair : colourPairsFor(colourSupport_)) {
    init_pair(pair.number, pair.foreground, pair.background);
  }
  for (std::size_t byte = 0; byte < glyphs_.size(); ++byte) {
    glyphs_[byte] = glyphOf(static_cast<unsigned char>(byte));
  }
}

bool NcursesPresenter::tooSmall() const {
  return LINES < Console::kRows || COLS < Console::kColumns;
}

void NcursesPresenter::resized() {
  gridShown_ = false;
  noticeShown_ = false;
}

void NcursesPresenter::present(const Console& console) {
  if (tooSmall()) {
    if (!noticeShown_) drawNotice();
  } else {
    if (!gridShown_ || console.revision() != shownRevision_) drawGrid(console);
    move(console.cursorRow() - 1, console.cursorColumn() - 1);
  }
  refresh();
}

void NcursesPresenter::drawGrid(const Console& console) {
  if (!gridShown_) erase();
  std::array<cchar_t, Console::kColumns> line{};
  for (int row = 1; row <= Console::kRows; ++row) {
    for (int column = 1; column <= Console::kColumns; ++column) {
      const Cell& cell = console.at(row, column);
      const CellStyle style = cellStyleOf(cell.foreground, cell.background, colourSupport_);
      const wchar_t text[] = {glyphs_[cell.character], L'\0'};
      setcchar(&line[static_cast<std::size_t>(column - 1)], text, attributesOf(style), style.pair,
               nullptr);
    }
    // Whole rows at once: the bottom right cell is drawn without scrolling.
    mvadd_wchnstr(row - 1, 0, line.data(), Console::kColumns);
  }
  shownRevision_ = console.revision();
  gridShown_ = true;
  noticeShown_ = false;
}

void NcursesPresenter::drawNotice() {
  const std::string notice = "SOLVEK needs 80x25; this terminal is " + std::to_string(COLS) + "x" +
                             std::to_string(LINES) + ". Please enlarge it.";
  erase();
  attrset(A_NORMAL);
  mvaddnstr(0, 0, notice.c_str(), COLS);
  noticeShown_ = true;
  gridShown_ = false;
}

}  // namespace solvek
