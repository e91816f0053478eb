#pragma once

#include <string>
#include <string_view>

#include "model/program_settings.hpp"
#include "model/site_description.hpp"
#include "platform/console.hpp"
#include "screens/shell/screen_colours.hpp"

namespace solvek {

inline constexpr int kSiteValueColumn = 55;

inline int siteValueRow(int field) {
  return field + 8;
}

/// A site text as the menu shows it: right-aligned in eight columns; of a
/// longer text, which only a site file can hold, the last eight characters.
std::string shownSiteText(std::string_view text);

/// A site text at its row: in normal colours with one blank column after it,
/// in reverse colours (the field being edited) without.
void drawSiteValue(Console& console, const ProgramSettings& settings, int field,
                   std::string_view text, Colours colours);

/// The terminal cursor at the right of a field's text, where typing adds to it.
void showTypingCursorAfterSiteValue(Console& console, int field);

}  // namespace solvek
