#pragma once

#include <string>
#include <string_view>

namespace solvek {

// Forecast files are read byte by byte in ASCII terms, whatever the
// locale: a header's words and a number's digits are ASCII.

inline bool isAsciiDigit(char c) {
  return c >= '0' && c <= '9';
}

inline bool isAsciiUpper(char c) {
  return c >= 'A' && c <= 'Z';
}

inline bool isAsciiLetter(char c) {
  return isAsciiUpper(c) || (c >= 'a' && c <= 'z');
}

inline char asciiLower(char c) {
  return isAsciiUpper(c) ? static_cast<char>(c - 'A' + 'a') : c;
}

inline std::string asciiLowerCase(std::string_view text) {
  std::string lower(text);
  for (char& c : lower)
    c = asciiLower(c);
  return lower;
}

/// The text without the blanks and tabs around it.
inline std::string trimmedText(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  const std::size_t last = text.find_last_not_of(" \t");
  return std::string(text.substr(first, last - first + 1));
}

}  // namespace solvek
