/*
 * Computes the ETo of one table row, or says in words why it cannot. computeBatchRow first runs
 * refusal, which returns the first fault it meets and fills the site values only when there is
 * none. The screens' row computation then gives Penman and Hargreaves from a copy of the cells,
 * and FAO-56 is computed from the untouched record with the radiation source that skyOf picks. A
 * result holds either a reason or an FAO-56 value, not both.
 */
#include "cli/batch_row.hpp"

#include <array>
#include <string_view>

#include "cli/report_values.hpp"
#include "eto/row_eto.hpp"
#include "model/site_opening.hpp"

namespace solvek {

namespace {

// Beyond the radiation at the top of the atmosphere anywhere on any day, with room for a
// pyranometer's error.
constexpr SiteLimits kMeasuredRadiationLimits{0, 50};
constexpr SiteLimits kSunshineLimits{0, 24};

struct NamedCell {
  std::string_view name;
  ForecastColumn column;
};

// The order matters: refusal walks this list and names the first missing column, so a row without
// tmin and wind is reported for tmin.
constexpr std::array<NamedCell, 5> kNeededWeather{{
    {"tmax", ForecastColumn::TMax},
    {"tmin", ForecastColumn::TMin},
    {"rhmax", ForecastColumn::RHMax},
    {"rhmin", ForecastColumn::RHMin},
    {"wind", ForecastColumn::Wind},
}};

// An absent cell is marked by an exact sentinel value, so plain equality is the right test here.
bool missing(const DayRow& cells, ForecastColumn column) {
  return cell(cells, column) == kMissingValue;
}

std::string missingText(std::string_view column) {
  return "column " + std::string(column) + ": missing";
}

// A number with no printable single-precision form has no digits to show, so the message gets
// words in its place.
std::string valueText(double value) {
  const std::optional<float> printed = printedSingle(value);
  return printed ? numberField(*printed) : "too large";
}

// Why a value is refused, or nothing when it lies within its limits.
std::string outsideText(std::string_view column, double value, SiteLimits limits,
                        std::string_view unit) {
  // Both ends are allowed: 24 hours of sunshine pass and 24.5 are refused. A NaN fails both
  // comparisons and so is refused too.
  if (value >= limits.low && value <= limits.high) return {};
  return "column " + std::string(column) + ": value " + valueText(value) + " is outside " +
         valueText(limits.low) + " to " + valueText(limits.high) + " " + std::string(unit);
}

// A site value from its column or else the command line's, or why there is none.
struct SiteColumn {
  std::string_view column;
  std::string_view option;
  SiteLimits limits;
};

constexpr SiteColumn kLatitude{"latitude", "--latitude", kLatitudeLimits};
constexpr SiteColumn kElevation{"elevation", "--elevation", kElevationLimits};
constexpr SiteColumn kWindHeight{"wind_height", "--wind-height", kWindSensorLimits};

std::string siteValue(const SiteColumn& named, const std::optional<double>& own,
                      const std::optional<double>& fallback, std::string_view unit, double& value) {
  // The row's own value wins even when it is out of range; the command line's value stands in only
  // for an absent one.
  const std::optional<double> given = own ? own : fallback;
  if (!given) return missingText(named.column) + " (or give " + std::string(named.option) + ")";
  // Written before the range check, so the caller must look at the returned text before using the
  // value.
  value = *given;
  return outsideText(named.column, value, named.limits, unit);
}

// The first reason the row cannot be computed at all, or nothing.
std::string refusal(const BatchRecord& record, const BatchSiteDefaults& defaults, UnitSystem units,
                    SiteValues& site) {
  if (!record.problem.empty()) return record.problem;
  const DayRow& cells = record.cells;
  if (missing(cells, ForecastColumn::Month) || missing(cells, ForecastColumn::Day)) {
    return "no day: give date, or month and day";
  }
  for (const NamedCell& needed : kNeededWeather) {
    if (missing(cells, needed.column)) return missingText(needed.name);
  }
  // Cloud cover is needed only as the last source of radiation; with rs or sunshine the row goes
  // on without it.
  if (missing(cells, ForecastColumn::Cloud) && !record.rs && !record.sunshine) {
    return missingText("cloud") + ", and there is no rs or sunshine";
  }
  if (record.rs) {
    const std::string refused =
        outsideText("rs", *record.rs, kMeasuredRadiationLimits, "MJ/m2/day");
    if (!refused.empty()) return refused;
  }
  // Checked even when rs is there and will be used: a sunshine of 30 h refuses the row although
  // skyOf would not read it.
  if (record.sunshine) {
    const std::string refused = outsideText("sunshine", *record.sunshine, kSunshineLimits, "h");
    if (!refused.empty()) return refused;
  }
  const bool english = units == UnitSystem::English;
  double latitude = 0;
  double elevation = 0;
  double height = 0;
  // All three values are taken before the loop starts; the loop then reports the first refusal in
  // the order latitude, elevation, wind height.
  for (const std::string& refused : {
           siteValue(kLatitude, record.latitude, defaults.latitude, "degrees", latitude),
           siteValue(kElevation, record.elevation, defaults.elevation, english ? "ft" : "m",
                     elevation),
           siteValue(kWindHeight, record.windSensorHeight, defaults.windSensorHeight,
                     english ? "in" : "cm", height),
       }) {
    if (!refused.empty()) return refused;
  }
  // Equal temperatures pass, and so do equal humidities below.
  if (cell(cells, ForecastColumn::TMax) < cell(cells, ForecastColumn::TMin)) {
    return "tmax is below tmin";
  }
  if (cell(cells, ForecastColumn::RHMax) < cell(cells, ForecastColumn::RHMin)) {
    return "rhmax is below rhmin";
  }
  // Reached only when every check has passed, so after a refusal the caller's site is unchanged.
  site = siteValuesOf(latitude, elevation, height, units);
  return {};
}

// Measured radiation goes before sunshine, and sunshine before cloud. The cloud cell is read
// without a test because refusal has already turned away a row that has none of the three.
DaySky skyOf(const BatchRecord& record) {
  if (record.rs) return DaySky{RadiationSource::Measured, *record.rs};
  if (record.sunshine) return DaySky{RadiationSource::Sunshine, *record.sunshine};
  return DaySky{RadiationSource::Cloud, cell(record.cells, ForecastColumn::Cloud)};
}

}  // namespace

BatchEto computeBatchRow(const BatchRecord& record, const BatchSiteDefaults& defaults,
                         UnitSystem units) {
  BatchEto eto;
  SiteValues site{};
  eto.reason = refusal(record, defaults, units, site);
  if (!eto.valid()) return eto;

  // The computation writes its ETo into the row it is given, so it gets a copy and the record
  // stays as read.
  DayRow cells = record.cells;
  // When this gives no result the two values stay empty, but the row can still be valid through
  // FAO-56.
  if (computeRowEto(cells, units, site) == RowEto::Computed) {
    eto.penman = cell(cells, ForecastColumn::EToPenman);
    eto.hargreaves = cell(cells, ForecastColumn::EToHargreaves);
  }
  const DaySky sky = skyOf(record);
  eto.fao56 = printedSingle(fao56RowEto(record.cells, units, site, sky));
  // Without a printable FAO-56 value the whole row is invalid, so the other two are cleared as
  // well: a row with a reason carries no ETo.
  if (!eto.fao56) {
    eto.reason = "no finite ETo from these values";
    eto.penman = eto.hargreaves = std::nullopt;
    return eto;
  }
  eto.radiation = sky.source;
  return eto;
}

// Cloud leaves the switch for the final return, which gives every path a word. With no default
// label, a compiler can warn when a new source is not handled.
const char* radiationWord(RadiationSource source) {
  switch (source) {
    case RadiationSource::Measured:
      return "measured";
    case RadiationSource::Sunshine:
      return "sunshine";
    case RadiationSource::Cloud:
      break;
  }
  return "cloud";
}

}  // namespace solvek
