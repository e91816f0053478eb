#pragma once

namespace solvek {

/// Signals from outside that end the run only raise a flag, which the
/// keyboard turns into the end of input, so the run ends through its normal
/// way out (the open sheet saved, the terminal restored, status 128 + N):
/// SIGHUP, SIGTERM, SIGINT, SIGUSR1, SIGUSR2, SIGALRM, SIGVTALRM, SIGPROF and
/// SIGPWR. SIGWINCH, a changed terminal size, is noted the same way. Each
/// also wakes the keyboard's wait for input through a pipe, so that a signal
/// arriving just before the wait is not missed. SIGPIPE and SIGXFSZ are
/// ignored, so that a failed write is reported where it happens (while the
/// terminal is taken over, SIGXFSZ from outside is a crash signal, see
/// terminal_session.hpp). Install these before curses starts,
/// so that it leaves the signals to us.
void installEndSignalHandlers();

/// The first end signal received, or 0.
int pendingEndSignal();

/// Whether the terminal changed size since the last call.
bool takeResizeNotice();

/// Readable while a signal above is waiting to be looked at; -1 before the
/// handlers are installed.
int signalWakeDescriptor();
/// Empties the wake descriptor; look at the flags afterwards.
void drainSignalWakes();

}  // namespace solvek
