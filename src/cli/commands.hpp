#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "core/exit_status.hpp"
#include "forecast_input/forecast_columns.hpp"
#include "forecast_input/forecast_dates.hpp"
#include "platform/disk.hpp"
#include "reports/report_values.hpp"

namespace solvek {

/// What `solvek import` was asked to do.
struct ImportRequest {
  std::string site;
  std::string forecast = "-";  // "-" is standard input
  ReportFormat format = ReportFormat::Text;
  std::optional<std::string> output;  // --output FILE
  bool create = false;
  // For a site to create; what is not given may come from the forecast.
  std::optional<std::string> latitude;
  std::optional<std::string> elevation;
  std::optional<std::string> windSensorHeight;
  UnitSystem units = UnitSystem::English;
  ColumnChoices columns;
  std::optional<SlashDates> slashDates;  // nothing: as the run of days shows
  bool allowEmpty = false;               // a forecast of no rows may empty the table
};

/// What `solvek eto` was asked to print.
struct EtoRequest {
  std::vector<std::string> sites;  // SITE paths, or directories of site files
  std::string filesFrom;           // a list of them, one a line; "-" is standard input
  ReportFormat format = ReportFormat::Text;
  std::optional<std::string> output;  // --output FILE
};

/// Prints each site with its computed forecast as it is read; writes no
/// site. A directory stands for every site file in it, in byte order of
/// name. A site that cannot be read is reported and the others are still
/// printed.
int runEto(const EtoRequest& request, Disk& disk, std::istream& in, std::ostream& out,
           std::ostream& err);

/// Puts a forecast into a site, saves the site file and prints it. On any
/// error nothing is written.
int runImport(const ImportRequest& request, Disk& disk, std::istream& in, std::ostream& out,
              std::ostream& err);

}  // namespace solvek
