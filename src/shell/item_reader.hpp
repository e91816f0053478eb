#pragma once

#include <cstddef>
#include <string>

namespace solvek {

/// Reads the items of a text file one after the other, each starting where
/// the previous one stopped, so that a file written one value per line is read
/// line by line. Reading past the end fails with code 62.
class ItemReader {
 public:
  explicit ItemReader(std::string contents) : contents_(std::move(contents)) {}

  /// A text: quoted up to the next double quote, or else up to the first comma
  /// or line end with trailing spaces removed.
  std::string readText();
  /// A number: the item up to the first space, comma or line end, by the value
  /// of a text, in single precision. Fails with code 6 when too large.
  float readNumber();

  bool atEnd() const { return position_ >= contents_.size(); }

 private:
  std::string contents_;
  std::size_t position_ = 0;
};

}  // namespace solvek
