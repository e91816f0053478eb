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

/// A date as forecasts write it, or why the text is none: YYYY-MM-DD with or
/// without a time after it ("T06:00", " 00:00:00"); MM/DD/YYYY, or
/// DD/MM/YYYY when `slashes` says so; DD.MM.YYYY. Months and days may have
/// one digit where slashes or points separate them. The day must be one of
/// its month in that year.
struct DateReading {
  std::optional<CalendarDate> date;
  std::string problem;
};
DateReading readDate(std::string_view text, SlashDates slashes);

bool isLeapYear(int year);

}  // namespace solvek
