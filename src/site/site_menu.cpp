#include "site/site_menu.hpp"

#include "shell/dialogs.hpp"
#include "shell/screen_colours.hpp"

namespace solvek {

// Stand-in until the menu is built: a blank screen whose only key is Esc.
Step SiteMenu::show(bool) {
  clearScreen(platform_.console, settings_);
  return resume();
}

Step SiteMenu::resume() {
  while (true) {
    if (platform_.keyboard.nextKey().code() == kEsc && confirmExit(platform_, settings_)) {
      return Step::End;
    }
  }
}

}  // namespace solvek
