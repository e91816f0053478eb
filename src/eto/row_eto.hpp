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

/// The same with the day's Ra as `extraterrestrialRadiation` gives it at the site's latitude.
std::optional<PenmanAndHargreaves> penmanAndHargreaves(const DayWeather& day,
                                                       const SiteValues& site, float ra);

/// What the computation made of a row.
enum class RowEto {
  Computed,    // both ETo cells written
  Incomplete,  // a weather cell is empty: both ETo cells emptied
  OutOfOrder,  // a maximum below its minimum: both ETo cells left as they were
  Undefined,   // a month, day or humidity no day can have, or no finite result: both emptied
};

/// Writes the row's Penman and Hargreaves ETo from its weather cells, in the row's units.
/// A row that stands Emptied, or whose results are not finite, gets both cells empty; a row
/// that stands Kept keeps both cells as they are. Says which of these it was.
/// `ra`, when given, is what `extraterrestrialRadiation` gives for the row's day at the site's
/// latitude: cells on one latitude share it.
RowEto computeRowEto(DayRow& row, UnitSystem units, const SiteValues& site,
                     std::optional<float> ra = std::nullopt);

/// The Hargreaves ETo of a row from its month, day and temperatures alone, in the row's units;
/// nothing when they give no finite one. For tables with no other weather.
std::optional<float> hargreavesOfRow(const DayRow& row, UnitSystem units, const SiteValues& site,
                                     std::optional<float> ra = std::nullopt);

/// What the computation made of a row, and its FAO-56 Penman-Monteith ETo in the row's units
/// beside the other two: nothing wherever they are not computed, or it is not finite.
struct RowEtoWithFao56 {
  RowEto outcome;
  std::optional<double> fao56;
};

/// `computeRowEto` and the FAO-56 ETo of the same row, each equation computed once from one
/// reading of the row's weather.
RowEtoWithFao56 computeRowEtoWithFao56(DayRow& row, UnitSystem units, const SiteValues& site);

}  // namespace solvek
