#include "eto/hargreaves.hpp"

#include <gtest/gtest.h>

namespace solvek {
namespace {

DayWeather temperatures(float tMax, float tMin) {
  return DayWeather{tMax, tMin, 80.0f, 30.0f, 2.0f, 172.8f, 10.0f, 182};
}

TEST(Hargreaves, WorkedExample) {
  EXPECT_NEAR(hargreavesEto(temperatures(32, 14), 41.663f), 6.7703f, 5e-5f);
}

TEST(Hargreaves, NotClamped) {
  // No temperature range, no evaporation, whatever the rest.
  EXPECT_EQ(hargreavesEto(temperatures(25, 25), 41.663f), 0.0f);
  // A mean below -17.8 C or a negative Ra gives a negative result.
  EXPECT_LT(hargreavesEto(temperatures(-18, -20), 20.0f), 0.0f);
  EXPECT_LT(hargreavesEto(temperatures(32, 14), -5.0f), 0.0f);
}

TEST(Hargreaves, IgnoresHumidityWindCloud) {
  const DayWeather other{32.0f, 14.0f, 5.0f, 1.0f, 9.0f, 777.6f, 100.0f, 1};
  EXPECT_EQ(hargreavesEto(other, 41.663f), hargreavesEto(temperatures(32, 14), 41.663f));
}

}  // namespace
}  // namespace solvek
