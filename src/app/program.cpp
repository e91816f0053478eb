/*
 * Runs the program as a chain of steps: start-up gives the first one, and each screen returns the
 * next until Step::End. Screen objects are built anew for each step, so only what is held in
 * state_ or the platform carries over from one screen to another.
 */
#include "app/program.hpp"

#include "screens/file_manager/file_manager.hpp"
#include "screens/shell/start_up.hpp"
#include "screens/site_menu/open_site.hpp"
#include "screens/site_menu/site_menu.hpp"
#include "screens/spreadsheet/spreadsheet.hpp"

namespace solvek {

int Program::run() {
  Step step = startUp(platform_, state_.settings);
  while (step != Step::End)
    step = runStep(step);
  // Reached only once a step has returned End; an exception from a screen leaves run() without it.
  endProgram(platform_.console);
  return 0;
}

Step Program::runStep(Step step) {
  SiteMenu menu(platform_, state_.settings, state_.site);
  switch (step) {
    case Step::SiteMenu:
      return menu.show(false);
    case Step::SiteMenuFromSpreadsheet:
      return menu.show(true);
    case Step::SiteMenuAtField:
      return menu.resume();
    case Step::OpenSite:
      return openSite(platform_, state_.settings, state_.site, state_.table);
    case Step::Spreadsheet:
      return ForecastSpreadsheet(platform_, state_.settings, state_.site, state_.table).run();
    case Step::FileManager:
      return FileManager(platform_, state_.settings).run();
    case Step::End:
      break;
  }
  return Step::End;
}

}  // namespace solvek
