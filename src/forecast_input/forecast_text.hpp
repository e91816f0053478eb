#pragma once

#include <string>
#include <string_view>

#include "core/ascii.hpp"

namespace solvek {

inline bool isAsciiUpper(char c) {
  return c >= 'A' && c <= 'Z';
}

/// The text without the blanks and tabs around it, where it stands.
inline std::string_view trimmedView(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  const std::size_t last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

/// The text without the blanks and tabs around it.
inline std::string trimmedText(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  const std::size_t last = text.find_last_not_of(" \t");
  return std::string(text.substr(first, last - first + 1));
}

}  // namespace solvek
