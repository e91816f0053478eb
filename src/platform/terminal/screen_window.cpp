/*
 * Decides which part of the grid a terminal can show, and words the notice for one that is too
 * small. Both work only from the sizes and the console passed in and keep no state.
 */
#include "platform/terminal/screen_window.hpp"

#include <sstream>

namespace solvek {

namespace {

bool holdsText(const Console& console, int row) {
  for (int column = 1; column <= Console::kColumns; ++column) {
    // Only the character counts: a row of coloured spaces is still blank.
    if (console.at(row, column).character != ' ') return true;
  }
  return false;
}

}  // namespace

std::optional<ShownRows> shownRows(const Console& console, int terminalRows, int terminalColumns) {
  if (terminalColumns < Console::kColumns || terminalRows < kLeastTerminalRows) return std::nullopt;
  if (terminalRows >= Console::kRows) return ShownRows{};
  const int first = holdsText(console, Console::kRows) ? 2 : 1;
  return ShownRows{first, kLeastTerminalRows};
}

std::vector<std::string> sizeNoticeLines(int terminalRows, int terminalColumns) {
  const std::string notice = "SOLVEK needs " + std::to_string(Console::kColumns) + "x" +
                             std::to_string(kLeastTerminalRows) + "; this terminal is " +
                             std::to_string(terminalColumns) + "x" + std::to_string(terminalRows) +
                             ". Enlarge it, or press Esc to quit.";
  // At least 1, because a width of 0 would make the cutting loop below run for ever.
  const auto width = static_cast<std::size_t>(terminalColumns > 0 ? terminalColumns : 1);
  std::vector<std::string> lines;
  std::istringstream words(notice);
  std::string word;
  std::string line;
  while (words >> word) {
    // The 1 is the joining space: at width 12 "SOLVEK needs" fits exactly (6 + 1 + 5), at width 11
    // "needs" starts a new line.
    if (!line.empty() && line.size() + 1 + word.size() > width) {
      lines.push_back(line);
      line.clear();
    }
    if (!line.empty()) line += ' ';
    line += word;
    // A word wider than the terminal is cut where the terminal ends.
    while (line.size() > width) {
      lines.push_back(line.substr(0, width));
      line.erase(0, width);
    }
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

}  // namespace solvek
