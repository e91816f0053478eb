#pragma once

#include <optional>
#include <span>

#include "batch/batch_row.hpp"
#include "batch/row_terms_cache.hpp"
#include "core/unit_system.hpp"
#include "eto/day_weather.hpp"
#include "eto/fao56.hpp"
#include "eto/lanes.hpp"
#include "eto/penman.hpp"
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

/// The same for many ready rows, worked side by side: each row's `readyRowEto`. `terms` keeps
/// the sun and site shared by rows that follow one another.
void readyRowsEto(std::span<const ReadyRow> rows, UnitSystem units, RowTermsCache& terms,
                  std::span<BatchEto> etos);

}  // namespace solvek
