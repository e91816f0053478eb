/*
 * Works the Penman equation through in single precision, keeping each intermediate value so that
 * the steps can be inspected as well as the result. Cloud cover sets the sunshine share, which
 * drives both radiation parts; these join the wind and humidity terms in the final sum.
 */
#include "eto/penman.hpp"

#include <cmath>

#include "eto/eto_constants.hpp"
#include "eto/relative_sunshine.hpp"

namespace solvek {

namespace {

float square(float value) {
  return value * value;
}

}  // namespace

PenmanSteps penmanSteps(const DayWeather& day, float ra, float elevation, float windSensorHeight) {
  const float lambda = kEto.latentHeat;
  const float sigma = kEto.stefanBoltzmann;
  static const float kMicro = std::pow(10.0f, -6.0f);

  PenmanSteps p{};
  p.s = relativeSunshine(day.cloudCover);
  p.rs = (p.s * 0.5f + 0.25f) * ra;
  // A power law carries the wind run to 200 cm: a sensor already at 200 gives a factor of 1.
  p.w2 = std::pow(200.0f / windSensorHeight, 0.2f) * day.windRun;
  p.u2 = p.w2 / 86.4f;
  p.t = (day.tMax + day.tMin) / 2.0f;
  p.g = 0.0f;
  p.p = ((1013.0f - elevation * 0.1152f) + kMicro * square(elevation) * 5.44f) / 10.0f;
  p.rh = (day.rhMax + day.rhMin) / 2.0f;
  p.gamma = p.p / lambda * 0.00163f;
  p.es = std::exp(p.t / (p.t + 237.3f) * 17.27f) * 0.6108f;
  p.delta = p.es / square(p.t + 237.3f) * 4098.0f;
  p.ea = p.es * p.rh * 0.01f;
  // Dividing by lambda turns MJ/m2 into mm of water, the unit of every later term.
  p.rns = p.rs / lambda * 0.77f;
  // Negative as a loss, so rn adds it.
  p.rnl = -(std::pow(p.t + 273.16f, 4.0f) * (p.s * 0.9f + 0.1f) *
            (0.34f - std::sqrt(p.ea) * 0.14f) * sigma / lambda);
  p.rn = p.rns + p.rnl;
  p.rad = (p.rn - p.g) / (p.delta + p.gamma) * p.delta;
  p.aero =
      (p.es - p.ea) * (p.u2 * 0.536f + 1.0f) / ((p.delta + p.gamma) * lambda) * p.gamma * 6.43f;
  p.eto = p.rad + p.aero;
  return p;
}

float penmanEto(const DayWeather& day, float ra, float elevation, float windSensorHeight) {
  return penmanSteps(day, ra, elevation, windSensorHeight).eto;
}

}  // namespace solvek
