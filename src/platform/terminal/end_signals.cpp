/*
 * Turns signals into flags plus a byte in a non-blocking pipe, leaving the real work to ordinary
 * code. Handlers set their flag before writing the byte, and readers drain the pipe before looking
 * at the flags, so a signal landing in between still leaves a flag or a fresh byte to find. The
 * end-signal flag stays set once raised; the resize flag is cleared when taken.
 */
#include "platform/terminal/end_signals.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>

namespace solvek {

namespace {

constexpr std::array kEndSignals = {
    SIGHUP, SIGTERM, SIGINT, SIGUSR1, SIGUSR2, SIGALRM, SIGVTALRM, SIGPROF,
#ifdef SIGPWR
    SIGPWR,
#endif
};

volatile std::sig_atomic_t receivedSignal = 0;
volatile std::sig_atomic_t resizeNoticed = 0;
// The pipe's ends: [0] is waited on, [1] written by the handlers.
std::array<int, 2> wakePipe = {-1, -1};

void wake() {
  // The handler may interrupt code that is about to check errno, which write can overwrite.
  const int savedErrno = errno;
  const char byte = 0;
  // A full pipe already wakes the wait.
  [[maybe_unused]] const ssize_t written = write(wakePipe[1], &byte, 1);
  errno = savedErrno;
}

extern "C" void noteEndSignal(int signalNumber) {
  if (receivedSignal == 0) receivedSignal = signalNumber;
  wake();
}

extern "C" void noteResize(int) {
  resizeNoticed = 1;
  wake();
}

void catchSignal(int signalNumber, void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;  // no SA_RESTART: a blocked wait must return
  sigaction(signalNumber, &action, nullptr);
}

}  // namespace

void installEndSignalHandlers() {
  if (wakePipe[0] < 0 && pipe2(wakePipe.data(), O_NONBLOCK | O_CLOEXEC) != 0) wakePipe = {-1, -1};
  for (int signalNumber : kEndSignals)
    catchSignal(signalNumber, noteEndSignal);
  catchSignal(SIGWINCH, noteResize);

  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  sigaction(SIGPIPE, &ignore, nullptr);
  sigaction(SIGXFSZ, &ignore, nullptr);
}

int pendingEndSignal() {
  return receivedSignal;
}

bool takeResizeNotice() {
  if (resizeNoticed == 0) return false;
  resizeNoticed = 0;
  return true;
}

int signalWakeDescriptor() {
  return wakePipe[0];
}

void drainSignalWakes() {
  char bytes[64];
  // O_NONBLOCK ends this loop: once the pipe is empty, read returns -1 instead of blocking.
  while (read(wakePipe[0], bytes, sizeof bytes) > 0) {
  }
}

}  // namespace solvek
