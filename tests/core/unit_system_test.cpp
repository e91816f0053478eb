// Conversions between the units forecasts come in, by their definitions.

#include "core/unit_system.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace solvek {
namespace {

TEST(UnitConversion, FollowsEachUnitsDefinitionAndComesBack) {
  // The expected values follow from the definitions: 250 W over the 86400 seconds of a day is 21.6
  // MJ, and 100 langleys are 100 calories of 4.1868 J on each of the 10000 square centimetres of a
  // square metre.
  const struct {
    double value;
    Unit from;
    Unit to;
    double expected;
  } cases[] = {
      {1, Unit::MilesPerHour, Unit::MetresPerSecond, 0.44704},
      {1, Unit::Knots, Unit::MetresPerSecond, 0.514444},
      {36, Unit::KilometresPerHour, Unit::MetresPerSecond, 10},
      {36, Unit::KilometresPerHour, Unit::MilesPerHour, 10 / 0.44704},
      {212, Unit::Fahrenheit, Unit::Celsius, 100},
      {-40, Unit::Celsius, Unit::Fahrenheit, -40},
      {273.15, Unit::Kelvin, Unit::Celsius, 0},
      {8, Unit::Octas, Unit::Percent, 100},
      {0.25, Unit::Fraction, Unit::Percent, 25},
      {10, Unit::Metres, Unit::Centimetres, 1000},
      {10, Unit::Metres, Unit::Inches, 1000 / 2.54},
      {1, Unit::Feet, Unit::Metres, 0.3048},
      {250, Unit::WattsPerSquareMetre, Unit::MegajoulesPerSquareMetrePerDay, 21.6},
      {100, Unit::LangleysPerDay, Unit::MegajoulesPerSquareMetrePerDay, 4.1868},
      {90, Unit::Minutes, Unit::Hours, 1.5},
      {5400, Unit::Seconds, Unit::Hours, 1.5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(unitSymbol(c.from)) + " to " + std::string(unitSymbol(c.to)));
    EXPECT_EQ(quantityOf(c.from), quantityOf(c.to));
    // The added 1 keeps a usable tolerance when the expected value is 0, as for 273.15 K, where a
    // purely relative one would demand an exact result.
    EXPECT_NEAR(convertUnit(c.value, c.from, c.to), c.expected,
                1e-12 * (1 + std::fabs(c.expected)));
    EXPECT_NEAR(convertUnit(convertUnit(c.value, c.from, c.to), c.to, c.from), c.value,
                1e-12 * (1 + std::fabs(c.value)));
  }
  // Equality is exact here: going through a base unit and back could change the last bit of 7.2.
  EXPECT_EQ(convertUnit(7.2, Unit::KilometresPerHour, Unit::KilometresPerHour), 7.2);
}

}  // namespace
}  // namespace solvek
