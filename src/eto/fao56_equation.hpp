#pragma once

#include <cmath>

#include "eto/fao56_values.hpp"
#include "eto/lanes.hpp"
#include "eto/relative_sunshine.hpp"

namespace solvek {

// The FAO-56 Penman-Monteith equation for one day, or for lanes of days side by side. `Real`
// is double or Lanes of doubles; each lane's steps are those of a lone day.

namespace fao56_equation {

inline constexpr double kStefanBoltzmann = 4.903e-9;  // MJ/(K4 m2 day)
inline constexpr double kGrassAlbedo = 0.23;

template <typename Real>
Real square(const Real& value) {
  return value * value;
}

/// e°(T) in kPa, T in C.
template <typename Real>
Real saturationVapourPressure(const Real& t) {
  using std::exp;
  return 0.6108 * exp(17.27 * t / (t + 237.3));
}

/// Rs and Rs/Rso: what the sky brings to the radiation balance.
template <typename Real>
struct GroundRadiation {
  Real rs;
  Real relativeRadiation;  // Rs/Rso, at most 1
};

template <typename Real>
GroundRadiation<Real> underRelativeSunshine(const Real& relativeSunshine,
                                            const Fao56SunOf<Real>& sun,
                                            const Fao56SiteOf<Real>& site) {
  const Real sunshineFactor = 0.25 + 0.5 * relativeSunshine;
  // Rs / Rso from the factors, so that it stays defined on a polar night (Ra zero).
  return GroundRadiation<Real>{sunshineFactor * sun.ra,
                               smaller(sunshineFactor / site.clearSkyFactor, 1.0)};
}

/// The ground's radiation under a sky of one source in every lane: a measured Rs, sunshine
/// hours, or a cloud cover in percent (a single, widened).
template <typename Real>
GroundRadiation<Real> underSky(RadiationSource source, const Real& value,
                               const Fao56SunOf<Real>& sun, const Fao56SiteOf<Real>& site) {
  switch (source) {
    case RadiationSource::Measured: {
      const Real rso = site.clearSkyFactor * sun.ra;
      // With no sun all day, the longwave loss is that of a day without sunshine.
      const Real noSun = underRelativeSunshine(Real(0.0), sun, site).relativeRadiation;
      return GroundRadiation<Real>{value, select(rso > 0.0, smaller(value / rso, 1.0), noSun)};
    }
    case RadiationSource::Sunshine: {
      const Real relative =
          select(sun.daylightHours > 0.0, smaller(value / sun.daylightHours, 1.0), Real(0.0));
      return underRelativeSunshine(relative, sun, site);
    }
    case RadiationSource::Cloud:
      break;
  }
  const auto cloudCover = converted<float>(value);
  return underRelativeSunshine(converted<double>(relativeSunshine(cloudCover)), sun, site);
}

template <typename Real>
Fao56StepsOf<Real> stepsUnder(const Fao56DayOf<Real>& day, const Fao56SiteOf<Real>& site,
                              const Fao56SunOf<Real>& sun, const GroundRadiation<Real>& ground) {
  using std::sqrt;
  const Real& tMax = day.tMax;
  const Real& tMin = day.tMin;

  Fao56StepsOf<Real> s{};
  s.tMean = (tMax + tMin) / 2.0;
  s.delta = 4098.0 * saturationVapourPressure(s.tMean) / square(s.tMean + 237.3);
  const Real esAtTMax = saturationVapourPressure(tMax);
  const Real esAtTMin = saturationVapourPressure(tMin);
  s.es = (esAtTMax + esAtTMin) / 2.0;
  s.ea = (esAtTMin * day.rhMax / 100.0 + esAtTMax * day.rhMin / 100.0) / 2.0;
  s.p = site.p;
  s.gamma = site.gamma;
  s.u2 = day.windSpeed * 4.87 / site.windLogarithm;

  s.ra = sun.ra;
  s.daylightHours = sun.daylightHours;
  s.rs = ground.rs;
  s.rso = site.clearSkyFactor * sun.ra;
  const Real meanKelvinFourth =
      (square(square(tMax + 273.16)) + square(square(tMin + 273.16))) / 2.0;
  s.rns = (1.0 - kGrassAlbedo) * s.rs;
  s.rnl = kStefanBoltzmann * meanKelvinFourth * (0.34 - 0.14 * sqrt(s.ea)) *
          (1.35 * ground.relativeRadiation - 0.35);
  s.rn = s.rns - s.rnl;

  const Real radiationTerm = 0.408 * s.delta * s.rn;
  const Real aerodynamicTerm = s.gamma * 900.0 / (s.tMean + 273.0) * s.u2 * (s.es - s.ea);
  s.eto = (radiationTerm + aerodynamicTerm) / (s.delta + s.gamma * (1.0 + 0.34 * s.u2));
  return s;
}

}  // namespace fao56_equation

/// The steps under a sky of one source in every lane.
template <typename Real>
Fao56StepsOf<Real> fao56StepsUnder(const Fao56DayOf<Real>& day, const Fao56SiteOf<Real>& site,
                                   RadiationSource source, const Real& skyValue,
                                   const Fao56SunOf<Real>& sun) {
  return fao56_equation::stepsUnder(day, site, sun,
                                    fao56_equation::underSky(source, skyValue, sun, site));
}

}  // namespace solvek
