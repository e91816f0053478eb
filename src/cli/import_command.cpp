#include <istream>
#include <iterator>
#include <ostream>

#include "cli/commands.hpp"
#include "cli/failure_text.hpp"
#include "cli/forecast_import.hpp"
#include "cli/loaded_site.hpp"
#include "cli/site_argument.hpp"
#include "cli/site_report.hpp"
#include "core/failure.hpp"
#include "model/site_file.hpp"
#include "model/site_opening.hpp"

namespace solvek {

namespace {

constexpr const char* kStandardInputName = "<stdin>";

bool isStandardInput(const std::string& forecast) {
  return forecast == "-";
}

// Reports on standard error and gives the failing status.
struct Complaint {
  std::ostream& err;
  int about(const std::string& subject, const std::string& problem) const {
    err << kMessagePrefix << subject << ": " << problem << '\n';
    return kExitFailure;
  }
};

// A new site from the values on the command line, or why it cannot be made.
std::optional<std::string> newSite(const ImportRequest& request, Disk& disk,
                                   const std::string& file, LoadedSite& site) {
  if (auto refused = newSiteNameProblem(siteNameOf(file))) return refused;
  // A site in another letter case is the same site, as on the screens.
  try {
    if (disk.existingPath(file)) return "the site exists already; --create makes only a new one";
  } catch (const Failure& failure) {
    return failureText(failure);
  }
  site.file = file;
  site.description = {siteNameOf(file), request.latitude, request.elevation,
                      request.windSensorHeight, request.unitsWord};
  if (auto refused = siteTextProblem(site.description)) return refused;
  site.units = request.unitsWord == kMetricWord ? UnitSystem::Metric : UnitSystem::English;
  site.values = siteValuesOf(site.description, site.units);
  return std::nullopt;
}

}  // namespace

int runImport(const ImportRequest& request, Disk& disk, std::istream& in, std::ostream& out,
              std::ostream& err) {
  const Complaint complain{err};
  const std::string file = siteFileOf(request.site);

  LoadedSite site;
  if (request.create) {
    if (auto problem = newSite(request, disk, file, site))
      return complain.about(request.site, *problem);
  } else {
    SiteReading reading = readSite(disk, siteFileOnDisk(disk, file));
    if (!reading.site) return complain.about(request.site, reading.problem);
    site = std::move(*reading.site);
  }

  const bool fromInput = isStandardInput(request.forecast);
  const std::string forecastName = fromInput ? kStandardInputName : request.forecast;
  std::string csv;
  if (fromInput) {
    csv.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  } else {
    try {
      csv = disk.readFile(request.forecast);
    } catch (const Failure& failure) {
      return complain.about(forecastName, failureText(failure));
    }
  }

  ImportedForecast forecast = importForecast(csv, site.units);
  if (forecast.problem) {
    err << forecastName << ':' << forecast.problem->line << ": " << forecast.problem->message
        << '\n';
    return kExitFailure;
  }
  site.table = forecast.table;
  site.computeAllRows();
  try {
    // Another program (a SOLVEK on the screens, a second import) may have
    // saved the site since it was read: its version is not written over.
    if (siteFileChangedSince(disk, site.file, site.version)) {
      return complain.about(request.site,
                            "changed by another program while importing; nothing "
                            "written");
    }
    writeSiteFile(disk, site.file, site.description, site.table);
  } catch (const Failure& failure) {
    return complain.about(request.site, "cannot be written: " + failureText(failure));
  }
  out << report({site}, request.format);
  return kExitSuccess;
}

}  // namespace solvek
