// Shows the KeyCode of every key the real keyboard delivers, so that a test
// can type into a terminal and read back what the program would get. Row 2
// holds Latin-1 and control bytes to show how the presenter draws them.
// "q" ends it with status 0.

#include <string>

#include "platform/terminal/end_signals.hpp"
#include "platform/terminal/ncurses_keyboard.hpp"
#include "platform/terminal/ncurses_presenter.hpp"
#include "platform/terminal/terminal_check.hpp"
#include "platform/terminal/terminal_session.hpp"

int main() {
  if (solvek::terminalProblem()) return 1;
  solvek::installEndSignalHandlers();
  solvek::TerminalSession session;
  solvek::Console console;
  solvek::NcursesPresenter presenter;
  solvek::NcursesKeyboard keyboard(console, presenter, session.inputDescriptor(),
                                   session.encoding());
  console.setColours(7, 0);
  console.clear();
  console.writeLine("key_echo ready");
  console.writeLine("[\xe9\x01\xff\x7f]");
  try {
    for (;;) {
      const solvek::Key key = keyboard.nextKey();
      if (key.text == "q") return 0;
      console.write(std::to_string(key.code()) + " ");
    }
  } catch (const solvek::InputClosed& closed) {
    return closed.reason == solvek::InputClosed::Reason::Signal ? 128 + closed.signal : 1;
  }
}
