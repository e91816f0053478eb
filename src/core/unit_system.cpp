/*
 * Converts values between units of one quantity by way of a base unit, and gives the quantity and
 * the written symbol of a unit. convertUnit takes a value into the base with inBaseUnit and out
 * again with fromBaseUnit, so a unit needs one factor rather than one for every partner. The two
 * switches must stay inverses of each other, case by case. Both units must belong to the same
 * quantity, which quantityOf tells; convertUnit itself does not compare them.
 */
#include "core/unit_system.hpp"

namespace solvek {

namespace {

// The exact factors between units, by their definitions.
constexpr double kMetresPerSecondPerMilePerHour = 0.44704;
constexpr double kMetresPerSecondPerKnot = 0.514444;
// A fully covered sky is 8 octas, so 4 octas are 50 per cent.
constexpr double kPercentPerOcta = 100.0 / 8.0;
// Seconds in a day over joules in a megajoule: a daily mean of 200 W/m2 is 17.28 MJ/m2/day.
constexpr double kMegajoulesPerDayPerWatt = 86400.0 / 1e6;
// A langley is one calorie per square centimetre: 4.1868 J/cm2 is 41868 J/m2.
constexpr double kMegajoulesPerSquareMetrePerLangley = 0.041868;
constexpr double kKelvinAtZeroCelsius = 273.15;

// The value in the first unit of its quantity: Celsius, m/s, per cent,
// metres, degrees, MJ/m2/day, hours.
double inBaseUnit(double value, Unit unit) {
  switch (unit) {
    case Unit::Fahrenheit:
      // The offset comes off before the scaling, and fromBaseUnit undoes them in reverse order:
      // 212 gives 180 / 1.8 = 100.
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
    // Base units land here unchanged, and so would a new unit without a case of its own, here and
    // in fromBaseUnit.
    default:
      return value;
  }
}

// A value in the base unit of its quantity, in another unit of it.
double fromBaseUnit(double value, Unit unit) {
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

}  // namespace

Quantity quantityOf(Unit unit) {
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
      // The last quantity leaves the switch for the return below, so every path returns a value.
      // Without a default, compilers can warn about a unit left out.
      break;
  }
  return Quantity::Duration;
}

double convertUnit(double value, Unit from, Unit to) {
  // Skips the trip through the base, whose rounding could alter the last digits of a value that
  // needs no conversion.
  if (from == to) return value;
  // 68 Fahrenheit to Kelvin: 36 / 1.8 = 20 in the base, then 20 + 273.15 = 293.15.
  return fromBaseUnit(inBaseUnit(value, from), to);
}

// The views point at string literals, so they stay valid for the whole run. In UTF-8 the degree
// sign takes two bytes, so size() can exceed the columns shown.
std::string_view unitSymbol(Unit unit) {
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
