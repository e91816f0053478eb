#pragma once

#include <string>
#include <string_view>

namespace solvek {

/// Letters and digits as ASCII has them, whatever the locale: names, words
/// and numbers in files never change their meaning with it.

constexpr bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

constexpr bool isAsciiLetter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

constexpr char lowerAscii(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

constexpr char upperAscii(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

inline std::string lowerAscii(std::string_view text) {
  std::string lower(text);
  for (char& c : lower)
    c = lowerAscii(c);
  return lower;
}

}  // namespace solvek
