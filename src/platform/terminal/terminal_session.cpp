#include "platform/terminal/terminal_session.hpp"

#include <fcntl.h>
#include <langinfo.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <clocale>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/terminal/curses_library.hpp"

namespace solvek {

namespace {

// Escape sequences that arrive within this many milliseconds are one key; a
// lone Esc takes effect after it.
constexpr int kEscapeDelayMilliseconds = 25;

constexpr std::array kCrashSignals = {SIGSEGV, SIGBUS,  SIGILL, SIGFPE,  SIGABRT,
                                      SIGQUIT, SIGTRAP, SIGSYS, SIGXCPU, SIGXFSZ};

// What the crash handler needs, prepared while nothing has gone wrong: a
// handler may only write and set terminal modes.
struct CrashRestore {
  int outputDescriptor = -1;
  int inputDescriptor = -1;
  std::array<char, 512> reset{};
  std::size_t resetLength = 0;
  termios savedModes{};
  bool modesSaved = false;
  std::array<struct sigaction, kCrashSignals.size()> previousActions{};
};

CrashRestore crashRestore;
volatile std::sig_atomic_t crashRestoreArmed = 0;

// The kernel tells a process that its own write passed the file-size limit
// with SIGXFSZ "sent" by itself; that write fails with EFBIG and is reported
// as a full disk, so the run goes on.
bool isOwnFileSizeNotice(int signalNumber, const siginfo_t* info) {
  return signalNumber == SIGXFSZ && info != nullptr && info->si_code == SI_USER &&
         info->si_pid == getpid();
}

extern "C" void restoreTerminalAfterCrash(int signalNumber, siginfo_t* info, void*) {
  if (isOwnFileSizeNotice(signalNumber, info)) return;
  if (crashRestoreArmed != 0) {
    crashRestoreArmed = 0;
    const CrashRestore& restore = crashRestore;
    if (restore.resetLength > 0) {
      [[maybe_unused]] const ssize_t written =
          write(restore.outputDescriptor, restore.reset.data(), restore.resetLength);
    }
    if (restore.modesSaved) tcsetattr(restore.inputDescriptor, TCSANOW, &restore.savedModes);
  }
  // Then the signal does what it always does.
  struct sigaction byDefault {};
  byDefault.sa_handler = SIG_DFL;
  sigemptyset(&byDefault.sa_mask);
  sigaction(signalNumber, &byDefault, nullptr);
  raise(signalNumber);
}

// A terminfo string without its "$<5>" padding marks, which only tputs
// understands.
std::string withoutPadding(std::string_view capability) {
  std::string plain;
  for (std::size_t i = 0; i < capability.size(); ++i) {
    if (capability.compare(i, 2, "$<") == 0) {
      const std::size_t end = capability.find('>', i);
      if (end != std::string_view::npos) {
        i = end;
        continue;
      }
    }
    plain += capability[i];
  }
  return plain;
}

std::string capabilityText(const char* name) {
  const char* value = curses().tiGetStr(name);
  // tigetstr marks a name that is no string capability with (char*)-1.
  if (value == nullptr ||
      value == reinterpret_cast<const char*>(-1)) {  // NOLINT(performance-no-int-to-ptr)
    return {};
  }
  return withoutPadding(value);
}

std::string crashResetSequence() {
  std::string reset = capabilityText("sgr0") + capabilityText("op") + capabilityText("cnorm") +
                      capabilityText("rmkx");
  const std::string leaveFullScreen = capabilityText("rmcup");
  // Without a separate full-screen buffer the shell goes on below the screen.
  reset += leaveFullScreen.empty() ? "\r\n" : leaveFullScreen;
  return reset;
}

void armCrashRestore(int inputDescriptor, int outputDescriptor, const termios* savedModes) {
  CrashRestore& restore = crashRestore;
  restore.inputDescriptor = inputDescriptor;
  restore.outputDescriptor = outputDescriptor;
  restore.modesSaved = savedModes != nullptr;
  if (savedModes != nullptr) restore.savedModes = *savedModes;
  const std::string reset = crashResetSequence();
  restore.resetLength = std::min(reset.size(), restore.reset.size());
  std::memcpy(restore.reset.data(), reset.data(), restore.resetLength);

  struct sigaction action {};
  action.sa_sigaction = restoreTerminalAfterCrash;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_SIGINFO | SA_NODEFER;
  for (std::size_t i = 0; i < kCrashSignals.size(); ++i) {
    sigaction(kCrashSignals[i], &action, &restore.previousActions[i]);
  }
  crashRestoreArmed = 1;
}

void disarmCrashRestore() {
  crashRestoreArmed = 0;
  for (std::size_t i = 0; i < kCrashSignals.size(); ++i) {
    sigaction(kCrashSignals[i], &crashRestore.previousActions[i], nullptr);
  }
}

KeyDecoder::Encoding encodingOfLocale() {
  const std::string_view codeset = nl_langinfo(CODESET);
  // A locale with no character set of its own says nothing about the
  // terminal; today's terminals send UTF-8 then.
  if (codeset == "UTF-8" || codeset == "ANSI_X3.4-1968") return KeyDecoder::Encoding::Utf8;
  return KeyDecoder::Encoding::SingleByte;
}

}  // namespace

TerminalSession::TerminalSession() {
  // Only the character type: numbers are read and written the same way
  // whatever the user's locale.
  std::setlocale(LC_CTYPE, "");
  encoding_ = encodingOfLocale();

  termios savedModes{};
  const bool modesSaved = tcgetattr(STDIN_FILENO, &savedModes) == 0;

  // The screen goes to the terminal even when standard output is redirected.
  if (isatty(STDOUT_FILENO) != 0) {
    output_ = stdout;
  } else {
    output_ = std::fopen("/dev/tty", "w");
    ownsOutput_ = true;
    if (output_ == nullptr) throw TerminalUnavailable("cannot open the terminal for output");
  }

  const CursesLibrary& library = curses();
  screen_ = library.newTerm(nullptr, output_, stdin);
  if (screen_ == nullptr) {
    if (ownsOutput_) std::fclose(output_);
    throw TerminalUnavailable("cannot start full-screen mode on this terminal");
  }
  library.setTerm(screen_);
  library.rawMode();
  library.noEcho();
  library.noNewLine();
  library.intrFlush(*library.standardScreen, FALSE);
  library.keyPad(*library.standardScreen, TRUE);
  if (std::getenv("ESCDELAY") == nullptr) library.setEscDelay(kEscapeDelayMilliseconds);
  if (library.hasColors()) library.startColor();

  armCrashRestore(STDIN_FILENO, fileno(output_), modesSaved ? &savedModes : nullptr);
}

TerminalSession::~TerminalSession() {
  restore();
}

void TerminalSession::restore() {
  if (screen_ == nullptr) return;
  disarmCrashRestore();
  curses().endWin();
  curses().delScreen(screen_);
  screen_ = nullptr;
  if (ownsOutput_) std::fclose(output_);
  output_ = nullptr;
}

int TerminalSession::inputDescriptor() const {
  return STDIN_FILENO;
}

}  // namespace solvek
