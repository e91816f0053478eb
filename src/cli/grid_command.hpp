#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "platform/disk.hpp"

namespace solvek {

/// What `solvek grid` was asked to do, as typed.
struct GridRequest {
  std::vector<std::string> inputs;
  std::string output = "eto.nc";
  unsigned jobs = 1;
  int deflate = 1;
  std::vector<std::string> variables;     // FIELD=NAME
  std::vector<std::string> units;         // FIELD=UNIT
  std::optional<std::string> elevation;   // NAME or FILE.nc
  std::optional<std::string> windHeight;  // metres, as typed
  std::string commandLine;                // for the output's history
  std::string version;                    // "solvek 1.00"
};

/// Computes the ETo grid of NetCDF daily fields into a NetCDF-4 file. Status 1 when the inputs
/// cannot be used or the output written (no output file is then left), 2 for a wrong option.
/// `disk` opens the inputs for the workers to read where they can.
int runGrid(const GridRequest& request, Disk& disk, std::ostream& err);

}  // namespace solvek
