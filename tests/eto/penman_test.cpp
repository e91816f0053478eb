#include "eto/penman.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace solvek {
namespace {

// 32 and 14 C, 80 and 30 %, 2.0 m/s (172.8 km/day), 10 % cloud.
constexpr DayWeather kSummerDay{32.0f, 14.0f, 80.0f, 30.0f, 2.0f, 172.8f, 10.0f, 182};

DayWeather withCloud(DayWeather day, float cloud) {
  day.cloudCover = cloud;
  return day;
}

DayWeather withHumidity(DayWeather day, float rh) {
  day.rhMax = rh;
  day.rhMin = rh;
  return day;
}

TEST(Penman, WorkedExampleStepByStep) {
  const PenmanSteps p = penmanSteps(kSummerDay, 41.663f, 18.0f, 200.0f);
  EXPECT_NEAR(p.s, 0.87120f, 5e-6f);
  EXPECT_NEAR(p.rs, 28.564f, 5e-4f);
  EXPECT_EQ(p.w2, 172.8f);  // a sensor at the reference height leaves the wind as it is
  EXPECT_NEAR(p.u2, 2.0f, 1e-6f);
  EXPECT_EQ(p.t, 23.0f);
  EXPECT_EQ(p.g, 0.0f);
  EXPECT_NEAR(p.p, 101.093f, 5e-4f);
  EXPECT_EQ(p.rh, 55.0f);
  EXPECT_NEAR(p.gamma, 0.067258f, 5e-7f);
  EXPECT_NEAR(p.es, 2.8094f, 5e-5f);
  EXPECT_NEAR(p.delta, 0.16992f, 5e-6f);
  EXPECT_NEAR(p.ea, 1.5452f, 5e-5f);
  EXPECT_NEAR(p.rns, 8.9773f, 5e-5f);
  EXPECT_NEAR(p.rnl, -2.2577f, 5e-5f);
  EXPECT_NEAR(p.rn, 6.7196f, 5e-5f);
  EXPECT_NEAR(p.rad, 4.8141f, 5e-5f);
  EXPECT_NEAR(p.aero, 1.9496f, 5e-5f);
  EXPECT_NEAR(p.eto, 6.7637f, 5e-5f);
  EXPECT_EQ(penmanEto(kSummerDay, 41.663f, 18.0f, 200.0f), p.eto);
}

TEST(Penman, SunshineFromCloudCover) {
  EXPECT_NEAR(penmanSteps(withCloud(kSummerDay, 0), 40, 0, 200).s, 0.923449f, 1e-7f);
  EXPECT_NEAR(penmanSteps(withCloud(kSummerDay, 100), 40, 0, 200).s, 0.022949f, 1e-6f);
}

TEST(Penman, PressureFromElevation) {
  const PenmanSteps seaLevel = penmanSteps(kSummerDay, 40, 0, 200);
  EXPECT_NEAR(seaLevel.p, 101.3f, 1e-5f);
  EXPECT_NEAR(seaLevel.gamma, 0.067396f, 5e-7f);
  // 200 feet below sea level is computed like any other elevation.
  const PenmanSteps below = penmanSteps(kSummerDay, 40, -60.96f, 200);
  EXPECT_NEAR(below.p, 102.0043f, 5e-4f);
  EXPECT_TRUE(std::isfinite(below.eto));
}

TEST(Penman, VapourPressureAtTwentyDegrees) {
  DayWeather day = kSummerDay;
  day.tMax = 20;
  day.tMin = 20;
  const PenmanSteps p = penmanSteps(day, 40, 0, 200);
  EXPECT_NEAR(p.es, 2.3383f, 5e-5f);
  EXPECT_NEAR(p.delta, 0.14474f, 5e-6f);
}

TEST(Penman, HumidityExtremes) {
  const PenmanSteps saturated = penmanSteps(withHumidity(kSummerDay, 100), 40, 0, 200);
  // Equal only up to the rounding of es x 100 x 0.01 in single precision.
  EXPECT_FLOAT_EQ(saturated.ea, saturated.es);
  EXPECT_NEAR(saturated.aero, 0.0f, 1e-6f);

  const PenmanSteps dry = penmanSteps(withHumidity(kSummerDay, 0), 40, 0, 200);
  EXPECT_EQ(dry.ea, 0.0f);
  // Dry air radiates more of the longwave loss away.
  EXPECT_LT(dry.rnl, penmanSteps(withHumidity(kSummerDay, 50), 40, 0, 200).rnl);
}

TEST(Penman, WindBroughtToTwoMetres) {
  DayWeather calm = kSummerDay;
  calm.windSpeed = 0;
  calm.windRun = 0;
  const PenmanSteps still = penmanSteps(calm, 40, 0, 200);
  EXPECT_EQ(still.u2, 0.0f);
  // The wind function is 6.43 (1 + 0.536 u2): calm leaves the 6.43.
  EXPECT_NEAR(penmanSteps(kSummerDay, 40, 0, 200).aero / still.aero, 1.0f + 0.536f * 2.0f, 1e-5f);

  EXPECT_NEAR(penmanSteps(kSummerDay, 40, 0, 63.5f).w2 / kSummerDay.windRun, 1.2579f, 5e-5f);
  EXPECT_LT(penmanSteps(kSummerDay, 40, 0, 400).w2, kSummerDay.windRun);
}

TEST(Penman, NegativeResultIsPassedOn) {
  // Polar night, overcast, saturated air: only the longwave loss is left.
  const DayWeather winter{0.0f, 0.0f, 100.0f, 100.0f, 1.0f, 86.4f, 100.0f, 1};
  const PenmanSteps p = penmanSteps(winter, 0.0f, 0.0f, 200.0f);
  EXPECT_LT(p.rn, 0.0f);
  EXPECT_LT(p.eto, 0.0f);
  EXPECT_EQ(p.eto, p.rad);
}

}  // namespace
}  // namespace solvek
