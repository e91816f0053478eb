#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace solvek {

/// A text as a file line that the item reader reads back as one item. A text
/// that holds a comma would be split by the reader and shift every later
/// item, and one that starts with a double quote would lose it, so these are
/// written between double quotes (a line end, which no reader or editor
/// gives, is quoted too rather than split the line silently); every other text stands as it is, so
/// files stay readable by earlier versions. The reader still drops leading blanks and trailing
/// spaces of an item, as it always has. A text that holds a double quote and
/// a comma cannot be written; the reader never gives one and the menu refuses
/// both characters.
inline std::string textLine(std::string_view text) {
  const bool needsQuotes = text.find_first_of(",\r\n") != std::string_view::npos ||
                           (!text.empty() && text.front() == '"');
  if (!needsQuotes) return std::string(text);
  return '"' + std::string(text) + '"';
}

inline constexpr std::string_view kLineEnd = "\r\n";

/// The most of a site file or the settings file that is ever read. SOLVEK
/// writes either in under a KiB; a longer file is none of its files, and
/// refusing it keeps a huge file from filling memory.
inline constexpr std::size_t kLongestProgramFile = std::size_t{64} * 1024;

/// What follows a site's name in the name of its file.
inline constexpr std::string_view kSiteFileExtension = ".KTD";

}  // namespace solvek
