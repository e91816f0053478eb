// Units as CF and data sets spell them, converted into the units batch computes in.

#include <gtest/gtest.h>

#include "grid/cf_units.hpp"

namespace solvek {
namespace {

// The expected value comes from convertUnit where the result may not be a round number, so both
// sides share the same rounding. The literals elsewhere have to come out exactly, since EXPECT_EQ
// on doubles allows no tolerance.
TEST(CfUnits, ReadsTheSpellingsOfDataSets) {
  struct Case {
    const char* text;
    double value;
    Unit to;
    double expected;
  };
  // Energy with no time in its unit counts as a day's total: 2.0e7 J m-2 becomes 20 MJ per square
  // metre per day. A bare "1" is a fraction, so 0.5 is 50 percent.
  const Case cases[] = {
      {"K", 300, Unit::Celsius, convertUnit(300, Unit::Kelvin, Unit::Celsius)},
      {"degC", 20, Unit::Celsius, 20},
      {"Celsius", 20, Unit::Celsius, 20},
      {"degrees_Celsius", 20, Unit::Celsius, 20},
      {"degF", 68, Unit::Celsius, convertUnit(68, Unit::Fahrenheit, Unit::Celsius)},
      {"%", 50, Unit::Percent, 50},
      {"1", 0.5, Unit::Percent, 50},
      {"m s-1", 3, Unit::MetresPerSecond, 3},
      {"m/s", 3, Unit::MetresPerSecond, 3},
      {"m s**-1", 3, Unit::MetresPerSecond, 3},
      {"km h-1", 36, Unit::MetresPerSecond, 10},
      {"W m-2", 100, Unit::MegajoulesPerSquareMetrePerDay,
       convertUnit(100, Unit::WattsPerSquareMetre, Unit::MegajoulesPerSquareMetrePerDay)},
      {"W/m2", 100, Unit::MegajoulesPerSquareMetrePerDay,
       convertUnit(100, Unit::WattsPerSquareMetre, Unit::MegajoulesPerSquareMetrePerDay)},
      {"J m-2", 2.0e7, Unit::MegajoulesPerSquareMetrePerDay, 20},
      {"MJ m-2", 20, Unit::MegajoulesPerSquareMetrePerDay, 20},
      {"MJ/m2/day", 20, Unit::MegajoulesPerSquareMetrePerDay, 20},
      {"s", 3600, Unit::Hours, 1},
      {"h", 9.25, Unit::Hours, 9.25},
      {"m", 100, Unit::Metres, 100},
      {"ft", 100, Unit::Metres, convertUnit(100, Unit::Feet, Unit::Metres)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const std::optional<CfUnit> unit = cfUnitNamed(c.text);
    // Stops the whole test at the first spelling that is not recognised, because the next line
    // dereferences the optional.
    ASSERT_TRUE(unit);
    EXPECT_EQ(convertCfValue(c.value, *unit, c.to), c.expected);
  }
  // A spelling passes here if it is unknown or if it names an angle, which leaves cfUnitNamed free
  // to read "degrees_east". The && keeps an empty optional from being dereferenced.
  for (const char* unknown : {"furlongs", "", "W", "kg m-2 s-1", "degrees_east"}) {
    EXPECT_FALSE(cfUnitNamed(unknown) && quantityOf(cfUnitNamed(unknown)->unit) != Quantity::Angle)
        << unknown;
  }
}

}  // namespace
}  // namespace solvek
