#include "forecast_input/forecast_dates.hpp"

#include <algorithm>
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

// YYYY-MM-DD, or YYYYMMDD as compact exports write it.
std::optional<Parts> isoParts(std::string_view text) {
  std::size_t at = 0;
  const auto year = digitsAt(text, at, 4, 4);
  if (!year) return std::nullopt;
  const bool compact = !separatorAt(text, at, '-');
  const auto month = digitsAt(text, at, 2, 2);
  if (!month || (!compact && !separatorAt(text, at, '-'))) return std::nullopt;
  const auto day = digitsAt(text, at, 2, 2);
  if (!day) return std::nullopt;
  // A time of day or a zone after the date is the export's own, not ours to read.
  const bool after = at != text.size();
  if (after && text[at] != 'T' && text[at] != ' ' && text[at] != 'Z' && text[at] != '+') {
    return std::nullopt;
  }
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

int dayNumber(const CalendarDate& date) {
  // Days from 1 March of year 0 by the proleptic Gregorian calendar: March first, so that a
  // leap day ends its year.
  const int year = date.month <= 2 ? date.year - 1 : date.year;
  const int era = (year >= 0 ? year : year - 399) / 400;
  const int yearOfEra = year - era * 400;
  const int shiftedMonth = date.month > 2 ? date.month - 3 : date.month + 9;
  const int dayOfYear = (153 * shiftedMonth + 2) / 5 + date.day - 1;
  const int dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return era * 146097 + dayOfEra;
}

bool isLeapYear(int year) {
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

DateReading readDate(std::string_view text, SlashDates slashes) {
  std::optional<Parts> parts;
  std::string form = "YYYY-MM-DD";
  // A year first is ISO, whatever the time after it writes ("T00:00:00.000Z").
  const bool yearFirst = text.size() > 4 && std::all_of(text.begin(), text.begin() + 4, isDigit) &&
                         (text[4] == '-' || isDigit(text[4]));
  const bool slashed = !yearFirst && text.find('/') != std::string_view::npos;
  const bool dotted = !yearFirst && !slashed && text.find('.') != std::string_view::npos;
  if (slashed) {
    const bool monthFirst = slashes == SlashDates::MonthFirst;
    form = monthFirst ? "MM/DD/YYYY" : "DD/MM/YYYY";
    parts = separatedParts(text, '/', monthFirst);
  } else if (dotted) {
    form = "DD.MM.YYYY";
    parts = separatedParts(text, '.', false);
  } else {
    parts = isoParts(text);
  }
  if (!parts) {
    return {std::nullopt, "is not a date " + form +
                              " (YYYY-MM-DD, YYYYMMDD, MM/DD/YYYY, DD/MM/YYYY, DD.MM.YYYY)"};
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
