#pragma once

#include <cmath>

#include "eto/day_weather.hpp"
#include "eto/eto_constants.hpp"

namespace solvek {

/// Hargreaves ETo in mm/day from the temperatures and ra (MJ/m2/day); not clamped. `Real` is
/// float, or Lanes of floats.
template <typename Real>
Real hargreavesEtoOf(const Real& tMax, const Real& tMin, const Real& ra) {
  using std::sqrt;
  const Real t = (tMax + tMin) / 2.0f;
  const Real d = tMax - tMin;
  return sqrt(d) * (t + 17.8f) * ra / kEto.latentHeat * 0.0023f;
}

float hargreavesEto(const DayWeather& day, float ra);

}  // namespace solvek
