#pragma once

#include <cstddef>
#include <cstdint>
#include <istream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/failure.hpp"
#include "platform/disk.hpp"
#include "platform/path_mapping.hpp"

namespace solvek {

/// The disk on POSIX files. Drive C: is the start directory, which is also
/// the current directory that bare names such as "ETODIR" are found in; the
/// process's own current directory is never changed or consulted.
class PosixDisk : public Disk {
 public:
  explicit PosixDisk(std::string startDirectory);

  std::string readFile(const std::string& path) override;
  FileContents readFileUpTo(const std::string& path, std::size_t maxBytes) override;
  FileIdentity writeFile(const std::string& path, const std::string& contents) override;
  std::optional<FileIdentity> identify(const std::string& path) override;
  void removeFile(const std::string& path) override;
  void removeMatching(const std::string& pattern) override;
  std::vector<DirectoryEntry> list(const std::string& pattern) override;
  std::uint64_t freeBytes(const std::string& path) override;
  std::string currentDirectoryOfDrive(const std::string& path) override;
  void probeWritable(const std::string& path) override;
  bool sameFile(const std::string& first, const std::string& second) override;
  std::unique_ptr<std::istream> openStream(const std::string& path) override;
  std::unique_ptr<FileReplacement> startReplacing(const std::string& path) override;

 private:
  // Every directory name found whatever its letter case.
  LocatedPath locate(const std::string& path, FailureLocation where) const;
  FileContents readUpTo(const std::string& path, std::size_t maxBytes);
  std::string startDirectory_;
};

}  // namespace solvek
