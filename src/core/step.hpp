#pragma once

namespace solvek {

/// What the program does next. Every screen step returns one; only the
/// program's loop acts on it, so no screen calls back into the one that
/// called it and a long session never deepens the stack.
enum class Step {
  SiteMenu,                 // the site description menu entered afresh
  SiteMenuFromSpreadsheet,  // the menu entered afresh, right after a save on the spreadsheet
  SiteMenuAtField,          // the menu's field editor resumed at its current field, no redraw
  OpenSite,                 // open the site on the menu
  Spreadsheet,              // the forecast spreadsheet of the open site
  FileManager,              // the file manager
  End,                      // the user confirmed the exit
};

}  // namespace solvek
