#pragma once

#include <functional>
#include <iosfwd>
#include <memory>
#include <string_view>
#include <variant>

#include "forecast_input/forecast_reader.hpp"

namespace solvek {

/// A table of many sites as its header lays it out, learnt once by the forecast reader and then
/// used by every thread at once: each piece of records is read by a reader of its own, the
/// header line before it, as a part of the table split by lines is.
class BatchTable {
 public:
  /// Reads `in` up to and including the header line and the header rows under it, and the
  /// line after them (readAhead()), so that the records follow; or says why there is no
  /// header to use.
  static std::variant<BatchTable, InputProblem> fromHeader(std::istream& in,
                                                           const ForecastReaderOptions& options);

  /// The reader that found the header: its columns, notes and metadata.
  const ForecastReader& header() const;
  /// The line the records start on.
  int firstRecordLine() const;
  /// The start of the records, read from the stream to see that it is no header row.
  const std::string& readAhead() const;
  /// From now on, slashed dates are read in this order, as the first records settled it.
  /// Before any piece is read.
  void settleSlashDates(SlashDates order);

  /// Gives each record of `text`, whole records from line `firstLine` on, to `take` in turn,
  /// one record held at a time. A record that cannot be taken carries its problem; input that
  /// is no CSV throws its InputProblem. Gives what the piece passed over.
  SkippedLines readRecords(std::string_view text, int firstLine,
                           const std::function<void(const ForecastRecord&)>& take) const;

  struct Layout;

 private:
  explicit BatchTable(std::shared_ptr<Layout> layout) : layout_(std::move(layout)) {}
  std::shared_ptr<Layout> layout_;
};

}  // namespace solvek
