/*
 * Turns one forecast record into its ETo values, or into a reason why it has none. A record that
 * readyRow takes is computed directly; any other goes the long way, which first tries to settle
 * for Hargreaves alone, then looks for a reason to refuse the row, and only then computes. The
 * later steps rely on those checks for the day, temperatures, humidity and site values being
 * present. Missing values travel as kMissingValue in records and day rows, and as empty optionals
 * between the functions here.
 */
#include "batch/batch_row.hpp"

#include <array>
#include <cmath>
#include <string_view>
#include <utility>

#include "batch/problem_wording.hpp"
#include "batch/ready_row.hpp"
#include "core/number_text.hpp"
#include "eto/row_eto.hpp"
#include "eto/row_weather.hpp"
#include "model/site_opening.hpp"

namespace solvek {

namespace {

// Callers test the optional for presence, not for its value, so a cloud or rainless reading of 0
// still counts as given.
std::optional<double> given(const ForecastRecord& record, ForecastField field) {
  const float value = record.value(field);
  if (value == kMissingValue) return std::nullopt;
  return value;
}

std::string missingText(ForecastField field) {
  return "column " + std::string(fieldName(field)) + ": missing";
}

// e°(T) in kPa, T in C, as FAO-56 gives it.
double saturationVapourPressure(double t) {
  return 0.6108 * std::exp(17.27 * t / (t + 237.3));
}

// The day's maximum and minimum relative humidity, or a pair that gives the same actual vapour
// pressure: a daily mean stands for both (FAO-56 equation 19 is then equation 17), a dew point
// for the share of the mean saturation pressure its own pressure is (equation 14), at most
// 100 %. Nothing when the record has no humidity at all.
std::optional<std::pair<float, float>> humidityOf(const ForecastRecord& record, UnitSystem units) {
  const auto rhMax = given(record, ForecastField::RHMax);
  const auto rhMin = given(record, ForecastField::RHMin);
  // A complete pair wins over a mean or dew point; a lone maximum or minimum is not used.
  if (rhMax && rhMin) return std::pair{static_cast<float>(*rhMax), static_cast<float>(*rhMin)};
  if (const auto rhMean = given(record, ForecastField::RHMean)) {
    return std::pair{static_cast<float>(*rhMean), static_cast<float>(*rhMean)};
  }
  const auto tDew = given(record, ForecastField::Tdew);
  const auto tMax = given(record, ForecastField::TMax);
  const auto tMin = given(record, ForecastField::TMin);
  // The dew point needs both temperatures, since its share is taken of their mean saturation
  // pressure.
  if (!tDew || !tMax || !tMin) return std::nullopt;
  const auto celsius = [units](double t) {
    return units == UnitSystem::English ? convertUnit(t, Unit::Fahrenheit, Unit::Celsius) : t;
  };
  // The two pressures are averaged, not the temperatures, because the curve is not linear. With 30
  // and 10 C they are about 4.24 and 1.23 kPa, mean 2.74; a dew point of 10 C then gives a share
  // of about 44.9 %.
  const double es =
      (saturationVapourPressure(celsius(*tMax)) + saturationVapourPressure(celsius(*tMin))) / 2.0;
  // A dew point near the maximum can exceed the mean pressure: 30 C in a 30/10 C day would give
  // about 155 %, hence the limit.
  const double share = std::min(100.0 * saturationVapourPressure(celsius(*tDew)) / es, 100.0);
  return std::pair{static_cast<float>(share), static_cast<float>(share)};
}

struct SiteColumn {
  ForecastField field;
  std::string_view option;
};

// The order is shared with the fallbacks and values arrays in refusal(), which are matched to it
// by index.
constexpr std::array<SiteColumn, 3> kSiteColumns{{
    {ForecastField::Latitude, "--latitude"},
    {ForecastField::Elevation, "--elevation"},
    {ForecastField::WindHeight, "--wind-height"},
}};

// What Penman and FAO-56 lack of a row that has its day and temperatures; empty when nothing.
std::string penmanLacks(const ForecastRecord& record) {
  // Either one replaces both rhmax and rhmin; the dew point suffices here because the caller has
  // already found both temperatures.
  const bool otherHumidity =
      given(record, ForecastField::RHMean) || given(record, ForecastField::Tdew);
  for (const ForecastField field : kWeatherFields) {
    if (field == ForecastField::TMax || field == ForecastField::TMin) continue;
    const bool humidity = field == ForecastField::RHMax || field == ForecastField::RHMin;
    if (humidity && otherHumidity) continue;
    // Cloud is left for the check after the loop, since rs or sunshine can take its place.
    if (field != ForecastField::Cloud && !given(record, field)) return missingText(field);
  }
  const bool measured = given(record, ForecastField::Rs) || given(record, ForecastField::Sunshine);
  if (!measured && !given(record, ForecastField::Cloud)) {
    return missingText(ForecastField::Cloud) + ", and there is no rs or sunshine";
  }
  return {};
}

// Hargreaves alone, from the day, the temperatures and the latitude: the row's other ETo
// are left empty, saying why.
BatchEto hargreavesAlone(const ForecastRecord& record, const BatchSiteDefaults& defaults,
                         UnitSystem units, const std::string& lacking) {
  // The caller has already checked the day and both temperatures, so only the latitude can still
  // be missing; the record's own comes before the default.
  BatchEto eto;
  std::optional<double> latitude = given(record, ForecastField::Latitude);
  if (!latitude) latitude = defaults.latitude;
  if (!latitude) {
    eto.reason = missingText(ForecastField::Latitude) + " (or give --latitude)";
    return eto;
  }
  if (record.value(ForecastField::TMax) < record.value(ForecastField::TMin)) {
    eto.reason = "tmax is below tmin";
    return eto;
  }
  // Hargreaves takes nothing of the site but its latitude.
  constexpr double kAnyElevation = 0;
  constexpr double kAnySensorHeight = 200;
  const SiteValues site =
      siteValuesOf(*latitude, kAnyElevation, kAnySensorHeight, UnitSystem::Metric);
  eto.hargreaves = hargreavesOfRow(dayRowOf(record), units, site);
  if (!eto.hargreaves) {
    eto.reason = "no finite ETo from these values";
    return eto;
  }
  // Set only when there is a value to report; the failures above fill in reason instead.
  eto.partial = "hargreaves only: " + lacking;
  return eto;
}

// The first reason the row cannot be computed at all, or nothing; the site's values otherwise.
std::string refusal(const ForecastRecord& record, const BatchSiteDefaults& defaults,
                    UnitSystem units, SiteValues& site) {
  // The order of the checks decides which reason is reported when several apply. The site is
  // written only when the result is empty.
  if (!record.problem.empty()) return problemWords(record.problem);
  if (!given(record, ForecastField::Month) || !given(record, ForecastField::Day)) {
    return "no day: give date, or month and day";
  }
  for (const ForecastField field : kWeatherFields) {
    const bool humidity = field == ForecastField::RHMax || field == ForecastField::RHMin;
    if (field == ForecastField::Cloud || (humidity && humidityOf(record, units))) continue;
    if (!given(record, field)) {
      return missingText(field) + (humidity ? ", and there is no rhmean or tdew" : "");
    }
  }
  const bool measured = given(record, ForecastField::Rs) || given(record, ForecastField::Sunshine);
  if (!measured && !given(record, ForecastField::Cloud)) {
    return missingText(ForecastField::Cloud) + ", and there is no rs or sunshine";
  }
  const std::array<std::optional<double>, 3> fallbacks{defaults.latitude, defaults.elevation,
                                                       defaults.windSensorHeight};
  std::array<double, 3> values{};
  for (std::size_t i = 0; i < kSiteColumns.size(); ++i) {
    const std::optional<double> value = given(record, kSiteColumns[i].field);
    if (!value && !fallbacks[i]) {
      return missingText(kSiteColumns[i].field) + " (or give " +
             std::string(kSiteColumns[i].option) + ")";
    }
    // Each column falls back on its own: a record with an elevation but no latitude keeps its
    // elevation and takes the default latitude.
    values[i] = value ? *value : *fallbacks[i];
  }
  // Compared only after the loop above has found both temperatures, as the missing marker is
  // itself a number and would compare like one.
  if (record.value(ForecastField::TMax) < record.value(ForecastField::TMin)) {
    return "tmax is below tmin";
  }
  if (record.value(ForecastField::RHMax) < record.value(ForecastField::RHMin)) {
    return "rhmax is below rhmin";
  }
  site = siteValuesOf(values[0], values[1], values[2], units);
  return {};
}

}  // namespace

DayRow dayRowOf(const ForecastRecord& record) {
  DayRow row{};
  // Cells that no field fills, the ETo cells included, start as missing instead of 0; fields
  // without a table column are dropped.
  row.fill(kMissingValue);
  for (std::size_t i = 0; i < kForecastFieldCount; ++i) {
    const auto field = static_cast<ForecastField>(i);
    if (const auto column = tableColumnOf(field)) cell(row, *column) = record.value(field);
  }
  return row;
}

BatchEto computeBatchRowTheLongWay(const ForecastRecord& record, const BatchSiteDefaults& defaults,
                                   UnitSystem units, RowTermsCache* terms) {
  // A row with its day and temperatures but, say, no wind is not refused: it goes to Hargreaves.
  // Without either temperature it falls through to refusal(), which names what is missing.
  if (record.problem.empty() && given(record, ForecastField::Month) &&
      given(record, ForecastField::Day) && given(record, ForecastField::TMax) &&
      given(record, ForecastField::TMin)) {
    if (std::string lacking = penmanLacks(record); !lacking.empty()) {
      return hargreavesAlone(record, defaults, units, lacking);
    }
  }
  BatchEto eto;
  SiteValues site{};
  eto.reason = refusal(record, defaults, units, site);
  if (!eto.valid()) return eto;

  DayRow cells = dayRowOf(record);
  // Never empty here: without a usable humidity at least one of rhmax and rhmin is missing, and
  // refusal() has already returned for that.
  const auto [rhMax, rhMin] = *humidityOf(record, units);
  cell(cells, ForecastColumn::RHMax) = rhMax;
  cell(cells, ForecastColumn::RHMin) = rhMin;
  // Copied before computeRowEto writes its results into cells, so that the later equations start
  // from the inputs alone.
  const DayRow weather = cells;
  std::optional<float> ra;
  std::optional<Fao56Sun> fao56Sun;
  // The sun's terms depend on the day and latitude, so rows that share both can share them.
  // Without a cache, or a valid day, both optionals stay empty.
  if (terms) {
    if (const auto day =
            dayOfYear(cell(cells, ForecastColumn::Month), cell(cells, ForecastColumn::Day))) {
      const DaySun& sun = terms->sun(*day, site.latitude);
      ra = sun.ra;
      fao56Sun = sun.fao56;
    }
  }
  if (computeRowEto(cells, units, site, ra) == RowEto::Computed) {
    eto.penman = cell(cells, ForecastColumn::EToPenman);
    eto.hargreaves = cell(cells, ForecastColumn::EToHargreaves);
  }
  // Hargreaves takes no cloud: a row measured by rs or sunshine alone has it too.
  if (!eto.hargreaves) eto.hargreaves = hargreavesOfRow(weather, units, site, ra);
  const DaySky sky = skyOf(record);
  eto.fao56 = printedSingle(fao56RowEto(weather, units, site, sky, fao56Sun));
  if (!eto.fao56) {
    eto.reason = "no finite ETo from these values";
    // FAO-56 decides for the whole row: without it the other two are dropped, so a row with a
    // reason carries no values.
    eto.penman = eto.hargreaves = std::nullopt;
    return eto;
  }
  eto.radiation = sky.source;
  return eto;
}

BatchEto computeBatchRow(const ForecastRecord& record, const BatchSiteDefaults& defaults,
                         UnitSystem units, RowTermsCache* terms) {
  // Refusals and Hargreaves-only results for the rows readyRow leaves aside are worked out in the
  // long way.
  if (const std::optional<ReadyRow> ready = readyRow(record, defaults, units)) {
    return readyRowEto(*ready, units, terms);
  }
  return computeBatchRowTheLongWay(record, defaults, units, terms);
}

const char* radiationWord(RadiationSource source) {
  switch (source) {
    case RadiationSource::Measured:
      return "measured";
    case RadiationSource::Sunshine:
      return "sunshine";
    case RadiationSource::Cloud:
      // Leaves the switch for the final return, which also gives the function a result on every
      // path.
      break;
  }
  return "cloud";
}

}  // namespace solvek
