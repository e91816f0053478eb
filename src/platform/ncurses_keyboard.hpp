#pragma once

#include "platform/console.hpp"
#include "platform/key_decoder.hpp"
#include "platform/keyboard.hpp"
#include "platform/ncurses_presenter.hpp"

namespace solvek {

/// The keyboard of a running `TerminalSession`. Before it waits for a key it
/// shows the console; the wait itself costs no processor time. It throws
/// `InputClosed` when the terminal is gone (its input ended or hung up) and
/// when an end signal arrived (see end_signals.hpp). Keys typed while the
/// terminal is too small for the screen are dropped: the user cannot see
/// what they would do.
class NcursesKeyboard : public Keyboard {
 public:
  NcursesKeyboard(const Console& console, NcursesPresenter& presenter, int inputDescriptor,
                  KeyDecoder::Encoding encoding);

  Key nextKey() override;

 private:
  int readWithin(int milliseconds);
  int readWhenReady();
  bool waitForInput();
  void decode(int input);

  const Console& console_;
  NcursesPresenter& presenter_;
  int inputDescriptor_;
  KeyDecoder decoder_;
};

}  // namespace solvek
