/*
 * Computes the Penman ETo of one day in single precision. The site's terms are formed first and
 * can be reused across its days; the overloads taking elevation and sensor height rebuild them on
 * each call.
 */
#include "eto/penman.hpp"

#include <cmath>

#include "eto/eto_constants.hpp"

namespace solvek {

namespace {

float square(float value) {
  return value * value;
}

}  // namespace

PenmanSite penmanSite(float elevation, float windSensorHeight) {
  PenmanSite site{};
  // The exponent 0.2 scales wind to a height of 200: a sensor at 200 gives 1, one at 400 about
  // 0.87.
  site.windFactor = std::pow(200.0f / windSensorHeight, 0.2f);
  return penmanSiteAt(elevation, site);
}

PenmanSite penmanSiteAt(float elevation, const PenmanSite& sameSensor) {
  static const float kMicro = std::pow(10.0f, -6.0f);
  PenmanSite site = sameSensor;
  // At elevation 0 this gives 1013 / 10 = 101.3; at 1000, about 90.3.
  site.p = ((1013.0f - elevation * 0.1152f) + kMicro * square(elevation) * 5.44f) / 10.0f;
  site.gamma = site.p / kEto.latentHeat * 0.00163f;
  return site;
}

PenmanSteps penmanSteps(const DayWeather& day, float ra, const PenmanSite& site) {
  return penmanStepsOf(
      PenmanDayOf<float>{day.tMax, day.tMin, day.rhMax, day.rhMin, day.windRun, day.cloudCover}, ra,
      site);
}

PenmanSteps penmanSteps(const DayWeather& day, float ra, float elevation, float windSensorHeight) {
  return penmanSteps(day, ra, penmanSite(elevation, windSensorHeight));
}

float penmanEto(const DayWeather& day, float ra, const PenmanSite& site) {
  return penmanSteps(day, ra, site).eto;
}

float penmanEto(const DayWeather& day, float ra, float elevation, float windSensorHeight) {
  return penmanEto(day, ra, penmanSite(elevation, windSensorHeight));
}

}  // namespace solvek
