#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "cli/forecast_columns.hpp"
#include "cli/forecast_dates.hpp"
#include "cli/report_values.hpp"
#include "platform/disk.hpp"

namespace solvek {

inline constexpr int kExitSuccess = 0;
inline constexpr int kExitFailure = 1;  // a site or a forecast could not be used
inline constexpr int kExitUsage = 2;    // the command line itself is wrong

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
  std::string unitsWord;  // "English" or "metric"
  ColumnChoices columns;
  SlashDates slashDates = SlashDates::MonthFirst;
  bool allowEmpty = false;  // a forecast of no rows may empty the table
};

/// Prints each site with its computed forecast; writes no site. A site that
/// cannot be read is reported and the others are still printed.
int runEto(const std::vector<std::string>& sites, ReportFormat format,
           const std::optional<std::string>& output, Disk& disk, std::ostream& out,
           std::ostream& err);

/// Puts a forecast into a site, saves the site file and prints it. On any
/// error nothing is written.
int runImport(const ImportRequest& request, Disk& disk, std::istream& in, std::ostream& out,
              std::ostream& err);

}  // namespace solvek
