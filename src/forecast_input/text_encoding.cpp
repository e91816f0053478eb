/*
 * Brings text of other encodings to UTF-8. The two free functions check and convert bytes already
 * in memory, while Utf16Decoding does its work as a stream is read: underflow asks decodeBlock for
 * more, which refills the get area from the source. The form is settled on the first block; a
 * split code unit or surrogate pair is kept in members until the next one.
 */
#include "forecast_input/text_encoding.hpp"

#include <cstring>

#include "core/utf8.hpp"

namespace solvek {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Windows-1252 from 0x80 to 0x9F, where it differs from Latin-1; its five
// unassigned bytes as the replacement character.
constexpr std::array<char32_t, 32> kWindows1252High{
    0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD, 0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178};

// Writes a code point in one to four bytes, six bits to each following byte. 0x20AC, the euro
// sign, becomes 0xE2 0x82 0xAC.
void appendUtf8(std::string& out, char32_t point) {
  if (point < 0x80) {
    out += static_cast<char>(point);
  } else if (point < 0x800) {
    out += static_cast<char>(0xC0 | (point >> 6));
    out += static_cast<char>(0x80 | (point & 0x3F));
  } else if (point < 0x10000) {
    out += static_cast<char>(0xE0 | (point >> 12));
    out += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (point & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (point >> 18));
    out += static_cast<char>(0x80 | ((point >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (point & 0x3F));
  }
}

}  // namespace

bool isUtf8(std::string_view bytes) {
  for (std::size_t at = 0; at < bytes.size();) {
    const std::size_t length = utf8CharacterAt(bytes, at).length;
    // Length 0 marks bytes that form no character; going on with it would leave the loop standing
    // still.
    if (length == 0) return false;
    at += length;
  }
  return true;
}

std::string utf8OfWindows1252(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size() + bytes.size() / 2);
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x80) {
      out += c;
    } else if (byte < 0xA0) {
      appendUtf8(out, kWindows1252High[byte - 0x80]);
    } else {
      // From 0xA0 on the byte's value is its code point.
      appendUtf8(out, byte);
    }
  }
  return out;
}

void Utf16Decoding::appendCodePoint(char32_t point) {
  appendUtf8(decoded_, point);
}

bool Utf16Decoding::decodeBlock() {
  const std::streamsize got = source_.sgetn(raw_.data(), static_cast<std::streamsize>(raw_.size()));
  // False means the source has nothing more; underflow reports that as the end.
  if (got <= 0) return false;
  std::string_view block(raw_.data(), static_cast<std::size_t>(got));
  if (form_ == Form::Unknown) {
    form_ = Form::Bytes;
    if (block.size() >= 2 && block.starts_with("\xFF\xFE")) form_ = Form::LittleEndian;
    if (block.size() >= 2 && block.starts_with("\xFE\xFF")) form_ = Form::BigEndian;
    if (form_ != Form::Bytes) block.remove_prefix(2);
  }
  if (form_ == Form::Bytes) {
    char* start = raw_.data();
    // The raw block is handed on without a copy. It may be overwritten by the next read because
    // underflow asks for one only when this area is used up.
    setg(start, start, start + got);
    return true;
  }
  // The byte left over is the first half of a code unit, so it goes before the new block.
  std::string units = carried_ + std::string(block);
  carried_.clear();
  if (units.size() % 2 != 0) {
    carried_ = units.substr(units.size() - 1);
    units.pop_back();
  }
  decoded_.clear();
  const bool little = form_ == Form::LittleEndian;
  for (std::size_t i = 0; i < units.size(); i += 2) {
    const auto first = static_cast<unsigned char>(units[i]);
    const auto second = static_cast<unsigned char>(units[i + 1]);
    const char32_t unit =
        little ? (char32_t{second} << 8) | first : (char32_t{first} << 8) | second;
    // A high surrogate waits for its partner, perhaps into the next block. One already waiting has
    // then lost its own and becomes the replacement character.
    if (unit >= 0xD800 && unit <= 0xDBFF) {
      if (highSurrogate_ != 0) appendCodePoint(kReplacement);
      highSurrogate_ = unit;
      continue;
    }
    if (unit >= 0xDC00 && unit <= 0xDFFF) {
      // 0xD83D and 0xDE00 give 0x10000 + 0xF400 + 0x200 = 0x1F600.
      appendCodePoint(highSurrogate_ != 0
                          ? 0x10000 + ((highSurrogate_ - 0xD800) << 10) + (unit - 0xDC00)
                          : kReplacement);
      highSurrogate_ = 0;
      continue;
    }
    if (highSurrogate_ != 0) appendCodePoint(kReplacement);
    highSurrogate_ = 0;
    appendCodePoint(unit);
  }
  // A block may yield no text, for instance a byte-order mark alone. Returning true then would let
  // underflow read from an empty area.
  if (decoded_.empty()) return decodeBlock();
  // Set only after the loop, since appending can move the string's buffer.
  setg(decoded_.data(), decoded_.data(), decoded_.data() + decoded_.size());
  return true;
}

Utf16Decoding::int_type Utf16Decoding::underflow() {
  if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
  if (!decodeBlock()) return traits_type::eof();
  // to_int_type keeps a byte 0xFF apart from the end-of-file value.
  return traits_type::to_int_type(*gptr());
}

}  // namespace solvek
