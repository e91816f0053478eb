#pragma once

#include <array>

namespace solvek {

/// The length of each month, January first, in a year without leap days.
inline constexpr std::array<int, 12> kMonthLengths{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

/// Month lengths of a year without leap days, and the days before each month.
struct CalendarTables {
  std::array<float, 13> daysInMonth{};     // index 1..12; February always 28
  std::array<float, 13> cumulativeDays{};  // index 0..12: days in the first i months
};

constexpr CalendarTables makeCalendarTables() {
  CalendarTables tables;
  for (int month = 1; month <= 12; ++month) {
    tables.daysInMonth[month] = static_cast<float>(kMonthLengths[month - 1]);
    tables.cumulativeDays[month] = tables.cumulativeDays[month - 1] + tables.daysInMonth[month];
  }
  return tables;
}

inline constexpr CalendarTables kCalendar = makeCalendarTables();

}  // namespace solvek
