#pragma once

#include <cstdint>

namespace solvek {

/// Every kept value of the solar geometry of one day at one latitude.
struct SolarGeometry {
  float phi;     // latitude, radians
  float gamma;   // day angle, radians
  float e0;      // eccentricity factor
  float delta1;  // first part of the declination
  float delta;   // declination, radians
  float x;       // cosine of the sunset hour angle
  float omegaS;  // sunset hour angle, radians
  float f;       // daily geometry sum
  float ra;      // extraterrestrial radiation, MJ/m2/day
};

SolarGeometry solarGeometry(std::int16_t dayOfYear, float latitude);

/// Ra in MJ/m2/day; not clamped.
float extraterrestrialRadiation(std::int16_t dayOfYear, float latitude);

}  // namespace solvek
