#pragma once

#include <string>

namespace solvek::testing {

/// The operations of a `Disk`, as test doubles count, fail and log them.
enum class DiskOperation {
  Read,
  Write,
  Identify,
  Remove,
  List,
  FreeSpace,
  CurrentDirectory,
  Probe,
  SameFile,
  Count
};

/// One call made on a disk: what was asked, and of which path text (both, for `SameFile`).
struct DiskCall {
  DiskOperation operation;
  std::string path;
  std::string otherPath = {};
  friend bool operator==(const DiskCall&, const DiskCall&) = default;
};

}  // namespace solvek::testing
