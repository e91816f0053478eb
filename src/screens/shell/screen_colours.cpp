/*
 * Turns the two colour settings into console colours and writes placed texts in them. The settings
 * are converted again at each call of setColours, so a changed setting shows from the next write
 * on, and the pair chosen last stays set on the console.
 */
#include "screens/shell/screen_colours.hpp"

#include <cmath>

#include "core/failure.hpp"

namespace solvek {

int appliedColour(float setting) {
  // Anything beyond the palette's reach would make the integer conversion
  // undefined; the console refuses the rest of the out-of-range values.
  if (!(std::fabs(setting) < 1000.0f)) {
    // The test is negated so that NaN ends up here too: a less-than comparison with it is false.
    throw Failure{FailureCode::IllegalArgument, FailureLocation::ConsoleColours};
  }
  // In the default rounding mode 2.5 gives 2 and 3.5 gives 4.
  return static_cast<int>(std::nearbyint(setting));
}

void setColours(Console& console, const ProgramSettings& settings, Colours colours) {
  const int foreground = appliedColour(settings.foregroundColour);
  const int background = appliedColour(settings.backgroundColour);
  if (colours == Colours::Normal) {
    console.setColours(foreground, background);
  } else {
    console.setColours(background, foreground);
  }
}

void clearScreen(Console& console, const ProgramSettings& settings) {
  const int background = appliedColour(settings.backgroundColour);
  console.setColours(background, background);
  console.clear();
  setColours(console, settings, Colours::Normal);
}

void writeAt(Console& console, const ProgramSettings& settings, int row, int column,
             Colours colours, std::string_view text) {
  setColours(console, settings, colours);
  console.locate(row, column);
  console.writeLine(text);
}

void drawTexts(Console& console, const ProgramSettings& settings,
               std::span<const PlacedText> texts) {
  // The order matters: a later text writes over an earlier one where they overlap, which is how a
  // layout highlights a word in a line already drawn.
  for (const PlacedText& placed : texts) {
    writeAt(console, settings, placed.row, placed.column, placed.colours, placed.text);
  }
}

void showTypingCursorAfter(Console& console, const PlacedText& question) {
  // A question of 15 characters at column 1, such as "Correct (Y/N)? ", puts the cursor on column
  // 16.
  console.showTypingCursorAt(question.row,
                             question.column + static_cast<int>(question.text.size()));
}

}  // namespace solvek
