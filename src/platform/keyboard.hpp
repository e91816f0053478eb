#pragma once

#include "platform/key.hpp"

namespace solvek {

/// Thrown by `Keyboard::nextKey` when no key can ever arrive again. It ends
/// the run; it is not a recovery.
struct InputClosed {
  enum class Reason {
    ScriptEnded,        // a test's keys are used up
    TerminalGone,       // the terminal hung up or its input ended
    Signal,             // a signal from outside asked the program to end
    QuitWhileTooSmall,  // Esc at the notice of a terminal too small for the screen
  };
  Reason reason;
  int signal = 0;

  /// Whether what the user typed should be saved before the run ends: a test
  /// running out of keys is no user leaving.
  bool savesWork() const { return reason != Reason::ScriptEnded; }
};

/// The keyboard. `nextKey` blocks until a key arrives; before it waits, the
/// real keyboard shows the console on the terminal.
class Keyboard {
 public:
  virtual ~Keyboard() = default;
  virtual Key nextKey() = 0;
};

}  // namespace solvek
