#pragma once

#include "core/failure.hpp"

namespace solvek {

/// The failure code of a POSIX error number. ENOENT is "file not found"; a
/// caller that knows a directory on the way is missing uses
/// `FailureCode::PathNotFound` instead.
FailureCode failureCodeOf(int errorNumber);

/// The failure for a POSIX error number at a step.
Failure errnoFailure(int errorNumber, FailureLocation where);

/// The same for a failure on a directory itself, where a missing one breaks
/// the path: ENOENT is "path not found".
Failure directoryFailure(int errorNumber, FailureLocation where);

}  // namespace solvek
