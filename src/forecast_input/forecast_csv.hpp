#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct csv_parser;

namespace solvek {

/// The fields of CSV records fed to it a line at a time: fields separated by
/// `separator` (a comma, semicolon or tab), quoted with double quotes where
/// they hold separators, quotes or line ends. Blanks around a field that is
/// not quoted are not part of it. Holds only the record being read.
class CsvRecordReader {
 public:
  explicit CsvRecordReader(char separator);
  CsvRecordReader(const CsvRecordReader&) = delete;
  CsvRecordReader& operator=(const CsvRecordReader&) = delete;
  ~CsvRecordReader();

  enum class Fed {
    Record,     // the line ended a record, now in `fields`
    MoreLines,  // a quoted field goes on in the next line
    Blank,      // a line without a record
    Problem,
  };
  /// One line without its line end.
  Fed feed(std::string_view line, std::vector<std::string>& fields);
  /// At the end of the input: Problem when a quoted field is still open.
  Fed finish(std::vector<std::string>& fields);

  /// After a Problem: the column of the line where the CSV goes wrong (from
  /// 1) and what is wrong.
  int problemColumn() const { return problemColumn_; }
  const std::string& problem() const { return problem_; }

  /// What the parser's callbacks fill.
  struct Collector;

 private:
  Fed take(Fed ended, std::vector<std::string>& fields);

  char separator_;
  std::unique_ptr<csv_parser> parser_;
  std::unique_ptr<Collector> collector_;
  int problemColumn_ = 0;
  std::string problem_;
};

/// One line as a record with this separator, or nothing when it is no CSV
/// record on its own (a quote opened and not closed).
std::optional<std::vector<std::string>> splitLine(std::string_view line, char separator);

}  // namespace solvek
