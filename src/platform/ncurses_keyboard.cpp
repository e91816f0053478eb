#include "platform/ncurses_keyboard.hpp"

#include <curses.h>
#include <poll.h>

#include <cerrno>

#include "platform/end_signals.hpp"

namespace solvek {

namespace {

// The rest of an escape sequence or a UTF-8 character follows at once;
// curses has already waited its escape delay for the first bytes.
constexpr int kSequenceGapMilliseconds = 5;

void throwIfEndSignal() {
  if (const int signalNumber = pendingEndSignal(); signalNumber != 0) {
    throw InputClosed{InputClosed::Reason::Signal, signalNumber};
  }
}

[[noreturn]] void throwTerminalGone() {
  throw InputClosed{InputClosed::Reason::TerminalGone};
}

}  // namespace

NcursesKeyboard::NcursesKeyboard(const Console& console, NcursesPresenter& presenter,
                                 int inputDescriptor, KeyDecoder::Encoding encoding)
    : console_(console),
      presenter_(presenter),
      inputDescriptor_(inputDescriptor),
      decoder_(encoding) {}

Key NcursesKeyboard::nextKey() {
  for (;;) {
    if (auto key = decoder_.take()) {
      if (presenter_.tooSmall()) continue;
      return *key;
    }
    throwIfEndSignal();
    if (decoder_.midSequence()) {
      const int input = readWithin(kSequenceGapMilliseconds);
      if (input == ERR) {
        decoder_.idle();
      } else {
        decode(input);
      }
      continue;
    }
    presenter_.present(console_);
    decode(readWhenReady());
  }
}

void NcursesKeyboard::decode(int input) {
  if (input == KEY_RESIZE) {
    presenter_.resized();
  } else if (input >= 0 && input < KEY_MIN) {
    decoder_.byte(static_cast<unsigned char>(input));
  } else {
    decoder_.cursesKey(input);
  }
}

int NcursesKeyboard::readWithin(int milliseconds) {
  timeout(milliseconds);
  errno = 0;
  return getch();
}

// Waits in poll rather than in curses: once the terminal is gone curses
// returns at once, forever, and telling that from "no key yet" needs to know
// that input was said to be there.
int NcursesKeyboard::readWhenReady() {
  bool inputReported = false;
  for (;;) {
    const int input = readWithin(0);
    if (input != ERR) return input;
    const bool interrupted = errno == EINTR;
    throwIfEndSignal();
    if (inputReported && !interrupted) throwTerminalGone();
    inputReported = waitForInput();
  }
}

bool NcursesKeyboard::waitForInput() {
  const EndSignalsBlocked blocked;
  throwIfEndSignal();
  pollfd input{inputDescriptor_, POLLIN, 0};
  const int ready = ppoll(&input, 1, nullptr, blocked.waitMask());
  if (ready > 0) return true;
  if (ready < 0 && errno == EINTR) return false;
  throwTerminalGone();
}

}  // namespace solvek
