#pragma once

#include <array>

namespace solvek {

/// Month lengths of a year without leap days, and the days before each month.
struct CalendarTables {
  std::array<float, 13> daysInMonth{};     // index 1..12; February always 28
  std::array<float, 13> cumulativeDays{};  // index 0..12: days in the first i months
};

constexpr CalendarTables makeCalendarTables() {
  CalendarTables tables;
  constexpr std::array<float, 12> kMonthLengths{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  for (int month = 1; month <= 12; ++month) {
    tables.daysInMonth[month] = kMonthLengths[month - 1];
    tables.cumulativeDays[month] = tables.cumulativeDays[month - 1] + tables.daysInMonth[month];
  }
  return tables;
}

inline constexpr CalendarTables kCalendar = makeCalendarTables();

}  // namespace solvek
