/*
 * Joins a site's path as plain text, so the directory must bring its own separator.
 */
#include "site/site_file.hpp"

namespace solvek {

std::string siteFilePath(const std::string& workingDirectory, const std::string& siteName) {
  return workingDirectory + siteName + ".KTD";
}

void writeSiteFile(Disk&, const std::string&, const SiteDescription&, const ForecastTable&) {}

}  // namespace solvek
