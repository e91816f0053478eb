#pragma once

#include <optional>
#include <string>

namespace solvek {

/// Why SOLVEK cannot run full-screen on the terminal of standard input and
/// the type TERM names, as one line for standard error; nothing when it can.
/// Nothing is written to the terminal while finding out.
std::optional<std::string> terminalProblem();

}  // namespace solvek
