#include "cli/loaded_site.hpp"

#include <utility>

#include "cli/failure_text.hpp"
#include "cli/report_values.hpp"
#include "cli/site_argument.hpp"
#include "core/failure.hpp"
#include "core/file_text.hpp"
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

// The casts cut off fractions, so the text is exact only for whole limits.
std::string limitsText(SiteLimits limits) {
  return std::to_string(static_cast<int>(limits.low)) + " to " +
         std::to_string(static_cast<int>(limits.high));
}

std::string refusal(const char* what, const std::string& text, const std::string& accepted) {
  return std::string(what) + " \"" + text + "\" is refused: " + accepted;
}

SiteReading problem(std::string reason) {
  return SiteReading{std::nullopt, std::move(reason)};
}

}  // namespace

void LoadedSite::computeAllRows() {
  for (int row = 1; row <= ForecastTable::kRowCount; ++row) {
    const auto index = static_cast<std::size_t>(row - 1);
    outcomes[index] = computeRowEto(table.row(row), units, values);
    fao56[index] = printedSingle(fao56RowEto(table.row(row), units, values));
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

SiteReading readSite(Disk& disk, const std::string& file) {
  // Read once, then taken apart for the header and for the forecast, as the
  // two reads of opening a site would take it.
  FileContents contents;
  try {
    contents = disk.readFileUpTo(file, kLongestProgramFile);
  } catch (const Failure& failure) {
    return problem(failureText(failure));
  }
  LoadedSite site;
  site.file = file;
  try {
    const SiteHeader header = siteHeaderOf(contents.bytes);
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
  // Opening computes a row after each value it stores; each computation
  // replaces the one before, so computing every row once the reading has
  // ended leaves the same table, in a tenth of the work. A file that ends
  // early keeps the rows it holds, as on the screens.
  const SiteFileOpening opening =
      siteOpeningOf(std::move(contents), site.units, site.table, [](int) {});
  if (opening.kind != SiteFileKind::OwnUnits) {
    return problem(opening.failure ? failureText(*opening.failure) : "not a site file");
  }
  site.computeAllRows();
  site.version = opening.identity;
  return SiteReading{std::move(site), {}};
}

}  // namespace solvek
