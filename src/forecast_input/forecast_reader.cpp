/*
 * Finds the header of a delimited forecast and then gives its rows as records. `findHeader` has to
 * come first: it settles the separator, the column plan and the unit readings, and keeps the
 * metadata above the header; until it succeeds `next` gives nothing. `next` joins lines into CSV
 * records, passes over blank and summary rows and has `fillRecord` read the rest. A bad value is
 * noted in its record and leaves the reader going, while a fault in the text itself is kept in
 * `problem_` and ends the reading.
 */
#include "forecast_input/forecast_reader.hpp"

#include <algorithm>
#include <array>
#include <utility>

#include "forecast_input/forecast_header.hpp"
#include "forecast_input/forecast_text.hpp"
#include "forecast_input/forecast_values.hpp"

namespace solvek {

namespace {

// The order decides ties: a later separator replaces an earlier one only when its plan is better,
// so the comma wins when both are equal.
constexpr std::array<char, 3> kSeparators{',', ';', '\t'};

bool isBlankLine(const std::string& line) {
  return line.find_first_not_of(" \t") == std::string::npos;
}

std::size_t recognisedCount(const ColumnPlan& plan) {
  std::size_t count = 0;
  for (const auto& column : plan.columns)
    count += column ? 1 : 0;
  return count;
}

// Of one line split three ways: the split that can be used, then the one
// that knows more columns.
bool betterHeader(const ColumnPlan& plan, const ColumnPlan& than) {
  // A plan without a problem wins even if it knows fewer columns; the count matters only between
  // two of the same kind.
  if (plan.problem.empty() != than.problem.empty()) return plan.problem.empty();
  return recognisedCount(plan) > recognisedCount(than);
}

constexpr const char* kNoHeader =
    "no header line naming a date (or month and day) and at least three of tmax, tmin, rhmax, "
    "rhmin, wind and cloud";
constexpr std::array<ForecastField, 2> kDayFields{ForecastField::Month, ForecastField::Day};

}  // namespace

ForecastReader::ForecastReader(std::istream& in, ForecastReaderOptions options)
    : lines_(in, options.byteLimit), options_(std::move(options)) {}

std::optional<InputProblem> ForecastReader::findHeader() {
  std::vector<std::string> before;
  // A line of weather columns without a day, to say what it lacks.
  std::optional<InputProblem> nearMiss;
  while (lines_.lineNumber() < kHeaderSearchLines && lines_.next(line_)) {
    std::optional<ColumnPlan> best;
    for (const char separator : kSeparators) {
      const std::optional<std::vector<std::string>> fields = splitLine(line_, separator);
      if (!fields) continue;
      ColumnPlan plan = planColumns(*fields, options_.choices);
      if (!plan.isHeader()) {
        std::optional<InputProblem> noDay = plan.missing(kDayFields);
        // Only the first such line is kept. It needs enough weather columns to pass for a header,
        // so that ordinary text above the table does not give a misleading message.
        if (!nearMiss && noDay && plan.weatherCount() >= ColumnPlan::kWeatherColumnsOfAHeader) {
          noDay->line = lines_.lineNumber();
          nearMiss = std::move(noDay);
        }
        continue;
      }
      if (!best || betterHeader(plan, *best)) {
        best = std::move(plan);
        separator_ = separator;
      }
    }
    if (best) {
      plan_ = std::move(*best);
      headerLine_ = lines_.lineNumber();
      // A line recognised as a header ends the search even when it cannot be used, and its own
      // problem is reported instead of a missing header.
      if (!plan_.problem.empty()) {
        problem_ = plan_.problem;
        problem_->line = headerLine_;
        return problem_;
      }
      // The metadata is split by the header's separator, so this has to wait until the separator
      // is chosen.
      takeMetadata(before);
      records_.emplace(separator_);
      // The order matters here: a units row may still give the columns their units, `settleUnits`
      // works on the result, and the readings built below copy each column's final unit.
      takeHeaderRows();
      plan_.settleUnits();
      if (!plan_.problem.empty()) {
        problem_ = plan_.problem;
        problem_->line = headerLine_;
        return problem_;
      }
      // Site and date come before the month in the enumeration and are left out, because
      // `fillRecord` takes them as text. Any separator but the comma leaves the comma free to be a
      // decimal sign.
      for (std::size_t i = indexOf(ForecastField::Month); i < kForecastFieldCount; ++i) {
        if (const auto& column = plan_.columns[i]) {
          readings_.emplace_back(i, FieldReading(static_cast<ForecastField>(i), column->unit,
                                                 options_.units, separator_ != ','));
        }
      }
      return std::nullopt;
    }
    before.push_back(line_);
  }
  // A fault in the text outranks a near miss, and a near miss outranks the general message, as it
  // can name the line and what it lacks.
  if (lines_.problem()) {
    problem_ = lines_.problem();
  } else if (nearMiss) {
    problem_ = nearMiss;
  } else {
    problem_ = InputProblem{1, 0, kNoHeader, {}, {}, WayOut::NameAnyColumn};
  }
  return problem_;
}

void ForecastReader::takeHeaderRows() {
  while (headerRows_ < kMostHeaderRows && lines_.next(line_)) {
    const std::optional<std::vector<std::string>> fields = splitLine(line_, separator_);
    if (!fields || !isHeaderRow(*fields)) {
      // The line that ends the header rows has already been read from the stream. It stays in
      // `line_`, and the flag makes `next` start with it; otherwise the first row of data would be
      // lost.
      pending_ = true;
      return;
    }
    // The first gives the units; the next ones (a logger's "Max", "Avg") say nothing more.
    if (headerRows_++ == 0) plan_.takeUnitsRow(*fields);
  }
}

bool ForecastReader::isHeaderRow(const std::vector<std::string>& fields) const {
  // Besides avoiding rows of another shape, this keeps the planned indexes below within the
  // fields.
  if (fields.size() != plan_.fieldCount) return false;
  bool any = false;
  for (std::size_t i = 0; i < kForecastFieldCount; ++i) {
    const auto& planned = plan_.columns[i];
    if (!planned) continue;
    const std::string text = trimmedText(fields[planned->index]);
    if (text.empty()) continue;
    const auto field = static_cast<ForecastField>(i);
    if (field == ForecastField::Date) {
      const bool dated = readDate(text, SlashDates::MonthFirst).date.has_value() ||
                         readDate(text, SlashDates::DayFirst).date.has_value();
      if (dated) return false;
    }
    if (field >= ForecastField::Month && !isMissingCode(text)) {
      std::string number = text;
      // With a semicolon or tab between fields, "21,5" is a number, so it is tested as "21.5";
      // without this a row of data could pass for a header row.
      if (separator_ != ',') std::replace(number.begin(), number.end(), ',', '.');
      if (isDecimalNumber(number, true)) return false;
    }
    any = true;
  }
  // A row whose known columns are all empty is no header row.
  return any;
}

bool ForecastReader::isSummaryRow(const std::vector<std::string>& fields) const {
  static constexpr std::array<std::string_view, 22> kSummaryWords{
      "total",   "totals", "sum",     "summe",   "somme",        "suma",      "soma",     "somma",
      "average", "avg",    "mean",    "mittel",  "durchschnitt", "moyenne",   "promedio", "media",
      "min",     "max",    "minimum", "maximum", "median",       "mittelwert"};
  // The word is looked for where the day would stand: in the date column, or in the month column
  // of a table without dates.
  const ForecastField where =
      plan_.has(ForecastField::Date) ? ForecastField::Date : ForecastField::Month;
  const auto& planned = plan_.column(where);
  if (!planned || planned->index >= fields.size()) return false;
  const std::string_view field = trimmedView(fields[planned->index]);
  // A date or a number, as nearly every row has there, is no summary's word.
  if (field.empty() || isDigit(field.front())) return false;
  std::string text = lowerAscii(field);
  // Trailing colons and full stops are dropped, so "Total:" and "Avg." match the list.
  while (!text.empty() && (text.back() == ':' || text.back() == '.'))
    text.pop_back();
  return std::find(kSummaryWords.begin(), kSummaryWords.end(), text) != kSummaryWords.end();
}

SkippedLines ForecastReader::skipped() const {
  SkippedLines all = skipped_;
  // The count of recoded lines is kept by `lines_` and added to a copy here. It grows as rows are
  // read, so the totals are complete only after the last row.
  all.recodedLines = lines_.recodedLines();
  all.firstRecodedLine = lines_.firstRecodedLine();
  return all;
}

void ForecastReader::takeMetadata(const std::vector<std::string>& lines) {
  // Blocks of lines between blank ones: each of two fields a key and its
  // value, or a line of names over a line of values.
  std::vector<std::vector<std::string>> block;
  std::vector<int> blockLines;
  const auto endBlock = [&] {
    // Pairs are tried first: a block of two lines with two fields each fits both forms and is read
    // as two keys with their values.
    const bool pairs = !block.empty() && std::all_of(block.begin(), block.end(),
                                                     [](auto& r) { return r.size() == 2; });
    if (pairs) {
      for (std::size_t i = 0; i < block.size(); ++i)
        metadata_.push_back({trimmedText(block[i][0]), trimmedText(block[i][1]), blockLines[i]});
    } else if (block.size() == 2 && block[0].size() == block[1].size()) {
      // In this form the values stand in the second line, so that is the line a later problem
      // points to.
      for (std::size_t i = 0; i < block[0].size(); ++i)
        metadata_.push_back({trimmedText(block[0][i]), trimmedText(block[1][i]), blockLines[1]});
    }
    block.clear();
    blockLines.clear();
  };
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (isBlankLine(lines[i])) {
      endBlock();
      continue;
    }
    std::optional<std::vector<std::string>> fields = splitLine(lines[i], separator_);
    if (fields) {
      block.push_back(std::move(*fields));
      blockLines.push_back(static_cast<int>(i) + 1);
    }
  }
  endBlock();
}

