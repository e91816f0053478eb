/*
 * Takes a site from its typed texts to a computed, saved table. Control runs through openSite: it
 * checks the texts, stops early if the table in memory is still good, and otherwise converts the
 * texts to numbers, reads the site file while computing ETo row by row, and writes the file back.
 * The checks and conversions only read the texts; openSite alone changes the site, the table and
 * the disk. Texts must pass the checks before conversion, and the numbers must be stored before
 * the file is read.
 */
#include "site/open_site.hpp"

#include <string>
#include <string_view>

#include "core/failure.hpp"
#include "core/number_text.hpp"
#include "eto/row_eto.hpp"
#include "model/settings_file.hpp"
#include "model/site_file.hpp"
#include "shell/dialogs.hpp"
#include "shell/screen_colours.hpp"
#include "site/site_value_view.hpp"

namespace solvek {

namespace {

using enum Colours;

constexpr std::string_view kKeyLinesBlank = blanks(48);
constexpr int kFirstKeyLineRow = 14;
constexpr int kLastKeyLineRow = 21;
constexpr PlacedText kOneMomentPlease[] = {{19, 15, Reverse, " One moment please "}};

// The value of a typed text, or nothing when it is too large for a number.
std::optional<double> valueOf(const std::string& text) {
  try {
    return valueOfText(text);
  } catch (const Failure&) {
    return std::nullopt;
  }
}

bool within(const std::string& text, double low, double high) {
  // A number too large to hold comes back as nothing and so lies outside the range, instead of
  // ending the check with a Failure.
  const std::optional<double> value = valueOf(text);
  return value && *value >= low && *value <= high;
}

bool isBlank(const std::string& text) {
  return text.empty() || text == " ";
}

bool nameAccepted(const std::string& name) {
  return !isBlank(name) && isValidSiteName(name);
}

// Zero is no latitude unless it is typed as a zero.
bool latitudeAccepted(const std::string& latitude) {
  if (latitude == "0" || latitude == "0.0") return true;
  const std::optional<double> value = valueOf(latitude);
  return value && *value != 0 && *value >= -90 && *value <= 90;
}

// Both limits are accepted, and they apply to the number as typed, before any unit conversion.
bool elevationAccepted(const std::string& elevation) {
  return within(elevation, -200, 8000);
}

bool windSensorAccepted(const std::string& height) {
  return !isBlank(height) && within(height, 25, 1000);
}

void redrawSiteTexts(Console& console, const ProgramSettings& settings,
                     const SiteDescription& site) {
  drawSiteValue(console, settings, LatitudeField, site.latitude, Normal);
  drawSiteValue(console, settings, ElevationField, site.elevation, Normal);
  drawSiteValue(console, settings, WindSensorField, site.windSensorHeight, Normal);
}

// Blanks eight rows, 14 to 21. The "One moment please" text goes to row 19, inside this strip, so
// the erasing has to come first.
void eraseKeyLines(Console& console, const ProgramSettings& settings) {
  for (int row = kFirstKeyLineRow; row <= kLastKeyLineRow; ++row) {
    writeAt(console, settings, row, 15, Normal, kKeyLinesBlank);
  }
}

}  // namespace

// Call this only with texts that passed firstRefusedField: valueOfText throws a Failure for a
// number too large, and nothing here catches it. The unit factor is applied before toSingle, so
// 100 typed as feet becomes 30.48 metres and is rounded once.
SiteValues siteValuesOf(const SiteDescription& description, UnitSystem units) {
  const bool english = units == UnitSystem::English;
  return SiteValues{
      toSingle(valueOfText(description.latitude)),
      toSingle(valueOfText(description.elevation) * (english ? kMetresPerFoot : 1.0)),
      toSingle(valueOfText(description.windSensorHeight) * (english ? kCentimetresPerInch : 1.0)),
  };
}

// The order of the checks decides which field the user is sent back to when several are wrong.
std::optional<int> firstRefusedField(const SiteDescription& description) {
  if (!nameAccepted(description.name)) return NameField;
  if (!latitudeAccepted(description.latitude)) return LatitudeField;
  if (!elevationAccepted(description.elevation)) return ElevationField;
  if (!windSensorAccepted(description.windSensorHeight)) return WindSensorField;
  return std::nullopt;
}

Step openSite(Platform& platform, const ProgramSettings& settings, Site& site,
              ForecastTable& table) {
  Console& console = platform.console;
  SiteDescription& description = site.description;
  redrawSiteTexts(console, settings, description);

  // This check comes before the shortcut for an unedited site, so a refused text keeps even a
  // table already in memory from being shown.
  if (const std::optional<int> refused = firstRefusedField(description)) {
    platform.speaker.beep();
    site.currentField = *refused;
    return Step::SiteMenuAtField;
  }

  eraseKeyLines(console, settings);
  // Nothing was typed since the spreadsheet saved the table in memory.
  if (!site.siteEdited) return Step::Spreadsheet;

  drawTexts(console, settings, kOneMomentPlease);
  table.clearAll();
  try {
    testDirectoryWritable(platform.disk, settings.workingDirectory);
  } catch (const Failure&) {
    return Step::SiteMenu;
  }

  const UnitSystem units = settings.units();
  // The row callback below reads site.values by reference, so they must be set before the file is
  // read.
  site.values = siteValuesOf(description, units);
  const std::string path = siteFilePath(settings.workingDirectory, site.currentSiteName);
  const SiteFileOpening opening =
      readSiteForOpening(platform.disk, path, units, table,
                         [&](int row) { computeRowEto(table.row(row), units, site.values); });
  switch (opening.kind) {
    case SiteFileKind::OtherUnits:
      platform.speaker.beep();
      emptyTypedTexts(description);
      return Step::SiteMenu;
    case SiteFileKind::NotASiteFile:
      // Whatever it is, it is left exactly as it was, and nothing of it stays.
      table.clearAll();
      // Relies on the reader filling in `failure` whenever it reports NotASiteFile.
      showDeviceError(platform, settings, *opening.failure);
      return Step::SiteMenu;
    default:
      break;
  }

  // A units word loaded from a file of neither system never reaches a file.
  description.unitsWord = unitsWordFor(units);
  try {
    // By now the table holds the computed rows; if the write fails they stay in memory, but the
    // user returns to the menu.
    site.fileVersion = writeSiteFile(platform.disk, path, description, table);
  } catch (const Failure& failure) {
    showDeviceError(platform, settings, failure);
    return Step::SiteMenu;
  }
  return Step::Spreadsheet;
}

}  // namespace solvek
