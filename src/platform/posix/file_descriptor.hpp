#pragma once

#include <unistd.h>

#include <cerrno>
#include <utility>

#include "platform/host_paths/errno_failure.hpp"

namespace solvek {

/// An open file of the host, closed when it goes.
class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  int get() const { return fd_; }
  // Gives the descriptor to a new owner.
  int release() { return std::exchange(fd_, -1); }
  // Closes now and reports what close said. Linux releases the descriptor
  // even when close is interrupted, so EINTR is no failure.
  void close(FailureLocation where) {
    const int result = ::close(std::exchange(fd_, -1));
    if (result != 0 && errno != EINTR) throw errnoFailure(errno, where);
  }

 private:
  int fd_;
};

}  // namespace solvek
