#pragma once

#include <cstddef>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "forecast_input/input_problem.hpp"

namespace solvek {

/// The lines of a forecast from a stream, one at a time: no line is longer
/// than `kMaxLineBytes` and no more than a limit of bytes is read, so a
/// stream of anything costs little time and memory before it is refused. A
/// UTF-8 byte-order mark is skipped; UTF-16 and NUL bytes are refused; a line that is not UTF-8 is
/// read as Windows-1252.
class ForecastLines {
 public:
  static constexpr std::size_t kMaxLineBytes = std::size_t{64} * 1024;

  /// With no limit the stream is read to its end, as `batch` reads a table.
  ForecastLines(std::istream& in, std::optional<std::size_t> byteLimit);

  /// The next line without its line end (LF or CR LF); false at the end of
  /// the input and at a problem.
  bool next(std::string& line);
  /// The number of the line last given, from 1.
  int lineNumber() const { return lineNumber_; }
  const std::optional<InputProblem>& problem() const { return problem_; }
  /// Lines that were not UTF-8 and were read as Windows-1252, and the first.
  int recodedLines() const { return recodedLines_; }
  int firstRecodedLine() const { return firstRecodedLine_; }

 private:
  bool fill();
  bool refuse(int column, std::string message);
  bool checkStart();

  std::istream& in_;
  std::optional<std::size_t> byteLimit_;
  std::vector<char> buffer_;
  std::size_t position_ = 0;
  std::size_t end_ = 0;
  std::size_t bytesRead_ = 0;
  bool started_ = false;
  bool ended_ = false;
  int lineNumber_ = 0;
  int recodedLines_ = 0;
  int firstRecodedLine_ = 0;
  std::optional<InputProblem> problem_;
};

/// A limit of bytes as the messages write it: "4 MiB".
std::string byteSizeText(std::size_t bytes);

}  // namespace solvek
