#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "core/unit_system.hpp"
#include "eto/day_row.hpp"

namespace solvek {

/// The reader's field of a day row's column: after the site and the date,
/// in the day row's order.
constexpr int dayRowField(ForecastColumn column) {
  return 1 + static_cast<int>(column);
}

/// What a column of a forecast table holds. `import` takes the day and the
/// weather; `batch` also the site's own values, measured radiation and
/// sunshine.
enum class ForecastField {
  Site,  // any text naming the site or station
  Date,
  Month = dayRowField(ForecastColumn::Month),
  Day = dayRowField(ForecastColumn::Day),
  TMax = dayRowField(ForecastColumn::TMax),
  TMin = dayRowField(ForecastColumn::TMin),
  RHMax = dayRowField(ForecastColumn::RHMax),
  RHMin = dayRowField(ForecastColumn::RHMin),
  Wind = dayRowField(ForecastColumn::Wind),
  Cloud = dayRowField(ForecastColumn::Cloud),
  Latitude,
  Elevation,
  WindHeight,
  Rs,
  Sunshine,
  RHMean,  // the day's mean relative humidity, when there is no maximum and minimum
  Tdew,    // the dew point, when there is no relative humidity
};

inline constexpr std::size_t kForecastFieldCount = 17;
static_assert(static_cast<int>(ForecastField::Month) == static_cast<int>(ForecastField::Date) + 1,
              "the day row's fields follow the date");

constexpr std::size_t indexOf(ForecastField field) {
  return static_cast<std::size_t>(field);
}

/// A field as the reader knows it: its name in messages and in --column and
/// --unit ("tmax"), and the day row's column it fills, month to cloud.
struct ForecastFieldEntry {
  ForecastField field;
  std::string_view name;
  std::optional<ForecastColumn> column;
};

/// Every field, in the order of ForecastField; the day row's fields take the
/// names of their columns.
inline constexpr std::array<ForecastFieldEntry, kForecastFieldCount> kForecastFields{{
    {ForecastField::Site, "site", std::nullopt},
    {ForecastField::Date, "date", std::nullopt},
    {ForecastField::Month, columnName(ForecastColumn::Month), ForecastColumn::Month},
    {ForecastField::Day, columnName(ForecastColumn::Day), ForecastColumn::Day},
    {ForecastField::TMax, columnName(ForecastColumn::TMax), ForecastColumn::TMax},
    {ForecastField::TMin, columnName(ForecastColumn::TMin), ForecastColumn::TMin},
    {ForecastField::RHMax, columnName(ForecastColumn::RHMax), ForecastColumn::RHMax},
    {ForecastField::RHMin, columnName(ForecastColumn::RHMin), ForecastColumn::RHMin},
    {ForecastField::Wind, columnName(ForecastColumn::Wind), ForecastColumn::Wind},
    {ForecastField::Cloud, columnName(ForecastColumn::Cloud), ForecastColumn::Cloud},
    {ForecastField::Latitude, "latitude", std::nullopt},
    {ForecastField::Elevation, "elevation", std::nullopt},
    {ForecastField::WindHeight, "wind_height", std::nullopt},
    {ForecastField::Rs, "rs", std::nullopt},
    {ForecastField::Sunshine, "sunshine", std::nullopt},
    {ForecastField::RHMean, "rhmean", std::nullopt},
    {ForecastField::Tdew, "tdew", std::nullopt},
}};

static_assert(
    [] {
      for (std::size_t i = 0; i < kForecastFields.size(); ++i) {
        if (indexOf(kForecastFields[i].field) != i) return false;
      }
      return kForecastFields.back().field == ForecastField::Tdew;
    }(),
    "kForecastFields lists every field in the order of ForecastField");

/// The six weather columns of a day row.
inline constexpr std::array<ForecastField, 6> kWeatherFields{
    ForecastField::TMax,  ForecastField::TMin, ForecastField::RHMax,
    ForecastField::RHMin, ForecastField::Wind, ForecastField::Cloud};

/// The day row's column a field fills: month to cloud.
constexpr std::optional<ForecastColumn> tableColumnOf(ForecastField field) {
  return kForecastFields.at(indexOf(field)).column;
}

/// The name of a field in messages and in --column and --unit: "tmax".
constexpr std::string_view fieldName(ForecastField field) {
  return kForecastFields.at(indexOf(field)).name;
}
std::optional<ForecastField> fieldNamed(std::string_view name);

/// The reader's fields of the day row are the table's columns it reads:
/// Month to Cloud, every weather column among them.
static_assert(
    [] {
      int filled = 0;
      for (const ForecastFieldEntry& entry : kForecastFields) {
        if (entry.column) ++filled;
      }
      for (const ForecastField field : kWeatherFields) {
        if (!tableColumnOf(field)) return false;
      }
      return filled == static_cast<int>(ForecastColumn::Cloud);
    }(),
    "the reader fills the day row's columns month to cloud");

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
