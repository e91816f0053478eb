#pragma once

#include <optional>

#include "core/unit_system.hpp"
#include "eto/day_row.hpp"
#include "eto/day_weather.hpp"
#include "eto/row_weather.hpp"
#include "eto/site_values.hpp"

namespace solvek {

/// The two ETo of the screens for one day, in mm/day.
struct PenmanAndHargreaves {
  float penman;
  float hargreaves;
};

/// Both ETo of a day's weather at the site, or nothing when either is not finite.
std::optional<PenmanAndHargreaves> penmanAndHargreaves(const DayWeather& day,
                                                       const SiteValues& site);

/// Writes the row's Penman and Hargreaves ETo from its weather cells, in the row's units.
/// A row that stands Emptied, or whose results are not finite, gets both cells empty; a row
/// that stands Kept keeps both cells as they are.
void computeRowEto(DayRow& row, UnitSystem units, const SiteValues& site);

}  // namespace solvek
