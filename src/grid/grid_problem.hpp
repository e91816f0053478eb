#pragma once

#include <string>

namespace solvek {

/// Why a grid run stops: the message names the file, variable or option at fault. Nothing is
/// written when one is thrown.
struct GridProblem {
  std::string message;
};

}  // namespace solvek
