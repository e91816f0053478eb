#pragma once

#include <string>
#include <string_view>

namespace solvek {

/// A text as a file line that the item reader gives back unchanged. A text
/// that holds a comma or starts with a double quote would be split or eaten
/// by the reader, so it is written between double quotes; every other text
/// stands as it is, so files stay readable by earlier versions.
inline std::string textLine(std::string_view text) {
  const bool needsQuotes =
      text.find(',') != std::string_view::npos || (!text.empty() && text.front() == '"');
  if (!needsQuotes) return std::string(text);
  return '"' + std::string(text) + '"';
}

inline constexpr std::string_view kLineEnd = "\r\n";

}  // namespace solvek
