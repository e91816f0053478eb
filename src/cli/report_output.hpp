#pragma once

#include <iosfwd>
#include <optional>
#include <sstream>
#include <string>

#include "platform/disk.hpp"

namespace solvek {

/// Where a command's report goes: standard output, or the file that
/// --output names. The file is replaced whole, by the disk's atomic write
/// beside it, and only when the command succeeds: a failed run, or one that
/// is killed, leaves the previous report as it was for whoever reads it.
class ReportOutput {
 public:
  ReportOutput(Disk& disk, std::ostream& out, std::optional<std::string> file);

  std::ostream& stream();
  /// The command's exit status once its report is written: a file that
  /// cannot be written turns success into failure, said on `err`.
  int finish(int status, std::ostream& err);

 private:
  Disk& disk_;
  std::ostream& out_;
  std::optional<std::string> file_;
  std::ostringstream report_;
};

}  // namespace solvek
