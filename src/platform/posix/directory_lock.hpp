#pragma once

#include <string>

namespace solvek {

/// An exclusive advisory lock (flock) on a directory, held while this lives.
/// Every write of a file takes it on the file's directory, so that what a
/// save checked is still so when it renames its new version into place, for
/// every SOLVEK on the machine. The kernel drops it with the process, so a
/// run that died never blocks another. A directory that cannot be opened for
/// reading, or a file system without such locks, gives no lock: the write
/// then goes on as it would without one.
class DirectoryLock {
 public:
  explicit DirectoryLock(const std::string& directory);
  DirectoryLock(const DirectoryLock&) = delete;
  DirectoryLock& operator=(const DirectoryLock&) = delete;
  ~DirectoryLock();

 private:
  int fd_ = -1;
};

}  // namespace solvek
