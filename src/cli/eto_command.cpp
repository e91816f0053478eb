/*
 * Reads the sites one after another, keeps those that could be read and prints them together as
 * one report, so the output begins only after the last site has been read.
 */
#include <ostream>

#include "cli/commands.hpp"
#include "cli/loaded_site.hpp"
#include "cli/report_output.hpp"
#include "cli/site_argument.hpp"

namespace solvek {

int runEto(const std::vector<std::string>& sites, ReportFormat format,
           const std::optional<std::string>& output, Disk& disk, std::ostream& out,
           std::ostream& err) {
  std::vector<LoadedSite> loaded;
  int status = kExitSuccess;
  for (const std::string& argument : sites) {
    SiteReading reading = readSite(disk, siteFileOf(argument));
    if (!reading.site) {
      err << "solvek: " << argument << ": " << reading.problem << '\n';
      status = kExitFailure;
      continue;
    }
    loaded.push_back(std::move(*reading.site));
  }
  ReportOutput written(disk, out, output);
  written.stream() << report(loaded, format);
  // The status gathered in the loop goes through finish, which has the last word on the exit
  // status.
  return written.finish(status, err);
}

}  // namespace solvek
