// A time axis's units and calendar give each day, as CF defines them.

#include <gtest/gtest.h>

#include "grid/cf_time.hpp"
#include "grid/grid_problem.hpp"

namespace solvek {
namespace {

// Each row is worked by hand from the units' epoch. 1091328 hours are 45472 whole days after
// 1900-01-01, the same day the row above reaches in days. Under "360_day", 59 days from 1 January
// pass a 30-day January and land on 30 February. "standard" jumps from 4 to 15 October 1582, while
// "proleptic_gregorian" goes on to the 5th.
TEST(CfTime, EachCalendarCountsItsOwnDays) {
  struct Case {
    const char* units;
    const char* calendar;
    double value;
    CfDate date;
  };
  const Case cases[] = {
      {"days since 1979-01-01", "", 0, {1979, 1, 1}},
      {"days since 1900-1-1 00:00:00", "standard", 45472, {2024, 7, 1}},
      {"hours since 1900-01-01 00:00:0.0", "gregorian", 1091328, {2024, 7, 1}},
      {"hours since 2024-06-30 12:00:00", "noleap", 12, {2024, 7, 1}},
      {"minutes since 2024-02-28", "proleptic_gregorian", 1440, {2024, 2, 29}},
      {"days since 2023-02-28", "noleap", 1, {2023, 3, 1}},
      {"days since 2024-02-28", "noleap", 1, {2024, 3, 1}},
      {"days since 2023-02-28", "all_leap", 1, {2023, 2, 29}},
      {"days since 2000-01-01", "360_day", 59, {2000, 2, 30}},
      {"days since 2000-01-01", "360_day", 360, {2001, 1, 1}},
      {"seconds since 1970-01-01T00:00:00Z", "standard", 1719835200, {2024, 7, 1}},
      {"days since 2024-07-01", "standard", 0.99, {2024, 7, 1}},
      {"days since 2024-07-01", "standard", -0.5, {2024, 6, 30}},
      {"days since 1582-10-04", "standard", 1, {1582, 10, 15}},
      {"days since 1582-10-04", "proleptic_gregorian", 1, {1582, 10, 5}},
      {"days since 2000-01-01", "julian", 13, {2000, 1, 14}},
      {"days since 1900-02-28", "julian", 1, {1900, 2, 29}},
      {"days since 2024-07-01 00:00:00 +06:00", "standard", 0, {2024, 6, 30}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.units) + " / " + c.calendar + " / " + std::to_string(c.value));
    // Part days round down, not towards zero: -0.5 from 1 July is noon on 30 June. An offset in
    // the units is taken off too, so midnight at +06:00 is 18:00 the day before.
    EXPECT_EQ(CfTimeAxis(c.units, c.calendar).dateOf(c.value), c.date);
  }
}

// 30 February is day 60 of a 360-day year. Taken as day 60 of leap year 2000 it would be 29
// February, so the expected March shows the stretching. 30 December, day 360, would likewise slip
// back to the 25th.
TEST(CfTime, A360DayYearIsSpreadOverTheSunsYear) {
  EXPECT_EQ(etoDayOf({2000, 12, 30}, CfCalendar::Day360).month, 12);
  EXPECT_EQ(etoDayOf({2000, 12, 30}, CfCalendar::Day360).day, 30);
  EXPECT_EQ(etoDayOf({2000, 7, 1}, CfCalendar::Day360).month, 7);
  EXPECT_EQ(etoDayOf({2000, 2, 30}, CfCalendar::Day360).month, 3);
  EXPECT_EQ(etoDayOf({2024, 2, 29}, CfCalendar::Standard).day, 29);
}

// Each pair breaks one thing: no epoch, an unknown step, an epoch that is no date, a month 13, and
// an unknown calendar.
TEST(CfTime, RefusesUnitsAndCalendarsItCannotRead) {
  for (const auto& [units, calendar] :
       {std::pair{"days", "standard"}, std::pair{"fortnights since 2000-01-01", "standard"},
        std::pair{"days since yesterday", "standard"}, std::pair{"days since 2000-13-01", ""},
        std::pair{"days since 2000-01-01", "martian"}}) {
    EXPECT_THROW(CfTimeAxis(units, calendar), GridProblem) << units << " / " << calendar;
  }
}

}  // namespace
}  // namespace solvek
