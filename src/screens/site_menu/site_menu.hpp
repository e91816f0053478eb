#pragma once

#include <optional>
#include <string>

#include "core/step.hpp"
#include "model/program_settings.hpp"
#include "model/site_description.hpp"
#include "platform/platform.hpp"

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
  /// The screen, when `draw`, then the field editor, under the menu's recovery.
  Step run(bool draw);
  void drawScreen();
  void drawUnitLabels();
  void drawValues();
  /// The field editor, until a key leads to another step.
  Step editFields();
  /// Null while editing goes on; otherwise the step a key leads to.
  std::optional<Step> actOn(const Key& key);
  /// Leaves the field for the one after it in the direction of `code`; false
  /// as `leaveField`.
  bool moveToFieldAfter(KeyCode code);
  /// The field's text for a key to change, the field shown as not being
  /// edited and the site marked as edited.
  std::string& textToEdit();
  /// Loads the site when the name field is left with a new name. False when
  /// that site could not be loaded and must be opened at once.
  bool leaveField();
  bool loadSiteByName();
  void typeCharacter(unsigned char character);
  std::string& fieldText();

  Platform& platform_;
  ProgramSettings& settings_;
  Site& site_;
};

}  // namespace solvek
