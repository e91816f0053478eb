// The runs of days a table's rows make: the day numbers the steps are counted in, which
// order of slashed dates makes the runs consecutive, and what a run that breaks says.

#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "forecast_input/day_runs.hpp"

namespace solvek {
namespace {

// Checks how dates of neighbouring rows are compared and grouped into runs. stepOf names the step
// between two dates, settleSlashOrder picks the one reading of slashed dates that makes each key's
// rows consecutive, and DayRuns takes rows one by one, returning a problem at once but keeping
// gaps as notes. YearlessDays gives a year to dates that have none, each from the calls before it,
// so the order of calls matters.
TEST(DayRuns, StepsCountTheCalendarsDays) {
  const struct {
    CalendarDate above;
    CalendarDate below;
    DayStep step;
  } cases[] = {
      {{2026, 12, 31}, {2027, 1, 1}, DayStep::Next}, {{2028, 2, 28}, {2028, 2, 29}, DayStep::Next},
      {{2028, 2, 29}, {2028, 3, 1}, DayStep::Next},  {{2027, 2, 28}, {2027, 3, 1}, DayStep::Next},
      {{2100, 2, 28}, {2100, 3, 1}, DayStep::Next},  // no leap day in 2100
      {{2026, 7, 1}, {2026, 7, 3}, DayStep::Gap},    {{2026, 7, 1}, {2026, 7, 1}, DayStep::Repeat},
      {{2027, 1, 1}, {2026, 12, 31}, DayStep::Back},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(isoDateText(c.above) + " " + isoDateText(c.below));
    EXPECT_EQ(stepOf(c.above, c.below), c.step);
  }
}

// Rows of "first/second/2026" dates, each of run `key`.
std::vector<RunRow> slashedRows(
    const std::vector<std::pair<std::string, std::pair<int, int>>>& rows) {
  std::vector<RunRow> runRows;
  int line = 1;
  for (const auto& [key, numbers] : rows) {
    const auto [first, second] = numbers;
    SlashReadings readings;
    // A number above 12 can be no month, so that reading stays empty: 25/7 has just the day-first
    // one, 2026-07-25.
    if (first <= 12) readings.monthFirst = CalendarDate{2026, first, second};
    if (second <= 12) readings.dayFirst = CalendarDate{2026, second, first};
    runRows.push_back({++line, key, std::nullopt, readings});
  }
  return runRows;
}

TEST(DayRuns, TheOrderIsTheOneThatMakesEachRunConsecutive) {
  const struct {
    const char* name;
    std::vector<std::pair<std::string, std::pair<int, int>>> rows;
    std::optional<SlashDates> order;  // nothing: a problem
  } cases[] = {
      {"day first", {{"", {1, 7}}, {"", {2, 7}}, {"", {3, 7}}}, SlashDates::DayFirst},
      {"month first", {{"", {7, 1}}, {"", {7, 2}}}, SlashDates::MonthFirst},
      {"a number above 12", {{"", {25, 7}}}, SlashDates::DayFirst},
      {"two runs side by side",
       {{"A", {1, 7}}, {"B", {5, 3}}, {"A", {2, 7}}, {"A", {3, 7}}},
       SlashDates::DayFirst},
      {"the same either way", {{"", {5, 5}}}, SlashDates::MonthFirst},
      {"one day, either way", {{"", {3, 4}}}, std::nullopt},
      {"consecutive neither way", {{"", {1, 7}}, {"", {3, 7}}}, std::nullopt},
      {"one row each way", {{"", {7, 25}}, {"", {25, 7}}}, std::nullopt},
  };
  // With the day first, A's rows 1/7, 2/7, 3/7 are July 1 to 3; with the month first they are a
  // month apart. B's row between them does not break A's run. A lone 3/4 fits both ways as
  // different days and so is a problem, while 5/5 is one day either way.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<RunRow> rows = slashedRows(c.rows);
    const auto settled = settleSlashOrder(rows);
    if (c.order) {
      ASSERT_TRUE(std::holds_alternative<std::optional<SlashDates>>(settled));
      EXPECT_EQ(std::get<std::optional<SlashDates>>(settled), c.order);
    } else {
      ASSERT_TRUE(std::holds_alternative<InputProblem>(settled));
      EXPECT_EQ(std::get<InputProblem>(settled).wayOut, WayOut::ChooseDateOrder);
    }
  }
  // Without slashes there is nothing to settle.
  const std::vector<RunRow> iso{{2, "", CalendarDate{2026, 7, 1}, std::nullopt}};
  // An empty order is a result of its own here, not a problem.
  EXPECT_EQ(std::get<std::optional<SlashDates>>(settleSlashOrder(iso)), std::nullopt);
}

TEST(DayRuns, ARunGoesOnAcrossOtherRunsOnlyFromTheRowAbove) {
  DayRuns runs;
  EXPECT_FALSE(runs.take(2, "A", {2026, 7, 1}));
  EXPECT_FALSE(runs.take(3, "B", {2026, 6, 1}));  // another site: a run of its own
  // Earlier than A's July 1, yet accepted, since the row directly above belongs to B.
  EXPECT_FALSE(runs.take(4, "A", {2026, 5, 1}));  // A again, after B: a new run
  // May 2 and 3 are missing. A gap does not stop the run, so nothing is returned and the note is
  // fetched below.
  EXPECT_FALSE(runs.take(5, "A", {2026, 5, 4}));
  const std::vector<InputProblem> gaps = runs.takeNotes();
  ASSERT_EQ(gaps.size(), 1U);
  EXPECT_EQ(gaps[0].line, 5);
  EXPECT_EQ(gaps[0].message,
            "no row for 2 days between 2026-05-01 (line 4) and 2026-05-04 (line 5)");
  const std::optional<InputProblem> back = runs.take(6, "A", {2026, 5, 3});
  ASSERT_TRUE(back);
  EXPECT_EQ(back->line, 6);
  EXPECT_EQ(back->message,
            "2026-05-03 comes before 2026-05-04 of line 5; each row of a run is the day after "
            "the row above");
}

TEST(DayRuns, YearlessDaysTurnTheYearAfterDecember) {
  YearlessDays days;
  // Kept in a variable before the next call: the two calls change `days`, and C++ does not fix the
  // order in which arguments are evaluated.
  const CalendarDate last = days.dateOf(12, 31);
  EXPECT_EQ(stepOf(last, days.dateOf(1, 1)), DayStep::Next);
  // A fresh object, so that no earlier date has settled the year.
  YearlessDays leap;
  const CalendarDate february = leap.dateOf(2, 28);
  EXPECT_EQ(stepOf(february, leap.dateOf(2, 29)), DayStep::Next);
}

}  // namespace
}  // namespace solvek
