#pragma once

#include "eto/day_weather.hpp"

namespace solvek {

/// Every kept value of the Penman equation for one day.
struct PenmanSteps {
  float s;      // relative sunshine duration
  float rs;     // solar radiation at the ground, MJ/m2/day
  float w2;     // wind run at 2 m, km/day
  float u2;     // wind speed at 2 m, m/s
  float t;      // mean air temperature, C
  float g;      // soil heat flux, mm/day
  float p;      // air pressure, kPa
  float rh;     // mean relative humidity, percent
  float gamma;  // psychrometric constant, kPa/C
  float es;     // saturation vapour pressure at t, kPa
  float delta;  // slope of the saturation vapour pressure curve at t, kPa/C
  float ea;     // actual vapour pressure, kPa
  float rns;    // net shortwave radiation, mm/day
  float rnl;    // net longwave radiation, mm/day
  float rn;     // net radiation, mm/day
  float rad;    // radiation term, mm/day
  float aero;   // aerodynamic term, mm/day
  float eto;    // mm/day
};

/// ra in MJ/m2/day, elevation in metres, windSensorHeight in centimetres.
PenmanSteps penmanSteps(const DayWeather& day, float ra, float elevation, float windSensorHeight);

/// Penman ETo in mm/day; not clamped.
float penmanEto(const DayWeather& day, float ra, float elevation, float windSensorHeight);

}  // namespace solvek
