#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace solvek {

/// One record of a CSV text and the line it starts on.
struct CsvRecord {
  int line = 0;
  std::vector<std::string> fields;
};

/// Where and why a text is no CSV, or a forecast in it cannot be taken.
struct InputProblem {
  int line = 0;
  std::string message;
};

/// The records of a CSV text, or the first problem in it.
struct CsvRecords {
  std::vector<CsvRecord> records;
  std::optional<InputProblem> problem;
};

/// Reads CSV: fields separated by commas, quoted with double quotes where
/// they hold commas, quotes or line ends; CR LF or LF lines; a UTF-8
/// byte-order mark at the start is skipped. Blank lines hold no record.
CsvRecords readCsv(std::string_view text);

}  // namespace solvek
