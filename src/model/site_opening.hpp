#pragma once

#include <optional>
#include <string>

#include "core/unit_system.hpp"
#include "eto/site_values.hpp"
#include "model/forecast_table.hpp"
#include "model/site_description.hpp"
#include "model/site_file.hpp"
#include "platform/disk.hpp"

namespace solvek {

/// The bounds of a site text's value, the same numbers in both unit systems
/// (feet or metres, inches or centimetres).
inline constexpr AcceptedRange kLatitudeLimits{-90, 90};
inline constexpr AcceptedRange kElevationLimits{-200, 8000};
inline constexpr AcceptedRange kWindSensorLimits{25, 1000};

/// The numbers the ETo computation needs, from the site's texts as typed:
/// latitude in degrees, elevation in metres (typed in feet under English
/// units), wind sensor height in centimetres (typed in inches under English
/// units).
SiteValues siteValuesOf(const SiteDescription& description, UnitSystem units);

/// The same from the values of the three texts.
SiteValues siteValuesOf(double latitude, double elevation, double windSensorHeight,
                        UnitSystem units);

/// The first of the site's fields whose text cannot be opened, or nothing
/// when every text passes. A latitude of zero must be typed as "0" or "0.0";
/// an empty elevation is 0; a wind sensor height must be given.
std::optional<SiteField> firstRefusedField(const SiteDescription& description);

/// Reads a site's file for opening under `units`, as `readSiteForOpening`
/// does, computing each row's ETo after every value stored.
SiteFileOpening readComputedForecast(Disk& disk, const std::string& path, ForecastTable& table,
                                     UnitSystem units, const SiteValues& values);

}  // namespace solvek
