#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/console.hpp"

namespace solvek {

/// The terminal rows a terminal needs at least: the screens write on rows 1
/// to 23 of the grid, and row 24 shows what a long listing scrolled there.
inline constexpr int kLeastTerminalRows = Console::kRows - 1;

/// The grid rows a terminal of this size shows at its top left, from `first`
/// on: all 25 when it has them; on a terminal one row short, rows 1 to 24
/// while row 25 is blank and rows 2 to 25 while row 25 holds text (only after
/// a long listing has scrolled). Nothing when the terminal is smaller.
struct ShownRows {
  int first = 1;
  int count = Console::kRows;
  friend bool operator==(const ShownRows&, const ShownRows&) = default;
};
std::optional<ShownRows> shownRows(const Console& console, int terminalRows, int terminalColumns);

/// The notice a terminal too small for the screen shows instead, with its
/// way out, broken into lines of at most `terminalColumns` at the spaces.
std::vector<std::string> sizeNoticeLines(int terminalRows, int terminalColumns);

}  // namespace solvek
