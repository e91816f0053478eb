/*
 * Turns CSV text into a ForecastTable, or into one problem with its line. importForecast has
 * readCsv split the text and planColumns map the header to field positions, then takeRecord fills
 * one table row for each later record through takeDate, cellFrom and checkRange. The helpers
 * return a Rejection without a line, and importForecast adds the record's. Within a row, a value
 * is stored before its range is asked for, and Month before Day, because the range lookup works
 * from the table row. The first problem ends the import and the partly filled table is dropped.
 */
#include "cli/forecast_import.hpp"

#include <array>
#include <charconv>
#include <string>
#include <vector>

#include "cli/report_values.hpp"
#include "core/ascii.hpp"
#include "core/failure.hpp"
#include "core/number_text.hpp"

namespace solvek {

namespace {

struct NamedColumn {
  std::string_view name;
  ForecastColumn column;
};

// In the order their values are taken: a Day is judged by its row's Month.
constexpr std::array<NamedColumn, 8> kWeatherColumns{{
    {"month", ForecastColumn::Month},
    {"day", ForecastColumn::Day},
    {"tmax", ForecastColumn::TMax},
    {"tmin", ForecastColumn::TMin},
    {"rhmax", ForecastColumn::RHMax},
    {"rhmin", ForecastColumn::RHMin},
    {"wind", ForecastColumn::Wind},
    {"cloud", ForecastColumn::Cloud},
}};
constexpr std::string_view kDateColumn = "date";
// These two are positions in kWeatherColumns, so reordering that table means changing them as
// well.
constexpr std::size_t kMonthIndex = 0;
constexpr std::size_t kDayIndex = 1;

// Where each column of the forecast stands in a record.
struct ColumnPlan {
  // Indexed like kWeatherColumns and holding field positions: with a header "wind,date,tmax,...",
  // weather[2], which is tmax, holds 2 and weather[6], which is wind, holds 0.
  std::array<std::optional<std::size_t>, kWeatherColumns.size()> weather;
  std::optional<std::size_t> date;
  // Counts ignored columns too, since a record must match the whole header.
  std::size_t fieldCount = 0;
};

struct Rejection {
  std::string message;
};

std::string trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  const std::size_t last = text.find_last_not_of(" \t");
  return std::string(text.substr(first, last - first + 1));
}

// A plain decimal number and nothing else: a sign, digits with at most one
// point, an exponent. What the screens would read past is refused here.
bool isNumberText(std::string_view text) {
  std::size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  bool digits = false;
  while (i < text.size() && isDigit(text[i])) {
    ++i;
    digits = true;
  }
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && isDigit(text[i])) {
      ++i;
      digits = true;
    }
  }
  // A lone sign or point stops here, while "5." and ".5" pass, as one digit on either side of the
  // point is enough.
  if (!digits) return false;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    // An exponent mark needs at least one digit after it, so "1e" and "1e+" are refused.
    if (i == text.size() || !isDigit(text[i])) return false;
    while (i < text.size() && isDigit(text[i]))
      ++i;
  }
  return i == text.size();
}

std::string columnMessage(std::string_view column, std::string_view value,
                          const std::string& what) {
  return "column " + std::string(column) + ": value \"" + std::string(value) + "\" " + what;
}

std::string rangeText(const AcceptedRange& range) {
  return numberField(range.low) + " to " + numberField(range.high);
}

// Fills the plan from the header, or says why it cannot. Names match after trimming and
// lowercasing, so " TMax " is tmax. The checks run from duplicates, to date against month and day,
// to whatever is still missing.
std::optional<Rejection> planColumns(const CsvRecord& header, ColumnPlan& plan) {
  plan.fieldCount = header.fields.size();
  for (std::size_t field = 0; field < header.fields.size(); ++field) {
    const std::string name = lowerAscii(trimmed(header.fields[field]));
    std::optional<std::size_t>* slot = nullptr;
    if (name == kDateColumn) slot = &plan.date;
    for (std::size_t i = 0; i < kWeatherColumns.size(); ++i) {
      if (name == kWeatherColumns[i].name) slot = &plan.weather[i];
    }
    if (slot == nullptr) continue;  // a column of the weather service's own
    // A slot already filled means the same name came earlier; without this the later column would
    // silently win.
    if (slot->has_value()) return Rejection{"column " + name + " is named twice"};
    *slot = field;
  }
  const bool monthOrDay = plan.weather[kMonthIndex] || plan.weather[kDayIndex];
  if (plan.date && monthOrDay) {
    return Rejection{"columns date and month/day are both named; give one of them"};
  }
  if (!plan.date && !monthOrDay) {
    return Rejection{"columns month and day, or date, are missing"};
  }
  // A header with month but no day gets past the checks above and is caught here as "column day is
  // missing". With a date column, month and day are excused because takeDate supplies them.
  for (std::size_t i = 0; i < kWeatherColumns.size(); ++i) {
    const bool givenByDate = plan.date && (i == kMonthIndex || i == kDayIndex);
    if (!plan.weather[i] && !givenByDate) {
      return Rejection{"column " + std::string(kWeatherColumns[i].name) + " is missing"};
    }
  }
  return std::nullopt;
}

// The cell a field gives, kMissingValue for an empty one.
std::optional<Rejection> cellFrom(const std::string& field, std::string_view column, float& cell) {
  const std::string text = trimmed(field);
  cell = kMissingValue;
  if (text.empty()) return std::nullopt;
  if (!isNumberText(text)) return Rejection{columnMessage(column, text, "is not a number")};
  try {
    // The text already has the shape of a number, so a Failure from the conversion is reported as
    // one of size.
    cell = toSingle(valueOfText(text));
  } catch (const Failure&) {
    return Rejection{columnMessage(column, text, "is too large a number")};
  }
  return std::nullopt;
}

