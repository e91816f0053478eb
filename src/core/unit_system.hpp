#pragma once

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

inline std::string unitsWordFor(UnitSystem units) {
  return std::string(units == UnitSystem::Metric ? kMetricWord : kEnglishWord);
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

constexpr Quantity quantityOf(Unit unit) {
  switch (unit) {
    case Unit::Celsius:
    case Unit::Fahrenheit:
    case Unit::Kelvin:
      return Quantity::Temperature;
    case Unit::MetresPerSecond:
    case Unit::KilometresPerHour:
    case Unit::MilesPerHour:
    case Unit::Knots:
      return Quantity::Speed;
    case Unit::Percent:
    case Unit::Octas:
    case Unit::Fraction:
      return Quantity::Share;
    case Unit::Metres:
    case Unit::Centimetres:
    case Unit::Feet:
    case Unit::Inches:
      return Quantity::Length;
    case Unit::Degrees:
      return Quantity::Angle;
    case Unit::MegajoulesPerSquareMetrePerDay:
    case Unit::WattsPerSquareMetre:
    case Unit::LangleysPerDay:
      return Quantity::Radiation;
    case Unit::Hours:
    case Unit::Minutes:
    case Unit::Seconds:
      break;
  }
  return Quantity::Duration;
}

// The exact factors between units, by their definitions.
inline constexpr double kMetresPerSecondPerMilePerHour = 0.44704;
inline constexpr double kMetresPerSecondPerKnot = 0.514444;
inline constexpr double kPercentPerOcta = 100.0 / 8.0;
inline constexpr double kMegajoulesPerDayPerWatt = 86400.0 / 1e6;
inline constexpr double kMegajoulesPerSquareMetrePerLangley = 0.041868;
inline constexpr double kKelvinAtZeroCelsius = 273.15;

/// The value in the first unit of its quantity: Celsius, m/s, per cent,
/// metres, degrees, MJ/m2/day, hours.
constexpr double inBaseUnit(double value, Unit unit) {
  switch (unit) {
    case Unit::Fahrenheit:
      return (value - 32.0) / 1.8;
    case Unit::Kelvin:
      return value - kKelvinAtZeroCelsius;
    case Unit::KilometresPerHour:
      return value / 3.6;
    case Unit::MilesPerHour:
      return value * kMetresPerSecondPerMilePerHour;
    case Unit::Knots:
      return value * kMetresPerSecondPerKnot;
    case Unit::Octas:
      return value * kPercentPerOcta;
    case Unit::Fraction:
      return value * 100.0;
    case Unit::Centimetres:
      return value / 100.0;
    case Unit::Feet:
      return value * kMetresPerFoot;
    case Unit::Inches:
      return value * kCentimetresPerInch / 100.0;
    case Unit::WattsPerSquareMetre:
      return value * kMegajoulesPerDayPerWatt;
    case Unit::LangleysPerDay:
      return value * kMegajoulesPerSquareMetrePerLangley;
    case Unit::Minutes:
      return value / 60.0;
    case Unit::Seconds:
      return value / 3600.0;
    default:
      return value;
  }
}

/// A value in the base unit of its quantity, in another unit of it.
constexpr double fromBaseUnit(double value, Unit unit) {
  switch (unit) {
    case Unit::Fahrenheit:
      return value * 1.8 + 32.0;
    case Unit::Kelvin:
      return value + kKelvinAtZeroCelsius;
    case Unit::KilometresPerHour:
      return value * 3.6;
    case Unit::MilesPerHour:
      return value / kMetresPerSecondPerMilePerHour;
    case Unit::Knots:
      return value / kMetresPerSecondPerKnot;
    case Unit::Octas:
      return value / kPercentPerOcta;
    case Unit::Fraction:
      return value / 100.0;
    case Unit::Centimetres:
      return value * 100.0;
    case Unit::Feet:
      return value / kMetresPerFoot;
    case Unit::Inches:
      return value * 100.0 / kCentimetresPerInch;
    case Unit::WattsPerSquareMetre:
      return value / kMegajoulesPerDayPerWatt;
    case Unit::LangleysPerDay:
      return value / kMegajoulesPerSquareMetrePerLangley;
    case Unit::Minutes:
      return value * 60.0;
    case Unit::Seconds:
      return value * 3600.0;
    default:
      return value;
  }
}

/// A value in another unit of the same quantity, in double precision; a
/// value already in `to` is returned as it is.
constexpr double convertUnit(double value, Unit from, Unit to) {
  if (from == to) return value;
  return fromBaseUnit(inBaseUnit(value, from), to);
}

/// How a unit is written after a value: "m/s", "°F", "%".
constexpr std::string_view unitSymbol(Unit unit) {
  switch (unit) {
    case Unit::Celsius:
      return "°C";
    case Unit::Fahrenheit:
      return "°F";
    case Unit::Kelvin:
      return "K";
    case Unit::MetresPerSecond:
      return "m/s";
    case Unit::KilometresPerHour:
      return "km/h";
    case Unit::MilesPerHour:
      return "mph";
    case Unit::Knots:
      return "kn";
    case Unit::Percent:
      return "%";
    case Unit::Octas:
      return "octas";
    case Unit::Fraction:
      return "0-1";
    case Unit::Metres:
      return "m";
    case Unit::Centimetres:
      return "cm";
    case Unit::Feet:
      return "ft";
    case Unit::Inches:
      return "in";
    case Unit::Degrees:
      return "degrees";
    case Unit::MegajoulesPerSquareMetrePerDay:
      return "MJ/m2/day";
    case Unit::WattsPerSquareMetre:
      return "W/m2";
    case Unit::LangleysPerDay:
      return "langley/day";
    case Unit::Hours:
      return "h";
    case Unit::Minutes:
      return "min";
    case Unit::Seconds:
      break;
  }
  return "s";
}

}  // namespace solvek
