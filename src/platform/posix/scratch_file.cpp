#include "platform/posix/scratch_file.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <time.h>

#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/host_paths/errno_failure.hpp"
#include "platform/host_paths/path_mapping.hpp"
#include "platform/posix/sweep_marker.hpp"

namespace solvek {

namespace {

constexpr std::string_view kPrefix = ".solvek-";
constexpr std::string_view kSuffix = ".tmp";
constexpr std::size_t kHexDigits = 16;
// A save takes well under a second; one untouched this long was left behind.
constexpr time_t kStaleAfterSeconds = time_t{10} * 60;
// Sweeps often enough that a leftover goes soon after it turns stale.
constexpr time_t kSweepEverySeconds = time_t{5} * 60;

// The name of the marker an old version left in the directory itself; a sweep takes it away.
std::string oldMarkerName() {
  return std::string(kSweepMarkerPrefix) + std::to_string(::geteuid());
}

// This user's own directory for the markers, made private to this user where it is missing,
// in a place that is there already: the run time directory, else the cache, else the
// temporary directory. A place that is not this user's alone is none.
std::optional<std::string> markerRoot() {
  const auto existing = [](const char* variable) -> std::string {
    const char* value = std::getenv(variable);  // NOLINT(concurrency-mt-unsafe)
    struct stat status {};
    if (value == nullptr || *value == '\0' || ::stat(value, &status) != 0) return {};
    return S_ISDIR(status.st_mode) ? value : "";
  };
  std::string markers;
  if (std::string runtime = existing("XDG_RUNTIME_DIR"); !runtime.empty()) {
    markers = runtime + "/solvek-sweeps";
  } else if (std::string cache = existing("XDG_CACHE_HOME"); !cache.empty()) {
    markers = cache + "/solvek-sweeps";
  } else if (std::string home = existing("HOME");
             !home.empty() && ::access((home + "/.cache").c_str(), F_OK) == 0) {
    markers = home + "/.cache/solvek-sweeps";
  } else {
    std::string temporary = existing("TMPDIR");
    markers = (temporary.empty() ? std::string("/tmp") : temporary) + "/solvek-sweeps-" +
              std::to_string(::geteuid());
  }
  ::mkdir(markers.c_str(), 0700);
  struct stat status {};
  if (::lstat(markers.c_str(), &status) != 0 || !S_ISDIR(status.st_mode) ||
      status.st_uid != ::geteuid() || (status.st_mode & 077) != 0) {
    return std::nullopt;
  }
  return markers;
}

// Where this user's saves remember when they last swept the directory: outside it, so that
// the directory holds nothing but the user's own files.
std::optional<std::string> markerOf(int directoryFd) {
  struct stat directory {};
  if (::fstat(directoryFd, &directory) != 0) return std::nullopt;
  const std::optional<std::string> root = markerRoot();
  if (!root) return std::nullopt;
  char name[64];
  std::snprintf(name, sizeof name, "/%llx-%llx", static_cast<unsigned long long>(directory.st_dev),
                static_cast<unsigned long long>(directory.st_ino));
  return *root + name;
}

// Whether this user's marker says the directory was swept lately.
bool sweptLately(int directoryFd) {
  const std::optional<std::string> marker = markerOf(directoryFd);
  if (!marker) return false;
  timespec now{};
  ::clock_gettime(CLOCK_REALTIME, &now);
  struct stat status {};
  return ::lstat(marker->c_str(), &status) == 0 && S_ISREG(status.st_mode) &&
         status.st_uid == ::geteuid() && status.st_mtim.tv_sec <= now.tv_sec &&
         now.tv_sec - status.st_mtim.tv_sec < kSweepEverySeconds;
}

// Makes or touches the marker, so that the sweep about to run is the last
// one. One that cannot be made leaves every sweep to run.
void noteSweep(int directoryFd) {
  const std::optional<std::string> marker = markerOf(directoryFd);
  if (!marker) return;
  // Never through a link: the marker is made only where its name is free.
  const int fd =
      ::open(marker->c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
  if (fd < 0) return;
  FileDescriptor file(fd);
  ::futimens(fd, nullptr);
}

bool isStale(const struct stat& status, time_t now) {
  return S_ISREG(status.st_mode) && status.st_uid == ::geteuid() &&
         now - status.st_mtim.tv_sec > kStaleAfterSeconds;
}

// Removes a leftover unless a run holds its lock; the lock is taken on the
// very file the name still reaches.
void removeIfUnlocked(int directoryFd, const std::string& name, time_t now) {
  struct stat byName {};
  if (::fstatat(directoryFd, name.c_str(), &byName, AT_SYMLINK_NOFOLLOW) != 0) return;
  if (!isStale(byName, now)) return;
  const int fd =
      ::openat(directoryFd, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return;
  FileDescriptor file(fd);
  struct stat opened {};
  if (::fstat(fd, &opened) != 0 || opened.st_dev != byName.st_dev ||
      opened.st_ino != byName.st_ino) {
    return;
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) return;
  ::unlinkat(directoryFd, name.c_str(), 0);
}

void removeStaleScratchFilesIn(int directoryFd) {
  const int listingFd = ::dup(directoryFd);
  if (listingFd < 0) return;
  DIR* listing = ::fdopendir(listingFd);
  if (listing == nullptr) {
    ::close(listingFd);
    return;
  }
  std::vector<std::string> leftovers;
  bool oldMarker = false;
  const std::string oldMarkerText = oldMarkerName();
  while (const dirent* entry = ::readdir(listing)) {
    if (isScratchFileName(entry->d_name)) leftovers.emplace_back(entry->d_name);
    oldMarker = oldMarker || oldMarkerText == entry->d_name;
  }
  ::closedir(listing);

  timespec now{};
  ::clock_gettime(CLOCK_REALTIME, &now);
  for (const std::string& name : leftovers)
    removeIfUnlocked(directoryFd, name, now.tv_sec);
  struct stat marker {};
  if (oldMarker &&
      ::fstatat(directoryFd, oldMarkerText.c_str(), &marker, AT_SYMLINK_NOFOLLOW) == 0 &&
      S_ISREG(marker.st_mode) && marker.st_uid == ::geteuid() && marker.st_size == 0) {
    ::unlinkat(directoryFd, oldMarkerText.c_str(), 0);
  }
}

}  // namespace

bool isScratchFileName(const std::string& name) {
  if (name.size() != kPrefix.size() + kHexDigits + kSuffix.size()) return false;
  if (!name.starts_with(kPrefix) || !name.ends_with(kSuffix)) return false;
  for (std::size_t i = kPrefix.size(); i < kPrefix.size() + kHexDigits; ++i) {
    const char c = name[i];
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  return true;
}

ScratchFile::ScratchFile(const std::string& directory, FailureLocation where) {
  static std::atomic<unsigned long long> counter{0};
  for (int attempt = 0; attempt < 100; ++attempt) {
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    const unsigned long long mixed = static_cast<unsigned long long>(now.tv_nsec) ^
                                     (static_cast<unsigned long long>(::getpid()) << 32) ^
                                     (++counter * 0x9E3779B97F4A7C15ULL);
    char name[40];
    std::snprintf(name, sizeof name, ".solvek-%016llx.tmp", mixed);
    std::string path = joinHostPath(directory, name);
    // 0666 lets the umask decide a new file's mode, as for any other file.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) {
      fd_ = std::make_unique<FileDescriptor>(fd);
      path_ = std::move(path);
      // A file system without locks still has the age rule.
      ::flock(fd, LOCK_EX | LOCK_NB);
      return;
    }
    if (errno != EEXIST) throw directoryFailure(errno, where);
  }
  throw Failure{FailureCode::PathFileAccessError, where};
}

ScratchFile::~ScratchFile() {
  fd_.reset();
  if (!path_.empty()) ::unlink(path_.c_str());
}

std::optional<std::string> sweepMarkerOf(const std::string& directory) {
  const int directoryFd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (directoryFd < 0) return std::nullopt;
  FileDescriptor guard(directoryFd);
  return markerOf(directoryFd);
}

void removeStaleScratchFilesNowAndThen(const std::string& directory, SweepNote note) {
  const int directoryFd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (directoryFd < 0) return;
  FileDescriptor guard(directoryFd);
  if (sweptLately(directoryFd)) return;
  if (note == SweepNote::Noted) noteSweep(directoryFd);
  removeStaleScratchFilesIn(directoryFd);
}

}  // namespace solvek
