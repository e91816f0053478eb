/*
 * Finds out whether the terminal can run full-screen, from the cheapest question to the dearest:
 * is input a terminal, is TERM set and usable, does the curses library load, is the type known,
 * can it place the cursor. The first failure gives the message.
 */
#include "platform/terminal/terminal_check.hpp"

#include <unistd.h>

#include <cstdlib>
#include <string_view>

#include "platform/terminal/curses_library.hpp"
#include "platform/terminal/terminal_session.hpp"

namespace solvek {

namespace {

// TERM comes from outside: show it without its control characters.
std::string printable(std::string_view text) {
  std::string shown;
  for (char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    shown += byte >= 0x20 && byte < 0x7f ? c : '?';
  }
  return shown;
}

bool hasCapability(const char* name) {
  // This asks about the current terminal type, so it works only between `setupTerm` and
  // `delCurTerm`.
  const char* value = curses().tiGetStr(name);
  // tigetstr marks a name that is no string capability with (char*)-1.
  return value != nullptr &&
         value != reinterpret_cast<const char*>(-1);  // NOLINT(performance-no-int-to-ptr)
}

}  // namespace

std::optional<std::string> terminalProblem() {
  if (isatty(STDIN_FILENO) == 0) {
    return "standard input is not a terminal; start SOLVEK from an interactive terminal";
  }
  const char* term = std::getenv("TERM");
  if (term == nullptr || *term == '\0') {
    return "TERM is not set; set it to the type of this terminal (for example "
           "xterm-256color)";
  }
  // For messages only; the lookup below needs TERM unchanged.
  const std::string shown = printable(term);
  const std::string cannotPosition =
      "the terminal type \"" + shown +
      "\" cannot position the cursor; SOLVEK needs a full-screen terminal";
  if (std::string_view(term) == "dumb") return cannotPosition;

  const CursesLibrary* library = nullptr;
  try {
    library = &curses();
  } catch (const TerminalUnavailable& unavailable) {
    return unavailable.what();
  }
  int status = 0;
  // Given a place for the status, setupterm returns an error; without one it would print a message
  // and exit the program.
  if (library->setupTerm(term, STDIN_FILENO, &status) != OK) {
    return "the terminal type \"" + shown +
           "\" is not known here (no terminfo entry); set TERM to the type of this terminal";
  }
  const bool canPosition = hasCapability("cup");
  // The capability is read first, since this frees the entry it comes from.
  library->delCurTerm(*library->currentTerminal);
  if (!canPosition) return cannotPosition;
  return std::nullopt;
}

}  // namespace solvek
