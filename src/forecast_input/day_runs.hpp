#pragma once

// A table's rows come in runs: the days of one site, in order. A run's day follows the one
// above it by one day; a station record may miss days (a gap, noted), but a day repeated or a
// step back is a table read wrongly (a month-first date read day first, rows sorted by
// something else) and stops it. Only the row above is needed, so any table costs the same.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "forecast_input/forecast_dates.hpp"
#include "forecast_input/input_problem.hpp"

namespace solvek {

/// How a row's day follows the day of the row above in its run.
enum class DayStep { Next, Gap, Repeat, Back };
DayStep stepOf(const CalendarDate& above, const CalendarDate& below);

/// A date as messages write it: 2026-07-01.
std::string isoDateText(const CalendarDate& date);

/// One row as the order of its slashed dates is judged: its run (the site's key), its date
/// and, read with no order given, the two readings of its slashes.
struct RunRow {
  int line = 0;
  std::string key;
  std::optional<CalendarDate> date;
  std::optional<SlashReadings> slashed;
};

/// The order of slashed dates under which the runs are consecutive days: the one order under
/// which they are, else the one order every row can be read in (a field above 12 settles it).
/// Nothing when no row has slashes; a problem when neither order makes the runs consecutive,
/// or one row is read either way and no other says which.
std::variant<std::optional<SlashDates>, InputProblem> settleSlashOrder(
    std::span<const RunRow> rows);

/// The check of the runs of a table, a row at a time against the row above.
class DayRuns {
 public:
  /// A repeated day or a step back, naming both lines; nothing else. A gap gives a note.
  std::optional<InputProblem> take(int line, std::string_view key, const CalendarDate& date);
  /// The gaps found, each a note at the line after it.
  std::vector<InputProblem> takeNotes();

  /// A dated row of a run.
  struct Day {
    int line = 0;
    std::string key;
    CalendarDate date;
  };
  /// The last row taken.
  std::optional<Day> last() const;

 private:
  bool started_ = false;
  std::string key_;
  CalendarDate date_;
  int line_ = 0;
  std::vector<InputProblem> notes_;
};

/// A month and a day of a table without years, as a date in a run: the year turns where
/// December gives way to January.
class YearlessDays {
 public:
  CalendarDate dateOf(int month, int day);

 private:
  int year_ = 2000;  // a leap year, so that 29 February is a day
  int month_ = 0;
};

}  // namespace solvek
