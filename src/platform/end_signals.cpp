/*
 * Turns the end signals into a flag that pendingEndSignal reads, so ordinary code decides when to
 * stop. EndSignalsBlocked holds the same signals back for a scope.
 */
#include "platform/end_signals.hpp"

#include <array>
#include <csignal>

namespace solvek {

namespace {

constexpr std::array kEndSignals = {SIGHUP, SIGTERM, SIGINT};

volatile std::sig_atomic_t receivedSignal = 0;

extern "C" void noteEndSignal(int signalNumber) {
  // The first signal wins: a SIGINT after a SIGTERM leaves SIGTERM in the flag.
  if (receivedSignal == 0) receivedSignal = signalNumber;
}

sigset_t endSignalSet() {
  sigset_t set;
  sigemptyset(&set);
  for (int signalNumber : kEndSignals)
    sigaddset(&set, signalNumber);
  return set;
}

}  // namespace

void installEndSignalHandlers() {
  struct sigaction action {};
  action.sa_handler = noteEndSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;  // no SA_RESTART: a blocked read must return
  for (int signalNumber : kEndSignals)
    sigaction(signalNumber, &action, nullptr);

  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  sigaction(SIGPIPE, &ignore, nullptr);
  sigaction(SIGXFSZ, &ignore, nullptr);
}

int pendingEndSignal() {
  return receivedSignal;
}

EndSignalsBlocked::EndSignalsBlocked() {
  const sigset_t set = endSignalSet();
  sigprocmask(SIG_BLOCK, &set, &previous_);
}

EndSignalsBlocked::~EndSignalsBlocked() {
  // Puts back the earlier mask instead of unblocking, so signals blocked before the guard stay
  // blocked.
  sigprocmask(SIG_SETMASK, &previous_, nullptr);
}

}  // namespace solvek