MetadataValue ForecastReader::metadataValue(ForecastField field) const {
  // The first entry with a usable value wins. An empty value lets the search go on, while a bad
  // one stops it with a problem, so a mistyped latitude is not silently replaced by a later entry.
  for (const MetadataEntry& entry : metadata_) {
    const HeaderMeaning meaning = headerMeaning(entry.key);
    // "latitude", and also "station latitude": the site is whose it is.
    const bool names =
        std::find(meaning.fields.begin(), meaning.fields.end(), field) != meaning.fields.end();
    const bool only = std::all_of(meaning.fields.begin(), meaning.fields.end(), [&](auto named) {
      return named == field || named == ForecastField::Site;
    });
    // Both tests are needed: a key that names no field passes the second, and a key that also
    // names some other field passes the first.
    if (!names || !only) continue;
    std::optional<Unit> unit = meaning.unit;
    // An elevation whose key names no unit is taken as metres, whatever the site's units are.
    if (!unit && field == ForecastField::Elevation) unit = Unit::Metres;
    const bool decimalComma = separator_ != ',';
    FieldValue taken = fieldValue(field, entry.value, unit, options_.units, decimalComma, {});
    if (!taken.problem.empty()) {
      return {std::nullopt, entry.key,
              InputProblem{entry.line, 0,
                           "metadata " + echoedText(entry.key) + ": " + taken.problem, field}};
    }
    if (taken.value == kMissingValue) continue;
    return {taken.value, entry.key, std::nullopt};
  }
  return {};
}

