#include "platform/posix_disk.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <istream>
#include <limits>
#include <memory>
#include <streambuf>
#include <string_view>
#include <utility>

#include "platform/errno_failure.hpp"
#include "platform/file_descriptor.hpp"
#include "platform/host_name.hpp"
#include "platform/path_mapping.hpp"
#include "platform/scratch_file.hpp"

namespace solvek {

namespace {

// Links followed when a write goes through a chain of symbolic links, as the
// kernel's own limit.
constexpr int kMaxLinkHops = 40;

std::string parentOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

bool isDirectory(const std::string& path) {
  struct stat status {};
  return ::stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

// ENOENT says "file not found" only when the directory that should hold the
// file is there; otherwise the path itself is broken.
Failure failureIn(const std::string& directory, int errorNumber, FailureLocation where) {
  if (errorNumber == ENOENT && !isDirectory(directory)) {
    return Failure{FailureCode::PathNotFound, where};
  }
  return errnoFailure(errorNumber, where);
}

// The host name of the entry of `directory` that a typed name reaches: the
// name as typed when it is there, else its first case variant.
std::string findName(const std::string& directory, const std::string& typed) {
  std::string exact = hostNameOf(typed);
  struct stat status {};
  if (::lstat(joinHostPath(directory, exact).c_str(), &status) == 0 || errno != ENOENT)
    return exact;
  std::unique_ptr<DIR, int (*)(DIR*)> listing(::opendir(directory.c_str()), ::closedir);
  if (!listing) return exact;
  std::vector<std::string> candidates;
  while (const dirent* entry = ::readdir(listing.get())) {
    if (sameNameIgnoringCase(typed, entry->d_name)) candidates.emplace_back(entry->d_name);
  }
  return pickName(typed, candidates);
}

std::string hostName(const std::string& directory, const std::string& leaf) {
  return leaf.empty() ? directory : joinHostPath(directory, findName(directory, leaf));
}

FileIdentity identityOf(const struct stat& status) {
  return FileIdentity{
      static_cast<std::uint64_t>(status.st_dev), static_cast<std::uint64_t>(status.st_ino),
      static_cast<std::uint64_t>(status.st_size),
      static_cast<std::int64_t>(status.st_mtim.tv_sec) * 1'000'000'000 + status.st_mtim.tv_nsec};
}

// The old file's owner and group go to its replacement where the process may
// set them: root gives both, a member of the file's group at least the group.
void keepOwner(int fd, const struct stat& old) {
  if (old.st_uid == ::geteuid() && old.st_gid == ::getegid()) return;
  if (::fchown(fd, old.st_uid, old.st_gid) == 0) return;
  (void)::fchown(fd, static_cast<uid_t>(-1), old.st_gid);
}

// The visible regular files and directories a pattern matches, by their
// host names, in the order the file system lists them.
std::vector<DirectoryEntry> matchingEntries(DIR* listing, const std::string& pattern,
                                            FailureLocation where) {
  std::vector<DirectoryEntry> entries;
  for (;;) {
    errno = 0;
    const dirent* entry = ::readdir(listing);
    if (entry == nullptr) {
      if (errno != 0) throw errnoFailure(errno, where);
      break;
    }
    const std::string name = entry->d_name;
    if (name.front() == '.' || !matchesWildcard(pattern, name)) continue;
    // Classified by what a link points to; a broken link is no entry.
    struct stat status {};
    if (::fstatat(::dirfd(listing), name.c_str(), &status, 0) != 0) continue;
    if (S_ISREG(status.st_mode) || S_ISDIR(status.st_mode)) {
      entries.push_back({name, S_ISDIR(status.st_mode)});
    }
  }
  return entries;
}

void writeAll(int fd, std::string_view contents, FailureLocation where) {
  std::size_t written = 0;
  while (written < contents.size()) {
    const ssize_t n = ::write(fd, contents.data() + written, contents.size() - written);
    if (n < 0) {
      if (errno == EINTR) continue;
      throw errnoFailure(errno, where);
    }
    if (n == 0) throw Failure{FailureCode::DiskFull, where};
    written += static_cast<std::size_t>(n);
  }
}

// The file a write through `path` must replace: the end of its chain of
// symbolic links, so that a link keeps pointing where it pointed.
std::string followLinks(std::string path, FailureLocation where) {
  for (int hop = 0; hop < kMaxLinkHops; ++hop) {
    struct stat status {};
    if (::lstat(path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) return path;
    std::vector<char> target(static_cast<std::size_t>(status.st_size) + 256);
    const ssize_t length = ::readlink(path.c_str(), target.data(), target.size());
    if (length < 0) throw errnoFailure(errno, where);
    if (static_cast<std::size_t>(length) >= target.size()) {
      throw Failure{FailureCode::BadFileName, where};
    }
    std::string link(target.data(), static_cast<std::size_t>(length));
    path = !link.empty() && link.front() == '/' ? link : joinHostPath(parentOf(path), link);
  }
  throw Failure{FailureCode::PathFileAccessError, where};
}

// Makes a rename durable. The new contents are in place by now, so only a
// real I/O error is worth reporting; a directory that cannot be opened for
// reading or a file system without directory sync is not.
void syncDirectory(const std::string& directory, FailureLocation where) {
  const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  FileDescriptor guard(fd);
  if (::fsync(fd) != 0 && errno == EIO) throw errnoFailure(errno, where);
}

// A text that names a directory cannot be opened as a file.
[[noreturn]] void refuseDirectory(const std::string& directory, FailureLocation where) {
  struct stat status {};
  if (::stat(directory.c_str(), &status) != 0) throw directoryFailure(errno, where);
  if (S_ISDIR(status.st_mode)) throw Failure{FailureCode::PathFileAccessError, where};
  throw Failure{FailureCode::PathNotFound, where};
}

}  // namespace

PosixDisk::PosixDisk(std::string startDirectory) : startDirectory_(std::move(startDirectory)) {}

LocatedPath PosixDisk::locate(const std::string& path, FailureLocation where) const {
  return locateMapped(mapPath(path, startDirectory_, where), findName);
}

std::string PosixDisk::readFile(const std::string& path) {
  return readUpTo(path, std::numeric_limits<std::size_t>::max() - 1).bytes;
}

FileContents PosixDisk::readFileUpTo(const std::string& path, std::size_t maxBytes) {
  return readUpTo(path, maxBytes);
}

FileContents PosixDisk::readUpTo(const std::string& path, std::size_t maxBytes) {
  constexpr FailureLocation where = FailureLocation::DiskRead;
  const LocatedPath located = locate(path, where);
  if (located.leaf.empty()) refuseDirectory(located.directory, where);
  const std::string host = hostName(located.directory, located.leaf);

  // Non-blocking, so that a FIFO of a matching name cannot hang the program.
  FileDescriptor file(::open(host.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  if (file.get() < 0) throw failureIn(located.directory, errno, where);
  struct stat status {};
  if (::fstat(file.get(), &status) != 0) throw errnoFailure(errno, where);
  if (!S_ISREG(status.st_mode)) throw Failure{FailureCode::PathFileAccessError, where};
  const Failure tooLong{FailureCode::OutOfStringSpace, where};
  if (static_cast<std::uint64_t>(status.st_size) > maxBytes) throw tooLong;

  // The size said may be out of date by now; the bytes read decide.
  FileContents contents;
  char buffer[16384];
  for (;;) {
    const ssize_t n = ::read(file.get(), buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      throw errnoFailure(errno, where);
    }
    if (n == 0) break;
    if (static_cast<std::size_t>(n) > maxBytes - contents.bytes.size()) throw tooLong;
    contents.bytes.append(buffer, static_cast<std::size_t>(n));
  }
  if (::fstat(file.get(), &status) != 0) throw errnoFailure(errno, where);
  contents.identity = identityOf(status);
  return contents;
}

namespace {

// A scratch file beside the target, renamed over it on commit; removed when given up.
class PosixReplacement : public FileReplacement {
 public:
  PosixReplacement(std::string target, const struct stat* old)
      : target_(std::move(target)), directory_(parentOf(target_)), scratch_(directory_, kWhere) {
    if (old != nullptr) {
      keepOwner(scratch_.fd(), *old);
      // After the owner: a change of owner clears the set-id bits.
      if (::fchmod(scratch_.fd(), old->st_mode & 07777) != 0) throw errnoFailure(errno, kWhere);
    }
  }

  void write(std::string_view piece) override { writeAll(scratch_.fd(), piece, kWhere); }

  FileIdentity commit() override {
    if (::fsync(scratch_.fd()) != 0) throw errnoFailure(errno, kWhere);
    struct stat written {};
    if (::fstat(scratch_.fd(), &written) != 0) throw errnoFailure(errno, kWhere);
    scratch_.close(kWhere);
    if (::rename(scratch_.path().c_str(), target_.c_str()) != 0) {
      throw errnoFailure(errno, kWhere);
    }
    scratch_.keep();
    syncDirectory(directory_, kWhere);
    removeStaleScratchFiles(directory_);
    return identityOf(written);
  }

 private:
  static constexpr FailureLocation kWhere = FailureLocation::DiskWrite;
  std::string target_;
  std::string directory_;
  ScratchFile scratch_;
};

// Reads a descriptor into the stream's buffer; a read that fails throws, which the stream
// passes on when it has badbit among its exceptions.
class DescriptorBuffer : public std::streambuf {
 public:
  explicit DescriptorBuffer(int fd) : file_(fd) {}

 protected:
  int_type underflow() override {
    for (;;) {
      const ssize_t n = ::read(file_.get(), buffer_.data(), buffer_.size());
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) throw errnoFailure(errno, FailureLocation::DiskRead);
      if (n == 0) return traits_type::eof();
      setg(buffer_.data(), buffer_.data(), buffer_.data() + n);
      return traits_type::to_int_type(buffer_.front());
    }
  }

 private:
  FileDescriptor file_;
  std::array<char, 65536> buffer_{};
};

class DescriptorStream : public std::istream {
 public:
  explicit DescriptorStream(int fd) : std::istream(nullptr), buffer_(fd) {
    rdbuf(&buffer_);
    exceptions(std::ios_base::badbit);
  }

 private:
  DescriptorBuffer buffer_;
};

}  // namespace

FileIdentity PosixDisk::writeFile(const std::string& path, const std::string& contents) {
  const std::unique_ptr<FileReplacement> replacement = startReplacing(path);
  replacement->write(contents);
  return replacement->commit();
}

std::unique_ptr<FileReplacement> PosixDisk::startReplacing(const std::string& path) {
  constexpr FailureLocation where = FailureLocation::DiskWrite;
  const LocatedPath located = locate(path, where);
  if (located.leaf.empty()) refuseDirectory(located.directory, where);
  const std::string target = followLinks(hostName(located.directory, located.leaf), where);

  struct stat old {};
  const bool replacing = ::stat(target.c_str(), &old) == 0;
  if (!replacing && errno != ENOENT) throw failureIn(parentOf(target), errno, where);
  if (replacing) {
    // Renaming over a device or a FIFO would destroy it; a directory cannot
    // be a file.
    if (!S_ISREG(old.st_mode)) throw Failure{FailureCode::PathFileAccessError, where};
    // A file its owner made read-only stays as it is, as a plain write
    // would leave it.
    if (::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0 && errno == EACCES) {
      throw Failure{FailureCode::PermissionDenied, where};
    }
  }
  return std::make_unique<PosixReplacement>(target, replacing ? &old : nullptr);
}

std::unique_ptr<std::istream> PosixDisk::openStream(const std::string& path) {
  constexpr FailureLocation where = FailureLocation::DiskRead;
  const LocatedPath located = locate(path, where);
  if (located.leaf.empty()) refuseDirectory(located.directory, where);
  const std::string host = hostName(located.directory, located.leaf);
  // Blocking: a pipe here is the stream asked for, as in "solvek batch <(zcat table.gz)".
  FileDescriptor file(::open(host.c_str(), O_RDONLY | O_CLOEXEC));
  if (file.get() < 0) throw failureIn(located.directory, errno, where);
  struct stat status {};
  if (::fstat(file.get(), &status) != 0) throw errnoFailure(errno, where);
  if (S_ISDIR(status.st_mode)) throw Failure{FailureCode::PathFileAccessError, where};
  return std::make_unique<DescriptorStream>(file.release());
}

std::optional<FileIdentity> PosixDisk::identify(const std::string& path) {
  constexpr FailureLocation where = FailureLocation::DiskIdentify;
  const LocatedPath located = locate(path, where);
  if (located.leaf.empty()) refuseDirectory(located.directory, where);
  struct stat status {};
  if (::stat(hostName(located.directory, located.leaf).c_str(), &status) == 0) {
    return identityOf(status);
  }
  if (errno == ENOENT || errno == ENOTDIR) return std::nullopt;
  throw failureIn(located.directory, errno, where);
}

void PosixDisk::removeFile(const std::string& path) {
  constexpr FailureLocation where = FailureLocation::DiskRemove;
  const LocatedPath located = locate(path, where);
  if (located.leaf.empty()) refuseDirectory(located.directory, where);
  const std::string host = hostName(located.directory, located.leaf);

  struct stat status {};
  if (::lstat(host.c_str(), &status) != 0) throw failureIn(located.directory, errno, where);
  // A link goes, never what it points to; anything but a file or a link stays.
  if (!S_ISREG(status.st_mode) && !S_ISLNK(status.st_mode)) {
    throw Failure{FailureCode::PathFileAccessError, where};
  }
  if (::unlink(host.c_str()) != 0) throw failureIn(located.directory, errno, where);
}

void PosixDisk::removeMatching(const std::string& pattern) {
  constexpr FailureLocation where = FailureLocation::DiskRemove;
  const LocatedPath located = locate(pattern, where);
  std::unique_ptr<DIR, int (*)(DIR*)> listing(::opendir(located.directory.c_str()), ::closedir);
  if (!listing) throw directoryFailure(errno, where);
  for (const DirectoryEntry& entry : matchingEntries(listing.get(), located.leaf, where)) {
    if (entry.isDirectory) continue;
    if (::unlinkat(::dirfd(listing.get()), entry.name.c_str(), 0) != 0) {
      throw errnoFailure(errno, where);
    }
  }
}

std::vector<DirectoryEntry> PosixDisk::list(const std::string& pattern) {
  constexpr FailureLocation where = FailureLocation::DiskList;
  const LocatedPath located = locate(pattern, where);
  std::unique_ptr<DIR, int (*)(DIR*)> listing(::opendir(located.directory.c_str()), ::closedir);
  if (!listing) throw directoryFailure(errno, where);
  removeStaleScratchFiles(located.directory);

  std::vector<DirectoryEntry> entries = matchingEntries(listing.get(), located.leaf, where);
  for (DirectoryEntry& entry : entries)
    entry.name = programNameOf(entry.name);
  return entries;
}

std::uint64_t PosixDisk::freeBytes(const std::string& path) {
  constexpr FailureLocation where = FailureLocation::DiskList;
  const LocatedPath located = locate(path, where);
  struct statvfs space {};
  if (::statvfs(located.directory.c_str(), &space) != 0) throw directoryFailure(errno, where);
  return static_cast<std::uint64_t>(space.f_bavail) * static_cast<std::uint64_t>(space.f_frsize);
}

std::string PosixDisk::currentDirectoryOfDrive(const std::string& path) {
  // Checks the drive; the program never changes directory, so it is the root.
  mapPath(path, startDirectory_, FailureLocation::DiskList);
  return "C:\\";
}

void PosixDisk::probeWritable(const std::string& path) {
  constexpr FailureLocation where = FailureLocation::DiskProbe;
  const LocatedPath located = locate(path, where);
  ScratchFile scratch(located.directory, where);
  writeAll(scratch.fd(), "TEST\r\n", where);
  scratch.close(where);
  if (::unlink(scratch.path().c_str()) != 0) throw errnoFailure(errno, where);
  scratch.keep();
}

bool PosixDisk::sameFile(const std::string& first, const std::string& second) {
  const auto identity = [this](const std::string& path, struct stat& status) {
    try {
      const LocatedPath located = locate(path, FailureLocation::DiskRead);
      return ::stat(hostName(located.directory, located.leaf).c_str(), &status) == 0;
    } catch (const Failure&) {
      return false;  // a name on no reachable drive reaches no file
    }
  };
  struct stat a {};
  struct stat b {};
  return identity(first, a) && identity(second, b) && a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

}  // namespace solvek
