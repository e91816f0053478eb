#include "eto/row_eto.hpp"

#include <cmath>

#include "eto/hargreaves.hpp"
#include "eto/penman.hpp"
#include "eto/solar_radiation.hpp"

namespace solvek {

std::optional<PenmanAndHargreaves> penmanAndHargreaves(const DayWeather& day,
                                                       const SiteValues& site) {
  const float ra = extraterrestrialRadiation(day.dayOfYear, site.latitude);
  const float penman = penmanEto(day, ra, site.elevation, site.windSensorHeight);
  const float hargreaves = hargreavesEto(day, ra);
  if (!std::isfinite(penman) || !std::isfinite(hargreaves)) return std::nullopt;
  return PenmanAndHargreaves{penman, hargreaves};
}

RowEto computeRowEto(DayRow& row, UnitSystem units, const SiteValues& site) {
  const RowWeather weather = rowWeather(row, units);
  if (weather.standing == RowStanding::Kept) return RowEto::OutOfOrder;

  const std::optional<PenmanAndHargreaves> eto = weather.standing == RowStanding::Computed
                                                     ? penmanAndHargreaves(weather.weather, site)
                                                     : std::nullopt;
  cell(row, ForecastColumn::EToPenman) = eto ? toRowUnits(eto->penman, units) : kMissingValue;
  cell(row, ForecastColumn::EToHargreaves) =
      eto ? toRowUnits(eto->hargreaves, units) : kMissingValue;
  if (eto) return RowEto::Computed;
  return isRowComplete(row) ? RowEto::Undefined : RowEto::Incomplete;
}

}  // namespace solvek
