#pragma once

#include "eto/day_weather.hpp"
#include "eto/penman_equation.hpp"

namespace solvek {

using PenmanSteps = PenmanStepsOf<float>;
using PenmanSite = PenmanSiteOf<float>;

/// Elevation in metres, windSensorHeight in centimetres.
PenmanSite penmanSite(float elevation, float windSensorHeight);

/// The terms of a site at another elevation with the same wind sensor.
PenmanSite penmanSiteAt(float elevation, const PenmanSite& sameSensor);

/// ra in MJ/m2/day.
PenmanSteps penmanSteps(const DayWeather& day, float ra, const PenmanSite& site);
/// The same with the site's terms worked out for the day.
PenmanSteps penmanSteps(const DayWeather& day, float ra, float elevation, float windSensorHeight);

/// Penman ETo in mm/day; not clamped.
float penmanEto(const DayWeather& day, float ra, const PenmanSite& site);
float penmanEto(const DayWeather& day, float ra, float elevation, float windSensorHeight);

}  // namespace solvek
