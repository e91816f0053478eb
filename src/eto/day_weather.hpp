#pragma once

#include <cstdint>

namespace solvek {

/// One day row's weather in metric units.
struct DayWeather {
  float tMax;        // degrees C
  float tMin;        // degrees C
  float rhMax;       // percent
  float rhMin;       // percent
  float windSpeed;   // m/s at the sensor height
  float windRun;     // km/day at the sensor height
  float cloudCover;  // percent of sky
  std::int16_t dayOfYear;
};

}  // namespace solvek
