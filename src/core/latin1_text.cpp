/*
 * Decodes UTF-8 one character at a time and gives up at the first that has no Latin-1 byte.
 */
#include "core/latin1_text.hpp"

#include "core/utf8.hpp"

namespace solvek {

std::optional<std::string> latin1OfUtf8(std::string_view utf8) {
  constexpr char32_t kLastLatin1 = 0xFF;
  std::string latin1;
  latin1.reserve(utf8.size());
  for (std::size_t at = 0; at < utf8.size();) {
    const Utf8Character character = utf8CharacterAt(utf8, at);
    // A zero length must end the loop, as it would never advance.
    if (character.length == 0 || character.codePoint > kLastLatin1) return std::nullopt;
    latin1 += static_cast<char>(character.codePoint);
    at += character.length;
  }
  return latin1;
}

}  // namespace solvek
