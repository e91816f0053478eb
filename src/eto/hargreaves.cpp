/*
 * Feeds one day's temperatures to the shared Hargreaves template in single precision.
 */
#include "eto/hargreaves.hpp"

namespace solvek {

float hargreavesEto(const DayWeather& day, float ra) {
  return hargreavesEtoOf(day.tMax, day.tMin, ra);
}

}  // namespace solvek
