/*
 * Turns the rows a reader delivers into a site's table, or into one problem with nothing taken.
 * Rows are read and their wind rescaled one at a time, then gathered in a list, because the order
 * of slashed dates and the cloud check need the whole column. Cells are written only after those
 * checks pass, so a refused forecast never hands back a partly filled table. The reader must have
 * found its header beforehand.
 */
#include "forecast_input/forecast_import.hpp"

#include <variant>

#include "core/number_text.hpp"
#include "forecast_input/day_runs.hpp"

namespace solvek {

namespace {

ImportedForecast rejected(InputProblem problem) {
  ImportedForecast result;
  result.problem = std::move(problem);
  return result;
}

// A forecast is one run of days: the slashed dates read the way that makes it so, each day the
// one after the day above, a gap noted.
std::optional<InputProblem> checkDays(std::vector<ForecastRecord>& records,
                                      std::vector<InputProblem>& notes) {
  std::vector<RunRow> rows;
  rows.reserve(records.size());
  for (const ForecastRecord& record : records)
    rows.push_back({record.line, {}, record.date, record.slashed});
  // The answer holds either a problem or an order; with no order in it the records keep the dates
  // the reader gave them.
  const auto settled = settleSlashOrder(rows);
  if (const auto* problem = std::get_if<InputProblem>(&settled)) return *problem;
  if (const std::optional<SlashDates> order = std::get<std::optional<SlashDates>>(settled)) {
    for (ForecastRecord& record : records) {
      // This fails for a date with no reading in the chosen order: 25/12/2024 is no date when the
      // month comes first.
      if (!record.settle(*order)) {
        return InputProblem{
            record.line, 0,
            "column date: the other rows' dates are " +
                std::string(*order == SlashDates::MonthFirst ? "MM/DD/YYYY" : "DD/MM/YYYY") +
                ", and this one is none",
            ForecastField::Date};
      }
    }
  }
  DayRuns runs;
  YearlessDays yearless;
  for (const ForecastRecord& record : records) {
    const float month = record.value(ForecastField::Month);
    const float day = record.value(ForecastField::Day);
    // A row without a date needs both month and day to take its place in the run. One that lacks
    // either is left out of this check but still goes into the table.
    if (!record.date && (month == kMissingValue || day == kMissingValue)) continue;
    const CalendarDate date = record.date
                                  ? *record.date
                                  : yearless.dateOf(static_cast<int>(month), static_cast<int>(day));
    if (auto problem = runs.take(record.line, {}, date)) return problem;
  }
  notes = runs.takeNotes();
  return std::nullopt;
}

// The row's wind at the site's sensor height, or why it cannot be stored.
std::optional<InputProblem> scaleWind(ForecastRecord& record, const WindScaling& wind) {
  float& speed = record.values[indexOf(ForecastField::Wind)];
  // The missing marker has to leave before the multiplication, which would turn it into an
  // ordinary speed.
  if (speed == kMissingValue) return std::nullopt;
  const float scaled = toSingle(speed * wind.factor);
  // The range is applied to the scaled speed: with a factor of 0.75 a wind of 4 is judged, and
  // stored, as 3.
  const AcceptedRange range = acceptedRange(ForecastColumn::Wind, wind.units);
  if (!range.contains(scaled)) {
    return InputProblem{record.line, 0,
                        "column wind: value " + numberField(speed) + " is " + numberField(scaled) +
                            " at the site's sensor height, outside " + numberField(range.low) +
                            " to " + numberField(range.high),
                        ForecastField::Wind};
  }
  speed = scaled;
  return std::nullopt;
}

}  // namespace

ImportedForecast importForecast(ForecastReader& reader, std::optional<WindScaling> wind) {
  if (auto missing = reader.columns().missing(kImportedFields)) {
    missing->line = reader.headerLine();
    return rejected(std::move(*missing));
  }
  ImportedForecast result;
  result.table.clearAll();
  CloudShareCheck cloud(reader.columns());
  std::vector<ForecastRecord> taken;
  ForecastRecord record;
  while (reader.next(record)) {
    // Rows beyond the table are counted, not judged.
    if (static_cast<int>(taken.size()) == ForecastTable::kRowCount) {
      ++result.rowsLeftOut;
      continue;
    }
    if (!record.problem.empty()) {
      record.problem.line = record.line;
      return rejected(record.problem);
    }
    if (wind) {
      if (auto problem = scaleWind(record, *wind)) return rejected(std::move(*problem));
    }
    cloud.take(record.value(ForecastField::Cloud));
    taken.push_back(record);
  }
  // The loop ends alike at the end of the input and at a failure, so the reader has to be asked
  // which it was. A fault in the text after the twelfth row still refuses the forecast, although a
  // bad value there does not.
  if (const auto& problem = reader.problem()) return rejected(*problem);
  if (auto problem = checkDays(taken, result.notes)) return rejected(std::move(*problem));
  if (auto ambiguous = cloud.problem()) {
    ambiguous->line = reader.headerLine();
    return rejected(std::move(*ambiguous));
  }
  result.passedOver = skippedNotes(reader.skipped());
  for (const ForecastRecord& row : taken) {
    // Table rows count from 1, so the count goes up before it serves as the row number.
    ++result.rowCount;
    for (const ForecastField field : kImportedFields)
      result.table.setValue(result.rowCount, *tableColumnOf(field), row.value(field));
  }
  return result;
}

}  // namespace solvek
