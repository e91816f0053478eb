#include "model/loaded_site.hpp"

#include <algorithm>
#include <utility>

#include "core/ascii.hpp"
#include "core/failure.hpp"
#include "core/failure_text.hpp"
#include "core/file_text.hpp"
#include "core/latin1_text.hpp"
#include "core/number_text.hpp"
#include "model/site_file.hpp"
#include "model/site_opening.hpp"

namespace solvek {

namespace {

constexpr const char* kSiteNameRule =
    "a site name is a plain file name without \\ / : * ? \" < > |";

std::string limitsText(AcceptedRange limits) {
  return std::to_string(static_cast<int>(limits.low)) + " to " +
         std::to_string(static_cast<int>(limits.high));
}

std::string refusal(const char* what, const std::string& text, const std::string& accepted) {
  return std::string(what) + " \"" + text + "\" is refused: " + accepted;
}

SiteReading problem(std::string reason) {
  return SiteReading{std::nullopt, std::move(reason)};
}

SiteReading failedReading(const Failure& failure) {
  if (failure.code == FailureCode::InputPastEnd) {
    return problem("not a site file: it ends before its units word");
  }
  return problem(failureText(failure));
}

// A site of a file read: its texts, units and rows, or why it is none.
SiteReading siteOf(LoadedSite& site, const SiteFileReading& reading) {
  const std::string& file = site.file;
  const SiteHeader& header = reading.header;
  site.description = {siteNameOf(file), header.latitude, header.elevation, header.windSensorHeight,
                      header.unitsWord};
  if (!reading.units) return problem("not a site file: line 4 is neither English nor metric");
  if (const auto refused = siteTextProblem(site.description)) {
    return problem("cannot be opened as a site: " + *refused);
  }
  site.units = *reading.units;
  site.values = siteValuesOf(site.description, site.units);
  // Opening computes a row after each value it stores; each computation
  // replaces the one before, so computing every row once the reading has
  // ended leaves the same table, in a tenth of the work. A file that ends
  // early keeps the rows it holds, as on the screens.
  const SiteFileOpening& opening = reading.forecast;
  if (opening.kind != SiteFileKind::OwnUnits) {
    return problem(opening.failure ? failureText(*opening.failure) : "not a site file");
  }
  site.computeAllRows();
  site.version = opening.identity;
  return SiteReading{std::move(site), {}};
}

}  // namespace

void LoadedSite::computeAllRows() {
  for (int row = 1; row <= ForecastTable::kRowCount; ++row) {
    const auto index = static_cast<std::size_t>(row - 1);
    const RowEtoWithFao56 computed = computeRowEtoWithFao56(table.row(row), units, values);
    outcomes[index] = computed.outcome;
    fao56[index] = printedSingle(computed.fao56);
  }
}

bool hasSiteFileExtension(std::string_view name) {
  if (name.size() < kSiteFileExtension.size()) return false;
  const std::string_view tail = name.substr(name.size() - kSiteFileExtension.size());
  for (std::size_t i = 0; i < tail.size(); ++i) {
    if (lowerAscii(tail[i]) != lowerAscii(kSiteFileExtension[i])) return false;
  }
  return true;
}

std::string siteNameOf(std::string_view path) {
  // Host paths: "/" alone separates.
  const std::size_t cut = path.rfind('/');
  std::string_view name = cut == std::string_view::npos ? path : path.substr(cut + 1);
  if (hasSiteFileExtension(name)) name.remove_suffix(kSiteFileExtension.size());
  return std::string(name);
}

std::optional<std::string> newSiteNameProblem(std::string_view name) {
  const auto refused = [&](std::string_view reason) {
    return "site name \"" + std::string(name) + "\" is refused: " + std::string(reason);
  };
  const std::optional<std::string> latin1 = latin1OfUtf8(name);
  // C1 controls are Latin-1 code points that no key types.
  constexpr auto isControl = [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte >= 0x80 && byte < 0xA0;
  };
  if (!latin1 || std::any_of(latin1->begin(), latin1->end(), isControl)) {
    return refused("the menu types only the characters of Latin-1");
  }
  if (latin1->size() > kLongestSiteName) {
    return refused("a site name has at most " + std::to_string(kLongestSiteName) + " characters");
  }
  if (!isValidSiteName(*latin1)) return refused(kSiteNameRule);
  return std::nullopt;
}

std::optional<std::string> siteTextProblem(const SiteDescription& description) {
  const std::optional<SiteField> refused = firstRefusedField(description);
  if (!refused) return std::nullopt;
  switch (*refused) {
    case NameField:
      return refusal("site name", description.name, kSiteNameRule);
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

namespace {

// The site that `read` gives of its file, nothing where `read` finds none,
// or why it cannot be opened; a failure of the disk is the site's problem.
template <class Read>
std::optional<SiteReading> siteReadBy(const std::string& file, const Read& read) {
  LoadedSite site;
  site.file = file;
  std::optional<SiteFileReading> reading;
  try {
    reading = read(site.table);
  } catch (const Failure& failure) {
    return failedReading(failure);
  }
  if (!reading) return std::nullopt;
  return siteOf(site, *reading);
}

}  // namespace

SiteReading readSite(Disk& disk, const std::string& file) {
  return *siteReadBy(file, [&](ForecastTable& table) {
    return std::optional<SiteFileReading>(readSiteFile(disk, file, table));
  });
}

std::optional<SiteReading> readSiteIfPresent(Disk& disk, const std::string& file) {
  return siteReadBy(file,
                    [&](ForecastTable& table) { return readSiteFileIfPresent(disk, file, table); });
}

}  // namespace solvek
