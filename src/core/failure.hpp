#pragma once

#include <cstdint>

#include "core/failure_location.hpp"

namespace solvek {

/// Kinds of failure, numbered as the device-error dialog shows them.
enum class FailureCode : std::int16_t {
  IllegalArgument = 5,
  Overflow = 6,
  OutOfMemory = 7,
  DivisionByZero = 11,
  OutOfStringSpace = 14,
  DeviceTimeout = 24,
  DeviceFault = 25,
  OutOfPaper = 27,
  BadFileNumber = 52,
  FileNotFound = 53,
  BadFileMode = 54,
  FileAlreadyOpen = 55,
  DeviceIoError = 57,
  FileAlreadyExists = 58,
  DiskFull = 61,
  InputPastEnd = 62,
  BadFileName = 64,
  TooManyFiles = 67,
  DeviceUnavailable = 68,
  PermissionDenied = 70,
  DiskNotReady = 71,
  DiskMediaError = 72,
  PathFileAccessError = 75,
  PathNotFound = 76,
  // Beyond the classic table: a file with other hard links, which replacing
  // it would split from them.
  FileHasOtherLinks = 77,
};

/// The one exception a recovery catches: an operation that could not be done.
/// The innermost `catch (const Failure&)` of the running screen step is the
/// recovery in force.
struct Failure {
  FailureCode code;
  FailureLocation location = FailureLocation::Unspecified;
};

/// Runs one step of a screen, so that a failure of the layer below is reported
/// at that step's own location.
template <class Step>
decltype(auto) atLocation(FailureLocation where, Step&& step) {
  try {
    return step();
  } catch (const Failure& failure) {
    throw Failure{failure.code, where};
  }
}

}  // namespace solvek
