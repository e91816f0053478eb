#pragma once

#include <ostream>
#include <string>

#include "batch/problem_wording.hpp"
#include "core/exit_status.hpp"
#include "forecast_input/forecast_lines.hpp"

namespace solvek {

/// A command's reports on standard error, each giving the failing status.
struct Complaint {
  std::ostream& err;

  int about(const std::string& subject, const std::string& problem,
            int status = kExitFailure) const {
    err << kMessagePrefix << subject << ": " << problem << '\n';
    return status;
  }

  // --output naming a file the run reads, which the report never replaces.
  int outputIsInput(const std::string& output, const std::string& input) const {
    return about(output, "--output names " + input + ", which this run reads; nothing written",
                 kExitUsage);
  }

  void note(const std::string& subject, const std::string& text) const {
    err << kMessagePrefix << subject << ": note: " << text << '\n';
  }

  // FILE:LINE:COLUMN: and the problem with its way out, as import and batch both print it.
  int at(const std::string& forecast, const InputProblem& problem) const {
    err << problemLine(forecast, problem) << '\n';
    return kExitFailure;
  }
};

}  // namespace solvek
