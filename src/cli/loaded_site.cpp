#include "cli/loaded_site.hpp"

#include "cli/failure_text.hpp"
#include "cli/site_argument.hpp"
#include "core/failure.hpp"
#include "core/number_text.hpp"
#include "eto/fao56.hpp"
#include "model/site_file.hpp"
#include "model/site_opening.hpp"

namespace solvek {

namespace {

std::optional<UnitSystem> unitsNamedBy(const std::string& word) {
  if (word == kEnglishWord) return UnitSystem::English;
  if (word == kMetricWord) return UnitSystem::Metric;
  return std::nullopt;
}

std::string limitsText(SiteLimits limits) {
  return std::to_string(static_cast<int>(limits.low)) + " to " +
         std::to_string(static_cast<int>(limits.high));
}

std::string refusal(const char* what, const std::string& text, const std::string& accepted) {
  return std::string(what) + " \"" + text + "\" is refused: " + accepted;
}

// Printed like every other value, in single precision.
std::optional<float> singleOrNothing(std::optional<double> value) {
  if (!value) return std::nullopt;
  try {
    return toSingle(*value);
  } catch (const Failure&) {
    return std::nullopt;
  }
}

// Opening reads a site file twice, for its header and for its forecast. The
// file is read from the disk once and served again from memory, which halves
// the work over thousands of sites; what the readers see is the same.
class ReadOnceDisk : public Disk {
 public:
  explicit ReadOnceDisk(Disk& disk) : disk_(disk) {}

  std::string readFile(const std::string& path) override {
    if (!read_ || path != path_) {
      contents_ = disk_.readFile(path);
      path_ = path;
      read_ = true;
    }
    return contents_;
  }
  void writeFile(const std::string& path, const std::string& contents) override {
    read_ = false;
    disk_.writeFile(path, contents);
  }
  void removeFile(const std::string& path) override {
    read_ = false;
    disk_.removeFile(path);
  }
  std::vector<DirectoryEntry> list(const std::string& pattern) override {
    return disk_.list(pattern);
  }
  std::uint64_t freeBytes(const std::string& path) override { return disk_.freeBytes(path); }
  std::string currentDirectoryOfDrive(const std::string& path) override {
    return disk_.currentDirectoryOfDrive(path);
  }
  void probeWritable(const std::string& path) override { disk_.probeWritable(path); }
  bool sameFile(const std::string& first, const std::string& second) override {
    return disk_.sameFile(first, second);
  }

 private:
  Disk& disk_;
  bool read_ = false;
  std::string path_;
  std::string contents_;
};

SiteReading problem(std::string reason) {
  return SiteReading{std::nullopt, std::move(reason)};
}

}  // namespace

void LoadedSite::computeAllRows() {
  for (int row = 1; row <= ForecastTable::kRowCount; ++row) {
    const auto index = static_cast<std::size_t>(row - 1);
    outcomes[index] = computeRowEto(table.row(row), units, values);
    fao56[index] = singleOrNothing(fao56RowEto(table.row(row), units, values));
  }
}

std::optional<std::string> siteTextProblem(const SiteDescription& description) {
  const std::optional<SiteField> refused = firstRefusedField(description);
  if (!refused) return std::nullopt;
  switch (*refused) {
    case NameField:
      return refusal("site name", description.name,
                     "a site name is a plain file name without \\ / : * ? \" < > |");
    case LatitudeField:
      return refusal("latitude", description.latitude,
                     "degrees from " + limitsText(kLatitudeLimits) +
                         ", negative for south; zero only as 0 or 0.0");
    case ElevationField:
      return refusal("elevation", description.elevation,
                     "from " + limitsText(kElevationLimits) + " (feet or metres)");
    default:
      return refusal("wind sensor height", description.windSensorHeight,
                     "from " + limitsText(kWindSensorLimits) + " (inches or centimetres)");
  }
}

SiteReading readSite(Disk& realDisk, const std::string& file) {
  ReadOnceDisk disk(realDisk);
  LoadedSite site;
  site.file = file;
  try {
    const SiteHeader header = readSiteHeader(disk, file);
    site.description = {siteNameOf(file), header.latitude, header.elevation,
                        header.windSensorHeight, header.unitsWord};
  } catch (const Failure& failure) {
    if (failure.code == FailureCode::InputPastEnd) {
      return problem("not a site file: it ends before its units word");
    }
    return problem(failureText(failure));
  }
  const std::optional<UnitSystem> units = unitsNamedBy(site.description.unitsWord);
  if (!units) return problem("not a site file: line 4 is neither English nor metric");
  if (const auto refused = siteTextProblem(site.description)) {
    return problem("cannot be opened as a site: " + *refused);
  }
  site.units = *units;
  site.values = siteValuesOf(site.description, site.units);
  site.table.clearAll();
  try {
    // Opening computes a row after each value it stores; each computation
    // replaces the one before, so computing every row once the reading has
    // ended leaves the same table, in a tenth of the work.
    readSiteForecast(
        disk, file, site.table,
        [&](const std::string& word) { return word == site.description.unitsWord; }, [](int) {});
  } catch (const Failure& failure) {
    // A file that ends early keeps the rows it holds, as on the screens.
    if (failure.code != FailureCode::InputPastEnd) return problem(failureText(failure));
  }
  site.computeAllRows();
  return SiteReading{std::move(site), {}};
}

}  // namespace solvek
