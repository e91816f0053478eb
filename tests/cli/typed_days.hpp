#pragma once

#include <string>
#include <vector>

#include "cli_run.hpp"
#include "support/site_files.hpp"
#include "support/temp_directory.hpp"

namespace solvek::testing {

// Three days about a leap day in the site's units, as plainly as a forecast
// can be written (the spreadsheet itself has no 29 February to type): what
// a file of any other shape must import as.
inline constexpr const char* kTypedMetric =
    "date,tmax,tmin,rhmax,rhmin,wind,cloud\n"
    "2028-02-28,20,5,90,40,2,25\n"
    "2028-02-29,25,10,80,30,5,50\n"
    "2028-03-01,30,15,70,20,10,75\n";

inline constexpr const char* kTypedEnglish =
    "date,tmax,tmin,rhmax,rhmin,wind,cloud\n"
    "2028-02-28,68,41,90,40,4.5,25\n"
    "2028-02-29,77,50,80,30,11,50\n"
    "2028-03-01,86,59,70,20,22.5,75\n";

/// `solvek import OPTIONS NAME` into a new site NAME.KTD of the directory, every value missing,
/// in English or metric units: the forecast is its standard input.
inline CliRun importedIntoNewSite(Disk& disk, const TempDirectory& directory,
                                  const std::string& name, const std::string& forecast,
                                  const std::vector<std::string>& options, bool english) {
  directory.write(name + ".KTD", newSiteFile("38.5", english ? "60" : "18", english ? "79" : "200",
                                             english ? "English" : "metric"));
  std::vector<std::string> arguments{"import"};
  arguments.insert(arguments.end(), options.begin(), options.end());
  arguments.push_back(name);
  return runCli(disk, arguments, forecast);
}

}  // namespace solvek::testing
