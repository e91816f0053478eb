#include "core/latin1_text.hpp"

namespace solvek {

std::optional<std::string> latin1OfUtf8(std::string_view utf8) {
  std::string latin1;
  latin1.reserve(utf8.size());
  for (std::size_t at = 0; at < utf8.size(); ++at) {
    const auto lead = static_cast<unsigned char>(utf8[at]);
    if (lead < 0x80) {
      latin1 += static_cast<char>(lead);
      continue;
    }
    // U+0080 to U+00FF are the two-byte forms led by C2 and C3; every other
    // lead starts a character beyond Latin-1 or no character at all.
    if ((lead != 0xC2 && lead != 0xC3) || at + 1 == utf8.size()) return std::nullopt;
    const auto next = static_cast<unsigned char>(utf8[++at]);
    if ((next & 0xC0) != 0x80) return std::nullopt;
    latin1 += static_cast<char>(((lead & 0x03) << 6) | (next & 0x3F));
  }
  return latin1;
}

}  // namespace solvek
