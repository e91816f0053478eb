/*
 * Decodes the UTF-8 character at one position: the lead byte fixes the sequence length, each
 * continuation byte adds six bits, and a zero length reports a refusal.
 */
#include "core/utf8.hpp"

namespace solvek {

namespace {

constexpr char32_t kLastCodePoint = 0x10FFFF;
constexpr char32_t kFirstSurrogate = 0xD800;
constexpr char32_t kLastSurrogate = 0xDFFF;

bool isContinuation(unsigned char byte) {
  return (byte & 0xC0) == 0x80;
}

}  // namespace

Utf8Character utf8CharacterAt(std::string_view text, std::size_t at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  if (lead < 0x80) return {lead, 1};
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
    return {};
  }
  // `count` leaves out the lead byte, so `at + count` is the last byte needed; a sequence cut
  // short by the text's end is refused before reading.
  if (at + count >= text.size()) return {};
  for (std::size_t i = 1; i <= count; ++i) {
    const auto next = static_cast<unsigned char>(text[at + i]);
    if (!isContinuation(next)) return {};
    value = (value << 6) | (next & 0x3F);
  }
  // Bytes C0 AF would decode to 0x2F, below 0x80, so that overlong form is refused.
  if (value < smallest || value > kLastCodePoint ||
      (value >= kFirstSurrogate && value <= kLastSurrogate)) {
    return {};
  }
  return {value, count + 1};
}

}  // namespace solvek
