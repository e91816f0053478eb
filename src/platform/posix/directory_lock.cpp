#include "platform/posix/directory_lock.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <condition_variable>
#include <cstdio>
#include <fstream>
#include <memory>
#include <mutex>
#include <sstream>
#include <thread>

namespace solvek {

namespace {

// The outcome of a blocking flock taken on a thread of its own, so that the run can stop
// waiting for it. The lock belongs to the open file, not to the thread.
struct PendingLock {
  std::mutex mutex;
  std::condition_variable done;
  bool finished = false;
  bool taken = false;
  bool abandoned = false;
  int fd = -1;
};

void takeBlocking(const std::shared_ptr<PendingLock>& pending) {
  int result = 0;
  // A signal meanwhile (the end of the run, say) must not cost this save its lock.
  while ((result = ::flock(pending->fd, LOCK_EX)) != 0 && errno == EINTR) {
  }
  const std::lock_guard guard(pending->mutex);
  pending->finished = true;
  pending->taken = result == 0;
  // A wait given up: the lock, once had, goes with the file.
  if (pending->abandoned) {
    ::close(pending->fd);
    return;
  }
  pending->done.notify_all();
}

std::string commandOf(long process) {
  std::ifstream comm("/proc/" + std::to_string(process) + "/comm");
  std::string name;
  std::getline(comm, name);
  return name;
}

}  // namespace

std::string LockHolder::description() const {
  if (!process) return "another run";
  const std::string id = "process " + std::to_string(*process);
  return command.empty() ? id : command + ", " + id;
}

std::optional<LockHolder> flockHolderOf(int fd) {
  struct stat status {};
  if (::fstat(fd, &status) != 0) return std::nullopt;
  char key[64];
  std::snprintf(key, sizeof key, "%02x:%02x:%llu", ::major(status.st_dev), ::minor(status.st_dev),
                static_cast<unsigned long long>(status.st_ino));
  std::ifstream locks("/proc/locks");
  std::string line;
  // "1: FLOCK  ADVISORY  WRITE 4242 08:01:131 0 EOF"; a waiter's line has "->".
  while (std::getline(locks, line)) {
    std::istringstream fields(line);
    std::string number;
    std::string kind;
    std::string mode;
    std::string access;
    long process = 0;
    std::string file;
    fields >> number >> kind;
    if (kind == "->") continue;
    fields >> mode >> access >> process >> file;
    if (kind == "FLOCK" && file == key) return LockHolder{process, commandOf(process)};
  }
  return std::nullopt;
}

DirectoryLock::DirectoryLock(const std::string& directory, const LockWait& wait,
                             FailureLocation where)
    : fd_(::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
  if (fd_ < 0) return;
  while (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
    if (errno == EINTR) continue;
    if (errno != EWOULDBLOCK) {
      ::close(fd_);
      fd_ = -1;
      return;
    }
    // Another save holds it, as a rule for a few milliseconds.
    auto pending = std::make_shared<PendingLock>();
    pending->fd = fd_;
    std::thread(takeBlocking, pending).detach();
    std::unique_lock guard(pending->mutex);
    const auto started = std::chrono::steady_clock::now();
    if (!pending->done.wait_until(guard, started + wait.noticeAfter,
                                  [&] { return pending->finished; })) {
      if (wait.notice) {
        guard.unlock();
        wait.notice(directory, flockHolderOf(fd_).value_or(LockHolder{}));
        guard.lock();
      }
      if (!pending->done.wait_until(guard, started + wait.giveUpAfter,
                                    [&] { return pending->finished; })) {
        // The thread closes the file when its flock returns, dropping the lock it may get.
        pending->abandoned = true;
        fd_ = -1;
        throw Failure{FailureCode::DeviceTimeout, where};
      }
    }
    if (!pending->taken) {
      ::close(fd_);
      fd_ = -1;
    }
    return;
  }
}

DirectoryLock::~DirectoryLock() {
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace solvek
