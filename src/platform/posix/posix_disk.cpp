#include "platform/posix/posix_disk.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <functional>
#include <istream>
#include <limits>
#include <memory>
#include <optional>
#include <streambuf>
#include <string_view>
#include <utility>

#include "platform/host_paths/errno_failure.hpp"
#include "platform/host_paths/host_name.hpp"
#include "platform/host_paths/host_path.hpp"
#include "platform/host_paths/path_mapping.hpp"
#include "platform/posix/directory_lock.hpp"
#include "platform/posix/extended_attributes.hpp"
#include "platform/posix/file_descriptor.hpp"
#include "platform/posix/scratch_file.hpp"

namespace solvek {

namespace {

// Links followed when a write goes through a chain of symbolic links, as the
// kernel's own limit.
constexpr int kMaxLinkHops = 40;

// What each further read asks for once a file's size proved out of date.
constexpr std::size_t kReadChunk = 16384;

std::string parentOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

// Up to six letters: a few dozen lookups cost less than listing a directory
// of a few hundred names.
constexpr std::size_t kMostSpellingsTried = 64;
// A directory whose entries take this much or less (its size, as every
// common file system gives it: a few hundred names) is listed in fewer
// calls than its spellings of a short name are looked up.
constexpr off_t kSmallDirectoryBytes = 8192;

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
  // A small directory is read whole in a handful of calls. In a large one a
  // short name's twins are looked for one by one, so that a name missing
  // there ("ETODIR" at every start) costs no whole listing.
  struct stat folder {};
  const bool small =
      ::stat(directory.c_str(), &folder) == 0 && folder.st_size <= kSmallDirectoryBytes;
  if (const auto spellings = small ? std::nullopt : caseSpellings(typed, kMostSpellingsTried)) {
    std::vector<std::string> present;
    for (auto spelling = std::next(spellings->begin()); spelling != spellings->end(); ++spelling)
      if (::lstat(joinHostPath(directory, *spelling).c_str(), &status) == 0)
        present.push_back(*spelling);
    return pickName(typed, present);
  }
  std::unique_ptr<DIR, int (*)(DIR*)> listing(::opendir(directory.c_str()), ::closedir);
  if (!listing) return exact;
  std::vector<std::string> candidates;
  while (const dirent* entry = ::readdir(listing.get())) {
    if (sameNameIgnoringCase(typed, entry->d_name)) candidates.emplace_back(entry->d_name);
  }
  return pickName(typed, candidates);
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
    // Classified by what a link points to; a broken link is no entry. The
    // listing's own type spares a look at each plain file or directory.
    if (entry->d_type == DT_REG || entry->d_type == DT_DIR) {
      entries.push_back({name, entry->d_type == DT_DIR});
      continue;
    }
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

// What was written into a scratch file, safe on the disk, and its version.
FileIdentity closeWritten(ScratchFile& scratch, FailureLocation where) {
  if (::fsync(scratch.fd()) != 0) throw errnoFailure(errno, where);
  struct stat written {};
  if (::fstat(scratch.fd(), &written) != 0) throw errnoFailure(errno, where);
  scratch.close(where);
  return identityOf(written);
}

// The contents into a scratch file, safe on the disk, and the scratch file's
// version.
FileIdentity writeAndClose(ScratchFile& scratch, const std::string& contents,
                           FailureLocation where) {
  writeAll(scratch.fd(), contents, where);
  return closeWritten(scratch, where);
}

// A new file under a name no entry has, a link included; on any failure the
// name is free again.
FileIdentity createExclusively(const std::string& path, const std::string& contents,
                               FailureLocation where) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (fd < 0) throw errnoFailure(errno, where);
  FileDescriptor file(fd);
  try {
    writeAll(fd, contents, where);
    if (::fsync(fd) != 0) throw errnoFailure(errno, where);
    struct stat written {};
    if (::fstat(fd, &written) != 0) throw errnoFailure(errno, where);
    file.close(where);
    return identityOf(written);
  } catch (const Failure&) {
    ::unlink(path.c_str());
    throw;
  }
}

// The file a write through `path` must replace: the end of its chain of
// symbolic links, so that a link keeps pointing where it pointed.
struct WriteTarget {
  std::string path;
  bool throughLink = false;
};

WriteTarget followLinks(std::string path, FailureLocation where) {
  for (int hop = 0; hop < kMaxLinkHops; ++hop) {
    struct stat status {};
    if (::lstat(path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) return {path, hop > 0};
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

PosixDisk::PosixDisk(std::string startDirectory, PathTexts texts)
    : startDirectory_(std::move(startDirectory)), texts_(texts) {}

LocatedPath PosixDisk::locate(const std::string& path, FailureLocation where) const {
  if (texts_ == PathTexts::Host) return locateHostPath(path, startDirectory_, where);
  return locateMapped(mapPath(path, startDirectory_, where), findName);
}

std::string PosixDisk::hostPathOf(const LocatedPath& located) const {
  if (located.leaf.empty()) return located.directory;
  const std::string name =
      texts_ == PathTexts::Host ? located.leaf : findName(located.directory, located.leaf);
  return joinHostPath(located.directory, name);
}

std::string PosixDisk::readFile(const std::string& path) {
  return readUpTo(path, std::numeric_limits<std::size_t>::max() - 1, false)->bytes;
}

FileContents PosixDisk::readFileUpTo(const std::string& path, std::size_t maxBytes) {
  return *readUpTo(path, maxBytes, false);
}

std::optional<FileContents> PosixDisk::readFileIfPresent(const std::string& path,
                                                         std::size_t maxBytes) {
  return readUpTo(path, maxBytes, true);
}

std::optional<FileContents> PosixDisk::readUpTo(const std::string& path, std::size_t maxBytes,
                                                bool missingIsNothing) {
  constexpr FailureLocation where = FailureLocation::DiskRead;
  const LocatedPath located = locate(path, where);
  if (located.leaf.empty()) refuseDirectory(located.directory, where);
  const std::string host = hostPathOf(located);

  // Non-blocking, so that a FIFO of a matching name cannot hang the program.
  FileDescriptor file(::open(host.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  if (file.get() < 0) {
    if (missingIsNothing && errno == ENOENT) return std::nullopt;
    throw failureIn(located.directory, errno, where);
  }
  struct stat status {};
  if (::fstat(file.get(), &status) != 0) throw errnoFailure(errno, where);
  if (!S_ISREG(status.st_mode)) throw Failure{FailureCode::PathFileAccessError, where};
  const Failure tooLong{FailureCode::OutOfStringSpace, where};
  if (static_cast<std::uint64_t>(status.st_size) > maxBytes) throw tooLong;

  // One read of the size said and a byte more finds the end at once, so a
  // site costs open, fstat, read and close. The identity is the one taken
  // before reading: a change made while reading then shows as a change at
  // the next save, never hides one.
  FileContents contents;
  contents.identity = identityOf(status);
  const auto said = static_cast<std::size_t>(status.st_size);
  std::size_t wanted = said + 1;
  std::size_t held = 0;
  // A size that was out of date, or a short read, leaves the loop to read
  // to the end, and then the bytes read decide the identity.
  for (bool first = true;; first = false) {
    contents.bytes.resize(held + wanted);
    const ssize_t n = ::read(file.get(), contents.bytes.data() + held, wanted);
    if (n < 0) {
      if (errno == EINTR) continue;
      throw errnoFailure(errno, where);
    }
    held += static_cast<std::size_t>(n);
    if (held > maxBytes) throw tooLong;
    if (first && held == said) {
      contents.bytes.resize(held);
      return contents;
    }
    if (n == 0) break;
    wanted = std::min(kReadChunk, maxBytes + 1 - held);
  }
  contents.bytes.resize(held);
  if (::fstat(file.get(), &status) != 0) throw errnoFailure(errno, where);
  contents.identity = identityOf(status);
  return contents;
}

std::string PosixDisk::writeTarget(const std::string& path, FailureLocation where) const {
  const LocatedPath located = locate(path, where);
  if (located.leaf.empty()) refuseDirectory(located.directory, where);
  const WriteTarget target = followLinks(hostPathOf(located), where);
  // A link that points nowhere would make a file wherever it points.
  if (target.throughLink && ::access(target.path.c_str(), F_OK) != 0 && errno == ENOENT) {
    throw Failure{FailureCode::PathFileAccessError, where};
  }
  return target.path;
}

namespace {

// A scratch file beside the target that takes the old file's owner,
// attributes and mode, written in pieces and renamed over the target on
// commit; given up, it is removed and the target stays as it was.
class PosixReplacement : public FileReplacement {
 public:
  // `lockOnCommit` where no caller holds the directory's lock already.
  PosixReplacement(std::string target, bool lockOnCommit, const LockWait& wait,
                   std::function<void()> afterRename)
      : target_(std::move(target)),
        directory_(parentOf(target_)),
        lockOnCommit_(lockOnCommit),
        wait_(wait),
        afterRename_(std::move(afterRename)),
        scratch_(directory_, kWhere) {
    struct stat old {};
    const bool replacing = ::stat(target_.c_str(), &old) == 0;
    if (!replacing && errno != ENOENT) throw failureIn(directory_, errno, kWhere);
    if (!replacing) return;
    // Renaming over a device or a FIFO would destroy it; a directory cannot
    // be a file.
    if (!S_ISREG(old.st_mode)) throw Failure{FailureCode::PathFileAccessError, kWhere};
    // A file its owner made read-only stays as it is, as a plain write
    // would leave it.
    if (::faccessat(AT_FDCWD, target_.c_str(), W_OK, AT_EACCESS) != 0 && errno == EACCES) {
      throw Failure{FailureCode::PermissionDenied, kWhere};
    }
    // A new version under one name would leave the other names on the old.
    if (old.st_nlink > 1) throw Failure{FailureCode::FileHasOtherLinks, kWhere};
    keepOwner(scratch_.fd(), old);
    copyExtendedAttributes(target_, scratch_.fd(), kWhere);
    // After the owner: a change of owner clears the set-id bits.
    if (::fchmod(scratch_.fd(), old.st_mode & 07777) != 0) throw errnoFailure(errno, kWhere);
  }

  void write(std::string_view piece) override { writeAll(scratch_.fd(), piece, kWhere); }

  FileIdentity commit() override {
    const FileIdentity written = closeWritten(scratch_, kWhere);
    {
      std::optional<DirectoryLock> lock;
      if (lockOnCommit_) lock.emplace(directory_, wait_, kWhere);
      if (::rename(scratch_.path().c_str(), target_.c_str()) != 0) {
        throw errnoFailure(errno, kWhere);
      }
    }
    scratch_.keep();
    afterRename_();
    syncDirectory(directory_, kWhere);
    removeStaleScratchFilesNowAndThen(directory_, SweepNote::Noted);
    return written;
  }

 private:
  static constexpr FailureLocation kWhere = FailureLocation::DiskWrite;
  std::string target_;
  std::string directory_;
  bool lockOnCommit_;
  const LockWait& wait_;
  std::function<void()> afterRename_;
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
  constexpr FailureLocation where = FailureLocation::DiskWrite;
  const std::string target = writeTarget(path, where);
  const DirectoryLock lock(parentOf(target), lockWait_, where);
  return replace(target, contents);
}

SaveOutcome PosixDisk::writeFileUnlessChanged(const std::string& path, const std::string& contents,
                                              const std::optional<FileIdentity>& known) {
  constexpr FailureLocation where = FailureLocation::DiskWrite;
  const std::string target = writeTarget(path, where);
  const DirectoryLock lock(parentOf(target), lockWait_, where);
  struct stat now {};
  if (::stat(target.c_str(), &now) == 0) {
    if (identityOf(now) != known) return {false, identityOf(now)};
  } else if (errno != ENOENT) {
    throw failureIn(parentOf(target), errno, where);
  }
  return {true, replace(target, contents)};
}

std::unique_ptr<FileReplacement> PosixDisk::replacementOf(const std::string& target,
                                                          bool lockOnCommit) {
  const std::string directory = parentOf(target);
  return std::make_unique<PosixReplacement>(target, lockOnCommit, lockWait_,
                                            [this, directory] { caseVariants_.forget(directory); });
}

FileIdentity PosixDisk::replace(const std::string& target, const std::string& contents) {
  const std::unique_ptr<FileReplacement> replacement = replacementOf(target, false);
  replacement->write(contents);
  return replacement->commit();
}

std::unique_ptr<FileReplacement> PosixDisk::startReplacing(const std::string& path) {
  return replacementOf(writeTarget(path, FailureLocation::DiskWrite), true);
}

std::unique_ptr<std::istream> PosixDisk::openStream(const std::string& path) {
  constexpr FailureLocation where = FailureLocation::DiskRead;
  const LocatedPath located = locate(path, where);
  if (located.leaf.empty()) refuseDirectory(located.directory, where);
  const std::string host = hostPathOf(located);
  // Blocking: a pipe here is the stream asked for, as in "solvek batch <(zcat table.gz)".
  FileDescriptor file(::open(host.c_str(), O_RDONLY | O_CLOEXEC));
  if (file.get() < 0) throw failureIn(located.directory, errno, where);
  struct stat status {};
  if (::fstat(file.get(), &status) != 0) throw errnoFailure(errno, where);
  if (S_ISDIR(status.st_mode)) throw Failure{FailureCode::PathFileAccessError, where};
  return std::make_unique<DescriptorStream>(file.release());
}

namespace {

// pread: one descriptor serves every thread, each read at its own offset.
class DescriptorAtOffsets : public RandomAccessFile {
 public:
  explicit DescriptorAtOffsets(int fd) : file_(fd) {}

  void readAt(std::uint64_t offset, void* into, std::size_t bytes) const override {
    constexpr FailureLocation where = FailureLocation::DiskRead;
    auto* at = static_cast<char*>(into);
    while (bytes > 0) {
      const ssize_t got = ::pread(file_.get(), at, bytes, static_cast<off_t>(offset));
      if (got < 0 && errno == EINTR) continue;
      if (got < 0) throw errnoFailure(errno, where);
      if (got == 0) throw Failure{FailureCode::InputPastEnd, where};
      at += got;
      offset += static_cast<std::uint64_t>(got);
      bytes -= static_cast<std::size_t>(got);
    }
  }

 private:
  FileDescriptor file_;
};

}  // namespace

std::unique_ptr<RandomAccessFile> PosixDisk::openRandomAccess(const std::string& path) {
  constexpr FailureLocation where = FailureLocation::DiskRead;
  const LocatedPath located = locate(path, where);
  if (located.leaf.empty()) refuseDirectory(located.directory, where);
  FileDescriptor file(::open(hostPathOf(located).c_str(), O_RDONLY | O_CLOEXEC));
  if (file.get() < 0) throw failureIn(located.directory, errno, where);
  return std::make_unique<DescriptorAtOffsets>(file.release());
}

FileIdentity PosixDisk::createFile(const std::string& path, const std::string& contents) {
  constexpr FailureLocation where = FailureLocation::DiskWrite;
  const LocatedPath located = locate(path, where);
  if (located.leaf.empty()) refuseDirectory(located.directory, where);
  const std::string target = hostPathOf(located);

  FileIdentity written;
  {
    ScratchFile scratch(located.directory, where);
    written = writeAndClose(scratch, contents, where);
    // A second name for the finished file, which a link never replaces: the
    // name is taken whole or not at all. The scratch name goes at once, so
    // the file has one name again.
    if (::link(scratch.path().c_str(), target.c_str()) != 0) {
      if (errno == EEXIST) throw Failure{FailureCode::FileAlreadyExists, where};
      if (errno != EPERM && errno != EOPNOTSUPP && errno != ENOSYS) {
        throw failureIn(located.directory, errno, where);
      }
      // A file system without hard links: the name made exclusively.
      written = createExclusively(target, contents, where);
    }
  }
  caseVariants_.forget(located.directory);
  syncDirectory(located.directory, where);
  removeStaleScratchFilesNowAndThen(located.directory, SweepNote::Noted);
  return written;
}

std::optional<FileIdentity> PosixDisk::identify(const std::string& path) {
  constexpr FailureLocation where = FailureLocation::DiskIdentify;
  const LocatedPath located = locate(path, where);
  if (located.leaf.empty()) refuseDirectory(located.directory, where);
  struct stat status {};
  if (::stat(hostPathOf(located).c_str(), &status) == 0) {
    return identityOf(status);
  }
  if (errno == ENOENT || errno == ENOTDIR) return std::nullopt;
  throw failureIn(located.directory, errno, where);
}

std::optional<std::string> PosixDisk::existingPath(const std::string& path) {
  const LocatedPath located = locate(path, FailureLocation::DiskIdentify);
  struct stat status {};
  if (located.leaf.empty()) {
    if (::stat(located.directory.c_str(), &status) == 0) return path;
    return std::nullopt;
  }
  const auto named = [&](const std::string& leaf) {
    return path.substr(0, path.size() - located.leaf.size()) + leaf;
  };
  const auto exists = [&](const std::string& hostLeaf) {
    return ::lstat(joinHostPath(located.directory, hostLeaf).c_str(), &status) == 0;
  };
  if (texts_ == PathTexts::Program) {
    const std::string typed = hostNameOf(located.leaf);
    if (exists(typed)) return path;
    const std::string found = findName(located.directory, located.leaf);
    if (found == typed) return std::nullopt;
    return named(programNameOf(found));
  }
  if (exists(located.leaf)) return path;
  const std::optional<std::string> variant =
      caseVariants_.variantOf(located.directory, located.leaf);
  if (!variant) return std::nullopt;
  return named(*variant);
}

void PosixDisk::removeFile(const std::string& path) {
  constexpr FailureLocation where = FailureLocation::DiskRemove;
  const LocatedPath located = locate(path, where);
  if (located.leaf.empty()) refuseDirectory(located.directory, where);
  const std::string host = hostPathOf(located);

  struct stat status {};
  if (::lstat(host.c_str(), &status) != 0) throw failureIn(located.directory, errno, where);
  // A link goes, never what it points to; anything but a file or a link stays.
  if (!S_ISREG(status.st_mode) && !S_ISLNK(status.st_mode)) {
    throw Failure{FailureCode::PathFileAccessError, where};
  }
  if (::unlink(host.c_str()) != 0) throw failureIn(located.directory, errno, where);
  caseVariants_.forget(located.directory);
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
  removeStaleScratchFilesNowAndThen(located.directory, SweepNote::Unnoted);

  std::vector<DirectoryEntry> entries = matchingEntries(listing.get(), located.leaf, where);
  if (texts_ == PathTexts::Program) {
    for (DirectoryEntry& entry : entries)
      entry.name = programNameOf(entry.name);
  }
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
      return ::stat(hostPathOf(located).c_str(), &status) == 0;
    } catch (const Failure&) {
      return false;  // a name on no reachable drive reaches no file
    }
  };
  struct stat a {};
  struct stat b {};
  return identity(first, a) && identity(second, b) && a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

}  // namespace solvek
