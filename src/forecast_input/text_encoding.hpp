#pragma once

#include <array>
#include <cstddef>
#include <streambuf>
#include <string>
#include <string_view>
#include <vector>

namespace solvek {

/// Whether the bytes are UTF-8 throughout (overlong forms and surrogates are not).
bool isUtf8(std::string_view bytes);

/// Windows-1252 text (what spreadsheets save as "CSV" on Windows) in UTF-8;
/// Latin-1 is its part from 0xA0 on.
std::string utf8OfWindows1252(std::string_view bytes);

/// A stream's bytes as UTF-8: UTF-16 with a byte-order mark (either order)
/// is decoded, anything else passed on as it is. Reads its source in blocks,
/// so that it costs little beside the reading itself.
class Utf16Decoding : public std::streambuf {
 public:
  explicit Utf16Decoding(std::streambuf& source) : source_(source) {}

 protected:
  int_type underflow() override;

 private:
  bool decodeBlock();
  void appendCodePoint(char32_t point);

  enum class Form { Unknown, Bytes, LittleEndian, BigEndian };

  std::streambuf& source_;
  Form form_ = Form::Unknown;
  std::vector<char> raw_ = std::vector<char>(std::size_t{64} * 1024);
  std::string decoded_;
  std::string carried_;  // an odd byte left from a block
  char32_t highSurrogate_ = 0;
};

}  // namespace solvek
