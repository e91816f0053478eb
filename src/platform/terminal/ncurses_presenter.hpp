#pragma once

#include <array>
#include <bitset>
#include <cstdint>

#include "platform/console.hpp"
#include "platform/terminal/colour_mapping.hpp"

namespace solvek {

/// Shows the console grid on the terminal of a running `TerminalSession`: at
/// the top left, each cell in its PC colours as far as the terminal has them,
/// the cursor where typing goes (hidden where nothing is typed). Only the
/// cells that changed since the last time are sent to curses. A terminal one
/// row short shows the rows `shownRows` names; a smaller one shows a notice
/// instead, until it is made large enough again.
class NcursesPresenter {
 public:
  NcursesPresenter();

  /// Brings the terminal up to date with the console.
  void present(const Console& console);
  /// The terminal changed size: the next `present` draws everything.
  void resized();
  /// Whether the terminal is too small for the screen.
  bool tooSmall() const;

 private:
  void drawChangedCells(const Console& console, int firstRow, int rowCount);
  void drawRun(const Console& console, int row, int firstColumn, int lastColumn, int terminalRow);
  void showTypingCursor(const Console& console, int firstRow, int rowCount);
  void drawNotice();

  void definePairOnce(short number);

  ColourSupport colourSupport_;
  // Every pair a style may use, by number, defined in curses when first
  // drawn: a screen uses a handful of the 256, and defining all of them
  // would cost each start-up its time.
  static constexpr std::size_t kMostPairs = 256;
  std::array<ColourPair, kMostPairs> pairs_{};
  std::bitset<kMostPairs> pairDefined_;
  // What each console byte is drawn as.
  std::array<wchar_t, 256> glyphs_{};
  // The grid as the terminal shows it, from grid row `shownFirstRow_`.
  std::array<std::array<Cell, Console::kColumns>, Console::kRows> shown_{};
  int shownFirstRow_ = 0;  // 0: the terminal shows no part of the grid
  std::uint64_t shownRevision_ = 0;
  bool noticeShown_ = false;
};

}  // namespace solvek
