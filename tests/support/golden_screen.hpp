#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/console.hpp"

namespace solvek::testing {

/// The colours a letter of a colour mask stands for.
struct ColourLetter {
  char letter;
  int foreground;
  int background;
};

/// A part of the screen as a test expects it: rows of text from `firstRow`
/// on, each padded with spaces to the whole row, and under each row a mask of
/// colour letters, one per column ('.', or a mask that ends early, leaves a
/// cell's colours unchecked).
struct GoldenRows {
  int firstRow = 1;
  std::vector<std::string> text;
  std::vector<std::string> colours;
  std::vector<ColourLetter> legend;
};

/// Whether the screen shows the golden rows; otherwise every row that
/// differs, as expected and as shown, with its colours as letters.
inline ::testing::AssertionResult showsRows(const Console& console, const GoldenRows& golden) {
  const auto letterOf = [&](const Cell& cell) {
    for (const ColourLetter& colour : golden.legend)
      if (colour.foreground == cell.foreground && colour.background == cell.background)
        return colour.letter;
    return '?';
  };
  std::string differences;
  for (std::size_t i = 0; i < golden.text.size(); ++i) {
    const int row = golden.firstRow + static_cast<int>(i);
    std::string expectedText = golden.text[i];
    expectedText.resize(Console::kColumns, ' ');
    const std::string mask = i < golden.colours.size() ? golden.colours[i] : std::string();
    std::string shownColours;
    bool coloursDiffer = false;
    for (int column = 1; column <= Console::kColumns; ++column) {
      const char shown = letterOf(console.at(row, column));
      shownColours += shown;
      const auto at = static_cast<std::size_t>(column - 1);
      const char wanted = at < mask.size() ? mask[at] : '.';
      coloursDiffer = coloursDiffer || (wanted != '.' && wanted != shown);
    }
    const std::string shownText = console.rowText(row);
    if (shownText == expectedText && !coloursDiffer) continue;
    differences.append("row ").append(std::to_string(row)).append("\n  expected |");
    differences.append(expectedText).append("|\n           ").append(mask);
    differences.append("\n  shown    |").append(shownText).append("|\n           ");
    differences.append(shownColours).append("\n");
  }
  if (differences.empty()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << differences;
}

}  // namespace solvek::testing
