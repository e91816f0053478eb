#include "platform/terminal/terminal_speaker.hpp"

#include <curses.h>

namespace solvek {

void TerminalSpeaker::beep() {
  ::beep();
}

}  // namespace solvek
