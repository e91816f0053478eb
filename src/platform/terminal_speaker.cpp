/*
 * Hands each beep to the curses library and keeps no state.
 */
#include "platform/terminal_speaker.hpp"

#include "platform/curses_library.hpp"

namespace solvek {

void TerminalSpeaker::beep() {
  curses().ringBell();
}

}  // namespace solvek
