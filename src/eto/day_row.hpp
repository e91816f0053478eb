#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>

namespace solvek {

/// The columns of a day row, numbered from 1 as on screen and in the site file.
enum class ForecastColumn {
  Month = 1,
  Day,
  TMax,
  TMin,
  RHMax,
  RHMin,
  Wind,
  Cloud,
  EToPenman,
  EToHargreaves
};

inline constexpr int kColumnCount = static_cast<int>(ForecastColumn::EToHargreaves);

/// Each column's name in the tables read and the reports written: "tmax".
inline constexpr std::array<std::string_view, kColumnCount> kColumnNames{
    "month", "day",  "tmax",  "tmin",       "rhmax",
    "rhmin", "wind", "cloud", "eto_penman", "eto_hargreaves"};

constexpr std::string_view columnName(ForecastColumn column) {
  return kColumnNames.at(static_cast<std::size_t>(column) - 1);
}

/// A cell that holds exactly this number is empty.
inline constexpr float kMissingValue = -99;

/// One day row: cell of column c at index c - 1.
using DayRow = std::array<float, kColumnCount>;

inline float& cell(DayRow& row, ForecastColumn column) {
  return row.at(static_cast<std::size_t>(column) - 1);
}

inline float cell(const DayRow& row, ForecastColumn column) {
  return row.at(static_cast<std::size_t>(column) - 1);
}

/// True when none of the weather cells (Month to Cloud) is empty.
inline bool isRowComplete(const DayRow& row) {
  const auto weatherEnd = row.begin() + static_cast<std::ptrdiff_t>(ForecastColumn::Cloud);
  return std::find(row.begin(), weatherEnd, kMissingValue) == weatherEnd;
}

}  // namespace solvek
