#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "core/unit_system.hpp"
#include "eto/site_values.hpp"
#include "platform/disk.hpp"

namespace solvek {

/// The site's texts as the menu shows them, one per row from row 9: name,
/// latitude, elevation, wind sensor height, and the units word, which is
/// shown but never typed.
enum SiteField { NameField = 1, LatitudeField, ElevationField, WindSensorField, UnitsField };

/// The most characters the menu lets a site name have.
inline constexpr std::size_t kLongestSiteName = 8;

/// The site as the user typed it; every text kept as typed.
struct SiteDescription {
  std::string name;              // at most 8 characters, no extension
  std::string latitude;          // decimal degrees, negative for south
  std::string elevation;         // feet or metres, by the units word
  std::string windSensorHeight;  // inches or centimetres, by the units word
  std::string unitsWord;         // "English" or "metric"
};

/// Empties the four texts the user types; the units word stays.
inline void emptyTypedTexts(SiteDescription& description) {
  description.name.clear();
  description.latitude.clear();
  description.elevation.clear();
  description.windSensorHeight.clear();
}

/// The site the menu describes and the spreadsheet works on.
struct Site {
  SiteDescription description;
  std::string currentSiteName;  // the name whose file was last read, or tried
  bool siteEdited = true;       // clear only right after the spreadsheet saved
  int currentField = 1;         // the menu field being edited: 1 name .. 4 wind sensor
  SiteValues values{};          // derived when the site was last opened in full
  // The version of the site file this run last read or wrote, so that a save
  // sees when another program wrote it since.
  std::optional<FileIdentity> fileVersion;
};

}  // namespace solvek
