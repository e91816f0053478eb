/*
 * Checks the typed texts of a site and turns them into the numbers the ETo computation takes.
 * Limits apply to the number as typed, before any unit conversion. firstRefusedField turns a
 * Failure from parsing into a refusal, while siteValuesOf lets it reach the caller, so a
 * description should pass the check first. The resulting values then go to readComputedForecast,
 * which applies them row by row.
 */
#include "model/site_opening.hpp"

#include "core/failure.hpp"
#include "core/number_text.hpp"
#include "eto/row_eto.hpp"
#include "model/site_file.hpp"

namespace solvek {

namespace {

// The value of a typed text, or nothing when it is too large for a number.
std::optional<double> valueOf(const std::string& text) {
  try {
    return valueOfText(text);
  } catch (const Failure&) {
    return std::nullopt;
  }
}

bool within(const std::string& text, AcceptedRange limits) {
  const std::optional<double> value = valueOf(text);
  return value && limits.contains(*value);
}

// Nothing typed: no text, or the one blank of a text the menu emptied.
bool isEmptyText(const std::string& text) {
  return text.empty() || text == " ";
}

bool nameAccepted(const std::string& name) {
  return !isEmptyText(name) && isValidSiteName(name);
}

// Zero is no latitude unless it is typed as a zero.
bool latitudeAccepted(const std::string& latitude) {
  // Let through by spelling, because the value test below refuses a zero in any other form, such
  // as "0.00".
  if (latitude == "0" || latitude == "0.0") return true;
  const std::optional<double> value = valueOf(latitude);
  return value && *value != 0 && kLatitudeLimits.contains(*value);
}

bool windSensorAccepted(const std::string& height) {
  return !isEmptyText(height) && within(height, kWindSensorLimits);
}

}  // namespace

SiteValues siteValuesOf(const SiteDescription& description, UnitSystem units) {
  return siteValuesOf(valueOfText(description.latitude), valueOfText(description.elevation),
                      valueOfText(description.windSensorHeight), units);
}

SiteValues siteValuesOf(double latitude, double elevation, double windSensorHeight,
                        UnitSystem units) {
  const bool english = units == UnitSystem::English;
  return SiteValues{
      toSingle(latitude),
      toSingle(elevation * (english ? kMetresPerFoot : 1.0)),
      toSingle(windSensorHeight * (english ? kCentimetresPerInch : 1.0)),
  };
}

std::optional<SiteField> firstRefusedField(const SiteDescription& description) {
  // The order of the checks decides the report: with a bad name and a bad latitude, NameField is
  // returned.
  if (!nameAccepted(description.name)) return NameField;
  if (!latitudeAccepted(description.latitude)) return LatitudeField;
  if (!within(description.elevation, kElevationLimits)) return ElevationField;
  if (!windSensorAccepted(description.windSensorHeight)) return WindSensorField;
  return std::nullopt;
}

SiteFileOpening readComputedForecast(Disk& disk, const std::string& path, ForecastTable& table,
                                     UnitSystem units, const SiteValues& values) {
  // The callback holds table, units and values by reference, so it must not outlive this call.
  return readSiteForOpening(disk, path, units, table,
                            [&](int row) { computeRowEto(table.row(row), units, values); });
}

}  // namespace solvek
