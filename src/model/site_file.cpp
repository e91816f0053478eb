#include "model/site_file.hpp"

#include "core/failure.hpp"
#include "core/file_text.hpp"
#include "core/item_reader.hpp"
#include "core/number_text.hpp"

namespace solvek {

namespace {

// The whole file, with a failure of the disk reported at the site step.
std::string siteFileContents(Disk& disk, const std::string& path, FailureLocation where) {
  return atLocation(where, [&] { return disk.readFile(path); });
}

void appendLine(std::string& contents, std::string_view line) {
  contents += line;
  contents += kLineEnd;
}

}  // namespace

std::string siteFilePath(const std::string& workingDirectory, const std::string& siteName) {
  return workingDirectory + siteName + std::string(kSiteFileExtension);
}

bool isSiteNameCharacter(unsigned char character) {
  constexpr std::string_view kRefused = "\\/:*?\"<>|";
  return character >= 32 && character != 127 &&
         kRefused.find(static_cast<char>(character)) == std::string_view::npos;
}

bool isValidSiteName(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  for (const char character : name) {
    if (!isSiteNameCharacter(static_cast<unsigned char>(character))) return false;
  }
  return true;
}

void writeSiteFile(Disk& disk, const std::string& path, const SiteDescription& description,
                   const ForecastTable& table) {
  std::string contents;
  for (const std::string* text : {&description.latitude, &description.elevation,
                                  &description.windSensorHeight, &description.unitsWord}) {
    appendLine(contents, textLine(*text));
  }
  for (int row = 1; row <= ForecastTable::kRowCount; ++row) {
    for (const float value : table.row(row))
      appendLine(contents, freeFormNumberText(value));
  }
  atLocation(FailureLocation::SiteFileWrite, [&] { disk.writeFile(path, contents); });
}

SiteHeader readSiteHeader(Disk& disk, const std::string& path) {
  constexpr FailureLocation where = FailureLocation::SiteHeaderRead;
  ItemReader reader(siteFileContents(disk, path, where), where);
  SiteHeader header;
  header.latitude = reader.readText();
  header.elevation = reader.readText();
  header.windSensorHeight = reader.readText();
  header.unitsWord = reader.readText();
  return header;
}

bool readSiteForecast(Disk& disk, const std::string& path, ForecastTable& table,
                      const std::function<bool(const std::string& unitsWord)>& acceptUnits,
                      const std::function<void(int row)>& rowStored) {
  constexpr FailureLocation where = FailureLocation::SiteForecastRead;
  ItemReader reader(siteFileContents(disk, path, where), where);
  // The site texts typed on the menu stand for the site, not the file's.
  for (int item = 0; item < 3; ++item)
    reader.readText();
  if (!acceptUnits(reader.readText())) return false;
  for (int row = 1; row <= ForecastTable::kRowCount; ++row) {
    for (int column = 1; column <= kColumnCount; ++column) {
      table.setValue(row, static_cast<ForecastColumn>(column), reader.readNumber());
      rowStored(row);
    }
  }
  return true;
}

}  // namespace solvek
