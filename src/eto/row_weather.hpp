#pragma once

#include <cstdint>
#include <optional>

#include "core/unit_system.hpp"
#include "eto/day_row.hpp"
#include "eto/day_weather.hpp"

namespace solvek {

/// The day of the year of a month and day cell, or nothing when the month lies outside 1 to 12
/// or the day of the year does not fit a 16-bit integer.
std::optional<std::int16_t> dayOfYear(float month, float day);

/// The row's weather cells in metric units, with the given day of the year.
DayWeather metricWeather(const DayRow& row, UnitSystem units, std::int16_t dayOfYear);

/// What a day row's weather cells allow its ETo results.
enum class RowStanding {
  Emptied,   // incomplete, or a value no equation can take: the results become empty
  Kept,      // maxima below their minima: the results stay as they are
  Computed,  // the equations take the row's weather
};

struct RowWeather {
  RowStanding standing;
  DayWeather weather;  // only when Computed
};

RowWeather rowWeather(const DayRow& row, UnitSystem units);

/// An ETo in mm/day as the row holds it: inches per day in the English system.
template <typename Number>
Number toRowUnits(Number millimetres, UnitSystem units) {
  return units == UnitSystem::English ? inchesOfMillimetres(millimetres) : millimetres;
}

}  // namespace solvek
