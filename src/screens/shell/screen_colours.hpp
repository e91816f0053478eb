#pragma once

#include <array>
#include <span>
#include <string_view>

#include "model/program_settings.hpp"
#include "platform/console.hpp"

namespace solvek {

/// Screens write only in these two pairs: the foreground setting on the
/// background setting, and the two swapped.
enum class Colours { Normal, Reverse };

/// A colour setting as the console takes it: rounded to the nearest integer,
/// ties to even. A setting no console colour can match fails with code 5.
int appliedColour(float setting);

void setColours(Console& console, const ProgramSettings& settings, Colours colours);

/// Clears in the background colour, so the whole screen takes it, then sets
/// normal colours.
void clearScreen(Console& console, const ProgramSettings& settings);

namespace detail {
inline constexpr auto kBlankRowCharacters = [] {
  std::array<char, Console::kColumns> row{};
  row.fill(' ');
  return row;
}();
}  // namespace detail

/// A whole row of blanks, for a layout to write over what stands there.
inline constexpr std::string_view kBlankRow(detail::kBlankRowCharacters.data(),
                                            detail::kBlankRowCharacters.size());

/// A run of `count` blanks, at most a whole row.
constexpr std::string_view blanks(std::size_t count) {
  return kBlankRow.substr(0, count);
}

/// One text of a screen layout, written as a closed write.
struct PlacedText {
  int row;
  int column;
  Colours colours;
  std::string_view text;
};

void drawTexts(Console& console, const ProgramSettings& settings,
               std::span<const PlacedText> texts);

/// The terminal cursor right after a question, where its answer is typed.
void showTypingCursorAfter(Console& console, const PlacedText& question);

/// A closed write of `text` at (row, column) in the given colours.
void writeAt(Console& console, const ProgramSettings& settings, int row, int column,
             Colours colours, std::string_view text);

}  // namespace solvek
