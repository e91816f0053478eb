#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "core/unit_system.hpp"
#include "eto/day_row.hpp"

namespace solvek {

/// What a column of a forecast table holds. `import` takes the day and the
/// weather; `batch` also the site's own values, measured radiation and
/// sunshine.
enum class ForecastField {
  Site,  // any text naming the site or station
  Date,
  Month,
  Day,
  TMax,
  TMin,
  RHMax,
  RHMin,
  Wind,
  Cloud,
  Latitude,
  Elevation,
  WindHeight,
  Rs,
  Sunshine,
};

inline constexpr std::size_t kForecastFieldCount = 15;

constexpr std::size_t indexOf(ForecastField field) {
  return static_cast<std::size_t>(field);
}

/// The six weather columns of a day row.
inline constexpr std::array<ForecastField, 6> kWeatherFields{
    ForecastField::TMax,  ForecastField::TMin, ForecastField::RHMax,
    ForecastField::RHMin, ForecastField::Wind, ForecastField::Cloud};

/// The day row's column a field fills: month to cloud.
constexpr std::optional<ForecastColumn> tableColumnOf(ForecastField field) {
  if (field < ForecastField::Month || field > ForecastField::Cloud) return std::nullopt;
  return static_cast<ForecastColumn>(indexOf(field) - indexOf(ForecastField::Month) +
                                     static_cast<std::size_t>(ForecastColumn::Month));
}

/// The name of a field in messages and in --column and --unit: "tmax".
std::string_view fieldName(ForecastField field);
std::optional<ForecastField> fieldNamed(std::string_view name);

/// The unit a field's values come out of the reader in: the site's units for
/// the day row and the site's texts, degrees for latitude, MJ/m2/day for
/// radiation, hours for sunshine. Nothing for the site, date, month and day.
std::optional<Unit> deliveredUnit(ForecastField field, UnitSystem units);

/// The unit a text names ("km/h", "°F", "octas", "W/m²", "MJ m-2 d-1"),
/// letter case, blanks and separators aside; nothing when it names none.
std::optional<Unit> unitNamed(std::string_view text);

/// A unit's text as the units are looked up: lower case letters, digits, %
/// and the degree sign (for "º", "˚"), the rest left out: "W m-2" is "wm2".
std::string unitKey(std::string_view text);

}  // namespace solvek
