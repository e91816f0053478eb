/*
 * Runs the key loop behind a typed file name: each pass draws the text reversed, waits for one
 * key, redraws it in normal colours and only then applies the key. Since the normal redraw comes
 * before the key is judged, both ways of returning leave the text standing in normal colours.
 */
#include "screens/file_manager/file_name_editor.hpp"

#include <string_view>

#include "screens/shell/screen_colours.hpp"

namespace solvek {

namespace {

constexpr std::string_view kBlankField = blanks(29);

void showText(Platform& platform, const ProgramSettings& settings, int row, int column,
              Colours colours, const std::string& text) {
  // Blanks go first, so a text that just got shorter leaves no old character behind in the field.
  writeAt(platform.console, settings, row, column, Colours::Normal, kBlankField);
  writeAt(platform.console, settings, row, column, colours, text);
}

}  // namespace

std::string editFileName(Platform& platform, const ProgramSettings& settings, int row, int column,
                         std::string text) {
  while (true) {
    showText(platform, settings, row, column, Colours::Reverse, text);
    platform.console.showTypingCursorAt(row, column + static_cast<int>(text.size()));
    const Key key = platform.keyboard.nextKey();
    showText(platform, settings, row, column, Colours::Normal, text);
    if (key.isExtended()) {
      if (key.code() == kDel) text.clear();
      continue;
    }
    switch (key.code()) {
      case kEnter:
      case '.':
        return text;
      case kBackspace:
        // A text of one character is returned whole, not emptied: "A" comes back as "A".
        if (text.size() < 2) return text;
        text.pop_back();
        break;
      default:
        text += key.text;
        break;
    }
  }
}

}  // namespace solvek
