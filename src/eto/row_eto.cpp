/*
 * Turns the weather cells of one row into its ETo results. computeRow reads the row once, lets its
 * standing decide whether the result cells are kept, emptied or filled, and hands the weather
 * back, so the FAO-56 value rests on the same reading as the other two. Penman and Hargreaves
 * stand or fall together: one value that is not finite discards both.
 */
#include "eto/row_eto.hpp"

#include <cmath>

#include "eto/fao56.hpp"
#include "eto/hargreaves.hpp"
#include "eto/penman.hpp"
#include "eto/solar_radiation.hpp"

namespace solvek {

std::optional<PenmanAndHargreaves> penmanAndHargreaves(const DayWeather& day,
                                                       const SiteValues& site) {
  return penmanAndHargreaves(day, site, extraterrestrialRadiation(day.dayOfYear, site.latitude));
}

std::optional<PenmanAndHargreaves> penmanAndHargreaves(const DayWeather& day,
                                                       const SiteValues& site, float ra) {
  const float penman = penmanEto(day, ra, site.elevation, site.windSensorHeight);
  const float hargreaves = hargreavesEto(day, ra);
  if (!std::isfinite(penman) || !std::isfinite(hargreaves)) return std::nullopt;
  return PenmanAndHargreaves{penman, hargreaves};
}

namespace {

// The row's two ETo written, and the weather they were computed from.
struct RowComputation {
  RowEto outcome;
  DayWeather weather;
};

RowComputation computeRow(DayRow& row, UnitSystem units, const SiteValues& site,
                          std::optional<float> ra) {
  const RowWeather weather = rowWeather(row, units);
  // Returning before either cell is touched is what keeps the old results; past this point both
  // cells are overwritten.
  if (weather.standing == RowStanding::Kept) return {RowEto::OutOfOrder, weather.weather};

  std::optional<PenmanAndHargreaves> eto;
  // The test is whether an Ra was given, not its value: a given 0, as in polar night, is used as
  // it stands.
  if (weather.standing == RowStanding::Computed) {
    eto = ra ? penmanAndHargreaves(weather.weather, site, *ra)
             : penmanAndHargreaves(weather.weather, site);
  }
  cell(row, ForecastColumn::EToPenman) = eto ? toRowUnits(eto->penman, units) : kMissingValue;
  cell(row, ForecastColumn::EToHargreaves) =
      eto ? toRowUnits(eto->hargreaves, units) : kMissingValue;
  if (eto) return {RowEto::Computed, weather.weather};
  // An empty result has two sources, a row that stands Emptied or equations without a finite
  // result; completeness tells a missing cell from an impossible value.
  return {isRowComplete(row) ? RowEto::Undefined : RowEto::Incomplete, weather.weather};
}

}  // namespace

std::optional<float> hargreavesOfRow(const DayRow& row, UnitSystem units, const SiteValues& site,
                                     std::optional<float> ra) {
  const std::optional<std::int16_t> day =
      dayOfYear(cell(row, ForecastColumn::Month), cell(row, ForecastColumn::Day));
  // Only the date is checked here; rowWeather is not asked, since it would turn down a row lacking
  // the other weather cells.
  if (!day) return std::nullopt;
  const DayWeather weather = metricWeather(row, units, *day);
  const float eto =
      hargreavesEto(weather, ra ? *ra : extraterrestrialRadiation(*day, site.latitude));
  if (!std::isfinite(eto)) return std::nullopt;
  return toRowUnits(eto, units);
}

RowEto computeRowEto(DayRow& row, UnitSystem units, const SiteValues& site,
                     std::optional<float> ra) {
  return computeRow(row, units, site, ra).outcome;
}

RowEtoWithFao56 computeRowEtoWithFao56(DayRow& row, UnitSystem units, const SiteValues& site) {
  const RowComputation computed = computeRow(row, units, site, std::nullopt);
  if (computed.outcome != RowEto::Computed) return {computed.outcome, std::nullopt};
  const double eto = fao56Eto(computed.weather, site);
  // The outcome stays Computed, because the other two results are already in the row.
  if (!std::isfinite(eto)) return {computed.outcome, std::nullopt};
  return {computed.outcome, toRowUnits(eto, units)};
}

}  // namespace solvek
