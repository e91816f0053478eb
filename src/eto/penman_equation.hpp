#pragma once

#include <cmath>

#include "eto/eto_constants.hpp"
#include "eto/lanes.hpp"
#include "eto/relative_sunshine.hpp"

namespace solvek {

// The Penman equation for one day, or for lanes of days side by side. `Real` is float or Lanes
// of floats; each lane's steps are those of a lone day.

/// Every kept value of the Penman equation for one day.
template <typename Real>
struct PenmanStepsOf {
  Real s;      // relative sunshine duration
  Real rs;     // solar radiation at the ground, MJ/m2/day
  Real w2;     // wind run at 2 m, km/day
  Real u2;     // wind speed at 2 m, m/s
  Real t;      // mean air temperature, C
  Real g;      // soil heat flux, mm/day
  Real p;      // air pressure, kPa
  Real rh;     // mean relative humidity, percent
  Real gamma;  // psychrometric constant, kPa/C
  Real es;     // saturation vapour pressure at t, kPa
  Real delta;  // slope of the saturation vapour pressure curve at t, kPa/C
  Real ea;     // actual vapour pressure, kPa
  Real rns;    // net shortwave radiation, mm/day
  Real rnl;    // net longwave radiation, mm/day
  Real rn;     // net radiation, mm/day
  Real rad;    // radiation term, mm/day
  Real aero;   // aerodynamic term, mm/day
  Real eto;    // mm/day
};

/// What the equation takes of the site alone, the same on each of its days.
template <typename Real>
struct PenmanSiteOf {
  Real windFactor;  // from the sensor's height to 2 m
  Real p;           // air pressure, kPa
  Real gamma;       // psychrometric constant, kPa/C
};

/// The day's weather as the equation takes it.
template <typename Real>
struct PenmanDayOf {
  Real tMax;        // C
  Real tMin;        // C
  Real rhMax;       // percent
  Real rhMin;       // percent
  Real windRun;     // km/day at the sensor's height
  Real cloudCover;  // percent of sky
};

/// ra in MJ/m2/day.
template <typename Real>
PenmanStepsOf<Real> penmanStepsOf(const PenmanDayOf<Real>& day, const Real& ra,
                                  const PenmanSiteOf<Real>& site) {
  using std::exp;
  using std::pow;
  using std::sqrt;
  const float lambda = kEto.latentHeat;
  const float sigma = kEto.stefanBoltzmann;
  const auto square = [](const Real& value) { return value * value; };

  PenmanStepsOf<Real> p{};
  p.s = relativeSunshine(day.cloudCover);
  p.rs = (p.s * 0.5f + 0.25f) * ra;
  p.w2 = site.windFactor * day.windRun;
  p.u2 = p.w2 / 86.4f;
  p.t = (day.tMax + day.tMin) / 2.0f;
  p.g = Real(0.0f);
  p.p = site.p;
  p.rh = (day.rhMax + day.rhMin) / 2.0f;
  p.gamma = site.gamma;
  p.es = exp(p.t / (p.t + 237.3f) * 17.27f) * 0.6108f;
  p.delta = p.es / square(p.t + 237.3f) * 4098.0f;
  p.ea = p.es * p.rh * 0.01f;
  p.rns = p.rs / lambda * 0.77f;
  p.rnl = -(pow(p.t + 273.16f, 4.0f) * (p.s * 0.9f + 0.1f) * (0.34f - sqrt(p.ea) * 0.14f) * sigma /
            lambda);
  p.rn = p.rns + p.rnl;
  p.rad = (p.rn - p.g) / (p.delta + p.gamma) * p.delta;
  p.aero =
      (p.es - p.ea) * (p.u2 * 0.536f + 1.0f) / ((p.delta + p.gamma) * lambda) * p.gamma * 6.43f;
  p.eto = p.rad + p.aero;
  return p;
}

}  // namespace solvek
