// A slow disk for a SOLVEK under test, loaded with LD_PRELOAD in front of the C library's
// rename(). A process whose SOLVEK_HOLD_RENAME names a control directory holds a rename onto
// a site file (".KTD") while "hold" is there: it takes "hold" away, makes "held.PID" and waits
// until the test makes "release.PID". That keeps a save between its check and its replace for
// as long as the test needs to start other saves in that window.
#include <dlfcn.h>
#include <fcntl.h>
#include <time.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <string_view>

namespace {

using Rename = int (*)(const char*, const char*);

// A test releases a held save within seconds; one that failed before it could is not waited
// for longer than this.
constexpr int kLongestHoldMilliseconds = 60'000;

// Until `path` is there, or the test that would make it has gone with its directory.
void waitUntilThere(const std::string& path, const std::string& directory) {
  const timespec millisecond{0, 1'000'000};
  for (int waited = 0; waited < kLongestHoldMilliseconds; ++waited) {
    if (::access(path.c_str(), F_OK) == 0 || ::access(directory.c_str(), F_OK) != 0) return;
    ::nanosleep(&millisecond, nullptr);
  }
}

void holdWhileArmed(const char* to) {
  const char* control = std::getenv("SOLVEK_HOLD_RENAME");  // NOLINT(concurrency-mt-unsafe)
  if (control == nullptr || !std::string_view(to).ends_with(".KTD")) return;
  const std::string directory = control;
  if (::unlink((directory + "/hold").c_str()) != 0) return;
  const std::string pid = std::to_string(::getpid());
  const int marker = ::open((directory + "/held." + pid).c_str(), O_WRONLY | O_CREAT, 0600);
  if (marker >= 0) ::close(marker);
  waitUntilThere(directory + "/release." + pid, directory);
  ::unlink((directory + "/release." + pid).c_str());
  ::unlink((directory + "/held." + pid).c_str());
}

}  // namespace

extern "C" int rename(const char* from, const char* to) {
  static const auto next = reinterpret_cast<Rename>(::dlsym(RTLD_NEXT, "rename"));
  holdWhileArmed(to);
  return next(from, to);
}
