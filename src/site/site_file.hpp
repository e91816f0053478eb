#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "forecast/forecast_table.hpp"
#include "platform/disk.hpp"
#include "site/site_description.hpp"

namespace solvek {

/// The file of a site: the working directory text directly followed by the
/// site name and ".KTD"; nothing is inserted between them.
std::string siteFilePath(const std::string& workingDirectory, const std::string& siteName);

/// Creates or replaces the site file whole: the latitude, elevation and wind
/// sensor texts, the units word, then the 120 cells of the table in row
/// order, one per line, CR LF after each. A failed write leaves the old file
/// as it was.
void writeSiteFile(Disk& disk, const std::string& path, const SiteDescription& description,
                   const ForecastTable& table);

}  // namespace solvek
