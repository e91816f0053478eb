#pragma once

#include "eto/day_weather.hpp"

namespace solvek {

/// Hargreaves ETo in mm/day from the temperatures and ra (MJ/m2/day); not clamped.
float hargreavesEto(const DayWeather& day, float ra);

}  // namespace solvek
