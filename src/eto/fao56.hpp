#pragma once

#include <optional>

#include "core/unit_system.hpp"
#include "eto/day_row.hpp"
#include "eto/day_weather.hpp"
#include "eto/site_values.hpp"

namespace solvek {

/// Every value of the FAO-56 Penman-Monteith equation for one day, for a clipped grass
/// reference with no soil heat flux. Computed in double precision throughout.
struct Fao56Steps {
  double tMean;          // mean air temperature, C
  double delta;          // slope of the saturation vapour pressure curve at tMean, kPa/C
  double es;             // saturation vapour pressure, mean of those at TMax and TMin, kPa
  double ea;             // actual vapour pressure, kPa
  double p;              // air pressure, kPa
  double gamma;          // psychrometric constant, kPa/C
  double u2;             // wind speed at 2 m, m/s
  double ra;             // extraterrestrial radiation, MJ/m2/day
  double daylightHours;  // N, hours
  double rs;             // solar radiation at the ground, MJ/m2/day
  double rso;            // clear-sky solar radiation, MJ/m2/day
  double rns;            // net shortwave radiation, MJ/m2/day
  double rnl;            // net outgoing longwave radiation, MJ/m2/day
  double rn;             // net radiation, MJ/m2/day
  double eto;            // mm/day
};

/// The steps with the relative sunshine n/N given.
Fao56Steps fao56Steps(const DayWeather& day, const SiteValues& site, double relativeSunshine);

/// ETo in mm/day, with n/N estimated from the cloud cover as for the Penman equation; not clamped.
double fao56Eto(const DayWeather& day, const SiteValues& site);

/// The row's FAO-56 ETo in its units (inches per day in the English system), or nothing
/// wherever the row's Penman and Hargreaves ETo are not computed, or when it is not finite.
std::optional<double> fao56RowEto(const DayRow& row, UnitSystem units, const SiteValues& site);

}  // namespace solvek
