/*
 * Places one site text in a fixed eight-column slot on the row of its field, and the typing cursor
 * just past that slot.
 */
#include "screens/site_menu/site_value_view.hpp"

#include "core/number_text.hpp"

namespace solvek {

namespace {
constexpr std::size_t kShownWidth = 8;
}  // namespace

std::string shownSiteText(std::string_view text) {
  // Returning here keeps the unsigned subtraction below from wrapping; "-12.34567" comes out as
  // "12.34567", its sign cut off.
  if (text.size() >= kShownWidth) return std::string(text.substr(text.size() - kShownWidth));
  return std::string(kShownWidth - text.size(), ' ') + std::string(text);
}

void drawSiteValue(Console& console, const ProgramSettings& settings, int field,
                   std::string_view text, Colours colours) {
  const int width = colours == Colours::Normal ? 9 : 8;
  writeAt(console, settings, siteValueRow(field), kSiteValueColumn, colours,
          textField(shownSiteText(text), width));
}

void showTypingCursorAfterSiteValue(Console& console, int field) {
  console.showTypingCursorAt(siteValueRow(field), kSiteValueColumn + static_cast<int>(kShownWidth));
}

}  // namespace solvek
