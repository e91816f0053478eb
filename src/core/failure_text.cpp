/*
 * Builds the one-line message for a failure: a phrase picked by its code, then the code's number
 * in brackets, so that a code without a phrase of its own can still be told apart.
 */
#include "core/failure_text.hpp"

namespace solvek {

namespace {

// The switch has no default, so a compiler that warns about unhandled enumerators can point out a
// new code without a phrase. The results are string literals, which the caller need not free or
// copy.
const char* meaningOf(FailureCode code) {
  switch (code) {
    case FailureCode::IllegalArgument:
      return "a value the operation cannot take";
    case FailureCode::Overflow:
      return "a number too large to hold";
    case FailureCode::OutOfMemory:
      return "out of memory";
    case FailureCode::DivisionByZero:
      return "division by zero";
    case FailureCode::OutOfStringSpace:
      return "longer than any file SOLVEK writes";
    case FailureCode::DeviceTimeout:
      return "the device did not answer in time";
    case FailureCode::DeviceFault:
      return "device fault";
    case FailureCode::OutOfPaper:
      return "out of paper";
    case FailureCode::BadFileNumber:
      return "bad file number";
    case FailureCode::FileNotFound:
      return "file not found";
    case FailureCode::BadFileMode:
      return "bad file mode";
    case FailureCode::FileAlreadyOpen:
      return "file already open";
    case FailureCode::DeviceIoError:
      return "input/output error on the device";
    case FailureCode::FileAlreadyExists:
      return "a file or link of that name is there already";
    case FailureCode::DiskFull:
      return "disk full";
    case FailureCode::InputPastEnd:
      return "the file ends too early";
    case FailureCode::BadFileName:
      return "bad file name";
    case FailureCode::TooManyFiles:
      return "too many files open";
    case FailureCode::DeviceUnavailable:
      return "device unavailable";
    case FailureCode::PermissionDenied:
      return "permission denied";
    case FailureCode::DiskNotReady:
      return "disk not ready";
    case FailureCode::DiskMediaError:
      return "disk media error";
    case FailureCode::PathFileAccessError:
      return "the path cannot be used as a file";
    case FailureCode::PathNotFound:
      return "path not found";
    case FailureCode::FileHasOtherLinks:
      return "the file has other hard links; replacing it would split it from them";
  }
  // Reached by a value that no case names; without it the function would run off its end.
  return "device error";
}

}  // namespace

// Only the code enters the text, not the location: code 62 reads "the file ends too early (device
// error 62)" wherever it arose.
std::string failureText(const Failure& failure) {
  // The first phrase must become a std::string, as two character pointers cannot be added.
  return std::string(meaningOf(failure.code)) + " (device error " +
         std::to_string(static_cast<int>(failure.code)) + ")";
}

}  // namespace solvek
