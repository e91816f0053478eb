#pragma once

#include <array>
#include <cstddef>

#include "platform/host_paths/errno_failure.hpp"
#include "platform/platform.hpp"
#include "support/forwarding_disk.hpp"

namespace solvek::testing {

/// A disk that passes every operation to a real one, except the one chosen to
/// fail: the N-th operation of one kind (or every one from the N-th on) fails
/// with a POSIX error, as the real disk would report it, and does nothing. A
/// failed write or removal therefore leaves the file as it was, which is what
/// the real disk promises.
class FaultyDisk : public ForwardingDisk {
 public:
  using Operation = DiskOperation;

  using ForwardingDisk::ForwardingDisk;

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

 protected:
  void before(Operation operation) override {
    const int call = ++calls_[index(operation)];
    const bool due = fault_.lasting ? call >= fault_.call : call == fault_.call;
    if (operation == fault_.operation && due) {
      ++strikes_;
      throw errnoFailure(fault_.errorNumber, locationOf(operation));
    }
  }

 private:
  struct Fault {
    Operation operation = Operation::Count;
    int call = 0;
    int errorNumber = 0;
    bool lasting = false;
  };

  static std::size_t index(Operation operation) { return static_cast<std::size_t>(operation); }

  // Where the real disk reports a failure of each operation.
  static FailureLocation locationOf(Operation operation) {
    switch (operation) {
      case Operation::Write:
        return FailureLocation::DiskWrite;
      case Operation::Identify:
        return FailureLocation::DiskIdentify;
      case Operation::Remove:
        return FailureLocation::DiskRemove;
      case Operation::List:
      case Operation::FreeSpace:
      case Operation::CurrentDirectory:
        return FailureLocation::DiskList;
      case Operation::Probe:
        return FailureLocation::DiskProbe;
      default:
        return FailureLocation::DiskRead;
    }
  }

  std::array<int, static_cast<std::size_t>(Operation::Count)> calls_{};
  Fault fault_;
  int strikes_ = 0;
};

/// A test machine (a TestPlatform in memory or a PosixTestPlatform on a real
/// directory) whose programs run on a FaultyDisk over its own disk:
/// `platform` is `machine` with `disk` in its disk's place.
template <typename Machine>
struct OnFaultyDisk {
  Machine machine;
  FaultyDisk disk{machine.disk};
  Platform platform{machine.console, machine.keyboard, disk, machine.clock, machine.speaker};
};

}  // namespace solvek::testing
