/*
 * Computes a day's FAO-56 Penman-Monteith ETo in double precision from three parts: the sun's, set
 * by day and latitude, the site's, set by elevation and wind sensor height, and the sky's
 * radiation. The `fao56Steps` overloads work out the parts their caller does not pass in and end
 * in the shared equation templates. The row functions take the row's weather through `rowWeather`
 * first and bring the finished ETo back to the row's units.
 */
#include "eto/fao56.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "eto/fao56_equation.hpp"
#include "eto/relative_sunshine.hpp"
#include "eto/row_eto.hpp"
#include "eto/row_weather.hpp"

namespace solvek {

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kSolarConstant = 0.0820;  // MJ/(m2 min)

}  // namespace

Fao56Sun fao56Sun(std::int16_t dayOfYear, float latitude) {
  const double phi = latitude * kPi / 180.0;
  const double yearAngle = 2.0 * kPi / 365.0 * dayOfYear;
  const double inverseDistance = 1.0 + 0.033 * std::cos(yearAngle);
  const double declination = 0.409 * std::sin(yearAngle - 1.39);
  // Beyond the polar circles the sun does not set (omegaS = pi) or does not rise (0).
  const double omegaS = std::acos(std::clamp(-std::tan(phi) * std::tan(declination), -1.0, 1.0));
  // The solar constant is per minute, so 24 * 60 makes the result a daily total. With omegaS = 0
  // both terms vanish and ra is 0.
  const double ra = 24.0 * 60.0 / kPi * kSolarConstant * inverseDistance *
                    (omegaS * std::sin(phi) * std::sin(declination) +
                     std::cos(phi) * std::cos(declination) * std::sin(omegaS));
  return Fao56Sun{ra, 24.0 / kPi * omegaS};
}

Fao56Site fao56Site(const SiteValues& site) {
  // The sensor height is held in centimetres: 200 becomes 2 m, whose logarithm ln(130.18) is about
  // 4.87, so the equation's 4.87 / windLogarithm leaves the wind almost unchanged.
  const double sensorHeight = site.windSensorHeight / 100.0;  // metres
  Fao56Site terms{};
  terms.windLogarithm = std::log(67.8 * sensorHeight - 5.42);
  return fao56SiteAt(site.elevation, terms);
}

// Copies the wind logarithm and recomputes only what depends on elevation, sparing a logarithm per
// elevation. At 0 m, p is 101.3 kPa, gamma about 0.0674 and the clear-sky factor 0.75.
Fao56Site fao56SiteAt(float elevation, const Fao56Site& sameSensor) {
  const double metres = elevation;
  Fao56Site terms = sameSensor;
  terms.p = 101.3 * std::pow((293.0 - 0.0065 * metres) / 293.0, 5.26);
  terms.gamma = 0.665e-3 * terms.p;
  terms.clearSkyFactor = 0.75 + 2e-5 * metres;
  return terms;
}

namespace {

// Leaves out the cloud cover and wind run: the equation takes the sky separately and the wind as a
// speed.
Fao56DayOf<double> widened(const DayWeather& day) {
  return Fao56DayOf<double>{day.tMax, day.tMin, day.rhMax, day.rhMin, day.windSpeed};
}

}  // namespace

Fao56Steps fao56Steps(const DayWeather& day, const SiteValues& site, double relativeSunshine) {
  const Fao56Sun sun = fao56Sun(day.dayOfYear, site.latitude);
  const Fao56Site terms = fao56Site(site);
  return fao56_equation::stepsUnder(
      widened(day), terms, sun,
      fao56_equation::underRelativeSunshine(relativeSunshine, sun, terms));
}

Fao56Steps fao56Steps(const DayWeather& day, const SiteValues& site, const DaySky& sky) {
  return fao56Steps(day, site, sky, fao56Sun(day.dayOfYear, site.latitude));
}

Fao56Steps fao56Steps(const DayWeather& day, const SiteValues& site, const DaySky& sky,
                      const Fao56Sun& sun) {
  return fao56Steps(day, fao56Site(site), sky, sun);
}

Fao56Steps fao56Steps(const DayWeather& day, const Fao56Site& site, const DaySky& sky,
                      const Fao56Sun& sun) {
  return fao56StepsUnder(widened(day), site, sky.source, sky.value, sun);
}

double fao56Eto(const DayWeather& day, const SiteValues& site) {
  return fao56Steps(day, site, relativeSunshine(day.cloudCover)).eto;
}

std::optional<double> fao56RowEto(const DayRow& row, UnitSystem units, const SiteValues& site) {
  const RowWeather weather = rowWeather(row, units);
  // Shown only beside the other two ETo, so it follows them: no value where they are not
  // computed, or not finite.
  if (weather.standing != RowStanding::Computed || !penmanAndHargreaves(weather.weather, site)) {
    return std::nullopt;
  }
  const double eto = fao56Eto(weather.weather, site);
  if (!std::isfinite(eto)) return std::nullopt;
  return toRowUnits(eto, units);
}

std::optional<double> fao56RowEto(const DayRow& row, UnitSystem units, const SiteValues& site,
                                  const DaySky& sky, const std::optional<Fao56Sun>& sun) {
  // Works on a copy, so the caller's row keeps its own cloud cell.
  DayRow weatherCells = row;
  // The cloud cover plays no part under a measured sky; any number lets the rest be judged.
  if (sky.source != RadiationSource::Cloud) cell(weatherCells, ForecastColumn::Cloud) = 0.0f;
  const RowWeather weather = rowWeather(weatherCells, units);
  if (weather.standing != RowStanding::Computed) return std::nullopt;
  // A cloud sky's passed value is ignored in favour of the row's cloud cover; the other sources
  // keep theirs.
  const DaySky daySky =
      sky.source == RadiationSource::Cloud ? DaySky{sky.source, weather.weather.cloudCover} : sky;
  // A given sun spares its trigonometry, but it must match this row's day and latitude, which is
  // not checked here.
  const double eto = (sun ? fao56Steps(weather.weather, site, daySky, *sun)
                          : fao56Steps(weather.weather, site, daySky))
                         .eto;
  if (!std::isfinite(eto)) return std::nullopt;
  return toRowUnits(eto, units);
}

}  // namespace solvek
