#pragma once

namespace solvek {

/// Every value of the FAO-56 Penman-Monteith equation for one day, for a clipped grass
/// reference with no soil heat flux. Computed in double precision throughout.
/// `Real` is double, or Lanes of doubles for days side by side.
template <typename Real>
struct Fao56StepsOf {
  Real tMean;          // mean air temperature, C
  Real delta;          // slope of the saturation vapour pressure curve at tMean, kPa/C
  Real es;             // saturation vapour pressure, mean of those at TMax and TMin, kPa
  Real ea;             // actual vapour pressure, kPa
  Real p;              // air pressure, kPa
  Real gamma;          // psychrometric constant, kPa/C
  Real u2;             // wind speed at 2 m, m/s
  Real ra;             // extraterrestrial radiation, MJ/m2/day
  Real daylightHours;  // N, hours
  Real rs;             // solar radiation at the ground, MJ/m2/day
  Real rso;            // clear-sky solar radiation, MJ/m2/day
  Real rns;            // net shortwave radiation, MJ/m2/day
  Real rnl;            // net outgoing longwave radiation, MJ/m2/day
  Real rn;             // net radiation, MJ/m2/day
  Real eto;            // mm/day
};
using Fao56Steps = Fao56StepsOf<double>;

/// Where a day's solar radiation at the ground comes from, strongest first.
enum class RadiationSource {
  Measured,  // a pyranometer's Rs, MJ/m2/day
  Sunshine,  // hours of bright sunshine n, so n/N
  Cloud,     // n/N estimated from the cloud cover, as for the Penman equation
};

/// What is known of a day's sky: Rs, the sunshine hours or the cloud cover in percent.
struct DaySky {
  RadiationSource source;
  double value;
};

/// The sun's part of a day at a latitude: the same for every site on it.
template <typename Real>
struct Fao56SunOf {
  Real ra;             // extraterrestrial radiation, MJ/m2/day
  Real daylightHours;  // N
};
using Fao56Sun = Fao56SunOf<double>;

/// The site's part: the same on each of its days.
template <typename Real>
struct Fao56SiteOf {
  Real p;               // air pressure, kPa
  Real gamma;           // psychrometric constant, kPa/C
  Real windLogarithm;   // ln(67.8 z - 5.42), z the sensor's height in metres
  Real clearSkyFactor;  // Rso / Ra
};
using Fao56Site = Fao56SiteOf<double>;

/// The day's weather as the equation takes it, each value widened from its single.
template <typename Real>
struct Fao56DayOf {
  Real tMax;       // C
  Real tMin;       // C
  Real rhMax;      // percent
  Real rhMin;      // percent
  Real windSpeed;  // m/s at the sensor's height
};

}  // namespace solvek
