/*
 * Words the reader's problems and notes from what callers have already found out; it keeps no
 * state and reads no table itself. The problem functions each fill an InputProblem with a message,
 * the field, the header and a way out. The note functions turn collected columns and counts into
 * text, and give nothing where there is nothing to tell.
 */
#include "forecast_input/reading_notes.hpp"

#include "forecast_input/forecast_values.hpp"

namespace solvek {

namespace {

// Messages show a header as echoedText renders it, while the problem's `headers` keep the name as
// it was given, so the two may differ.
std::string quoted(std::string_view header) {
  return "\"" + echoedText(header) + "\"";
}

// Only exactly 1 takes the singular; 0 would take the plural.
std::string counted(int count, std::string_view one, std::string_view many) {
  return std::to_string(count) + " " + std::string(count == 1 ? one : many);
}

}  // namespace

// Line and column stay 0, not known, because the problem belongs to a whole column and not to one
// place.
InputProblem unknownUnitProblem(const std::string& header, std::string_view unitText,
                                ForecastField field) {
  return {0,
          0,
          "column " + quoted(header) + ": \"" + echoedText(unitText) + "\" is no unit SOLVEK knows",
          field,
          {header},
          WayOut::GiveUnit};
}

InputProblem wrongUnitProblem(const std::string& header, Unit unit, ForecastField field) {
  return {0,
          0,
          "column " + quoted(header) + ": " + std::string(unitSymbol(unit)) + " is no unit of " +
              std::string(fieldName(field)),
          field,
          {header},
          WayOut::GiveUnit};
}

InputProblem ambiguousCloudProblem(const std::string& header) {
  return {
      0,
      0,
      "column " + quoted(header) + ": every value lies between 0 and 1, a fraction or a per cent",
      ForecastField::Cloud,
      {header},
      WayOut::ChooseCloudShare};
}

std::optional<std::string> notUsedNote(std::span<const UnusedColumn> columns) {
  if (columns.empty()) return std::nullopt;
  std::string plain;
  std::string flags;
  std::string sun;
  for (const UnusedColumn& column : columns) {
    // The flag is tested first, so a flag column that also has a field is listed among the flags.
    std::string& list = column.qualityFlag ? flags : column.field ? sun : plain;
    // Quoted only where a header of its own holds the list's separator.
    const bool quote = column.header.find_first_of(",;") != std::string::npos;
    list +=
        (list.empty() ? "" : ", ") + (quote ? quoted(column.header) : echoedText(column.header));
  }
  std::string note = "not used: " + plain;
  // Each later part sets its "; " only if something stands before it, so a list of flags alone
  // reads "not used: quality flags ..." without a stray separator.
  if (!flags.empty()) note += (plain.empty() ? "" : "; ") + std::string("quality flags ") + flags;
  if (!sun.empty()) {
    note += (plain.empty() && flags.empty() ? "" : "; ") + sun +
            " (a site's table holds cloud cover; solvek batch uses measured sun)";
  }
  return note;
}

void SkippedLines::add(const SkippedLines& other) {
  blankLines += other.blankLines;
  if (summaryRows == 0) firstSummaryLine = other.firstSummaryLine;
  summaryRows += other.summaryRows;
  if (recodedLines == 0) firstRecodedLine = other.firstRecodedLine;
  recodedLines += other.recodedLines;
}

// A count of 0 gives no note, so the first lines are read only where they have been set, and the
// list may be empty.
std::vector<std::string> skippedNotes(const SkippedLines& skipped) {
  std::vector<std::string> notes;
  if (skipped.recodedLines > 0) {
    notes.push_back("not UTF-8 from line " + std::to_string(skipped.firstRecodedLine) + " (" +
                    counted(skipped.recodedLines, "line", "lines") + "): read as Windows-1252");
  }
  if (skipped.summaryRows > 0) {
    notes.push_back(counted(skipped.summaryRows, "summary row", "summary rows") +
                    " (total, mean, ...) skipped from line " +
                    std::to_string(skipped.firstSummaryLine));
  }
  if (skipped.blankLines > 0) {
    notes.push_back(counted(skipped.blankLines, "blank line", "blank lines") + " skipped");
  }
  return notes;
}

}  // namespace solvek
