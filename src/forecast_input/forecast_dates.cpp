#include "forecast_input/forecast_dates.hpp"

#include <array>

#include "core/calendar_tables.hpp"
#include "forecast_input/forecast_text.hpp"

namespace solvek {

namespace {

constexpr int kFebruary = 2;

// Reads `minimum` to `maximum` digits at `at`, moving past them.
std::optional<int> digitsAt(std::string_view text, std::size_t& at, std::size_t minimum,
                            std::size_t maximum) {
  std::size_t count = 0;
  int value = 0;
  while (at + count < text.size() && count < maximum && isDigit(text[at + count])) {
    value = value * 10 + (text[at + count] - '0');
    ++count;
  }
  if (count < minimum) return std::nullopt;
  at += count;
  return value;
}

bool separatorAt(std::string_view text, std::size_t& at, char separator) {
  if (at >= text.size() || text[at] != separator) return false;
  ++at;
  return true;
}

struct Parts {
  int year = 0;
  int month = 0;
  int day = 0;
};

std::optional<Parts> isoParts(std::string_view text) {
  std::size_t at = 0;
  const auto year = digitsAt(text, at, 4, 4);
  if (!year || !separatorAt(text, at, '-')) return std::nullopt;
  const auto month = digitsAt(text, at, 2, 2);
  if (!month || !separatorAt(text, at, '-')) return std::nullopt;
  const auto day = digitsAt(text, at, 2, 2);
  if (!day) return std::nullopt;
  // A time of day after the date is the export's own, not ours to read.
  if (at != text.size() && text[at] != 'T' && text[at] != ' ') return std::nullopt;
  return Parts{*year, *month, *day};
}

// D.M.YYYY or the two slash orders: two numbers of one or two digits, then
// a year of four.
std::optional<Parts> separatedParts(std::string_view text, char separator, bool monthFirst) {
  std::size_t at = 0;
  const auto first = digitsAt(text, at, 1, 2);
  if (!first || !separatorAt(text, at, separator)) return std::nullopt;
  const auto second = digitsAt(text, at, 1, 2);
  if (!second || !separatorAt(text, at, separator)) return std::nullopt;
  const auto year = digitsAt(text, at, 4, 4);
  if (!year || at != text.size()) return std::nullopt;
  return monthFirst ? Parts{*year, *first, *second} : Parts{*year, *second, *first};
}

}  // namespace

bool isLeapYear(int year) {
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

DateReading readDate(std::string_view text, SlashDates slashes) {
  std::optional<Parts> parts;
  std::string form = "YYYY-MM-DD";
  if (text.find('/') != std::string_view::npos) {
    const bool monthFirst = slashes == SlashDates::MonthFirst;
    form = monthFirst ? "MM/DD/YYYY" : "DD/MM/YYYY";
    parts = separatedParts(text, '/', monthFirst);
  } else if (text.find('.') != std::string_view::npos) {
    form = "DD.MM.YYYY";
    parts = separatedParts(text, '.', false);
  } else {
    parts = isoParts(text);
  }
  if (!parts) {
    return {std::nullopt, "is not a date " + form +
                              " (YYYY-MM-DD, MM/DD/YYYY, DD.MM.YYYY, or DD/MM/YYYY with "
                              "--date-format DD/MM/YYYY)"};
  }
  if (parts->month < 1 || parts->month > 12) {
    return {std::nullopt,
            "has month " + std::to_string(parts->month) + ", outside 1 to 12 (as " + form + ")"};
  }
  int length = kMonthLengths[static_cast<std::size_t>(parts->month - 1)];
  if (parts->month == kFebruary && isLeapYear(parts->year)) ++length;
  if (parts->day < 1 || parts->day > length) {
    return {std::nullopt, "has day " + std::to_string(parts->day) + ", outside 1 to " +
                              std::to_string(length) + " (as " + form + ")"};
  }
  return {CalendarDate{parts->year, parts->month, parts->day}, {}};
}

}  // namespace solvek
