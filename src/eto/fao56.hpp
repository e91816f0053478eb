#pragma once

#include <cstdint>
#include <optional>

#include "core/unit_system.hpp"
#include "eto/day_row.hpp"
#include "eto/day_weather.hpp"
#include "eto/fao56_values.hpp"
#include "eto/site_values.hpp"

namespace solvek {

Fao56Sun fao56Sun(std::int16_t dayOfYear, float latitude);

Fao56Site fao56Site(const SiteValues& site);
/// The site's part at another elevation with the same wind sensor.
Fao56Site fao56SiteAt(float elevation, const Fao56Site& sameSensor);

/// The steps with the relative sunshine n/N given.
Fao56Steps fao56Steps(const DayWeather& day, const SiteValues& site, double relativeSunshine);

/// The steps under the sky as known: a measured Rs is used as it is, with Rs/Rso capped at 1;
/// sunshine hours give n/N with N the day's length (n/N capped at 1 too).
Fao56Steps fao56Steps(const DayWeather& day, const SiteValues& site, const DaySky& sky);

/// The same, with the sun as `fao56Sun` gives it for the day and the site's latitude.
Fao56Steps fao56Steps(const DayWeather& day, const SiteValues& site, const DaySky& sky,
                      const Fao56Sun& sun);

/// The same with the site's part worked out once for its days.
Fao56Steps fao56Steps(const DayWeather& day, const Fao56Site& site, const DaySky& sky,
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
