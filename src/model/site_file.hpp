#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "model/forecast_table.hpp"
#include "model/site_description.hpp"
#include "platform/disk.hpp"

namespace solvek {

/// The file of a site: the working directory text directly followed by the
/// site name and ".KTD"; nothing is inserted between them.
std::string siteFilePath(const std::string& workingDirectory, const std::string& siteName);

/// Whether a site name can stand as a plain file name in the working
/// directory: not empty, not "." or "..", and free of separators, drive
/// marks, wildcards, quotes, redirections and control characters.
bool isValidSiteName(std::string_view name);

/// Whether a typed character may go into a site name.
bool isSiteNameCharacter(unsigned char character);

/// Creates or replaces the site file whole: the latitude, elevation and wind
/// sensor texts, the units word, then the 120 cells of the table in row
/// order, one per line, CR LF after each. A failed write leaves the old file
/// as it was.
void writeSiteFile(Disk& disk, const std::string& path, const SiteDescription& description,
                   const ForecastTable& table);

/// The first four lines of a site file.
struct SiteHeader {
  std::string latitude;
  std::string elevation;
  std::string windSensorHeight;
  std::string unitsWord;
};

/// Reads the site texts and the units word of a site file and nothing more.
/// Fails when the file cannot be read or ends before its fourth item.
SiteHeader readSiteHeader(Disk& disk, const std::string& path);

/// Reads the forecast of a site file into the table, value by value in file
/// order. `acceptUnits` gets the units word and says whether to go on; after
/// each value is stored, `rowStored` gets the row it went to. Returns false
/// when `acceptUnits` stopped the reading. A failure part-way leaves the
/// values read so far in the table.
bool readSiteForecast(Disk& disk, const std::string& path, ForecastTable& table,
                      const std::function<bool(const std::string& unitsWord)>& acceptUnits,
                      const std::function<void(int row)>& rowStored);

}  // namespace solvek
