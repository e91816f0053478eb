/*
 * Computes the three ETo of complete rows without the step-by-step checks. readyRow first decides
 * whether a record qualifies and gathers its weather, site and sky; readyRowEto then computes that
 * one row. ReadyLanes::set and readyLanesEto do the equations for several rows side by side,
 * giving raw results. shownEto holds the rules for which results may stand, and the single-row
 * path goes through it too.
 */
#include "batch/ready_row.hpp"

#include <cmath>
#include <cstdint>
#include <limits>

#include "core/number_text.hpp"
#include "eto/fao56_equation.hpp"
#include "eto/hargreaves.hpp"
#include "eto/lanes.hpp"
#include "eto/penman.hpp"
#include "eto/row_weather.hpp"
#include "model/site_opening.hpp"

namespace solvek {

namespace {

// The three ETo as the row's rules let its equations' results stand.
BatchEto etoOfResults(const ReadyRow& row, float hargreaves, float penman, double fao56,
                      UnitSystem units) {
  // The row's own cloud cover is tested again here, so a Penman result for a row without cloud is
  // dropped whatever number it holds.
  const ShownEto shown =
      shownEto(hargreaves, penman, fao56, row.weather.cloudCover != kMissingValue, units);
  BatchEto eto;
  // FAO-56 decides whether the row is valid at all. Without it the reason is set and the other
  // values stay empty, even if Hargreaves came out finite.
  if (!shown.fao56) {
    eto.reason = "no finite ETo from these values";
    return eto;
  }
  eto.penman = shown.penman;
  eto.hargreaves = shown.hargreaves;
  eto.fao56 = shown.fao56;
  eto.radiation = row.sky.source;
  return eto;
}

}  // namespace

// The results stand in a chain: nothing without FAO-56, and no Penman without Hargreaves. With
// Hargreaves NaN, Penman 5.2 and FAO-56 4.8, Penman is dropped although it is finite, and FAO-56
// stands alone.
ShownEto shownEto(float hargreaves, float penman, double fao56, bool cloudGiven, UnitSystem units) {
  ShownEto shown;
  if (!std::isfinite(fao56)) return shown;
  // FAO-56 stays a double through the unit conversion and becomes a single only here. That step
  // can itself yield nothing, hence the second check after the finite one.
  shown.fao56 = printedSingle(toRowUnits(fao56, units));
  if (!shown.fao56) return shown;
  if (std::isfinite(hargreaves)) {
    shown.hargreaves = toRowUnits(hargreaves, units);
    if (cloudGiven && std::isfinite(penman)) shown.penman = toRowUnits(penman, units);
  }
  return shown;
}

// Spreads one row over the arrays, one element per lane, so each equation finds its inputs side by
// side. The index is not checked: the caller keeps it within the lanes.
void ReadyLanes::set(std::size_t lane, const DayWeather& weather, double sky, const DaySun& sun,
                     const SiteTerms& site) {
  penmanDay.tMax[lane] = weather.tMax;
  penmanDay.tMin[lane] = weather.tMin;
  penmanDay.rhMax[lane] = weather.rhMax;
  penmanDay.rhMin[lane] = weather.rhMin;
  penmanDay.windRun[lane] = weather.windRun;
  penmanDay.cloudCover[lane] = weather.cloudCover;
  fao56Day.tMax[lane] = weather.tMax;
  fao56Day.tMin[lane] = weather.tMin;
  fao56Day.rhMax[lane] = weather.rhMax;
  fao56Day.rhMin[lane] = weather.rhMin;
  // FAO-56 takes the wind as a speed, Penman as a run, so the two are not interchangeable. Cloud
  // cover is not copied to this side; it can reach FAO-56 only as the sky value.
  fao56Day.windSpeed[lane] = weather.windSpeed;
  penmanSite.windFactor[lane] = site.penman.windFactor;
  penmanSite.p[lane] = site.penman.p;
  penmanSite.gamma[lane] = site.penman.gamma;
  fao56Site.p[lane] = site.fao56.p;
  fao56Site.gamma[lane] = site.fao56.gamma;
  fao56Site.windLogarithm[lane] = site.fao56.windLogarithm;
  fao56Site.clearSkyFactor[lane] = site.fao56.clearSkyFactor;
  ra[lane] = sun.ra;
  fao56Sun.ra[lane] = sun.fao56.ra;
  fao56Sun.daylightHours[lane] = sun.fao56.daylightHours;
  // The number alone does not tell whether it is radiation, sunshine or cloud; the source given to
  // readyLanesEto does.
  skyValue[lane] = sky;
}

// One source applies to all lanes, so rows set together must share it: a sunshine value among
// measured ones would be read as radiation. Penman is computed even for lanes without cloud cover,
// and shownEto has to be told cloudGiven to leave it out.
ReadyLaneResults readyLanesEto(const ReadyLanes& lanes, RadiationSource source) {
  return ReadyLaneResults{
      hargreavesEtoOf(lanes.penmanDay.tMax, lanes.penmanDay.tMin, lanes.ra),
      penmanStepsOf(lanes.penmanDay, lanes.ra, lanes.penmanSite).eto,
      fao56StepsUnder(lanes.fao56Day, lanes.fao56Site, source, lanes.skyValue, lanes.fao56Sun).eto};
}

// The first value present wins: measured radiation, then sunshine, then cloud. A record with both
// Rs and Cloud gives Measured. The last case is not checked, so the value may be kMissingValue
// when all three are absent.
DaySky skyOf(const ForecastRecord& record) {
  if (const float rs = record.value(ForecastField::Rs); rs != kMissingValue) {
    return DaySky{RadiationSource::Measured, rs};
  }
  if (const float sunshine = record.value(ForecastField::Sunshine); sunshine != kMissingValue) {
    return DaySky{RadiationSource::Sunshine, sunshine};
  }
  return DaySky{RadiationSource::Cloud, record.value(ForecastField::Cloud)};
}

// Nothing here means only that the row does not qualify for the quick way; no reason is given, so
// the caller must get one elsewhere.
std::optional<ReadyRow> readyRow(const ForecastRecord& record, const BatchSiteDefaults& defaults,
                                 UnitSystem units) {
  if (!record.problem.empty()) return std::nullopt;
  const auto value = [&](ForecastField field) { return record.value(field); };
  const auto site = [&](ForecastField field, const std::optional<double>& fallback) {
    const float given = value(field);
    // The record's own value goes before the default, for each site field separately: a row may
    // bring its latitude and still take the elevation from the defaults.
    return given != kMissingValue ? std::optional<double>(given) : fallback;
  };
  const float month = value(ForecastField::Month);
  const float day = value(ForecastField::Day);
  const std::optional<double> latitude = site(ForecastField::Latitude, defaults.latitude);
  const std::optional<double> elevation = site(ForecastField::Elevation, defaults.elevation);
  const std::optional<double> height = site(ForecastField::WindHeight, defaults.windSensorHeight);
  if (month == kMissingValue || day == kMissingValue || !latitude || !elevation || !height) {
    return std::nullopt;
  }
  // Month and day may both be present and still name no day of the year; such a row is turned away
  // before its weather is looked at.
  const std::optional<std::int16_t> dayOfTheYear = dayOfYear(month, day);
  if (!dayOfTheYear) return std::nullopt;
  // The values are matched by position, so their order must follow the members of DayValues.
  const DayValues values{value(ForecastField::TMax),  value(ForecastField::TMin),
                         value(ForecastField::RHMax), value(ForecastField::RHMin),
                         value(ForecastField::Wind),  value(ForecastField::Cloud),
                         value(ForecastField::Rs),    value(ForecastField::Sunshine)};
  ReadyWeather ready{};
  if (!readyWeather(values, *dayOfTheYear, units, ready)) return std::nullopt;
  return ReadyRow{ready.weather, siteValuesOf(*latitude, *elevation, *height, units), ready.sky};
}

// The cache only saves work: without one, the sun and site terms are computed afresh for this row.
BatchEto readyRowEto(const ReadyRow& row, UnitSystem units, RowTermsCache* terms) {
  const std::int16_t day = row.weather.dayOfYear;
  const DaySun sun = terms ? terms->sun(day, row.site.latitude) : daySunOf(day, row.site.latitude);
  const SiteTerms site = terms ? terms->site(row.site) : siteTermsOf(row.site);
  const float hargreaves = hargreavesEto(row.weather, sun.ra);
  // The NaN fills the place of a Penman value that has no cloud cover to come from; shownEto never
  // lets it through.
  const float penman = row.weather.cloudCover != kMissingValue
                           ? penmanEto(row.weather, sun.ra, site.penman)
                           : std::numeric_limits<float>::quiet_NaN();
  const double fao56 = fao56Steps(row.weather, site.fao56, row.sky, sun.fao56).eto;
  return etoOfResults(row, hargreaves, penman, fao56, units);
}

}  // namespace solvek
