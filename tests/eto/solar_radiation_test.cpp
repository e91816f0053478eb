#include "eto/solar_radiation.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

namespace solvek {
namespace {

constexpr float kPi = 3.14159265f;

TEST(SolarGeometry, FirstOfJanuary) {
  const SolarGeometry g = solarGeometry(1, 0.0f);
  EXPECT_EQ(g.gamma, 0.0f);
  EXPECT_NEAR(g.e0, 1.03505f, 5e-6f);
  EXPECT_NEAR(g.delta, -0.402449f, 5e-7f);
  // On the equator the sun is up half the day whatever the declination.
  EXPECT_EQ(g.x, 0.0f);
  EXPECT_NEAR(g.omegaS, kPi / 2, 1e-7f);
  EXPECT_NEAR(g.f, std::cos(g.delta), 1e-6f);
  EXPECT_NEAR(g.ra, 35.80f, 0.005f);
}

TEST(SolarGeometry, MidsummerAtLatitude38_5) {
  const SolarGeometry g = solarGeometry(182, 38.5f);
  EXPECT_NEAR(g.e0, 0.96665f, 5e-6f);
  EXPECT_NEAR(g.delta, 0.40452f, 5e-6f);
  EXPECT_NEAR(g.omegaS, 1.9183f, 5e-5f);
  EXPECT_NEAR(g.ra, 41.66f, 0.005f);
}

TEST(SolarGeometry, SouthernSummer) {
  const SolarGeometry g = solarGeometry(355, -45.0f);
  EXPECT_NEAR(g.omegaS, 2.0188f, 5e-5f);
  EXPECT_NEAR(g.ra, 44.80f, 0.005f);
}

// Where the sun neither rises nor sets the sunset hour angle is 0 (polar night) or pi (polar
// day). At +-90 degrees the tangent of the rounded latitude has the wrong sign, so the poles
// show whether the two cases are told apart soundly.
TEST(SolarGeometry, PolarDaysAndNights) {
  struct Case {
    std::int16_t day;
    float latitude;
    float omegaS;
    float ra;
  };
  const Case cases[] = {
      {172, 66.0f, 2.9147f, 41.60f},  // the sun still sets
      {1, 70.0f, 0.0f, 0.0f},        {172, 70.0f, kPi, 42.73f}, {1, 90.0f, 0.0f, 0.0f},
      {172, 90.0f, kPi, 45.47f},     {355, 90.0f, 0.0f, 0.0f},  {1, -90.0f, kPi, 47.88f},
      {172, -90.0f, 0.0f, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "day " << c.day << " latitude " << c.latitude);
    const SolarGeometry g = solarGeometry(c.day, c.latitude);
    EXPECT_NEAR(g.omegaS, c.omegaS, 5e-5f);
    EXPECT_NEAR(g.ra, c.ra, 0.005f);
    EXPECT_FLOAT_EQ(extraterrestrialRadiation(c.day, c.latitude), g.ra);
  }
}

TEST(ExtraterrestrialRadiation, FiniteAndNeverNegativeOnAnyDayAtAnyLatitude) {
  for (int day = 1; day <= 365; ++day) {
    for (int halfDegrees = -180; halfDegrees <= 180; ++halfDegrees) {
      const float latitude = static_cast<float>(halfDegrees) / 2.0f;
      const float ra = extraterrestrialRadiation(static_cast<std::int16_t>(day), latitude);
      ASSERT_TRUE(std::isfinite(ra)) << "day " << day << " latitude " << latitude;
      ASSERT_GE(ra, -1e-4f) << "day " << day << " latitude " << latitude;
    }
  }
}

}  // namespace
}  // namespace solvek
