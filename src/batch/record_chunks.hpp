#pragma once

#include <cstddef>
#include <iosfwd>
#include <string>
#include <string_view>

namespace solvek {

/// Cuts a CSV stream into pieces of whole records, so that each piece can be read on its own:
/// a piece ends after a line end that no quoted field holds.
class RecordChunks {
 public:
  /// Pieces of about `chunkBytes`; one record may be at most `longestRecord` bytes.
  RecordChunks(std::istream& in, std::size_t chunkBytes, std::size_t longestRecord);

  /// Text read from the stream before, given before the stream's own.
  void putBack(std::string_view text) { carried_.insert(0, text); }

  /// The next piece into `chunk` (its old text replaced), false at the end of the input.
  /// Throws RecordTooLong for a record longer than allowed, and std::ios_base::failure when the
  /// stream fails.
  bool next(std::string& chunk);

  struct RecordTooLong {
    std::size_t longestRecord;
  };

 private:
  // Reads more of the stream onto the end of the carried text; false when none came.
  bool readMore();

  std::istream& in_;
  std::size_t chunkBytes_;
  std::size_t longestRecord_;
  std::string carried_;  // the records not yet given, from a record's start
};

}  // namespace solvek
