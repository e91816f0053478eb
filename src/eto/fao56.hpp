#pragma once

#include <cstdint>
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
struct Fao56Sun {
  double ra;             // extraterrestrial radiation, MJ/m2/day
  double daylightHours;  // N
};

Fao56Sun fao56Sun(std::int16_t dayOfYear, float latitude);

/// The steps with the relative sunshine n/N given.
Fao56Steps fao56Steps(const DayWeather& day, const SiteValues& site, double relativeSunshine);

/// The steps under the sky as known: a measured Rs is used as it is, with Rs/Rso capped at 1;
/// sunshine hours give n/N with N the day's length (n/N capped at 1 too).
Fao56Steps fao56Steps(const DayWeather& day, const SiteValues& site, const DaySky& sky);

/// The same, with the sun as `fao56Sun` gives it for the day and the site's latitude.
Fao56Steps fao56Steps(const DayWeather& day, const SiteValues& site, const DaySky& sky,
                      const Fao56Sun& sun);

/// ETo in mm/day, with n/N estimated from the cloud cover as for the Penman equation; not clamped.
double fao56Eto(const DayWeather& day, const SiteValues& site);

/// The row's FAO-56 ETo in its units (inches per day in the English system), or nothing
/// wherever the row's Penman and Hargreaves ETo are not computed, or when it is not finite.
std::optional<double> fao56RowEto(const DayRow& row, UnitSystem units, const SiteValues& site);

/// The row's FAO-56 ETo in its units under the sky as known, or nothing where the row's weather
/// cannot be computed or the result is not finite. A measured or sunshine sky needs no cloud
/// cover; a cloud sky takes the row's own.
/// `sun`, when given, is what `fao56Sun` gives for the row's day and the site's latitude.
std::optional<double> fao56RowEto(const DayRow& row, UnitSystem units, const SiteValues& site,
                                  const DaySky& sky,
                                  const std::optional<Fao56Sun>& sun = std::nullopt);

}  // namespace solvek
