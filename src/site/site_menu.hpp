#pragma once

#include "platform/platform.hpp"
#include "shell/program_settings.hpp"
#include "shell/step.hpp"
#include "site/site_description.hpp"

namespace solvek {

/// The home screen: the site's texts, the unit system and the colours.
class SiteMenu {
 public:
  SiteMenu(Platform& platform, ProgramSettings& settings, Site& site)
      : platform_(platform), settings_(settings), site_(site) {}

  /// Enters the menu afresh. Only the spreadsheet, which has just saved the
  /// site, enters it with `fromSpreadsheet`.
  Step show(bool fromSpreadsheet);
  /// Goes on editing `Site::currentField` without drawing the screen again,
  /// after the opening of a site refused that field.
  Step resume();

 private:
  Platform& platform_;
  ProgramSettings& settings_;
  Site& site_;
};

}  // namespace solvek
