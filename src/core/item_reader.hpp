#pragma once

#include <cstddef>
#include <string>
#include <utility>

#include "core/failure.hpp"

namespace solvek {

/// Reads the items of a text file one after the other, each starting where
/// the previous one stopped, so that a file written one value per line is read
/// line by line. A line ends with CR LF, or with a lone CR or LF in a file that
/// passed through another system. Every failure carries the location given at
/// construction.
class ItemReader {
 public:
  ItemReader(std::string contents, FailureLocation where)
      : contents_(std::move(contents)), where_(where) {}

  /// A text: quoted up to the next double quote (to the line end when no
  /// quote follows), or else up to the first comma or line end with trailing
  /// spaces removed. Fails with code 62 when nothing
  /// but spaces, tabs and line feeds is left.
  std::string readText();
  /// A number: the item up to the first space, comma or line end, by the value
  /// of a text, in single precision. Fails with code 62 when nothing but spaces
  /// is left, and with code 6 when the number is too large.
  float readNumber();

  bool atEnd() const { return position_ >= contents_.size(); }

 private:
  bool at(char c) const { return !atEnd() && contents_[position_] == c; }
  bool atLineEnd() const { return at('\r') || at('\n'); }
  void skipSpaces();
  /// Consumes a comma or a line end if one is next.
  void consumeSeparator();
  void failIfAtEnd() const;

  std::string contents_;
  std::size_t position_ = 0;
  FailureLocation where_;
};

}  // namespace solvek
