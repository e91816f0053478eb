#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace solvek {

/// A day of the calendar, leap days included.
struct CalendarDate {
  int year = 0;
  int month = 0;
  int day = 0;
  friend bool operator==(const CalendarDate&, const CalendarDate&) = default;
};

/// Which comes first in a date with slashes.
enum class SlashDates { MonthFirst, DayFirst };

/// A date as forecasts write it, or why the text is none: YYYY-MM-DD or
/// YYYYMMDD with or without a time or zone after it ("T06:00", " 00:00:00",
/// "T0000Z", "+02:00"); MM/DD/YYYY, or DD/MM/YYYY when `slashes` says so;
/// DD.MM.YYYY. Months and days may have
/// one digit where slashes or points separate them. The day must be one of
/// its month in that year.
struct DateReading;

/// A date with slashes read both ways, when no order is given: each reading that is a day of
/// the calendar. Which one holds is for the run of days to show (see day_runs.hpp).
struct SlashReadings {
  std::optional<CalendarDate> monthFirst;
  std::optional<CalendarDate> dayFirst;

  const std::optional<CalendarDate>& in(SlashDates order) const {
    return order == SlashDates::MonthFirst ? monthFirst : dayFirst;
  }
  bool ambiguous() const { return monthFirst && dayFirst && !(*monthFirst == *dayFirst); }
};

struct DateReading {
  std::optional<CalendarDate> date;
  std::string problem;
};
DateReading readDate(std::string_view text, SlashDates slashes);

bool isLeapYear(int year);

/// The days from a fixed day to this one: two days' numbers differ by the days between them.
int dayNumber(const CalendarDate& date);

}  // namespace solvek
