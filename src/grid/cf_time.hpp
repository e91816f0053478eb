#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace solvek {

/// The calendars CF names for a time axis.
enum class CfCalendar { Standard, ProlepticGregorian, Julian, NoLeap, AllLeap, Day360 };

struct CfDate {
  int year = 0;
  int month = 0;
  int day = 0;

  bool operator==(const CfDate&) const = default;
};

/// A time axis's `units` ("days since 1979-01-01", "hours since 1900-01-01 00:00:00.0") and
/// `calendar` (standard by default), read; throws a GridProblem naming the text it cannot read.
class CfTimeAxis {
 public:
  CfTimeAxis(std::string_view units, std::string_view calendar);

  /// The day a time value falls on.
  CfDate dateOf(double value) const;
  CfCalendar calendar() const { return calendar_; }

 private:
  CfCalendar calendar_ = CfCalendar::Standard;
  double secondsPerUnit_ = 86400.0;
  std::int64_t originDay_ = 0;  // the origin's day number in the calendar
  double originSeconds_ = 0.0;  // the origin's time of day, less its zone's offset
};

/// The month and day the ETo equations take for a date: the date itself, except in the 360-day
/// calendar, whose day of the year is spread over a year of 365 days.
struct EtoDay {
  int month;
  int day;
};
EtoDay etoDayOf(const CfDate& date, CfCalendar calendar);

/// YYYY-MM-DD.
std::string dateText(const CfDate& date);

}  // namespace solvek
