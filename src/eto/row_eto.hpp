#pragma once

#include <cstdint>
#include <optional>

#include "core/unit_system.hpp"
#include "eto/day_row.hpp"
#include "eto/day_weather.hpp"
#include "eto/site_values.hpp"

namespace solvek {

/// The day of the year of a month and day cell, or nothing when the month lies outside 1 to 12
/// or the day of the year does not fit a 16-bit integer.
std::optional<std::int16_t> dayOfYear(float month, float day);

/// The row's weather cells in metric units, with the given day of the year.
DayWeather metricWeather(const DayRow& row, UnitSystem units, std::int16_t dayOfYear);

/// What the computation made of a row.
enum class RowEto {
  Computed,    // both ETo cells written
  Incomplete,  // a weather cell is empty: both ETo cells emptied
  OutOfOrder,  // a maximum below its minimum: both ETo cells left as they were
  Undefined,   // a month, day or humidity no day can have, or no finite result: both emptied
};

/// Writes the row's Penman and Hargreaves ETo from its weather cells, in the row's units.
/// An incomplete or unusable row gets both cells empty; a row whose maxima lie below their
/// minima keeps both cells as they are.
RowEto computeRowEto(DayRow& row, UnitSystem units, const SiteValues& site);

}  // namespace solvek
