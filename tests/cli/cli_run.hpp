#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/disk.hpp"

namespace solvek::testing {

/// What one command did.
struct CliRun {
  int status = -1;
  std::string out;
  std::string err;
};

/// Runs a command line in process, with `input` as its standard input.
CliRun runCli(Disk& disk, const std::vector<std::string>& arguments, const std::string& input = {});

/// The records of a CSV text, each a list of fields, read by the CSV library.
std::vector<std::vector<std::string>> parseCsv(const std::string& text);

/// The records of a CSV report as maps from its header's names to fields.
std::vector<std::map<std::string, std::string>> csvRows(const std::string& text);

/// Ten cells of a day row as site-file lines.
std::string rowLines(const std::vector<std::string>& cells);

}  // namespace solvek::testing
