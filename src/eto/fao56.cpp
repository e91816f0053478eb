#include "eto/fao56.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "eto/relative_sunshine.hpp"
#include "eto/row_eto.hpp"
#include "eto/row_weather.hpp"

namespace solvek {

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kSolarConstant = 0.0820;      // MJ/(m2 min)
constexpr double kStefanBoltzmann = 4.903e-9;  // MJ/(K4 m2 day)
constexpr double kGrassAlbedo = 0.23;

double square(double value) {
  return value * value;
}

/// e°(T) in kPa, T in C.
double saturationVapourPressure(double t) {
  return 0.6108 * std::exp(17.27 * t / (t + 237.3));
}

}  // namespace

Fao56Steps fao56Steps(const DayWeather& day, const SiteValues& site, double relativeSunshine) {
  const double tMax = day.tMax;
  const double tMin = day.tMin;
  const double elevation = site.elevation;
  const double sensorHeight = site.windSensorHeight / 100.0;  // metres
  const double phi = site.latitude * kPi / 180.0;
  const double yearAngle = 2.0 * kPi / 365.0 * day.dayOfYear;

  Fao56Steps s{};
  s.tMean = (tMax + tMin) / 2.0;
  s.delta = 4098.0 * saturationVapourPressure(s.tMean) / square(s.tMean + 237.3);
  const double esAtTMax = saturationVapourPressure(tMax);
  const double esAtTMin = saturationVapourPressure(tMin);
  s.es = (esAtTMax + esAtTMin) / 2.0;
  s.ea = (esAtTMin * day.rhMax / 100.0 + esAtTMax * day.rhMin / 100.0) / 2.0;
  s.p = 101.3 * std::pow((293.0 - 0.0065 * elevation) / 293.0, 5.26);
  s.gamma = 0.665e-3 * s.p;
  s.u2 = day.windSpeed * 4.87 / std::log(67.8 * sensorHeight - 5.42);

  const double inverseDistance = 1.0 + 0.033 * std::cos(yearAngle);
  const double declination = 0.409 * std::sin(yearAngle - 1.39);
  // Beyond the polar circles the sun does not set (omegaS = pi) or does not rise (0).
  const double omegaS = std::acos(std::clamp(-std::tan(phi) * std::tan(declination), -1.0, 1.0));
  s.ra = 24.0 * 60.0 / kPi * kSolarConstant * inverseDistance *
         (omegaS * std::sin(phi) * std::sin(declination) +
          std::cos(phi) * std::cos(declination) * std::sin(omegaS));
  s.daylightHours = 24.0 / kPi * omegaS;

  const double sunshineFactor = 0.25 + 0.5 * relativeSunshine;
  const double clearSkyFactor = 0.75 + 2e-5 * elevation;
  s.rs = sunshineFactor * s.ra;
  s.rso = clearSkyFactor * s.ra;
  // Rs / Rso from the factors, so that it stays defined on a polar night (Ra zero).
  const double relativeRadiation = std::min(sunshineFactor / clearSkyFactor, 1.0);
  const double meanKelvinFourth =
      (square(square(tMax + 273.16)) + square(square(tMin + 273.16))) / 2.0;
  s.rns = (1.0 - kGrassAlbedo) * s.rs;
  s.rnl = kStefanBoltzmann * meanKelvinFourth * (0.34 - 0.14 * std::sqrt(s.ea)) *
          (1.35 * relativeRadiation - 0.35);
  s.rn = s.rns - s.rnl;

  const double radiationTerm = 0.408 * s.delta * s.rn;
  const double aerodynamicTerm = s.gamma * 900.0 / (s.tMean + 273.0) * s.u2 * (s.es - s.ea);
  s.eto = (radiationTerm + aerodynamicTerm) / (s.delta + s.gamma * (1.0 + 0.34 * s.u2));
  return s;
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

}  // namespace solvek
