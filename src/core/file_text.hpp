#pragma once

#include <string>
#include <string_view>

namespace solvek {

/// A text as a file line that the item reader reads back as one item. A text
/// that holds a comma or a line end (possible in a quoted item of an old file)
/// would be split by the reader and shift every later item, and one that
/// starts with a double quote would lose it, so these are written between
/// double quotes; every other text stands as it is, so files stay readable by
/// earlier versions. The reader still drops leading blanks and trailing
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

/// What follows a site's name in the name of its file.
inline constexpr std::string_view kSiteFileExtension = ".KTD";

}  // namespace solvek
