#pragma once

#include "platform/console.hpp"
#include "platform/keyboard.hpp"
#include "platform/terminal/key_decoder.hpp"
#include "platform/terminal/ncurses_presenter.hpp"

namespace solvek {

/// The keyboard of a running `TerminalSession`. Before it waits for a key it
/// shows the console; the wait itself is one system call that costs no
/// processor time until input or a signal arrives, and what arrived is read
/// whole, so a paste of many keys takes few reads. It reads the terminal's
/// bytes itself and decodes them (curses' own key reading keeps bytes where a
/// wait cannot see them). It throws `InputClosed` when the terminal is gone
/// (its input ended or hung up), when an end signal arrived (see
/// end_signals.hpp), and when the user presses Esc at the notice of a
/// terminal too small for the screen. Other keys typed while that notice
/// shows are dropped: the user cannot see what they would do.
class NcursesKeyboard : public Keyboard {
 public:
  NcursesKeyboard(const Console& console, NcursesPresenter& presenter, int inputDescriptor,
                  KeyDecoder::Encoding encoding);

  Key nextKey() override;

 private:
  enum class Wait { Input, TimedOut };

  Wait waitForInput(int milliseconds);
  void readInput();
  void lookAtSignals();

  const Console& console_;
  NcursesPresenter& presenter_;
  int inputDescriptor_;
  int escapeDelayMilliseconds_;
  KeyDecoder decoder_;
};

}  // namespace solvek
