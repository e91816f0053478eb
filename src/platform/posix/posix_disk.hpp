#pragma once

#include <cstddef>
#include <cstdint>
#include <istream>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/failure.hpp"
#include "platform/disk.hpp"
#include "platform/host_paths/path_mapping.hpp"
#include "platform/posix/case_variant_index.hpp"
#include "platform/posix/directory_lock.hpp"

namespace solvek {

/// How a disk's path texts name host files.
enum class PathTexts {
  // The screens' own: drive C: is the start directory, "\" and "/" both
  // separate, names are Latin-1 and found whatever their letter case.
  Program,
  // The command line's: host paths relative to the start directory, UTF-8
  // names taken exactly as typed, as every Unix tool takes them.
  Host,
};

/// The disk on POSIX files. Relative paths start from the start directory,
/// which is also where bare names such as "ETODIR" are found; the process's
/// own current directory is never changed or consulted.
class PosixDisk : public Disk {
 public:
  explicit PosixDisk(std::string startDirectory, PathTexts texts = PathTexts::Program);

  std::string readFile(const std::string& path) override;
  FileContents readFileUpTo(const std::string& path, std::size_t maxBytes) override;
  std::optional<FileContents> readFileIfPresent(const std::string& path,
                                                std::size_t maxBytes) override;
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
  std::unique_ptr<std::istream> openStream(const std::string& path) override;
  std::unique_ptr<RandomAccessFile> openRandomAccess(const std::string& path) override;
  std::unique_ptr<FileReplacement> startReplacing(const std::string& path) override;

  /// How a save waits for another run's lock on its directory; by default it waits
  /// silently up to the bound.
  void setLockWait(LockWait wait) { lockWait_ = std::move(wait); }

 private:
  // For program texts every directory name found whatever its letter case.
  LocatedPath locate(const std::string& path, FailureLocation where) const;
  // The host path of a located name: for program texts its name found
  // whatever its letter case.
  std::string hostPathOf(const LocatedPath& located) const;
  // Nothing for a name not there only when `missingIsNothing`; else it fails.
  std::optional<FileContents> readUpTo(const std::string& path, std::size_t maxBytes,
                                       bool missingIsNothing);
  // The host file a write of `path` replaces or makes, links followed.
  std::string writeTarget(const std::string& path, FailureLocation where) const;
  // A replacement of that file; one made for a caller that holds the
  // directory's lock takes none of its own.
  std::unique_ptr<FileReplacement> replacementOf(const std::string& target, bool lockOnCommit);
  // Replaces or makes that file, the directory's lock held.
  FileIdentity replace(const std::string& target, const std::string& contents);
  std::string startDirectory_;
  PathTexts texts_;
  CaseVariantIndex caseVariants_;  // host paths only
  LockWait lockWait_;
};

}  // namespace solvek
