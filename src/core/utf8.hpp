#pragma once

#include <cstddef>
#include <string_view>

namespace solvek {

/// One character of a UTF-8 text.
struct Utf8Character {
  char32_t codePoint = 0;
  std::size_t length = 0;  // its bytes; 0 where the bytes at `at` are no character
};

/// The character that starts at `at` (before the end of `text`): only a
/// well-formed, shortest-form sequence of a code point that is no surrogate
/// and at most U+10FFFF is one.
Utf8Character utf8CharacterAt(std::string_view text, std::size_t at);

}  // namespace solvek
