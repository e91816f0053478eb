#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "platform/disk.hpp"

namespace solvek {

/// SOLVEK from the command line: `solvek eto`, `solvek import`, `--help` and
/// `--version`. Takes the arguments after the program's name and returns
/// the exit status: 0 done, 1 a site or a forecast could not be used, 2 a
/// wrong command line (an option's value included); an internal fault throws.
int runCommandLine(std::vector<std::string> arguments, Disk& disk, std::istream& in,
                   std::ostream& out, std::ostream& err);

}  // namespace solvek
