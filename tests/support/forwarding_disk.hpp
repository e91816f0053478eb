#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/disk.hpp"
#include "support/disk_call.hpp"

namespace solvek::testing {

/// A disk that passes every call on to another one, after `before`: a double
/// overrides `before` to count or fail calls, or one operation to change what
/// it answers.
class ForwardingDisk : public Disk {
 public:
  explicit ForwardingDisk(Disk& next) : next_(next) {}

  std::string readFile(const std::string& path) override {
    before(DiskOperation::Read);
    return next_.readFile(path);
  }
  FileContents readFileUpTo(const std::string& path, std::size_t maxBytes) override {
    before(DiskOperation::Read);
    return next_.readFileUpTo(path, maxBytes);
  }
  FileIdentity writeFile(const std::string& path, const std::string& contents) override {
    before(DiskOperation::Write);
    return next_.writeFile(path, contents);
  }
  // Every way of writing a file is a write, which the fault walks fail alike.
  FileIdentity createFile(const std::string& path, const std::string& contents) override {
    before(DiskOperation::Write);
    return next_.createFile(path, contents);
  }
  SaveOutcome writeFileUnlessChanged(const std::string& path, const std::string& contents,
                                     const std::optional<FileIdentity>& known) override {
    before(DiskOperation::Write);
    return next_.writeFileUnlessChanged(path, contents, known);
  }
  std::optional<FileIdentity> identify(const std::string& path) override {
    before(DiskOperation::Identify);
    return next_.identify(path);
  }
  std::optional<std::string> existingPath(const std::string& path) override {
    before(DiskOperation::Identify);
    return next_.existingPath(path);
  }
  void removeFile(const std::string& path) override {
    before(DiskOperation::Remove);
    next_.removeFile(path);
  }
  void removeMatching(const std::string& pattern) override {
    before(DiskOperation::Remove);
    next_.removeMatching(pattern);
  }
  std::vector<DirectoryEntry> list(const std::string& pattern) override {
    before(DiskOperation::List);
    return next_.list(pattern);
  }
  std::uint64_t freeBytes(const std::string& path) override {
    before(DiskOperation::FreeSpace);
    return next_.freeBytes(path);
  }
  std::string currentDirectoryOfDrive(const std::string& path) override {
    before(DiskOperation::CurrentDirectory);
    return next_.currentDirectoryOfDrive(path);
  }
  void probeWritable(const std::string& path) override {
    before(DiskOperation::Probe);
    next_.probeWritable(path);
  }
  bool sameFile(const std::string& first, const std::string& second) override {
    before(DiskOperation::SameFile);
    return next_.sameFile(first, second);
  }

 protected:
  /// Runs before each call is passed on; throwing a `Failure` fails the call.
  virtual void before(DiskOperation) {}

 private:
  Disk& next_;
};

}  // namespace solvek::testing
