#pragma once

#include <sys/resource.h>

#include <csignal>

namespace solvek::testing {

/// Limits the size of every file this process writes, as a nearly full disk
/// would: a write past the limit fails with EFBIG instead of raising SIGXFSZ.
class FileSizeLimit {
 public:
  FileSizeLimit() { ::getrlimit(RLIMIT_FSIZE, &saved_); }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;
  ~FileSizeLimit() { lift(); }

  void impose(rlim_t bytes) {
    previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = saved_;
    limit.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limit);
    imposed_ = true;
  }
  void lift() {
    if (!imposed_) return;
    ::setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, previousHandler_);
    imposed_ = false;
  }

 private:
  rlimit saved_{};
  void (*previousHandler_)(int) = SIG_DFL;
  bool imposed_ = false;
};

}  // namespace solvek::testing
