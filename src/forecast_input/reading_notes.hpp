#pragma once

// The reader's words for what it cannot take as it stands and for what it
// leaves out, in one place: each problem names the column and the way out
// (for the front end to word), each note what was left and why.

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "forecast_input/forecast_fields.hpp"
#include "forecast_input/input_problem.hpp"

namespace solvek {

/// A column whose unit words name no unit known.
InputProblem unknownUnitProblem(const std::string& header, std::string_view unitText,
                                ForecastField field);
/// A unit of another quantity than the field's: "%" for wind.
InputProblem wrongUnitProblem(const std::string& header, Unit unit, ForecastField field);
/// A cloud column without a unit whose values all lie between 0 and 1.
InputProblem ambiguousCloudProblem(const std::string& header);

/// A column of the table that nothing reads.
struct UnusedColumn {
  std::size_t index = 0;
  std::string header;
  bool qualityFlag = false;
  // A field the table has but the reading does not use (radiation, sunshine
  // for a site's table).
  std::optional<ForecastField> field;
};

/// One note for every column left out: "not used: pressure, prcp"; nothing
/// when every column is used.
std::optional<std::string> notUsedNote(std::span<const UnusedColumn> columns);

/// Lines and rows the reader passed over, for a note at the end.
struct SkippedLines {
  int blankLines = 0;
  int summaryRows = 0;  // "Total", "Mean" where a date belongs
  int firstSummaryLine = 0;
  int recodedLines = 0;  // read as Windows-1252, not being UTF-8
  int firstRecodedLine = 0;

  void add(const SkippedLines& other);
};
std::vector<std::string> skippedNotes(const SkippedLines& skipped);

}  // namespace solvek
