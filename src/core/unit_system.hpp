#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace solvek {

/// The units of every value in the forecast table and the site file.
enum class UnitSystem { English = 0, Metric = 1 };

/// The unit system a settings number names: 1 is metric, anything else English.
constexpr UnitSystem unitSystemOf(float setting) {
  return setting == 1.0f ? UnitSystem::Metric : UnitSystem::English;
}

/// The settings number that names a unit system.
constexpr float settingOf(UnitSystem units) {
  return units == UnitSystem::Metric ? 1.0f : 0.0f;
}

constexpr UnitSystem otherUnitSystem(UnitSystem units) {
  return units == UnitSystem::English ? UnitSystem::Metric : UnitSystem::English;
}

/// The word that names a unit system in a site file and on the site menu.
inline constexpr std::string_view kEnglishWord = "English";
inline constexpr std::string_view kMetricWord = "metric";

constexpr std::string_view unitsWordOf(UnitSystem units) {
  return units == UnitSystem::Metric ? kMetricWord : kEnglishWord;
}

inline std::string unitsWordFor(UnitSystem units) {
  return std::string(unitsWordOf(units));
}

/// The unit system a units word names exactly; nothing for any other word.
constexpr std::optional<UnitSystem> unitSystemNamedBy(std::string_view word) {
  if (word == kEnglishWord) return UnitSystem::English;
  if (word == kMetricWord) return UnitSystem::Metric;
  return std::nullopt;
}

// English values become metric with these, in the precision the equations
// have always used.
inline constexpr double kMetresPerFoot = 0.3048;
inline constexpr double kCentimetresPerInch = 2.54;

constexpr float celsiusOfFahrenheit(float fahrenheit) {
  return (fahrenheit - 32.0f) * 5.0f / 9.0f;
}

constexpr float metresPerSecondOfMilesPerHour(float milesPerHour) {
  return milesPerHour / 2.24f;
}

inline constexpr double kMillimetresPerInch = 25.4;

/// Single precision for the screens' equations, double for FAO-56.
template <typename Number>
constexpr Number inchesOfMillimetres(Number millimetres) {
  return millimetres / static_cast<Number>(kMillimetresPerInch);
}

/// The units a value may come in from outside (a forecast file, a header, an
/// option). Each converts exactly into the others of its quantity.
enum class Unit {
  Celsius,
  Fahrenheit,
  Kelvin,
  MetresPerSecond,
  KilometresPerHour,
  MilesPerHour,
  Knots,
  Percent,
  Octas,
  Fraction,  // 0 to 1
  Metres,
  Centimetres,
  Feet,
  Inches,
  Degrees,
  MegajoulesPerSquareMetrePerDay,
  WattsPerSquareMetre,  // as a daily mean
  LangleysPerDay,
  Hours,
  Minutes,
  Seconds,
};

enum class Quantity { Temperature, Speed, Share, Length, Angle, Radiation, Duration };

Quantity quantityOf(Unit unit);

/// A value in another unit of the same quantity, in double precision; a
/// value already in `to` is returned as it is.
double convertUnit(double value, Unit from, Unit to);

/// How a unit is written after a value: "m/s", "°F", "%".
std::string_view unitSymbol(Unit unit);

}  // namespace solvek
