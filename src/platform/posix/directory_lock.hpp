#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>

#include "core/failure.hpp"

namespace solvek {

/// The run that holds a directory's save lock, as far as the system tells.
struct LockHolder {
  /// "solvek, process 1234", "process 1234" or "another run".
  std::string description() const;

  std::optional<long> process;  // its process id
  std::string command;          // its command name, empty when not told
};

/// How long a save waits for another run's lock: it says so after `noticeAfter` and gives up
/// after `giveUpAfter`, so that a run stopped while it holds the lock (a debugger, SIGSTOP, a
/// hung network file system) costs the others a clear error instead of a silent hang.
struct LockWait {
  static constexpr std::chrono::milliseconds kNoticeAfter{1000};
  static constexpr std::chrono::milliseconds kGiveUpAfter{30000};
  std::chrono::milliseconds noticeAfter = kNoticeAfter;
  std::chrono::milliseconds giveUpAfter = kGiveUpAfter;
  /// Told once, on the waiting thread, when the wait passes `noticeAfter`: the directory
  /// waited for and who holds its lock.
  std::function<void(const std::string& directory, const LockHolder&)> notice;
};

/// An exclusive advisory lock (flock) on a directory, held while this lives.
/// Every write of a file takes it on the file's directory, so that what a
/// save checked is still so when it renames its new version into place, for
/// every SOLVEK on the machine. The kernel drops it with the process, so a
/// run that died never blocks another. A directory that cannot be opened for
/// reading, or a file system without such locks, gives no lock: the write
/// then goes on as it would without one. A lock not had within the wait's
/// bound fails with code 24 (device timeout) at `where`.
class DirectoryLock {
 public:
  DirectoryLock(const std::string& directory, const LockWait& wait, FailureLocation where);
  DirectoryLock(const DirectoryLock&) = delete;
  DirectoryLock& operator=(const DirectoryLock&) = delete;
  ~DirectoryLock();

 private:
  int fd_ = -1;
};

/// The holder of a flock on the file that `fd` is open on, read from the kernel's table of
/// locks; nothing when the table is not there or names none.
std::optional<LockHolder> flockHolderOf(int fd);

}  // namespace solvek
