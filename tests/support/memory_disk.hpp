#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/failure.hpp"
#include "platform/disk.hpp"
#include "platform/host_paths/path_mapping.hpp"
#include "support/disk_call.hpp"

namespace solvek::testing {

/// A disk in memory that behaves as the POSIX disk does on a fresh directory:
/// the same path texts ("C:\DATA\SITE1.KTD", "\" or "/", a host path from
/// "/"), drive C: as the start directory and no other drive, existing names
/// found whatever their letter case and new ones made as typed, hidden
/// entries left out of listings, symbolic links, and the same failure codes
/// for the same situations. Writes are whole or nothing; nothing is synced,
/// so a test may write as often as it likes, and one call runs at a time, so
/// a check and a write in one call are one step as the POSIX disk's lock makes
/// them. Every call is logged; each way of writing is logged as a write.
///
/// The test's own view of the drive (`write`, `read`, `names`, ...) takes
/// host names relative to drive C:, "/" separated and exact, as a test would
/// name files in a real directory.
class MemoryDisk : public Disk {
 public:
  MemoryDisk();

  std::string readFile(const std::string& path) override;
  FileContents readFileUpTo(const std::string& path, std::size_t maxBytes) override;
  FileIdentity writeFile(const std::string& path, const std::string& contents) override;
  FileIdentity createFile(const std::string& path, const std::string& contents) override;
  SaveOutcome writeFileUnlessChanged(const std::string& path, const std::string& contents,
                                     const std::optional<FileIdentity>& known) override;
  std::optional<FileIdentity> identify(const std::string& path) override;
  std::optional<std::string> existingPath(const std::string& path) override;
  void removeFile(const std::string& path) override;
  void removeMatching(const std::string& pattern) override;
  std::vector<DirectoryEntry> list(const std::string& pattern) override;
  std::uint64_t freeBytes(const std::string& path) override;
  std::string currentDirectoryOfDrive(const std::string& path) override;
  void probeWritable(const std::string& path) override;
  bool sameFile(const std::string& first, const std::string& second) override;

  /// Every call made so far, in order, failed ones included.
  const std::vector<DiskCall>& calls() const { return calls_; }
  /// The path texts of the calls of one operation, in order.
  std::vector<std::string> pathsOf(DiskOperation operation) const;
  void forgetCalls() { calls_.clear(); }

  /// What `freeBytes` reports; a write or probe of more bytes fails as a
  /// full disk does. It stays as set whatever is written.
  void setFreeBytes(std::uint64_t bytes) { freeBytes_ = bytes; }

  void write(std::string_view relative, std::string_view bytes);
  std::string read(std::string_view relative) const;
  /// Whether an entry of that name is there (a link counts, wherever it points).
  bool exists(std::string_view relative) const;
  /// Makes a directory and every missing one above it.
  void makeDirectory(std::string_view relative);
  /// A symbolic link to `target`, which is read from the link's directory.
  void makeLink(std::string_view target, std::string_view relative);
  /// Every name in a directory, hidden ones included, sorted.
  std::vector<std::string> names(std::string_view relative = {}) const;
  /// Every regular file on the drive, hidden ones included, by its relative
  /// name, with its bytes.
  std::map<std::string, std::string> files() const;
  std::size_t fileCount() const { return files().size(); }

 private:
  enum class Kind { File, Directory, Link };
  struct Entry {
    Kind kind;
    std::string bytes;          // a file's contents, or a link's target
    std::uint64_t version = 0;  // a file's, new with every write
  };
  // Where a host path leads: the path reached (links followed as asked), its
  // entry if there is one, and the error a system call would give on the
  // way there (0 when only the entry itself may be missing).
  struct Lookup {
    std::string path;
    const Entry* entry = nullptr;
    int error = 0;
  };

  Lookup lookup(const std::string& path, bool followLast) const;
  // The host path a write of `path` replaces or makes, links followed.
  std::string writeTarget(const std::string& path, FailureLocation where) const;
  const Entry& readableFile(const std::string& path) const;
  FileIdentity identityOf(const Entry& file) const;
  void putFile(const std::string& hostPath, std::string bytes);
  const Entry* statEntry(const std::string& path, int& error) const;
  bool isDirectory(const std::string& path) const;
  std::string openDirectory(const std::string& path, FailureLocation where) const;
  std::vector<std::string> childrenOf(const std::string& directory) const;
  std::string findName(const std::string& directory, const std::string& typed) const;
  std::string hostName(const LocatedPath& located) const;
  LocatedPath locate(const std::string& path, FailureLocation where) const;
  [[noreturn]] void refuseDirectory(const std::string& directory, FailureLocation where) const;
  Failure failureIn(const std::string& directory, int errorNumber, FailureLocation where) const;
  void makeScratchFileIn(const std::string& directory, std::size_t bytes,
                         FailureLocation where) const;
  std::string hostPathOf(std::string_view relative) const;
  void log(DiskOperation operation, const std::string& path, const std::string& other = {});

  std::map<std::string, Entry> entries_;  // by host path; "/" is always there
  std::uint64_t freeBytes_ = 1'000'000;
  std::uint64_t versions_ = 0;
  std::vector<DiskCall> calls_;
};

}  // namespace solvek::testing
