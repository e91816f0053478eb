#pragma once

#include <cstdio>
#include <stdexcept>

#include "platform/terminal/key_decoder.hpp"

struct screen;  // the curses SCREEN

namespace solvek {

/// The terminal could not be taken over.
struct TerminalUnavailable : std::runtime_error {
  using std::runtime_error::runtime_error;
};

/// The terminal of standard input in full-screen raw mode, for as long as the
/// session lives. Keys arrive unprocessed (Ctrl-C is a key, Enter is 13), a
/// lone Esc takes effect within 50 ms, and the common Home, End and function
/// key variants are known whatever the terminfo entry says. The terminal is
/// restored when the session ends, on every way out, and also when the
/// program crashes or is told to stop at once (SIGSEGV, SIGBUS, SIGILL,
/// SIGFPE, SIGABRT, SIGQUIT, SIGTRAP, SIGSYS, SIGXCPU, SIGXFSZ from outside):
/// the handler writes a reset sequence worked out beforehand, puts back the
/// saved terminal modes and lets the signal go on.
class TerminalSession {
 public:
  /// Check `terminalProblem` first; this throws `TerminalUnavailable` when
  /// curses still cannot start.
  TerminalSession();
  ~TerminalSession();
  TerminalSession(const TerminalSession&) = delete;
  TerminalSession& operator=(const TerminalSession&) = delete;

  /// Gives the terminal back as it was; later calls do nothing.
  void restore();

  int inputDescriptor() const;
  /// How the terminal encodes characters beyond ASCII, after the locale.
  KeyDecoder::Encoding encoding() const { return encoding_; }

 private:
  ::screen* screen_ = nullptr;
  std::FILE* output_ = nullptr;
  bool ownsOutput_ = false;
  KeyDecoder::Encoding encoding_ = KeyDecoder::Encoding::Utf8;
};

}  // namespace solvek