std::optional<double> ForecastReader::headerWindHeight() const {
  const std::optional<PlannedColumn>& wind = plan_.column(ForecastField::Wind);
  if (!wind || !wind->heightMetres) return std::nullopt;
  // The header gives metres and the caller gets the site's unit for wind height: "wind_speed_10m"
  // stays 10 where that is metres.
  return convertUnit(*wind->heightMetres, Unit::Metres,
                     *deliveredUnit(ForecastField::WindHeight, options_.units));
}

void ForecastReader::fillRecord(const std::vector<std::string>& fields,
                                ForecastRecord& record) const {
  // Callers pass the same record again and again, so whatever the last row left has to go first.
  record.values.fill(kMissingValue);
  record.site.clear();
  record.date.reset();
  record.slashed.reset();
  record.problem.clear();
  // This must come before any field is looked up, because the lookups below use the plan's indexes
  // without checking them against this row.
  if (fields.size() != plan_.fieldCount) {
    record.problem.message = std::to_string(fields.size()) + " fields where the header names " +
                             std::to_string(plan_.fieldCount);
    return;
  }
  const auto text = [&](ForecastField field) {
    return trimmedView(fields[plan_.column(field)->index]);
  };
  if (plan_.has(ForecastField::Site)) record.site = text(ForecastField::Site);
  if (plan_.has(ForecastField::Date)) {
    const std::string_view date = text(ForecastField::Date);
    if (!date.empty()) {
      const bool slashed = date.find('/') != std::string::npos;
      // Without a given order one row cannot settle a slashed date. Both readings are kept for the
      // caller to choose from, and the record takes a provisional one: 05/06/2024 starts as May 6,
      // while 25/06/2024 can only be June 25.
      if (slashed && !options_.slashDates) {
        const DateReading monthFirst = readDate(date, SlashDates::MonthFirst);
        const DateReading dayFirst = readDate(date, SlashDates::DayFirst);
        if (monthFirst.date || dayFirst.date) {
          record.slashed = SlashReadings{monthFirst.date, dayFirst.date};
          record.settle(monthFirst.date ? SlashDates::MonthFirst : SlashDates::DayFirst);
        } else {
          // Said of the reading its first number allows: a month when it can be one.
          const bool monthFirstNumber = date.size() < 2 || date[1] == '/' ||
                                        (date[0] == '0' || (date[0] == '1' && date[1] <= '2'));
          // For example, 02/30/2024 gets the month-first explanation and 31/02/2024 the day-first
          // one.
          record.problem.message = "column date: value \"" + echoedText(date) + "\" " +
                                   (monthFirstNumber ? monthFirst : dayFirst).problem;
          record.problem.field = ForecastField::Date;
          return;
        }
      }
      // A slashed date settled above is not read again.
      const DateReading reading =
          record.date ? DateReading{record.date, {}}
                      : readDate(date, options_.slashDates.value_or(SlashDates::MonthFirst));
      if (!reading.date) {
        record.problem.message =
            "column date: value \"" + echoedText(date) + "\" " + reading.problem;
        record.problem.field = ForecastField::Date;
        return;
      }
      record.date = reading.date;
      // The date also fills month and day, so a table with dates needs no columns of their own for
      // them.
      record.values[indexOf(ForecastField::Month)] = static_cast<float>(reading.date->month);
      record.values[indexOf(ForecastField::Day)] = static_cast<float>(reading.date->day);
    }
  }
  // In field order: a day is judged by its row's month.
  for (const auto& [i, reading] : readings_) {
    const auto field = static_cast<ForecastField>(i);
    // The month is in the record by now, from the date or from an earlier turn of this loop,
    // because it precedes the day in `ForecastField`.
    const FieldValue taken = reading.read(trimmedView(fields[plan_.columns[i]->index]),
                                          record.value(ForecastField::Month));
    if (!taken.problem.empty()) {
      // The first bad value ends the row, and the fields after it stay missing.
      record.problem.message = taken.problem;
      record.problem.field = field;
      record.problem.wayOut = taken.wayOut;
      return;
    }
    record.values[i] = taken.value;
  }
}

