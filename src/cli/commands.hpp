#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "cli/report_values.hpp"
#include "core/exit_status.hpp"
#include "platform/disk.hpp"

namespace solvek {

/// What `solvek import` was asked to do.
struct ImportRequest {
  std::string site;
  std::string forecast = "-";  // "-" is standard input
  ReportFormat format = ReportFormat::Text;
  bool create = false;
  std::string latitude;
  std::string elevation;
  std::string windSensorHeight;
  std::string unitsWord;  // "English" or "metric", for a site to create
};

/// Prints each site with its computed forecast; writes nothing. A site that
/// cannot be read is reported and the others are still printed.
int runEto(const std::vector<std::string>& sites, ReportFormat format, Disk& disk,
           std::ostream& out, std::ostream& err);

/// Puts a forecast into a site, saves the site file and prints it. On any
/// error nothing is written.
int runImport(const ImportRequest& request, Disk& disk, std::istream& in, std::ostream& out,
              std::ostream& err);

}  // namespace solvek
