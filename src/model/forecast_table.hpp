#pragma once

#include <array>
#include <optional>
#include <string>

#include "core/unit_system.hpp"
#include "eto/day_row.hpp"

namespace solvek {

/// The twelve day rows of the open site's forecast, in the current unit system.
class ForecastTable {
 public:
  static constexpr int kRowCount = 12;

  /// Rows are numbered 1 to 12; any other number throws std::out_of_range.
  float value(int row, ForecastColumn column) const;
  void setValue(int row, ForecastColumn column, float value);
  /// Every cell, the ETo cells included, becomes empty.
  void clearAll();
  bool isRowComplete(int row) const;
  DayRow& row(int row);
  const DayRow& row(int row) const;

 private:
  std::array<DayRow, kRowCount> rows_{};  // every cell 0 until filled
};

/// Inclusive bounds of a typed value: of a cell, or of a site's text (the
/// same numbers in both unit systems there).
struct AcceptedRange {
  float low;
  float high;

  // In double, so that a site text's value is held to its bounds before it
  // is made single; a cell's float compares as it would on its own.
  bool contains(double value) const { return value >= low && value <= high; }
};

/// The bounds of a typed Month, TMax, TMin, RHMax, RHMin, Wind or Cloud value. The other
/// columns have none here (Day depends on its row) and throw std::invalid_argument.
AcceptedRange acceptedRange(ForecastColumn column, UnitSystem units);

/// The bounds a value typed into a cell must keep: the column's range, or for Day 1 to the
/// length of the row's month. Nothing for a Day while the row has no Month from 1 to 12, and
/// for the ETo columns, which are never typed.
std::optional<AcceptedRange> typedValueRange(const ForecastTable& table, int row,
                                             ForecastColumn column, UnitSystem units);

/// What an empty cell shows: seven characters, as every cell.
inline constexpr const char* kEmptyCellText = "     - ";

/// The seven characters a cell shows on screen.
std::string cellText(const ForecastTable& table, int row, ForecastColumn column, UnitSystem units);

}  // namespace solvek
