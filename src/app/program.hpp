#pragma once

#include "app/program_state.hpp"
#include "core/step.hpp"
#include "platform/platform.hpp"

namespace solvek {

/// The whole run: start-up, then one loop that runs screen steps, each of
/// which names the next. It is the only code that knows every screen.
class Program {
 public:
  explicit Program(Platform& platform) : platform_(platform) {}

  /// Runs from start-up to the confirmed exit and returns the exit status, 0.
  /// `InputClosed` from the keyboard passes through, after the screen in use
  /// has saved what the user typed.
  int run();

  const ProgramState& state() const { return state_; }

 private:
  Step runStep(Step step);

  Platform& platform_;
  ProgramState state_;
};

}  // namespace solvek
