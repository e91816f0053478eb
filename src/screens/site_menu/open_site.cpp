#include "screens/site_menu/open_site.hpp"

#include <string>
#include <string_view>

#include "core/failure.hpp"
#include "core/file_text.hpp"
#include "model/settings_file.hpp"
#include "model/site_file.hpp"
#include "screens/shell/dialogs.hpp"
#include "screens/shell/screen_colours.hpp"
#include "screens/site_menu/site_value_view.hpp"

namespace solvek {

namespace {

using enum Colours;

constexpr std::string_view kKeyLinesBlank = blanks(48);
constexpr int kFirstKeyLineRow = 14;
constexpr int kLastKeyLineRow = 21;
constexpr PlacedText kOneMomentPlease[] = {{19, 15, Reverse, " One moment please "}};

void redrawSiteTexts(Console& console, const ProgramSettings& settings,
                     const SiteDescription& site) {
  drawSiteValue(console, settings, LatitudeField, site.latitude, Normal);
  drawSiteValue(console, settings, ElevationField, site.elevation, Normal);
  drawSiteValue(console, settings, WindSensorField, site.windSensorHeight, Normal);
}

void eraseKeyLines(Console& console, const ProgramSettings& settings) {
  for (int row = kFirstKeyLineRow; row <= kLastKeyLineRow; ++row) {
    writeAt(console, settings, row, 15, Normal, kKeyLinesBlank);
  }
}

}  // namespace

Step openSite(Platform& platform, const ProgramSettings& settings, Site& site,
              ForecastTable& table) {
  Console& console = platform.console;
  SiteDescription& description = site.description;
  redrawSiteTexts(console, settings, description);

  if (const std::optional<SiteField> refused = firstRefusedField(description)) {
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
  site.values = siteValuesOf(description, units);
  const std::string path = siteFilePath(settings.workingDirectory, site.currentSiteName);
  // Not the command line's readSite, though both read the file through the
  // model's one reading of site files: the menu opens under the program's
  // units with the texts typed on it, makes a missing or empty file a new
  // site and writes the file back, where the command line takes the texts
  // and units from the file and writes nothing.
  const SiteFileOpening opening =
      readComputedForecast(platform.disk, path, table, units, site.values);
  switch (opening.kind) {
    case SiteFileKind::OtherUnits:
      platform.speaker.beep();
      emptyTypedTexts(description);
      return Step::SiteMenu;
    case SiteFileKind::NotASiteFile:
      // Whatever it is, it is left exactly as it was, and nothing of it stays.
      table.clearAll();
      showDeviceError(platform, settings, *opening.failure);
      return Step::SiteMenu;
    default:
      break;
  }

  // A units word loaded from a file of neither system never reaches a file.
  description.unitsWord = unitsWordFor(units);
  try {
    // A new site's file is made only where nothing has its name: a link
    // that points nowhere is refused like a file that is no site file.
    if (opening.kind == SiteFileKind::Missing) {
      site.fileVersion = createSiteFile(platform.disk, path, description, table);
      return Step::Spreadsheet;
    }
    // The version read is written back only while it is still the one on the disk: another
    // run's save since (an import, say) is asked about, as Esc on the sheet asks.
    std::optional<FileIdentity> agreed = opening.identity;
    while (true) {
      const SaveOutcome saved = saveSiteFile(platform.disk, path, description, table, agreed);
      if (saved.written) {
        site.fileVersion = saved.version;
        break;
      }
      if (!confirmOverwrite(platform, settings,
                            site.currentSiteName + std::string(kSiteFileExtension))) {
        // The other version stays; the next F1 opens it.
        table.clearAll();
        return Step::SiteMenu;
      }
      agreed = saved.version;
    }
  } catch (const Failure& failure) {
    showDeviceError(platform, settings, failure);
    return Step::SiteMenu;
  }
  return Step::Spreadsheet;
}

}  // namespace solvek
