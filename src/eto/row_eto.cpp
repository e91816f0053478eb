#include "eto/row_eto.hpp"

#include <cmath>

#include "core/calendar_tables.hpp"
#include "eto/hargreaves.hpp"
#include "eto/penman.hpp"
#include "eto/solar_radiation.hpp"

namespace solvek {

namespace {

void setEtoMissing(DayRow& row) {
  cell(row, ForecastColumn::EToPenman) = kMissingValue;
  cell(row, ForecastColumn::EToHargreaves) = kMissingValue;
}

float toRowUnits(float millimetres, UnitSystem units) {
  return units == UnitSystem::English ? inchesOfMillimetres(millimetres) : millimetres;
}

}  // namespace

std::optional<std::int16_t> dayOfYear(float month, float day) {
  if (!(month >= 1.0f && month <= 12.0f)) return std::nullopt;
  const auto monthsBefore = static_cast<std::size_t>(std::nearbyint(month - 1.0f));
  const float j = std::nearbyint(kCalendar.cumulativeDays[monthsBefore] + day);
  if (!(j >= -32768.0f && j <= 32767.0f)) return std::nullopt;
  return static_cast<std::int16_t>(j);
}

DayWeather metricWeather(const DayRow& row, UnitSystem units, std::int16_t dayOfYear) {
  float tMax = cell(row, ForecastColumn::TMax);
  float tMin = cell(row, ForecastColumn::TMin);
  float windSpeed = cell(row, ForecastColumn::Wind);
  if (units == UnitSystem::English) {
    tMax = celsiusOfFahrenheit(tMax);
    tMin = celsiusOfFahrenheit(tMin);
    windSpeed = metresPerSecondOfMilesPerHour(windSpeed);
  }
  const float windRun = windSpeed * 86.4f;
  return DayWeather{
      tMax,      tMin,    cell(row, ForecastColumn::RHMax), cell(row, ForecastColumn::RHMin),
      windSpeed, windRun, cell(row, ForecastColumn::Cloud), dayOfYear};
}

RowEto computeRowEto(DayRow& row, UnitSystem units, const SiteValues& site) {
  if (!isRowComplete(row)) {
    setEtoMissing(row);
    return RowEto::Incomplete;
  }

  // Only a site file can bring these; every step must stay defined.
  const std::optional<std::int16_t> day =
      dayOfYear(cell(row, ForecastColumn::Month), cell(row, ForecastColumn::Day));
  const bool humidityNegative =
      cell(row, ForecastColumn::RHMax) < 0.0f || cell(row, ForecastColumn::RHMin) < 0.0f;
  if (!day || humidityNegative) {
    setEtoMissing(row);
    return RowEto::Undefined;
  }

  if (cell(row, ForecastColumn::TMax) < cell(row, ForecastColumn::TMin) ||
      cell(row, ForecastColumn::RHMax) < cell(row, ForecastColumn::RHMin)) {
    return RowEto::OutOfOrder;
  }

  const DayWeather weather = metricWeather(row, units, *day);
  const float ra = extraterrestrialRadiation(weather.dayOfYear, site.latitude);
  const float penman = penmanEto(weather, ra, site.elevation, site.windSensorHeight);
  const float hargreaves = hargreavesEto(weather, ra);
  if (!std::isfinite(penman) || !std::isfinite(hargreaves)) {
    setEtoMissing(row);
    return RowEto::Undefined;
  }
  cell(row, ForecastColumn::EToPenman) = toRowUnits(penman, units);
  cell(row, ForecastColumn::EToHargreaves) = toRowUnits(hargreaves, units);
  return RowEto::Computed;
}

}  // namespace solvek
