/*
 * Translates POSIX error numbers into the program's failure codes through one switch, which both
 * Failure builders share. The builders differ only in how they treat ENOENT.
 */
#include "platform/host_paths/errno_failure.hpp"

#include <cerrno>

namespace solvek {

FailureCode failureCodeOf(int errorNumber) {
  switch (errorNumber) {
    case ENOSPC:
    // A used-up quota or a file over the size limit counts as a full disk.
    case EDQUOT:
    case EFBIG:
      return FailureCode::DiskFull;
    case ENOENT:
      return FailureCode::FileNotFound;
    case ENOTDIR:
      return FailureCode::PathNotFound;
    case EACCES:
    case EROFS:
    case EPERM:
      return FailureCode::PermissionDenied;
    case EEXIST:
      return FailureCode::FileAlreadyExists;
    case EIO:
      return FailureCode::DeviceIoError;
    case EPIPE:
      // The reader of a pipe went away.
      return FailureCode::DeviceUnavailable;
    case EMFILE:
    case ENFILE:
      return FailureCode::TooManyFiles;
    case ENAMETOOLONG:
    case EINVAL:
      return FailureCode::BadFileName;
    default:
      // EISDIR, EBUSY, ETXTBSY and whatever else the host reports.
      return FailureCode::PathFileAccessError;
  }
}

Failure errnoFailure(int errorNumber, FailureLocation where) {
  return Failure{failureCodeOf(errorNumber), where};
}

Failure directoryFailure(int errorNumber, FailureLocation where) {
  // Only ENOENT needs its own case here: ENOTDIR already maps to PathNotFound, and EACCES still
  // gives PermissionDenied.
  if (errorNumber == ENOENT) return Failure{FailureCode::PathNotFound, where};
  return errnoFailure(errorNumber, where);
}

}  // namespace solvek
