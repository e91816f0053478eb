#include "platform/host_paths/host_name.hpp"

namespace solvek {

namespace {

constexpr char32_t kLastLatin1 = 0xFF;
constexpr char32_t kFirstShownAbove = 0xA0;  // after the C1 controls
constexpr char32_t kLastCodePoint = 0x10FFFF;
// Where undecodable bytes go: past every code point, so nothing typed matches.
constexpr char32_t kUndecodableBase = 0x110000;

bool isContinuation(unsigned char byte) {
  return (byte & 0xC0) == 0x80;
}

// The character at `at`, and how many bytes it took; a byte that starts no
// well-formed, shortest-form character stands alone.
char32_t decodeAt(std::string_view text, std::size_t at, std::size_t& length) {
  const auto lead = static_cast<unsigned char>(text[at]);
  length = 1;
  if (lead < 0x80) return lead;
  std::size_t count = 0;
  char32_t value = 0;
  char32_t smallest = 0;
  if ((lead & 0xE0) == 0xC0) {
    count = 1;
    value = lead & 0x1F;
    smallest = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    count = 2;
    value = lead & 0x0F;
    smallest = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    count = 3;
    value = lead & 0x07;
    smallest = 0x10000;
  } else {
    return kUndecodableBase + lead;
  }
  if (at + count >= text.size()) return kUndecodableBase + lead;
  for (std::size_t i = 1; i <= count; ++i) {
    const auto next = static_cast<unsigned char>(text[at + i]);
    if (!isContinuation(next)) return kUndecodableBase + lead;
    value = (value << 6) | (next & 0x3F);
  }
  if (value < smallest || value > kLastCodePoint || (value >= 0xD800 && value <= 0xDFFF)) {
    return kUndecodableBase + lead;
  }
  length = count + 1;
  return value;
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