bool ForecastRecord::settle(SlashDates order) {
  // A date without slashes, or none at all, has nothing to choose and counts as settled.
  if (!slashed) return true;
  const std::optional<CalendarDate>& reading = slashed->in(order);
  // On failure the record keeps its earlier date, month and day unchanged.
  if (!reading) return false;
  date = reading;
  // Month and day have to change together with the date: 03/04/2024 gives 3 and 4 month first, but
  // 4 and 3 day first.
  values[indexOf(ForecastField::Month)] = static_cast<float>(reading->month);
  values[indexOf(ForecastField::Day)] = static_cast<float>(reading->day);
  return true;
}

bool ForecastReader::next(ForecastRecord& record) {
  if (problem_ || !records_) return false;
  // Zero means that no record has been begun. A quoted field can spread a record over several
  // lines, and the record is then known by its first.
  int firstLine = 0;
  std::size_t recordBytes = 0;
  while (true) {
    CsvRecordReader::Fed fed{};
    // The line kept back by `takeHeaderRows` is used once, without reading another; `line_` and
    // the line number still belong to it.
    const bool pending = std::exchange(pending_, false);
    if (pending || lines_.next(line_)) {
      if (firstLine == 0) firstLine = lines_.lineNumber();
      recordBytes += line_.size();
      // The limit on a single line does not cover a quote that is never closed, which would gather
      // the rest of the stream into one field. The sum runs over the lines of one record and
      // starts again with the next.
      if (recordBytes > ForecastLines::kMaxLineBytes) {
        problem_ = InputProblem{
            firstLine, 0,
            "a quoted field goes on for more than " + byteSizeText(ForecastLines::kMaxLineBytes)};
        return false;
      }
      fed = records_->feed(line_, fields_);
    } else if (lines_.problem()) {
      problem_ = lines_.problem();
      return false;
    } else {
      // At the end of the input a record may still be open, so the CSV reader is asked to finish
      // it; a blank answer means that nothing was left.
      fed = records_->finish(fields_);
      if (fed == CsvRecordReader::Fed::Blank) return false;
    }
    switch (fed) {
      case CsvRecordReader::Fed::Record: {
        const bool empty = std::all_of(fields_.begin(), fields_.end(), [](const std::string& f) {
          return f.find_first_not_of(" \t") == std::string::npos;
        });
        // A row of separators alone, such as ",,,", counts as a blank line and is not reported for
        // its missing values.
        if (empty) {
          ++skipped_.blankLines;
        } else if (isSummaryRow(fields_)) {
          if (skipped_.summaryRows++ == 0) skipped_.firstSummaryLine = firstLine;
        } else {
          record.line = firstLine;
          // A record with a problem is still returned as a row; whether it refuses the whole
          // forecast is up to the caller.
          fillRecord(fields_, record);
          return true;
        }
        firstLine = 0;
        recordBytes = 0;
        break;
      }
      case CsvRecordReader::Fed::Blank:
        if (lines_.lineNumber() > headerLine_) ++skipped_.blankLines;
        firstLine = 0;
        recordBytes = 0;
        break;
      case CsvRecordReader::Fed::MoreLines:
        break;
      case CsvRecordReader::Fed::Problem:
        // Column 0 stands for a problem without a place of its own, which is reported at the line
        // where the record began; otherwise the line just read is named.
        problem_ = InputProblem{records_->problemColumn() == 0 ? firstLine : lines_.lineNumber(),
                                records_->problemColumn(), "not CSV: " + records_->problem()};
        return false;
    }
  }
}

}  // namespace solvek
