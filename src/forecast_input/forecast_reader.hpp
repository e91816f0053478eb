#pragma once

// The one reader of forecast tables, for `solvek import` (a site's twelve
// days) and `solvek batch` (a stream of many sites' rows). Use:
//
//   ForecastReader reader(in, {units, choices, slashDates, byteLimit});
//   if (auto problem = reader.findHeader()) { report problem; stop; }
//   if (auto missing = reader.columns().missing(requiredFields)) { ... }
//   for (const std::string& note : reader.columns().notes) { ... }
//   ForecastRecord record;
//   while (reader.next(record)) {
//     if (!record.problem.empty()) { the row is refused: record.problem }
//     else { record.value(ForecastField::TMax), record.date, record.site ... }
//   }
//   if (reader.problem()) { the input stops being CSV at problem()->line }
//
// The reader holds one line and one record at a time; a stream of any size
// costs the same memory. `batch` gives no byte limit and reads to the end.

#include <array>
#include <cstddef>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "core/unit_system.hpp"
#include "forecast_input/forecast_columns.hpp"
#include "forecast_input/forecast_csv.hpp"
#include "forecast_input/forecast_dates.hpp"
#include "forecast_input/forecast_fields.hpp"
#include "forecast_input/forecast_lines.hpp"
#include "forecast_input/forecast_values.hpp"
#include "forecast_input/reading_notes.hpp"

namespace solvek {

struct ForecastReaderOptions {
  UnitSystem units = UnitSystem::Metric;  // every value comes out in these
  ColumnChoices choices;
  std::optional<SlashDates> slashDates;  // nothing: as the run of days shows
  std::optional<std::size_t> byteLimit;  // nothing: read to the end
};

/// One row of the table, its values converted and checked as the
/// spreadsheet checks typed values.
struct ForecastRecord {
  int line = 0;
  std::string site;                      // the site column's text as it stands
  std::optional<CalendarDate> date;      // from a date column
  std::optional<SlashReadings> slashed;  // with no order given, a date with slashes read both ways
  std::array<float, kForecastFieldCount> values{};  // kMissingValue: empty or no column
  InputProblem problem;  // the first value refused, naming its column: the row is not to be used

  float value(ForecastField field) const { return values[indexOf(field)]; }
  /// Takes the reading of the slashed date in this order; false when it has none.
  bool settle(SlashDates order);
};

/// A key and value of the metadata block above the table.
struct MetadataEntry {
  std::string key;
  std::string value;
  int line = 0;
};

/// A site value the metadata block names, converted and checked.
struct MetadataValue {
  std::optional<float> value;
  std::string key;                      // as the block writes it
  std::optional<InputProblem> problem;  // a value the block names but that cannot be taken
};

class ForecastReader {
 public:
  /// Header lines are looked for among the first lines only.
  static constexpr int kHeaderSearchLines = 64;

  ForecastReader(std::istream& in, ForecastReaderOptions options);

  /// Reads up to the header: the first line that names a date (or month and
  /// day) and at least three weather columns, split by comma, semicolon or
  /// tab. Lines before it are skipped, a block of `key,value` lines or of a
  /// names line and a values line kept as metadata. With a semicolon or tab,
  /// numbers may have a decimal comma.
  std::optional<InputProblem> findHeader();

  const ColumnPlan& columns() const { return plan_; }
  int headerLine() const { return headerLine_; }

  /// Latitude or elevation from the metadata block: elevation in metres
  /// unless the key names a unit, as weather services write it.
  MetadataValue metadataValue(ForecastField field) const;
  /// The wind sensor height a wind header names ("wind_speed_10m"), in the
  /// site's units (inches or centimetres).
  std::optional<double> headerWindHeight() const;

  /// Rows under the names that are no records: a units row, and the further
  /// header rows data loggers write.
  int headerRows() const { return headerRows_; }

  /// The next record; false at the end of the table and when the input
  /// stops being readable (problem()). Blank lines and summary rows
  /// ("Total", "Mean" where the date belongs) are passed over and counted.
  bool next(ForecastRecord& record);
  const std::optional<InputProblem>& problem() const { return problem_; }
  /// What was passed over so far, lines read as Windows-1252 among it.
  SkippedLines skipped() const;

 private:
  static constexpr int kMostHeaderRows = 3;

  void takeMetadata(const std::vector<std::string>& lines);
  void takeHeaderRows();
  bool isHeaderRow(const std::vector<std::string>& fields) const;
  bool isSummaryRow(const std::vector<std::string>& fields) const;
  void fillRecord(const std::vector<std::string>& fields, ForecastRecord& record) const;

  ForecastLines lines_;
  ForecastReaderOptions options_;
  ColumnPlan plan_;
  std::vector<MetadataEntry> metadata_;
  char separator_ = ',';
  int headerLine_ = 0;
  std::optional<CsvRecordReader> records_;
  std::optional<InputProblem> problem_;
  std::string line_;
  std::vector<std::string> fields_;
  int headerRows_ = 0;
  bool pending_ = false;  // line_ holds the line after the header rows, not yet read as a record
  SkippedLines skipped_;
  std::vector<std::pair<std::size_t, FieldReading>> readings_;  // by field, as the header settled
};

}  // namespace solvek
