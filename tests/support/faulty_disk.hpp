#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/disk.hpp"
#include "platform/errno_failure.hpp"

namespace solvek::testing {

/// A disk that passes every operation to a real one, except the one chosen to
/// fail: the N-th operation of one kind (or every one from the N-th on) fails
/// with a POSIX error, as the real disk would report it, and does nothing. A
/// failed write or removal therefore leaves the file as it was, which is what
/// the real disk promises.
class FaultyDisk : public Disk {
 public:
  enum class Operation {
    Read,
    Write,
    Identify,
    Remove,
    List,
    FreeSpace,
    CurrentDirectory,
    Probe,
    Count
  };

  explicit FaultyDisk(Disk& real) : real_(real) {}

  /// The `nth` (from 1) call of `operation` from now on fails with `errorNumber`.
  void failAt(Operation operation, int nth, int errorNumber) {
    fault_ = Fault{operation, calls(operation) + nth, errorNumber, false};
  }
  /// Every call of `operation` from the `nth` on fails, until `heal`: a disk
  /// that stays full or read-only while the user retries.
  void failFrom(Operation operation, int nth, int errorNumber) {
    fault_ = Fault{operation, calls(operation) + nth, errorNumber, true};
  }
  /// No further call fails.
  void heal() { fault_ = Fault{}; }
  /// How many calls of an operation were made so far, the failed ones included.
  int calls(Operation operation) const { return calls_[index(operation)]; }
  /// Whether the chosen fault has struck.
  bool struck() const { return strikes_ > 0; }
  /// How many calls failed so far.
  int strikes() const { return strikes_; }

  std::string readFile(const std::string& path) override {
    count(Operation::Read, FailureLocation::DiskRead);
    return real_.readFile(path);
  }
  FileContents readFileUpTo(const std::string& path, std::size_t maxBytes) override {
    count(Operation::Read, FailureLocation::DiskRead);
    return real_.readFileUpTo(path, maxBytes);
  }
  FileIdentity writeFile(const std::string& path, const std::string& contents) override {
    count(Operation::Write, FailureLocation::DiskWrite);
    return real_.writeFile(path, contents);
  }
  std::optional<FileIdentity> identify(const std::string& path) override {
    count(Operation::Identify, FailureLocation::DiskIdentify);
    return real_.identify(path);
  }
  void removeFile(const std::string& path) override {
    count(Operation::Remove, FailureLocation::DiskRemove);
    real_.removeFile(path);
  }
  void removeMatching(const std::string& pattern) override {
    count(Operation::Remove, FailureLocation::DiskRemove);
    real_.removeMatching(pattern);
  }
  std::vector<DirectoryEntry> list(const std::string& pattern) override {
    count(Operation::List, FailureLocation::DiskList);
    return real_.list(pattern);
  }
  std::uint64_t freeBytes(const std::string& path) override {
    count(Operation::FreeSpace, FailureLocation::DiskList);
    return real_.freeBytes(path);
  }
  std::string currentDirectoryOfDrive(const std::string& path) override {
    count(Operation::CurrentDirectory, FailureLocation::DiskList);
    return real_.currentDirectoryOfDrive(path);
  }
  void probeWritable(const std::string& path) override {
    count(Operation::Probe, FailureLocation::DiskProbe);
    real_.probeWritable(path);
  }
  bool sameFile(const std::string& first, const std::string& second) override {
    return real_.sameFile(first, second);
  }

 private:
  struct Fault {
    Operation operation = Operation::Count;
    int call = 0;
    int errorNumber = 0;
    bool lasting = false;
  };

  static std::size_t index(Operation operation) { return static_cast<std::size_t>(operation); }

  void count(Operation operation, FailureLocation where) {
    const int call = ++calls_[index(operation)];
    const bool due = fault_.lasting ? call >= fault_.call : call == fault_.call;
    if (operation == fault_.operation && due) {
      ++strikes_;
      throw errnoFailure(fault_.errorNumber, where);
    }
  }

  Disk& real_;
  std::array<int, static_cast<std::size_t>(Operation::Count)> calls_{};
  Fault fault_;
  int strikes_ = 0;
};

}  // namespace solvek::testing
