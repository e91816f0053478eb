// The cost of computing a day row's ETo, as after each edit, for a whole table at load, and for
// the command line's three equations.
#include <benchmark/benchmark.h>

#include <optional>

#include "eto/fao56.hpp"
#include "eto/hargreaves.hpp"
#include "eto/penman.hpp"
#include "eto/row_eto.hpp"
#include "eto/row_weather.hpp"
#include "eto/solar_radiation.hpp"
#include "model/forecast_table.hpp"

namespace solvek {
namespace {

constexpr SiteValues kSite{38.5f, 18.0f, 200.0f};

DayRow summerRow() {
  return DayRow{7, 1, 89.6f, 57.2f, 80, 30, 4.48f, 10, 0, 0};
}

void perRowCounter(benchmark::State& state, int rowsPerIteration) {
  state.SetItemsProcessed(state.iterations() * rowsPerIteration);
  state.counters["per_row"] =
      benchmark::Counter(rowsPerIteration, benchmark::Counter::kIsIterationInvariantRate |
                                               benchmark::Counter::kInvert);
}

void BM_ComputeRowEto_OneRow(benchmark::State& state) {
  DayRow row = summerRow();
  for (auto _ : state) {
    computeRowEto(row, UnitSystem::English, kSite);
    benchmark::DoNotOptimize(row);
    benchmark::ClobberMemory();
  }
  perRowCounter(state, 1);
}
BENCHMARK(BM_ComputeRowEto_OneRow);

// A row as the command line reports it: Penman and Hargreaves, then FAO-56 Penman-Monteith,
// as it was computed before: FAO-56 on its own, reading the row again and recomputing the
// other two to decide whether it is shown.
void BM_ThreeEquationsSeparately_OneRow(benchmark::State& state) {
  DayRow row = summerRow();
  for (auto _ : state) {
    computeRowEto(row, UnitSystem::English, kSite);
    const std::optional<double> fao56 = fao56RowEto(row, UnitSystem::English, kSite);
    benchmark::DoNotOptimize(row);
    benchmark::DoNotOptimize(fao56);
    benchmark::ClobberMemory();
  }
  perRowCounter(state, 1);
}
BENCHMARK(BM_ThreeEquationsSeparately_OneRow);

// The same three, each computed once from one reading of the row.
void BM_ThreeEquationsTogether_OneRow(benchmark::State& state) {
  DayRow row = summerRow();
  for (auto _ : state) {
    const RowEtoWithFao56 three = computeRowEtoWithFao56(row, UnitSystem::English, kSite);
    benchmark::DoNotOptimize(row);
    benchmark::DoNotOptimize(three);
    benchmark::ClobberMemory();
  }
  perRowCounter(state, 1);
}
BENCHMARK(BM_ThreeEquationsTogether_OneRow);

// The yardstick: the same arithmetic in a straight line, with no outcome kept and no check
// beyond reading the row. Together should take at most 1.2 times this.
void BM_ThreeEquationsStraightLine_OneRow(benchmark::State& state) {
  DayRow row = summerRow();
  for (auto _ : state) {
    const DayWeather day = rowWeather(row, UnitSystem::English).weather;
    const float ra = extraterrestrialRadiation(day.dayOfYear, kSite.latitude);
    cell(row, ForecastColumn::EToPenman) = toRowUnits(
        penmanEto(day, ra, kSite.elevation, kSite.windSensorHeight), UnitSystem::English);
    cell(row, ForecastColumn::EToHargreaves) =
        toRowUnits(hargreavesEto(day, ra), UnitSystem::English);
    const double fao56 = toRowUnits(fao56Eto(day, kSite), UnitSystem::English);
    benchmark::DoNotOptimize(row);
    benchmark::DoNotOptimize(fao56);
    benchmark::ClobberMemory();
  }
  perRowCounter(state, 1);
}
BENCHMARK(BM_ThreeEquationsStraightLine_OneRow);

void BM_Fao56RowEto_OneRow(benchmark::State& state) {
  const DayRow row = summerRow();
  for (auto _ : state) {
    const std::optional<double> fao56 = fao56RowEto(row, UnitSystem::English, kSite);
    benchmark::DoNotOptimize(fao56);
  }
  perRowCounter(state, 1);
}
BENCHMARK(BM_Fao56RowEto_OneRow);

// Twelve different days across the year, as a loaded table holds them.
void BM_ComputeRowEto_Table(benchmark::State& state) {
  ForecastTable table;
  for (int r = 1; r <= ForecastTable::kRowCount; ++r) {
    table.row(r) = summerRow();
    table.setValue(r, ForecastColumn::Month, static_cast<float>(r));
    table.setValue(r, ForecastColumn::Day, static_cast<float>(2 * r + 1));
  }
  for (auto _ : state) {
    for (int r = 1; r <= ForecastTable::kRowCount; ++r) {
      computeRowEto(table.row(r), UnitSystem::English, kSite);
    }
    benchmark::DoNotOptimize(table);
    benchmark::ClobberMemory();
  }
  perRowCounter(state, ForecastTable::kRowCount);
}
BENCHMARK(BM_ComputeRowEto_Table);

}  // namespace
}  // namespace solvek
