#include "platform/host_paths/host_name.hpp"

#include "core/utf8.hpp"

namespace solvek {

namespace {

constexpr char32_t kLastLatin1 = 0xFF;
constexpr char32_t kFirstShownAbove = 0xA0;  // after the C1 controls
// Where undecodable bytes go: past every code point, so nothing typed matches.
constexpr char32_t kUndecodableBase = 0x110000;

// The character at `at`, and how many bytes it took; a byte that starts no
// character stands alone.
char32_t decodeAt(std::string_view text, std::size_t at, std::size_t& length) {
  const Utf8Character character = utf8CharacterAt(text, at);
  if (character.length == 0) {
    length = 1;
    return kUndecodableBase + static_cast<unsigned char>(text[at]);
  }
  length = character.length;
  return character.codePoint;
}

}  // namespace

std::string hostNameOf(std::string_view programName) {
  std::string host;
  host.reserve(programName.size() * 2);
  for (const char c : programName) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x80) {
      host += c;
    } else {
      host += static_cast<char>(0xC0 | (byte >> 6));
      host += static_cast<char>(0x80 | (byte & 0x3F));
    }
  }
  return host;
}

std::u32string hostNameCharacters(std::string_view hostName) {
  std::u32string characters;
  for (std::size_t at = 0; at < hostName.size();) {
    std::size_t length = 1;
    characters += decodeAt(hostName, at, length);
    at += length;
  }
  return characters;
}

std::u32string programNameCharacters(std::string_view programName) {
  std::u32string characters;
  for (const char c : programName)
    characters += static_cast<unsigned char>(c);
  return characters;
}

std::string programNameOf(std::string_view hostName) {
  std::string name;
  for (const char32_t c : hostNameCharacters(hostName)) {
    const bool shown = c < 0x80 || (c >= kFirstShownAbove && c <= kLastLatin1);
    name += shown ? static_cast<char>(c) : '?';
  }
  return name;
}

}  // namespace solvek
