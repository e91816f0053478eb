#include "program.hpp"

#include "shell/dialogs.hpp"
#include "shell/screen_colours.hpp"
#include "shell/start_up.hpp"

namespace solvek {

int Program::run() {
  Step step = startUp(platform_, settings_);
  while (step != Step::End) step = runStep(step);
  endProgram(platform_.console);
  return 0;
}

Step Program::runStep(Step) {
  // Until the site menu is built: a blank screen whose only key is Esc.
  clearScreen(platform_.console, settings_);
  while (true) {
    if (platform_.keyboard.nextKey().code() == kEsc && confirmExit(platform_, settings_)) {
      return Step::End;
    }
  }
}

}  // namespace solvek