// Judges the value already stored in the row, not the text, which serves for the message alone.
// The caller must therefore call setValue first.
std::optional<Rejection> checkRange(const ForecastTable& table, int row, const NamedColumn& named,
                                    const std::string& text, UnitSystem units) {
  const float value = table.value(row, named.column);
  // An empty field and a typed number equal to kMissingValue look the same here, and both pass as
  // an empty cell.
  if (value == kMissingValue) return std::nullopt;
  const std::optional<AcceptedRange> range = typedValueRange(table, row, named.column, units);
  if (!range) {
    return Rejection{columnMessage(named.name, trimmed(text), "needs a month from 1 to 12")};
  }
  if (!range->contains(value)) {
    return Rejection{columnMessage(named.name, trimmed(text), "is outside " + rangeText(*range))};
  }
  return std::nullopt;
}

// A date YYYY-MM-DD into the row's Month and Day; an empty field leaves both empty.
std::optional<Rejection> takeDate(const std::string& field, ForecastTable& table, int row) {
  const std::string text = trimmed(field);
  table.setValue(row, ForecastColumn::Month, kMissingValue);
  table.setValue(row, ForecastColumn::Day, kMissingValue);
  if (text.empty()) return std::nullopt;
  // Every digit position is tested so that std::stoi below gets two digits and cannot throw. In
  // "2024-07-15", offset 5 gives month 7 and offset 8 gives day 15; the year is checked for shape
  // and then not used.
  const bool shaped = text.size() == 10 && text[4] == '-' && text[7] == '-' && isDigit(text[0]) &&
                      isDigit(text[1]) && isDigit(text[2]) && isDigit(text[3]) &&
                      isDigit(text[5]) && isDigit(text[6]) && isDigit(text[8]) && isDigit(text[9]);
  if (!shaped) return Rejection{columnMessage(kDateColumn, text, "is not a date YYYY-MM-DD")};
  const auto number = [&](std::size_t at) {
    return static_cast<float>(std::stoi(text.substr(at, 2)));
  };
  table.setValue(row, ForecastColumn::Month, number(5));
  const AcceptedRange months = acceptedRange(ForecastColumn::Month, UnitSystem::Metric);
  if (!months.contains(table.value(row, ForecastColumn::Month))) {
    return Rejection{columnMessage(
        kDateColumn, text, "has month " + text.substr(5, 2) + ", outside " + rangeText(months))};
  }
  table.setValue(row, ForecastColumn::Day, number(8));
  // Dereferenced below without a check, which relies on Month having been stored and accepted just
  // above.
  const std::optional<AcceptedRange> days =
      typedValueRange(table, row, ForecastColumn::Day, UnitSystem::Metric);
  if (!days->contains(table.value(row, ForecastColumn::Day))) {
    return Rejection{columnMessage(
        kDateColumn, text, "has day " + text.substr(8, 2) + ", outside " + rangeText(*days))};
  }
  return std::nullopt;
}

std::optional<Rejection> takeRecord(const CsvRecord& record, const ColumnPlan& plan,
                                    UnitSystem units, ForecastTable& table, int row) {
  // A short record would otherwise be indexed past its end by the plan's positions, and a long one
  // could have its values shifted under the wrong names.
  if (record.fields.size() != plan.fieldCount) {
    return Rejection{std::to_string(record.fields.size()) + " fields where the header names " +
                     std::to_string(plan.fieldCount)};
  }
  if (plan.date) {
    if (auto rejected = takeDate(record.fields[*plan.date], table, row)) return rejected;
  }
  // Walks kWeatherColumns rather than the file's order, so Month is in the table before Day is
  // judged even when the file puts day first. Month and day have no position when a date column
  // gave them, and are skipped.
  for (std::size_t i = 0; i < kWeatherColumns.size(); ++i) {
    if (!plan.weather[i]) continue;
    const NamedColumn& named = kWeatherColumns[i];
    const std::string& field = record.fields[*plan.weather[i]];
    float cell = kMissingValue;
    if (auto rejected = cellFrom(field, named.name, cell)) return rejected;
    table.setValue(row, named.column, cell);
    if (auto rejected = checkRange(table, row, named, field, units)) return rejected;
  }
  return std::nullopt;
}

ImportedForecast rejected(int line, std::string message) {
  ImportedForecast result;
  result.problem = InputProblem{line, std::move(message)};
  return result;
}

}  // namespace

ImportedForecast importForecast(std::string_view csv, UnitSystem units) {
  CsvRecords read = readCsv(csv);
  if (read.problem) return rejected(read.problem->line, read.problem->message);
  // Reached for empty text or blank lines alone. A header with no records after it is no problem
  // here and returns a rowCount of 0.
  if (read.records.empty()) return rejected(1, "no header line naming the columns");

  ColumnPlan plan;
  const CsvRecord& header = read.records.front();
  if (auto problem = planColumns(header, plan)) return rejected(header.line, problem->message);

  ImportedForecast result;
  result.table.clearAll();
  for (std::size_t i = 1; i < read.records.size(); ++i) {
    const CsvRecord& record = read.records[i];
    // Tested before the increment, so a full table is accepted and the first record beyond it is
    // refused at its own line.
    if (result.rowCount == ForecastTable::kRowCount) {
      return rejected(record.line,
                      "more than " + std::to_string(ForecastTable::kRowCount) + " forecast rows");
    }
    // Table rows count from 1, and the header is record 0, so record i lands in row i.
    const int row = ++result.rowCount;
    if (auto problem = takeRecord(record, plan, units, result.table, row)) {
      return rejected(record.line, problem->message);
    }
  }
  return result;
}

}  // namespace solvek
