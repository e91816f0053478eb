#pragma once

#include <cstddef>
#include <cstdint>
#include <istream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/failure.hpp"

namespace solvek {

/// An entry of a directory listing, its name as the program shows it.
struct DirectoryEntry {
  std::string name;
  bool isDirectory = false;
  friend bool operator==(const DirectoryEntry&, const DirectoryEntry&) = default;
};

/// One version of a file. Any save of it, by this run or another program,
/// gives a version that differs in at least one of these.
struct FileIdentity {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  std::uint64_t size = 0;
  std::int64_t modifiedNanoseconds = 0;
  friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};

/// A file's bytes and the version they were read from.
struct FileContents {
  std::string bytes;
  FileIdentity identity;
};

/// What a save that must not write over another program's version did.
struct SaveOutcome {
  bool written = false;
  /// The version written, or the other program's version found instead;
  /// nothing when the file went away meanwhile.
  std::optional<FileIdentity> version;
};

/// A file written a piece at a time that replaces its target, as a whole-file write does, only
/// when committed; one given up before then leaves the target as it was and nothing behind.
class FileReplacement {
 public:
  virtual ~FileReplacement() = default;
  virtual void write(std::string_view piece) = 0;
  /// Puts the file in place; returns the identity of the version written.
  virtual FileIdentity commit() = 0;
};

/// A file read at any offset, from any number of threads at once.
class RandomAccessFile {
 public:
  virtual ~RandomAccessFile() = default;
  /// Exactly `bytes` bytes from `offset`; a file that ends before them is a failure.
  virtual void readAt(std::uint64_t offset, void* into, std::size_t bytes) const = 0;
};

/// Files and directories, named as the program names them ("C:\DATA\SITE1.KTD",
/// "ETODIR"). Every operation that cannot be done throws a `Failure` with the
/// code of what went wrong (53 not found, 61 disk full, 70 permission denied,
/// 76 path not found, ...). Existing names are found whatever their letter
/// case: the name exactly as typed first, else the first case variant in
/// byte order. Names are Latin-1 here and UTF-8 on the host. A disk on host
/// paths (the command line's) takes the host's own bytes instead and finds
/// each name exactly as typed.
class Disk {
 public:
  virtual ~Disk() = default;

  /// The whole file.
  virtual std::string readFile(const std::string& path) = 0;
  /// The whole file, when it holds at most `maxBytes`. A longer one fails with
  /// code 14 after no more than `maxBytes` + 1 bytes were read, so that a huge
  /// file that merely has a site's name costs no memory. The identity is that
  /// of the version read, so a later save can tell whether it changed since.
  virtual FileContents readFileUpTo(const std::string& path, std::size_t maxBytes) = 0;
  /// The same, or nothing when there is no such file (codes 53 and 76), for
  /// a reader that then looks elsewhere: a name missing costs no failure.
  virtual std::optional<FileContents> readFileIfPresent(const std::string& path,
                                                        std::size_t maxBytes);
  /// Creates the file or replaces it whole, keeping the old file's mode, its
  /// extended attributes and ACL and, where the process may set them, its
  /// owner and group. A write that fails leaves the old file exactly as it was
  /// and no new file behind. A link to a file writes that file and stays a
  /// link; a link that points nowhere is never written through (code 75), and
  /// a file that has other names (hard links) is refused (code 77) rather than
  /// split from them. Returns the identity of the version written.
  virtual FileIdentity writeFile(const std::string& path, const std::string& contents) = 0;
  /// Makes a file that is not there yet, whole or not at all. A name that any
  /// entry has already, a link included wherever it points, fails with code
  /// 58 and is left as it is.
  virtual FileIdentity createFile(const std::string& path, const std::string& contents) = 0;
  /// Writes as `writeFile` does only while the file is missing or still the
  /// version `known` (nothing known: only while it is missing); otherwise
  /// writes nothing and gives the version found. For every SOLVEK on the
  /// machine the check and the replace are one step: both happen under a lock
  /// that every write into the file's directory takes.
  virtual SaveOutcome writeFileUnlessChanged(const std::string& path, const std::string& contents,
                                             const std::optional<FileIdentity>& known) = 0;
  /// The version of the file a path reaches now, or nothing when there is no
  /// such file: lets a save see that another program wrote the file since.
  virtual std::optional<FileIdentity> identify(const std::string& path) = 0;
  /// The path of the entry a path names as it is on the disk: the path itself
  /// when its last name is there exactly as typed, else that name's first
  /// case variant in byte order; nothing when neither is there. A disk on host
  /// paths reads a directory once for this however many names it is asked.
  virtual std::optional<std::string> existingPath(const std::string& path) = 0;
  /// Removes one regular file, or a link, never what it points to.
  virtual void removeFile(const std::string& path) = 0;
  /// Removes, in the order the file system lists them, every regular file
  /// (or link to one) whose name matches the last part of the pattern as
  /// `list` matches it. Stops at the first that cannot be removed.
  virtual void removeMatching(const std::string& pattern) = 0;
  /// The regular files and directories whose names match the last part of the
  /// pattern ("*" any run, "?" any one character, letter case ignored), in the
  /// order the file system gives them. Hidden entries are left out.
  virtual std::vector<DirectoryEntry> list(const std::string& pattern) = 0;
  /// Free bytes on the file system that holds the file a path names.
  virtual std::uint64_t freeBytes(const std::string& path) = 0;
  /// The current directory of the drive a path names, as "C:\".
  virtual std::string currentDirectoryOfDrive(const std::string& path) = 0;
  /// Proves that a file of this name could be written, with a scratch file of
  /// another name beside it that is created, written, closed and removed. The
  /// named file itself is never touched.
  virtual void probeWritable(const std::string& path) = 0;
  /// Whether two names reach one existing file (letter case, links).
  virtual bool sameFile(const std::string& first, const std::string& second) = 0;

  /// A file read as a stream, for input too large to hold: a regular file, a pipe or a device.
  /// A failure while reading reaches the reader as the stream's exception.
  virtual std::unique_ptr<std::istream> openStream(const std::string& path) {
    return std::make_unique<std::istringstream>(readFile(path));
  }
  /// A file opened for reads at any offset; nothing on a disk that has none to give.
  virtual std::unique_ptr<RandomAccessFile> openRandomAccess(const std::string& /*path*/) {
    return nullptr;
  }
  /// The start of a file written in pieces, for output too large to hold. On the host it
  /// fails at once where `writeFile` would fail before writing.
  virtual std::unique_ptr<FileReplacement> startReplacing(const std::string& path);
};

namespace disk_detail {

// Pieces held until the commit writes them whole: for disks that hold their files in memory.
class HeldReplacement : public FileReplacement {
 public:
  HeldReplacement(Disk& disk, std::string path) : disk_(disk), path_(std::move(path)) {}
  void write(std::string_view piece) override { contents_ += piece; }
  FileIdentity commit() override { return disk_.writeFile(path_, contents_); }

 private:
  Disk& disk_;
  std::string path_;
  std::string contents_;
};

}  // namespace disk_detail

inline std::unique_ptr<FileReplacement> Disk::startReplacing(const std::string& path) {
  return std::make_unique<disk_detail::HeldReplacement>(*this, path);
}

inline std::optional<FileContents> Disk::readFileIfPresent(const std::string& path,
                                                           std::size_t maxBytes) {
  try {
    return readFileUpTo(path, maxBytes);
  } catch (const Failure& failure) {
    if (failure.code == FailureCode::FileNotFound || failure.code == FailureCode::PathNotFound) {
      return std::nullopt;
    }
    throw;
  }
}

}  // namespace solvek
