/*
 * Judges whether dated rows follow one another day by day within each key. settleSlashOrder weighs
 * all rows together, fitting them under both slash orders and comparing the two fits, while
 * DayRuns takes settled dates one at a time and remembers only the row above. Both measure with
 * stepOf but differ in strictness: a gap counts against an order, yet only leaves a note in
 * DayRuns.
 */
#include "forecast_input/day_runs.hpp"

#include <array>
#include <cstdio>

namespace solvek {

namespace {

// Positions matter: settleSlashOrder keeps its fits in this same order, and its messages take 0 as
// month first and 1 as day first.
constexpr std::array<SlashDates, 2> kOrders{SlashDates::MonthFirst, SlashDates::DayFirst};

const char* formOf(SlashDates order) {
  return order == SlashDates::MonthFirst ? "MM/DD/YYYY" : "DD/MM/YYYY";
}

// A row without slashes has the same date under either order, so it can help to decide between
// them.
std::optional<CalendarDate> dateIn(const RunRow& row, SlashDates order) {
  return row.slashed ? row.slashed->in(order) : row.date;
}

// What the rows are under one order: readable, and with runs of consecutive days; the first
// row that cannot be read so, and the first pair that is no step of one day.
struct OrderFit {
  const RunRow* unreadable = nullptr;
  const RunRow* breakAbove = nullptr;
  const RunRow* breakBelow = nullptr;
  bool readable() const { return unreadable == nullptr; }
  bool consecutive() const { return readable() && breakBelow == nullptr; }
};

OrderFit fitOf(std::span<const RunRow> rows, SlashDates order) {
  OrderFit fit;
  const RunRow* above = nullptr;
  for (const RunRow& row : rows) {
    const std::optional<CalendarDate> date = dateIn(row, order);
    if (!date) {
      // A row with neither slashes nor a date does not count against the order. No skipped row
      // becomes `above`, so the next row is measured from the last one that had a date.
      if (row.slashed && !fit.unreadable) fit.unreadable = &row;
      continue;
    }
    // `above` is only ever a row that gave a date under this order, so its date can be taken
    // without a check.
    if (above && above->key == row.key && !fit.breakBelow &&
        stepOf(*dateIn(*above, order), *date) != DayStep::Next) {
      fit.breakAbove = above;
      fit.breakBelow = &row;
    }
    above = &row;
  }
  return fit;
}

std::string lineText(int line) {
  return "line " + std::to_string(line);
}

}  // namespace

DayStep stepOf(const CalendarDate& above, const CalendarDate& below) {
  // From 1 July to 4 July is 3, a Gap; the same day again is 0, a Repeat; anything negative is
  // Back.
  const int days = dayNumber(below) - dayNumber(above);
  if (days == 1) return DayStep::Next;
  if (days > 1) return DayStep::Gap;
  return days == 0 ? DayStep::Repeat : DayStep::Back;
}

std::string isoDateText(const CalendarDate& date) {
  std::array<char, 16> text{};
  std::snprintf(text.data(), text.size(), "%04d-%02d-%02d", date.year, date.month, date.day);
  return text.data();
}

std::variant<std::optional<SlashDates>, InputProblem> settleSlashOrder(
    std::span<const RunRow> rows) {
  const RunRow* ambiguous = nullptr;
  bool slashed = false;
  for (const RunRow& row : rows) {
    slashed = slashed || row.slashed.has_value();
    if (!ambiguous && row.slashed && row.slashed->ambiguous()) ambiguous = &row;
  }
  if (!slashed) return std::optional<SlashDates>{};
  const std::array<OrderFit, 2> fits{fitOf(rows, kOrders[0]), fitOf(rows, kOrders[1])};
  // Consecutive days are the stronger evidence and go first: 01/07/2026 above 02/07/2026 is one
  // day apart day first, but a month apart month first, so day first wins.
  for (std::size_t i = 0; i < 2; ++i) {
    if (fits[i].consecutive() && !fits[1 - i].consecutive()) return std::optional{kOrders[i]};
  }
  // Reached with a gap too: 13/07/2026 above 15/07/2026 is consecutive in neither order, but only
  // day first can read it.
  for (std::size_t i = 0; i < 2; ++i) {
    if (fits[i].readable() && !fits[1 - i].readable()) return std::optional{kOrders[i]};
  }
  // The two fits now agree on readability, so testing one covers both, and both `unreadable`
  // pointers are set. They cross over: the row that fails day first is the one naming month first.
  if (!fits[0].readable()) {
    const RunRow& monthFirstOnly = *fits[1].unreadable;
    const RunRow& dayFirstOnly = *fits[0].unreadable;
    return InputProblem{std::max(monthFirstOnly.line, dayFirstOnly.line),
                        0,
                        lineText(monthFirstOnly.line) + " is a date only as MM/DD/YYYY and " +
                            lineText(dayFirstOnly.line) + " only as DD/MM/YYYY",
                        ForecastField::Date,
                        {},
                        WayOut::ChooseDateOrder};
  }
  // Both orders read every row alike where no row is ambiguous.
  if (!ambiguous) return std::optional{SlashDates::MonthFirst};
  // Here too the fits agree. Either both are consecutive, as with a lone 03/04/2026, or both broke
  // somewhere, so each has its `breakBelow` for the comparison further down.
  if (fits[0].consecutive()) {
    return InputProblem{ambiguous->line,
                        0,
                        "the date of " + lineText(ambiguous->line) + " is " +
                            isoDateText(*ambiguous->slashed->monthFirst) + " as MM/DD/YYYY and " +
                            isoDateText(*ambiguous->slashed->dayFirst) +
                            " as DD/MM/YYYY, and no other row says which",
                        ForecastField::Date,
                        {},
                        WayOut::ChooseDateOrder};
  }
  // Named where the order that holds longer breaks: there the table goes wrong either way.
  const OrderFit& fit = fits[1].breakBelow->line > fits[0].breakBelow->line ? fits[1] : fits[0];
  return InputProblem{fit.breakBelow->line,
                      0,
                      "the dates of " + lineText(fit.breakAbove->line) + " and " +
                          lineText(fit.breakBelow->line) + " are consecutive days neither as " +
                          formOf(kOrders[0]) + " nor as " + formOf(kOrders[1]),
                      ForecastField::Date,
                      {},
                      WayOut::ChooseDateOrder};
}

std::optional<InputProblem> DayRuns::take(int line, std::string_view key,
                                          const CalendarDate& date) {
  // A new key starts a run without any check, even if that key appeared earlier in the table.
  const bool sameRun = started_ && key == key_;
  std::optional<InputProblem> problem;
  if (sameRun) {
    switch (stepOf(date_, date)) {
      case DayStep::Next:
        break;
      case DayStep::Gap: {
        // The days strictly between: 1 July to 4 July is 3 - 1 = 2 missing.
        const int missing = dayNumber(date) - dayNumber(date_) - 1;
        notes_.emplace_back(line, 0,
                            "no row for " + std::to_string(missing) +
                                (missing == 1 ? " day" : " days") + " between " +
                                isoDateText(date_) + " (" + lineText(line_) + ") and " +
                                isoDateText(date) + " (" + lineText(line) + ")",
                            ForecastField::Date);
        break;
      }
      case DayStep::Repeat:
        problem = InputProblem{line, 0,
                               isoDateText(date) + " is the day of " + lineText(line_) +
                                   " again; each row of a run is the day after the row above",
                               ForecastField::Date};
        break;
      case DayStep::Back:
        problem =
            InputProblem{line, 0,
                         isoDateText(date) + " comes before " + isoDateText(date_) + " of " +
                             lineText(line_) + "; each row of a run is the day after the row above",
                         ForecastField::Date};
        break;
    }
  }
  // Updated last, since the messages above need the old row, and even after a problem, so a
  // following call is measured from this row.
  started_ = true;
  if (!sameRun) key_.assign(key);
  date_ = date;
  line_ = line;
  return problem;
}

std::optional<DayRuns::Day> DayRuns::last() const {
  if (!started_) return std::nullopt;
  return Day{line_, key_, date_};
}

// The swap leaves the list empty, so each note is handed over once; the current run goes on
// undisturbed.
std::vector<InputProblem> DayRuns::takeNotes() {
  std::vector<InputProblem> notes;
  notes.swap(notes_);
  return notes;
}

CalendarDate YearlessDays::dateOf(int month, int day) {
  // Needs the rows in table order. Only December directly followed by January turns the year; from
  // November to January it stays, which makes the date a step back.
  if (month_ == 12 && month == 1) ++year_;
  month_ = month;
  return CalendarDate{year_, month, day};
}

}  // namespace solvek
