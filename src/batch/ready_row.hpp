#pragma once

#include <optional>

#include "batch/batch_row.hpp"
#include "batch/row_terms_cache.hpp"
#include "core/unit_system.hpp"
#include "eto/day_weather.hpp"
#include "eto/fao56.hpp"
#include "eto/lanes.hpp"
#include "eto/penman.hpp"
#include "eto/row_weather.hpp"
#include "eto/site_values.hpp"
#include "forecast_input/forecast_reader.hpp"

namespace solvek {

/// A row with everything the three equations take, in order, on a day of the year: what a
/// table of forecasts holds nearly always. Computed straight from its values, without the
/// checks that find why another row cannot be, to the bits `computeBatchRowTheLongWay` gives.
struct ReadyRow {
  DayWeather weather;  // metric
  SiteValues site;     // metric
  DaySky sky;          // a cloud cover as the weather holds it
};

/// The row's sky: its rs, else its sunshine hours, else its cloud cover.
DaySky skyOf(const ForecastRecord& record);

/// A day's weather values as a table or a grid gives them, in the run's units; kMissingValue
/// where there is none.
struct DayValues {
  float tMax;
  float tMin;
  float rhMax;
  float rhMin;
  float wind;
  float cloud;
  float rs;
  float sunshine;
};

/// The weather of values the equations take, on a day of the year, and its sky (a cloud cover
/// as the weather holds it).
struct ReadyWeather {
  DayWeather weather;
  DaySky sky;
};

/// Whether the equations take the values: each given, maxima not below their minima, humidity
/// not below zero, and a sky. Sets `ready` where they do. In the header, without an optional
/// to return: a grid asks it of every cell-day.
inline bool readyWeather(const DayValues& values, std::int16_t dayOfYear, UnitSystem units,
                         ReadyWeather& ready) {
  const DayValues& v = values;
  const bool missing = v.tMax == kMissingValue || v.tMin == kMissingValue ||
                       v.rhMax == kMissingValue || v.rhMin == kMissingValue ||
                       v.wind == kMissingValue;
  // Maxima below their minima, and humidities below zero, are worded the long way.
  if (missing || v.tMax < v.tMin || v.rhMax < v.rhMin || v.rhMin < 0.0f) return false;
  const RadiationSource source = v.rs != kMissingValue         ? RadiationSource::Measured
                                 : v.sunshine != kMissingValue ? RadiationSource::Sunshine
                                                               : RadiationSource::Cloud;
  if (source == RadiationSource::Cloud && v.cloud == kMissingValue) return false;

  DayRow cells{};
  cells.fill(kMissingValue);
  cell(cells, ForecastColumn::TMax) = v.tMax;
  cell(cells, ForecastColumn::TMin) = v.tMin;
  cell(cells, ForecastColumn::RHMax) = v.rhMax;
  cell(cells, ForecastColumn::RHMin) = v.rhMin;
  cell(cells, ForecastColumn::Wind) = v.wind;
  cell(cells, ForecastColumn::Cloud) = v.cloud;
  ready.weather = metricWeather(cells, units, dayOfYear);
  const double sky = source == RadiationSource::Measured   ? v.rs
                     : source == RadiationSource::Sunshine ? v.sunshine
                                                           : ready.weather.cloudCover;
  ready.sky = DaySky{source, sky};
  return true;
}

/// The row when it is ready; nothing for any other row.
std::optional<ReadyRow> readyRow(const ForecastRecord& record, const BatchSiteDefaults& defaults,
                                 UnitSystem units);

/// What a ready row shows of its equations' results, in the run's units: Penman only beside
/// Hargreaves and with a cloud cover, and neither without a finite FAO-56 value.
struct ShownEto {
  std::optional<float> penman;
  std::optional<float> hargreaves;
  std::optional<float> fao56;
};

ShownEto shownEto(float hargreaves, float penman, double fao56, bool cloudGiven, UnitSystem units);

/// Ready rows worked side by side, under a sky of one source.
inline constexpr std::size_t kReadyLanes = 8;

struct ReadyLanes {
  using Singles = Lanes<float, kReadyLanes>;
  using Doubles = Lanes<double, kReadyLanes>;

  PenmanDayOf<Singles> penmanDay;
  Fao56DayOf<Doubles> fao56Day;
  PenmanSiteOf<Singles> penmanSite;
  Fao56SiteOf<Doubles> fao56Site;
  Singles ra;
  Fao56SunOf<Doubles> fao56Sun;
  Doubles skyValue;

  /// A lane takes a row's weather, sky value, sun and site.
  void set(std::size_t lane, const DayWeather& weather, double skyValue, const DaySun& sun,
           const SiteTerms& site);
};

/// Each lane's equations: what `readyRowEto` passes to `shownEto` for its row.
struct ReadyLaneResults {
  ReadyLanes::Singles hargreaves;
  ReadyLanes::Singles penman;
  ReadyLanes::Doubles fao56;
};

ReadyLaneResults readyLanesEto(const ReadyLanes& lanes, RadiationSource source);

/// The three ETo of a ready row.
BatchEto readyRowEto(const ReadyRow& row, UnitSystem units, RowTermsCache* terms);

}  // namespace solvek
