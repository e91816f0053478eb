/*
 * Cuts a stream into lines through one fixed buffer that is refilled whenever it is used up, so a
 * line may be put together from several fillings. The first call looks at the start of the input
 * for its encoding before it gives a line. Limits and NUL bytes are checked while a line grows,
 * its encoding once it is complete. A stored problem is final: later calls return false without
 * reading on.
 */
#include "forecast_input/forecast_lines.hpp"

#include <algorithm>
#include <cstring>
#include <istream>
#include <string_view>

#include "forecast_input/text_encoding.hpp"

namespace solvek {

namespace {

constexpr std::size_t kBufferBytes = std::size_t{64} * 1024;
constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LittleMark = "\xFF\xFE";
constexpr std::string_view kUtf16BigMark = "\xFE\xFF";
constexpr std::size_t kKibibyte = 1024;
constexpr std::size_t kMebibyte = kKibibyte * kKibibyte;
constexpr const char* kUtf16Text =
    "the file is UTF-16 text; save it as UTF-8 (\"CSV UTF-8\") or plain text";

// Text in UTF-16 without a mark: ASCII with a NUL byte before or after each
// character.
bool looksLikeUtf16(std::string_view bytes) {
  if (bytes.size() < 4) return false;
  // The parity is the NUL's place in each pair of bytes, 0 for first and 1 for second. A single
  // pair that does not fit rules that order out, and an odd last byte is not looked at.
  const auto nulAt = [&](std::size_t parity) {
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
      const char nul = bytes[i + parity];
      const char character = bytes[i + 1 - parity];
      if (nul != '\0' || character == '\0') return false;
    }
    return true;
  };
  return nulAt(0) || nulAt(1);
}

}  // namespace

std::string byteSizeText(std::size_t bytes) {
  // Only whole multiples take the larger unit: 65536 gives "64 KiB", while 1536 stays "1536
  // bytes".
  if (bytes % kMebibyte == 0) return std::to_string(bytes / kMebibyte) + " MiB";
  if (bytes % kKibibyte == 0) return std::to_string(bytes / kKibibyte) + " KiB";
  return std::to_string(bytes) + " bytes";
}

ForecastLines::ForecastLines(std::istream& in, std::optional<std::size_t> byteLimit)
    : in_(in), byteLimit_(byteLimit), buffer_(kBufferBytes) {}

bool ForecastLines::fill() {
  if (ended_) return false;
  // Refilling overwrites the buffer, so it must happen only when every byte in it has been used.
  position_ = 0;
  end_ = static_cast<std::size_t>(
      in_.rdbuf()->sgetn(buffer_.data(), static_cast<std::streamsize>(buffer_.size())));
  bytesRead_ += end_;
  if (end_ == 0) ended_ = true;
  return end_ > 0;
}

bool ForecastLines::refuse(int column, std::string message) {
  problem_ = InputProblem{lineNumber_, column, std::move(message)};
  return false;
}

bool ForecastLines::checkStart() {
  started_ = true;
  // Empty input is no problem here; `next` then finds nothing to give and reports the end.
  if (!fill()) return true;
  const std::string_view start(buffer_.data(), end_);
  if (start.starts_with(kUtf16LittleMark) || start.starts_with(kUtf16BigMark) ||
      looksLikeUtf16(start.substr(0, std::min<std::size_t>(start.size(), 64)))) {
    lineNumber_ = 1;
    return refuse(0, kUtf16Text);
  }
  if (start.starts_with(kUtf8Mark)) position_ = kUtf8Mark.size();
  return true;
}

bool ForecastLines::next(std::string& line) {
  if (problem_) return false;
  if (!started_ && !checkStart()) return false;
  line.clear();
  bool any = false;
  while (true) {
    if (position_ == end_ && !fill()) {
      // Bytes already taken make a last line even without a line end: "a" LF "b" gives two lines,
      // and "a" LF gives one.
      if (!any) return false;
      break;
    }
    any = true;
    const char* from = buffer_.data() + position_;
    const auto* newline = static_cast<const char*>(std::memchr(from, '\n', end_ - position_));
    const std::size_t length =
        newline == nullptr ? end_ - position_ : static_cast<std::size_t>(newline - from);
    if (std::memchr(from, '\0', length) != nullptr) {
      const std::string_view chunk(from, length);
      ++lineNumber_;
      if (looksLikeUtf16(chunk)) return refuse(0, kUtf16Text);
      // The column counts from 1 and includes what earlier fillings added to the line: a NUL after
      // "ab" is at column 3.
      return refuse(static_cast<int>(line.size() + chunk.find('\0')) + 1,
                    "a NUL byte: this is no text file");
    }
    // Checked before appending, so the line held in memory never grows past the limit.
    if (line.size() + length > kMaxLineBytes) {
      ++lineNumber_;
      return refuse(0, "the line is longer than " + byteSizeText(kMaxLineBytes) +
                           ": this is no forecast table");
    }
    line.append(from, length);
    position_ += length;
    if (newline != nullptr) {
      ++position_;
      break;
    }
  }
  ++lineNumber_;
  // `bytesRead_` counts whole fillings, so the unused rest is taken off: 65536 read with 65000
  // still waiting means 536 consumed.
  if (byteLimit_ && bytesRead_ - (end_ - position_) > *byteLimit_) {
    return refuse(0, "the forecast goes on beyond " + byteSizeText(*byteLimit_) +
                         "; a forecast is a few kilobytes");
  }
  if (!line.empty() && line.back() == '\r') line.pop_back();
  const bool ascii = std::none_of(
      line.begin(), line.end(), [](char c) { return (static_cast<unsigned char>(c) & 0x80) != 0; });
  if (!ascii && !isUtf8(line)) {
    line = utf8OfWindows1252(line);
    if (recodedLines_++ == 0) firstRecodedLine_ = lineNumber_;
  }
  return true;
}

}  // namespace solvek
