#include "eto/fao56.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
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

Fao56Sun fao56Sun(std::int16_t dayOfYear, float latitude) {
  const double phi = latitude * kPi / 180.0;
  const double yearAngle = 2.0 * kPi / 365.0 * dayOfYear;
  const double inverseDistance = 1.0 + 0.033 * std::cos(yearAngle);
  const double declination = 0.409 * std::sin(yearAngle - 1.39);
  // Beyond the polar circles the sun does not set (omegaS = pi) or does not rise (0).
  const double omegaS = std::acos(std::clamp(-std::tan(phi) * std::tan(declination), -1.0, 1.0));
  const double ra = 24.0 * 60.0 / kPi * kSolarConstant * inverseDistance *
                    (omegaS * std::sin(phi) * std::sin(declination) +
                     std::cos(phi) * std::cos(declination) * std::sin(omegaS));
  return Fao56Sun{ra, 24.0 / kPi * omegaS};
}

namespace {

/// Rs and Rs/Rso: what the sky brings to the radiation balance.
struct GroundRadiation {
  double rs;
  double relativeRadiation;  // Rs/Rso, at most 1
};

double clearSkyFactor(double elevation) {
  return 0.75 + 2e-5 * elevation;
}

GroundRadiation underRelativeSunshine(double relativeSunshine, const Fao56Sun& sun,
                                      double elevation) {
  const double sunshineFactor = 0.25 + 0.5 * relativeSunshine;
  // Rs / Rso from the factors, so that it stays defined on a polar night (Ra zero).
  return GroundRadiation{sunshineFactor * sun.ra,
                         std::min(sunshineFactor / clearSkyFactor(elevation), 1.0)};
}

GroundRadiation underSky(const DaySky& sky, const Fao56Sun& sun, double elevation) {
  switch (sky.source) {
    case RadiationSource::Measured: {
      const double rso = clearSkyFactor(elevation) * sun.ra;
      // With no sun all day, the longwave loss is that of a day without sunshine.
      if (!(rso > 0.0))
        return {sky.value, underRelativeSunshine(0.0, sun, elevation).relativeRadiation};
      return GroundRadiation{sky.value, std::min(sky.value / rso, 1.0)};
    }
    case RadiationSource::Sunshine: {
      const double relative =
          sun.daylightHours > 0.0 ? std::min(sky.value / sun.daylightHours, 1.0) : 0.0;
      return underRelativeSunshine(relative, sun, elevation);
    }
    case RadiationSource::Cloud:
      break;
  }
  return underRelativeSunshine(relativeSunshine(static_cast<float>(sky.value)), sun, elevation);
}

Fao56Steps stepsUnder(const DayWeather& day, const SiteValues& site, const Fao56Sun& sun,
                      const GroundRadiation& ground) {
  const double tMax = day.tMax;
  const double tMin = day.tMin;
  const double elevation = site.elevation;
  const double sensorHeight = site.windSensorHeight / 100.0;  // metres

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

  s.ra = sun.ra;
  s.daylightHours = sun.daylightHours;
  s.rs = ground.rs;
  s.rso = clearSkyFactor(elevation) * sun.ra;
  const double meanKelvinFourth =
      (square(square(tMax + 273.16)) + square(square(tMin + 273.16))) / 2.0;
  s.rns = (1.0 - kGrassAlbedo) * s.rs;
  s.rnl = kStefanBoltzmann * meanKelvinFourth * (0.34 - 0.14 * std::sqrt(s.ea)) *
          (1.35 * ground.relativeRadiation - 0.35);
  s.rn = s.rns - s.rnl;

  const double radiationTerm = 0.408 * s.delta * s.rn;
  const double aerodynamicTerm = s.gamma * 900.0 / (s.tMean + 273.0) * s.u2 * (s.es - s.ea);
  s.eto = (radiationTerm + aerodynamicTerm) / (s.delta + s.gamma * (1.0 + 0.34 * s.u2));
  return s;
}

}  // namespace

Fao56Steps fao56Steps(const DayWeather& day, const SiteValues& site, double relativeSunshine) {
  const Fao56Sun sun = fao56Sun(day.dayOfYear, site.latitude);
  return stepsUnder(day, site, sun, underRelativeSunshine(relativeSunshine, sun, site.elevation));
}

Fao56Steps fao56Steps(const DayWeather& day, const SiteValues& site, const DaySky& sky) {
  return fao56Steps(day, site, sky, fao56Sun(day.dayOfYear, site.latitude));
}

Fao56Steps fao56Steps(const DayWeather& day, const SiteValues& site, const DaySky& sky,
                      const Fao56Sun& sun) {
  return stepsUnder(day, site, sun, underSky(sky, sun, site.elevation));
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
  DayRow weatherCells = row;
  // The cloud cover plays no part under a measured sky; any number lets the rest be judged.
  if (sky.source != RadiationSource::Cloud) cell(weatherCells, ForecastColumn::Cloud) = 0.0f;
  const RowWeather weather = rowWeather(weatherCells, units);
  if (weather.standing != RowStanding::Computed) return std::nullopt;
  const DaySky daySky =
      sky.source == RadiationSource::Cloud ? DaySky{sky.source, weather.weather.cloudCover} : sky;
  const double eto = (sun ? fao56Steps(weather.weather, site, daySky, *sun)
                          : fao56Steps(weather.weather, site, daySky))
                         .eto;
  if (!std::isfinite(eto)) return std::nullopt;
  return toRowUnits(eto, units);
}

}  // namespace solvek
