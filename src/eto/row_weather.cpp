/*
 * Judges whether a row's cells can be computed and, if so, converts them to metric weather. The
 * checks run from empty cells through impossible values to swapped extremes, and the first that
 * applies decides the standing. Only a row that passes them all carries weather; the others hold
 * zeros.
 */
#include "eto/row_weather.hpp"

#include <cmath>
#include <cstddef>

#include "core/calendar_tables.hpp"

namespace solvek {

std::optional<std::int16_t> dayOfYear(float month, float day) {
  // Written as a negated range so that NaN is refused too.
  if (!(month >= 1.0f && month <= 12.0f)) return std::nullopt;
  // Month 3 gives index 2, the days before March.
  const auto monthsBefore = static_cast<std::size_t>(std::nearbyint(month - 1.0f));
  const float j = std::nearbyint(kCalendar.cumulativeDays[monthsBefore] + day);
  // Casting a float outside the 16-bit range would be undefined, so it is checked first.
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
  // 1 m/s held for 86400 s is 86.4 km.
  const float windRun = windSpeed * 86.4f;
  return DayWeather{
      tMax,      tMin,    cell(row, ForecastColumn::RHMax), cell(row, ForecastColumn::RHMin),
      windSpeed, windRun, cell(row, ForecastColumn::Cloud), dayOfYear};
}

RowWeather rowWeather(const DayRow& row, UnitSystem units) {
  if (!isRowComplete(row)) return RowWeather{RowStanding::Emptied, {}};

  // Only a site file can bring these; every step must stay defined.
  const std::optional<std::int16_t> day =
      dayOfYear(cell(row, ForecastColumn::Month), cell(row, ForecastColumn::Day));
  const bool humidityNegative =
      cell(row, ForecastColumn::RHMax) < 0.0f || cell(row, ForecastColumn::RHMin) < 0.0f;
  // Comes before the comparison below: RHMax -5 with RHMin 10 empties the results rather than
  // keeping them.
  if (!day || humidityNegative) return RowWeather{RowStanding::Emptied, {}};

  if (cell(row, ForecastColumn::TMax) < cell(row, ForecastColumn::TMin) ||
      cell(row, ForecastColumn::RHMax) < cell(row, ForecastColumn::RHMin)) {
    return RowWeather{RowStanding::Kept, {}};
  }
  return RowWeather{RowStanding::Computed, metricWeather(row, units, *day)};
}

}  // namespace solvek
