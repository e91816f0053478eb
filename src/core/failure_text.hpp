#pragma once

#include <string>

#include "core/failure.hpp"

namespace solvek {

/// What a failure means for the user, with its device-error number:
/// "permission denied (device error 70)".
std::string failureText(const Failure& failure);

}  // namespace solvek
