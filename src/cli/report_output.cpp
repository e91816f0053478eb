/*
 * Holds a report bound for a file in memory until finish() writes it in one go; without a file,
 * stream() passes the text straight to the given output.
 */
#include "cli/report_output.hpp"

#include <ostream>

#include "cli/commands.hpp"
#include "cli/failure_text.hpp"
#include "core/failure.hpp"

namespace solvek {

ReportOutput::ReportOutput(Disk& disk, std::ostream& out, std::optional<std::string> file)
    : disk_(disk), out_(out), file_(std::move(file)) {}

std::ostream& ReportOutput::stream() {
  return file_ ? report_ : out_;
}

int ReportOutput::finish(int status, std::ostream& err) {
  // A failed command keeps its own status, and its buffered report stays unwritten.
  if (!file_ || status != kExitSuccess) return status;
  try {
    disk_.writeFile(*file_, report_.str());
  } catch (const Failure& failure) {
    err << "solvek: " << *file_ << ": cannot be written: " << failureText(failure) << '\n';
    return kExitFailure;
  }
  return status;
}

}  // namespace solvek
