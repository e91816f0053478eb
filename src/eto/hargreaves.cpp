/*
 * Scales ra by the day's mean temperature and the root of its range; a maximum below the minimum
 * gives NaN.
 */
#include "eto/hargreaves.hpp"

#include <cmath>

#include "eto/eto_constants.hpp"

namespace solvek {

float hargreavesEto(const DayWeather& day, float ra) {
  const float t = (day.tMax + day.tMin) / 2.0f;
  const float d = day.tMax - day.tMin;
  const float eto = std::sqrt(d) * (t + 17.8f) * ra / kEto.latentHeat * 0.0023f;
  return eto;
}

}  // namespace solvek
