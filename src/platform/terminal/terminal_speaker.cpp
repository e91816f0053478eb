/*
 * Passes each beep straight to curses' bell and keeps no state.
 */
#include "platform/terminal/terminal_speaker.hpp"

#include "platform/terminal/curses_library.hpp"

namespace solvek {

void TerminalSpeaker::beep() {
  curses().ringBell();
}

}  // namespace solvek
