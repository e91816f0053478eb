/*
 * Turns the time values of a grid into calendar dates. The constructor of CfTimeAxis reads the
 * units text once into an origin day, the seconds into that day and the seconds per unit; dateOf
 * then adds a value to these and converts the day number back. Each calendar has a pair of
 * functions, date to number and number to date, that must stay exact inverses. Day numbers count
 * from different starts in different calendars, so a number means something only together with its
 * calendar.
 */
#include "grid/cf_time.hpp"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>

#include "core/ascii.hpp"
#include "grid/grid_problem.hpp"

namespace solvek {

namespace {

constexpr std::array<int, 12> kMonthDays{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

// Division in C++ rounds towards zero, which would put days before the start into the wrong cycle:
// -1 / 400 is 0, while the cycle needed is -1.
std::int64_t floorDivide(std::int64_t a, std::int64_t b) {
  return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0);
}

// Day numbers from 0000-03-01, as in the well-known civil-day algorithm; month 1-12.
std::int64_t gregorianDay(std::int64_t year, int month, int day) {
  // The year is taken to begin in March, so January and February belong to the year before. The
  // leap day then comes last and shifts no other month.
  year -= month <= 2 ? 1 : 0;
  const std::int64_t era = floorDivide(year, 400);
  const std::int64_t yearOfEra = year - era * 400;
  // Gives the days before a month counted from March: 0 for March, 31 for April, 61 for May and
  // 306 for January. The 153 is the length of five months such as March to July.
  const std::int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return era * 146097 + dayOfEra;
}

CfDate gregorianDate(std::int64_t number) {
  // 400 Gregorian years have 146097 days, after which the pattern of leap years repeats.
  const std::int64_t era = floorDivide(number, 146097);
  const std::int64_t dayOfEra = number - era * 146097;
  // Takes the leap days out before dividing by 365. Day 1460, a 29 February, gives (1460 - 1) /
  // 365 = 3 and so stays in year 3; a plain division would give 4. The last term does the same for
  // the final day of the era.
  const std::int64_t yearOfEra =
      (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  // The reverse of the month formula, with March as 0. Day 306 gives 1532 / 153 = 10, which is
  // January.
  const std::int64_t shifted = (5 * dayOfYear + 2) / 153;
  const auto day = static_cast<int>(dayOfYear - (153 * shifted + 2) / 5 + 1);
  const auto month = static_cast<int>(shifted < 10 ? shifted + 3 : shifted - 9);
  // January and February return to the calendar year they were taken from.
  const std::int64_t year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
  return CfDate{static_cast<int>(year), month, day};
}

// The Julian calendar: every fourth year leap, counted from 0000-03-01 in four-year cycles.
std::int64_t julianDay(std::int64_t year, int month, int day) {
  year -= month <= 2 ? 1 : 0;
  const std::int64_t cycle = floorDivide(year, 4);
  const std::int64_t yearOfCycle = year - cycle * 4;
  const std::int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  return cycle * 1461 + yearOfCycle * 365 + dayOfYear;
}

CfDate julianDate(std::int64_t number) {
  const std::int64_t cycle = floorDivide(number, 1461);
  std::int64_t dayOfCycle = number - cycle * 1461;
  // Day 1460 of the cycle gives 4, which the next line sets back to 3; day 365 of that year then
  // comes out as 29 February.
  std::int64_t yearOfCycle = dayOfCycle / 365;
  if (yearOfCycle == 4) yearOfCycle = 3;  // the last day of the cycle, a leap day
  const std::int64_t dayOfYear = dayOfCycle - yearOfCycle * 365;
  const std::int64_t shifted = (5 * dayOfYear + 2) / 153;
  const auto day = static_cast<int>(dayOfYear - (153 * shifted + 2) / 5 + 1);
  const auto month = static_cast<int>(shifted < 10 ? shifted + 3 : shifted - 9);
  const std::int64_t year = cycle * 4 + yearOfCycle + (month <= 2 ? 1 : 0);
  return CfDate{static_cast<int>(year), month, day};
}

// Years of a fixed length: 365 days (no leap years), 366 (all leap) or twelve months of 30.
std::int64_t fixedDay(std::int64_t year, int month, int day, CfCalendar calendar) {
  // Counts from 1 January of year 0, not from March: 2001-02-03 is 720360 + 30 + 2 = 720392.
  if (calendar == CfCalendar::Day360) return year * 360 + std::int64_t{month - 1} * 30 + day - 1;
  const bool leap = calendar == CfCalendar::AllLeap;
  std::int64_t number = year * (leap ? 366 : 365);
  for (int m = 1; m < month; ++m)
    number += kMonthDays[static_cast<std::size_t>(m - 1)] + (leap && m == 2 ? 1 : 0);
  return number + day - 1;
}

CfDate fixedDate(std::int64_t number, CfCalendar calendar) {
  if (calendar == CfCalendar::Day360) {
    const std::int64_t year = floorDivide(number, 360);
    const auto dayOfYear = static_cast<int>(number - year * 360);
    return CfDate{static_cast<int>(year), dayOfYear / 30 + 1, dayOfYear % 30 + 1};
  }
  const bool leap = calendar == CfCalendar::AllLeap;
  const int length = leap ? 366 : 365;
  const std::int64_t year = floorDivide(number, length);
  auto rest = static_cast<int>(number - year * length);
  int month = 1;
  // Ends by December at the latest, since rest is below the year's length and the months add up to
  // it. The extra day of February must match the one in fixedDay.
  for (;; ++month) {
    const int days = kMonthDays[static_cast<std::size_t>(month - 1)] + (leap && month == 2 ? 1 : 0);
    if (rest < days) break;
    rest -= days;
  }
  return CfDate{static_cast<int>(year), month, rest + 1};
}

// The first day of the Gregorian reform: the standard calendar is Julian before it, and its
// day numbers run on from the Julian 1582-10-04 to the Gregorian 1582-10-15.
const std::int64_t kReformDay = gregorianDay(1582, 10, 15);

// 5 to 14 October 1582, which the standard calendar leaves out, count as Julian here.
bool beforeReform(const CfDate& date) {
  return date.year < 1582 ||
         (date.year == 1582 && (date.month < 10 || (date.month == 10 && date.day < 15)));
}

std::int64_t dayNumber(const CfDate& date, CfCalendar calendar) {
  switch (calendar) {
    case CfCalendar::Standard:
      if (beforeReform(date)) {
        // Shifts the Julian count so that it meets the Gregorian one: 1582-10-04 gets kReformDay -
        // 1, and 1582-10-15 gets kReformDay.
        return julianDay(date.year, date.month, date.day) - julianDay(1582, 10, 5) + kReformDay;
      }
      return gregorianDay(date.year, date.month, date.day);
    case CfCalendar::ProlepticGregorian:
      return gregorianDay(date.year, date.month, date.day);
    case CfCalendar::Julian:
      return julianDay(date.year, date.month, date.day);
    default:
      return fixedDay(date.year, date.month, date.day, calendar);
  }
}

// Standard is read as Gregorian here, which holds only from kReformDay on; dateOf deals with
// earlier days before it calls this.
CfDate dateOfNumber(std::int64_t number, CfCalendar calendar) {
  switch (calendar) {
    case CfCalendar::Standard:
    case CfCalendar::ProlepticGregorian:
      return gregorianDate(number);
    case CfCalendar::Julian:
      return julianDate(number);
    default:
      return fixedDate(number, calendar);
  }
}

CfCalendar calendarNamed(std::string_view text) {
  const std::string name = lowerAscii(text);
  if (name.empty() || name == "standard" || name == "gregorian") return CfCalendar::Standard;
  if (name == "proleptic_gregorian") return CfCalendar::ProlepticGregorian;
  if (name == "julian") return CfCalendar::Julian;
  if (name == "noleap" || name == "365_day") return CfCalendar::NoLeap;
  if (name == "all_leap" || name == "366_day") return CfCalendar::AllLeap;
  if (name == "360_day") return CfCalendar::Day360;
  throw GridProblem{"time calendar \"" + std::string(text) +
                    "\" is not one SOLVEK knows (standard, gregorian, proleptic_gregorian, "
                    "julian, noleap, 365_day, all_leap, 366_day, 360_day)"};
}

// Expects lower case and returns 0 for a name it does not know, which the constructor turns into
// an error. Months and years are among those, having no fixed length in seconds.
double secondsPerUnitNamed(const std::string& unit) {
  if (unit == "days" || unit == "day" || unit == "d") return 86400.0;
  if (unit == "hours" || unit == "hour" || unit == "hrs" || unit == "hr" || unit == "h")
    return 3600.0;
  if (unit == "minutes" || unit == "minute" || unit == "mins" || unit == "min") return 60.0;
  if (unit == "seconds" || unit == "second" || unit == "secs" || unit == "sec" || unit == "s")
    return 1.0;
  return 0.0;
}

// Reads the numbers of "YYYY-M-D[ T]H:M:S[.f][Z| UTC| +HH:MM]" in order.
struct Cursor {
  std::string_view text;
  std::size_t at = 0;

  void skipBlanks() {
    while (at < text.size() && (text[at] == ' ' || text[at] == 'T'))
      ++at;
  }
  // Takes digits and points but no sign, so that "-" is left to serve as a separator. On failure
  // the position stays where it was, and the caller can try something else there.
  bool number(double& value) {
    std::size_t end = at;
    while (end < text.size() && (isDigit(text[end]) || text[end] == '.'))
      ++end;
    if (end == at) return false;
    const auto [ptr, ec] = std::from_chars(text.data() + at, text.data() + end, value);
    if (ec != std::errc{} || ptr != text.data() + end) return false;
    at = end;
    return true;
  }
  bool take(char c) {
    if (at < text.size() && text[at] == c) {
      ++at;
      return true;
    }
    return false;
  }
};

}  // namespace

CfTimeAxis::CfTimeAxis(std::string_view units, std::string_view calendarText)
    : calendar_(calendarNamed(calendarText)) {
  const std::string text(units);
  const auto unreadable = [&] {
    return GridProblem{"time units \"" + text +
                       "\" are not \"days (hours, minutes, seconds) since YYYY-MM-DD [hh:mm:ss]\""};
  };
  const std::string lower = lowerAscii(text);
  const std::size_t since = lower.find(" since ");
  if (since == std::string::npos) throw unreadable();
  std::string unit = lower.substr(0, since);
  while (!unit.empty() && unit.front() == ' ')
    unit.erase(0, 1);
  secondsPerUnit_ = secondsPerUnitNamed(unit);
  if (secondsPerUnit_ == 0.0) throw unreadable();

  // 7 is the length of " since ". The cursor reads the text with its case kept, because skipBlanks
  // knows only the capital T between date and time.
  Cursor cursor{std::string_view(text).substr(since + 7)};
  cursor.skipBlanks();
  bool negativeYear = cursor.take('-');
  double year = 0;
  double month = 0;
  double day = 0;
  if (!cursor.number(year) || !cursor.take('-') || !cursor.number(month) || !cursor.take('-') ||
      !cursor.number(day)) {
    throw unreadable();
  }
  if (negativeYear) year = -year;
  if (month < 1 || month > 12 || day < 1 || day > 31) throw unreadable();
  double seconds = 0;
  cursor.skipBlanks();
  double hour = 0;
  // The time may be missing or stop early, and what is not given stays 0: "6:30" is 21600 + 1800 =
  // 23400 seconds.
  if (cursor.number(hour)) {
    double minute = 0;
    double second = 0;
    if (cursor.take(':') && cursor.number(minute) && cursor.take(':')) cursor.number(second);
    seconds = hour * 3600 + minute * 60 + second;
  }
  cursor.skipBlanks();
  // The minus is only looked at here and taken on the next line, which thereby learns the sign. A
  // "Z" or "UTC" matches neither and changes nothing.
  if (cursor.take('+') || cursor.text.substr(cursor.at).starts_with('-')) {
    const bool behind = cursor.take('-');
    double zoneHours = 0;
    double zoneMinutes = 0;
    if (!cursor.number(zoneHours)) throw unreadable();
    if (cursor.take(':')) cursor.number(zoneMinutes);
    // "+0530" read as one number
    if (zoneHours >= 100) {
      // 530 gives 30 minutes here and 5 hours below; the minutes must be taken before zoneHours is
      // overwritten.
      zoneMinutes = std::fmod(zoneHours, 100);
      zoneHours = std::floor(zoneHours / 100);
    }
    const double offset = zoneHours * 3600 + zoneMinutes * 60;
    // A zone ahead of UTC reaches an hour earlier, so its offset is subtracted: midnight at +05:30
    // is -19800 seconds. The negative sum is fine, as dateOf rounds down.
    seconds -= behind ? -offset : offset;
  }
  const CfDate origin{static_cast<int>(year), static_cast<int>(month), static_cast<int>(day)};
  originDay_ = dayNumber(origin, calendar_);
  originSeconds_ = seconds;
}

CfDate CfTimeAxis::dateOf(double value) const {
  const double seconds = originSeconds_ + value * secondsPerUnit_;
  // Rounding down keeps times before the origin on the right day. With an origin at 06:00 in
  // hours, 18 gives 86400 seconds, the next day; -7 gives -3600 seconds, which is day -1 and not
  // 0.
  const auto days = static_cast<std::int64_t>(std::floor(seconds / 86400.0));
  std::int64_t number = originDay_ + days;
  if (calendar_ == CfCalendar::Standard && number < kReformDay) {
    // Before the reform the standard calendar counts Julian days; the origin is Gregorian.
    const std::int64_t shift = julianDay(1582, 10, 5) - kReformDay;
    return julianDate(number + shift);
  }
  return dateOfNumber(number, calendar_);
}

EtoDay etoDayOf(const CfDate& date, CfCalendar calendar) {
  if (calendar != CfCalendar::Day360) return EtoDay{date.month, date.day};
  // Spreads the 360 days over a year of 365, because a date such as 30 February exists in no other
  // calendar here. It is day 59 from 0, and 59 * 365 / 360 = 59 is 1 March. The last day, 359,
  // becomes 363, so the result stays within the year.
  const int dayOf360 = (date.month - 1) * 30 + date.day - 1;
  const CfDate spread = fixedDate(dayOf360 * 365 / 360, CfCalendar::NoLeap);
  return EtoDay{spread.month, spread.day};
}

std::string dateText(const CfDate& date) {
  char text[32];
  // Pads the year to four digits, so year 850 reads "0850"; the size given keeps the text within
  // the buffer.
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year, date.month, date.day);
  return text;
}

}  // namespace solvek
