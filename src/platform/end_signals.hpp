#pragma once

#include <signal.h>

namespace solvek {

/// SIGHUP, SIGTERM and SIGINT from outside only raise a flag, which the
/// keyboard turns into the end of input, so the run ends through its normal
/// way out (work saved, terminal restored). Their handlers do not restart
/// system calls, so a wait for a key returns at once. SIGPIPE and SIGXFSZ are
/// ignored: a failed write is reported where it happens.
void installEndSignalHandlers();

/// The first end signal received, or 0.
int pendingEndSignal();

/// Blocks the end signals while it lives, so that none slips in between a
/// last look at the flag and a wait that unblocks them atomically (ppoll with
/// `waitMask`).
class EndSignalsBlocked {
 public:
  EndSignalsBlocked();
  ~EndSignalsBlocked();
  EndSignalsBlocked(const EndSignalsBlocked&) = delete;
  EndSignalsBlocked& operator=(const EndSignalsBlocked&) = delete;

  /// The mask from before the guard, the one to wait with.
  const sigset_t* waitMask() const { return &previous_; }

 private:
  sigset_t previous_{};
};

}  // namespace solvek
