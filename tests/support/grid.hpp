/*
 * Reads a Console by row and column, both counted from 1, and turns what it finds into something a
 * googletest check can use: a result naming the first wrong cell, a yes or no, or the grid as
 * text.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/console.hpp"

namespace solvek::testing {

/// Whether every cell of a run has these colours.
inline ::testing::AssertionResult coloursAre(const Console& console, int row, int column,
                                             int length, int foreground, int background) {
  // Checks columns `column` to `column + length - 1`: from column 10 with length 3, cells 10, 11
  // and 12. A length of zero checks nothing and succeeds.
  for (int i = 0; i < length; ++i) {
    const Cell& cell = console.at(row, column + i);
    if (cell.foreground != foreground || cell.background != background) {
      return ::testing::AssertionFailure()
             << "cell (" << row << ", " << column + i << ") is " << int{cell.foreground} << " on "
             << int{cell.background} << ", expected " << foreground << " on " << background;
    }
  }
  return ::testing::AssertionSuccess();
}

inline bool rowIsBlank(const Console& console, int row) {
  return console.rowText(row) == std::string(Console::kColumns, ' ');
}

/// Whether row 23 holds the device-error dialog.
inline bool showsDeviceError(const Console& console) {
  const std::string row = console.rowText(23);
  return row.find(" Error number ") != std::string::npos ||
         row.find("Correct situation and press <Ret> to continue") != std::string::npos;
}

/// The whole grid as 25 lines, for failure messages.
inline std::string screenDump(const Console& console) {
  std::string dump;
  for (int row = 1; row <= Console::kRows; ++row)
    dump += console.rowText(row) + "|\n";
  return dump;
}

}  // namespace solvek::testing
