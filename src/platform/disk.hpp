#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace solvek {

/// An entry of a directory listing.
struct DirectoryEntry {
  std::string name;
  bool isDirectory = false;
  friend bool operator==(const DirectoryEntry&, const DirectoryEntry&) = default;
};

/// Files and directories, named as the program names them ("C:\DATA\SITE1.KTD",
/// "ETODIR"). Every operation that cannot be done throws a `Failure` with the
/// code of what went wrong (53 not found, 61 disk full, 70 permission denied,
/// 76 path not found, ...). Existing names are found whatever their letter case.
class Disk {
 public:
  virtual ~Disk() = default;

  /// The whole file.
  virtual std::string readFile(const std::string& path) = 0;
  /// Creates the file or replaces it whole. A write that fails leaves the old
  /// file exactly as it was and no new file behind.
  virtual void writeFile(const std::string& path, const std::string& contents) = 0;
  /// Removes one regular file.
  virtual void removeFile(const std::string& path) = 0;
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
};

}  // namespace solvek
