#include "platform/terminal/ncurses_keyboard.hpp"

#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <array>
#include <cerrno>

#include "platform/terminal/curses_library.hpp"
#include "platform/terminal/end_signals.hpp"

namespace solvek {

namespace {

// Enough for a paste to be read in few calls.
constexpr std::size_t kReadSize = 4096;
constexpr int kWaitForever = -1;

[[noreturn]] void throwTerminalGone() {
  throw InputClosed{InputClosed::Reason::TerminalGone};
}

void learnTerminfoSequences(KeyDecoder& decoder) {
  for (const TerminfoKey& key : terminfoKeys()) {
    const char* sequence = curses().tiGetStr(key.capability);
    // (char*)-1 is how terminfo marks a capability cancelled for this terminal.
    if (sequence == nullptr ||
        sequence == reinterpret_cast<const char*>(-1))  // NOLINT(performance-no-int-to-ptr)
      continue;
    decoder.addSequence(sequence, key.key);
  }
}

}  // namespace

NcursesKeyboard::NcursesKeyboard(const Console& console, NcursesPresenter& presenter,
                                 int inputDescriptor, KeyDecoder::Encoding encoding)
    : console_(console),
      presenter_(presenter),
      inputDescriptor_(inputDescriptor),
      escapeDelayMilliseconds_(curses().getEscDelay()),
      decoder_(encoding) {
  learnTerminfoSequences(decoder_);
}

Key NcursesKeyboard::nextKey() {
  for (;;) {
    while (auto key = decoder_.take()) {
      if (!presenter_.tooSmall()) return *key;
      if (key->code() == kEsc) throw InputClosed{InputClosed::Reason::QuitWhileTooSmall};
    }
    lookAtSignals();
    if (decoder_.midSequence()) {
      if (waitForInput(escapeDelayMilliseconds_) == Wait::TimedOut) decoder_.idle();
      continue;
    }
    presenter_.present(console_);
    waitForInput(kWaitForever);
  }
}

// One poll for the terminal and the signals' wake pipe; what the terminal
// sent is read and decoded, and a signal is looked at on the next round.
NcursesKeyboard::Wait NcursesKeyboard::waitForInput(int milliseconds) {
  std::array<pollfd, 2> waits = {pollfd{inputDescriptor_, POLLIN, 0},
                                 pollfd{signalWakeDescriptor(), POLLIN, 0}};
  const int ready = poll(waits.data(), waits.size(), milliseconds);
  if (ready == 0) return Wait::TimedOut;
  if (ready < 0) {
    if (errno == EINTR || errno == EAGAIN) return Wait::Input;
    throwTerminalGone();
  }
  if (waits[1].revents != 0) drainSignalWakes();
  if (waits[0].revents != 0) readInput();
  return Wait::Input;
}

void NcursesKeyboard::readInput() {
  std::array<unsigned char, kReadSize> bytes{};
  const ssize_t got = read(inputDescriptor_, bytes.data(), bytes.size());
  if (got < 0 && (errno == EINTR || errno == EAGAIN)) return;
  // The input said it was ready and holds nothing: the terminal is gone.
  if (got <= 0) throwTerminalGone();
  for (ssize_t i = 0; i < got; ++i)
    decoder_.byte(bytes[static_cast<std::size_t>(i)]);
}

void NcursesKeyboard::lookAtSignals() {
  if (const int signalNumber = pendingEndSignal(); signalNumber != 0) {
    throw InputClosed{InputClosed::Reason::Signal, signalNumber};
  }
  if (takeResizeNotice()) {
    winsize size{};
    if (ioctl(inputDescriptor_, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
      curses().resizeTerm(size.ws_row, size.ws_col);
    }
    presenter_.resized();
  }
}

}  // namespace solvek
