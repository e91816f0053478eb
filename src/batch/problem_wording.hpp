#pragma once

#include <string>

#include "forecast_input/input_problem.hpp"

namespace solvek {

/// A reader's problem as the command line words it: what is wrong, then the option that is
/// the way out (--column, --unit, --date-format).
std::string problemWords(const InputProblem& problem);

/// "FILE:LINE:COLUMN: " and the words, as import and batch both print a problem; no column
/// where it is not known.
std::string problemLine(const std::string& file, const InputProblem& problem);

}  // namespace solvek
