/*
 * Checks how one spreadsheet row becomes two ETo results: month and day cells give a day of the
 * year, the weather cells are brought to metric units, and the outcome decides what happens to the
 * two result cells. A computed row gets new values, an incomplete or undefined one has both cells
 * set to kMissingValue, and one that is only out of order keeps what it held. The sample rows
 * therefore start with 1.5 and 2.5 as results, so that kept, emptied and computed cells can be
 * told apart.
 */
#include "eto/row_eto.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

#include "eto/fao56.hpp"

namespace solvek {
namespace {

// Latitude in degrees, elevation in metres and wind sensor height in centimetres, in that order.
constexpr SiteValues kSite{38.5f, 18.0f, 200.0f};

// 1 July: 32/14 C, 80/30 %, 2.0 m/s, 10 % cloud; the ETo cells hold earlier results.
constexpr DayRow kMetricRow{7, 1, 32, 14, 80, 30, 2.0f, 10, 1.5f, 2.5f};
// The same day in English units.
constexpr DayRow kEnglishRow{7, 1, 89.6f, 57.2f, 80, 30, 4.48f, 10, 1.5f, 2.5f};

float penmanCell(const DayRow& row) {
  return cell(row, ForecastColumn::EToPenman);
}
float hargreavesCell(const DayRow& row) {
  return cell(row, ForecastColumn::EToHargreaves);
}

// Takes the row by value, so the shared constants stay as they are, and drops the outcome that
// computeRowEto returns.
DayRow computed(DayRow row, UnitSystem units = UnitSystem::Metric, SiteValues site = kSite) {
  computeRowEto(row, units, site);
  return row;
}

// Returns a changed copy; calls nest to alter two cells, as the out-of-order and unusable rows
// below do.
DayRow with(DayRow row, ForecastColumn column, float value) {
  cell(row, column) = value;
  return row;
}

// The year has no leap day: 28 February is 31 + 28 = 59 and 1 March is 60. The day is not held to
// the length of its month, so January with day 32767 still counts.
TEST(DayOfYear, FromMonthAndDayCells) {
  struct Case {
    float month;
    float day;
    int dayOfYear;
  };
  const Case cases[] = {
      {1, 1, 1},      {2, 28, 59},    {3, 1, 60},        {12, 31, 365},
      {2.5f, 1, 60},  // entry 2 (ties to even)
      {3.5f, 1, 60},  // entry 2 as well
      {1, 14.5f, 14}, {1, 15.5f, 16}, {1, 32767, 32767}, {1, -32768, -32768},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "month " << c.month << " day " << c.day);
    const std::optional<std::int16_t> j = dayOfYear(c.month, c.day);
    // Must be an ASSERT, because the next line dereferences the optional.
    ASSERT_TRUE(j.has_value());
    EXPECT_EQ(*j, c.dayOfYear);
  }
}

// The sum must fit 16 bits as well as the day: February with day 32767 gives 31 + 32767 = 32798,
// which is too large, though the same day in January fits.
TEST(DayOfYear, NothingForUnusableMonthOrDay) {
  const float cases[][2] = {{0.5f, 1}, {12.5f, 1}, {0, 1},      {13, 1},
                            {-99, 1},  {2, 32767}, {1, -32769}, {1, 1e30f}};
  for (const auto& c : cases) {
    EXPECT_FALSE(dayOfYear(c[0], c[1]).has_value()) << "month " << c[0] << " day " << c[1];
  }
}

TEST(MetricWeather, EnglishRowConverted) {
  const DayWeather w = metricWeather(kEnglishRow, UnitSystem::English, 182);
  EXPECT_FLOAT_EQ(w.tMax, 32.0f);
  EXPECT_FLOAT_EQ(w.tMin, 14.0f);
  // 4.48 becomes 2.0 through a factor of 2.24; the more exact 2.237 would miss this tolerance. The
  // run follows as 2.0 x 86.4 = 172.8 km/day.
  EXPECT_FLOAT_EQ(w.windSpeed, 2.0f);
  EXPECT_FLOAT_EQ(w.windRun, 172.8f);
  EXPECT_EQ(w.rhMax, 80.0f);
  EXPECT_EQ(w.rhMin, 30.0f);
  EXPECT_EQ(w.cloudCover, 10.0f);
  EXPECT_EQ(w.dayOfYear, 182);

  const DayWeather m = metricWeather(kMetricRow, UnitSystem::Metric, 182);
  EXPECT_EQ(m.tMax, 32.0f);
  EXPECT_EQ(m.windSpeed, 2.0f);
}

TEST(ComputeRowEto, WorkedRows) {
  const DayRow metric = computed(kMetricRow, UnitSystem::Metric);
  EXPECT_NEAR(penmanCell(metric), 6.764f, 5e-4f);
  EXPECT_NEAR(hargreavesCell(metric), 6.770f, 5e-4f);

  const DayRow english = computed(kEnglishRow, UnitSystem::English);
  // English results are in inches: 6.764 mm / 25.4 = 0.2663.
  EXPECT_NEAR(penmanCell(english), 0.2663f, 5e-5f);
  EXPECT_NEAR(hargreavesCell(english), 0.2665f, 5e-5f);

  // The weather cells are only read.
  for (int i = 0; i < 8; ++i)
    EXPECT_EQ(english[i], kEnglishRow[i]);
}

// Empties one input at a time. Hargreaves is emptied even for a missing humidity, wind or cloud
// cell, which its equation does not use.
TEST(ComputeRowEto, IncompleteRowEmptiesBothResults) {
  for (int column = 1; column <= 8; ++column) {
    SCOPED_TRACE(::testing::Message() << "column " << column);
    const DayRow row =
        computed(with(kMetricRow, static_cast<ForecastColumn>(column), kMissingValue));
    EXPECT_EQ(penmanCell(row), kMissingValue);
    EXPECT_EQ(hargreavesCell(row), kMissingValue);
  }
}

TEST(ComputeRowEto, RowOutOfOrderKeepsBothResults) {
  // The third row starts with an empty Penman cell, which must stay empty: keeping means leaving
  // both cells untouched, not restoring a number.
  const DayRow cases[] = {
      with(kMetricRow, ForecastColumn::TMax, 13.9f),
      with(kMetricRow, ForecastColumn::RHMax, 29.0f),
      with(with(kMetricRow, ForecastColumn::EToPenman, kMissingValue), ForecastColumn::TMax, 10.0f),
  };
  for (const DayRow& before : cases) {
    const DayRow after = computed(before);
    EXPECT_EQ(after, before);
  }

  // Correcting the row computes it again.
  DayRow row = with(kMetricRow, ForecastColumn::TMax, 13.9f);
  // This first call leaves 1.5 in the Penman cell; only the call after the correction replaces it.
  computeRowEto(row, UnitSystem::Metric, kSite);
  cell(row, ForecastColumn::TMax) = 32.0f;
  computeRowEto(row, UnitSystem::Metric, kSite);
  EXPECT_NEAR(penmanCell(row), 6.764f, 5e-4f);
}

TEST(ComputeRowEto, EqualMaximaAndMinimaAreInOrder) {
  const DayRow row =
      computed(with(with(kMetricRow, ForecastColumn::TMin, 32.0f), ForecastColumn::RHMin, 80.0f));
  // Any value other than the earlier 1.5 shows that the row was computed. Hargreaves is exactly 0
  // because the temperature range is 0.
  EXPECT_NE(penmanCell(row), 1.5f);
  EXPECT_EQ(hargreavesCell(row), 0.0f);
}

// Rows only a site file can bring, and absurd site values: both results are emptied rather
// than left to undefined steps, and no infinity or NaN is ever stored.
TEST(ComputeRowEto, UnusableRowEmptiesBothResults) {
  struct Case {
    const char* what;
    DayRow row;
    SiteValues site;
  };
  // Negative humidities empty the results in either order, so this check outranks the one that
  // keeps them. At -237.3 the divisor T + 237.3 of the vapour pressure formula is zero, and 3e38 -
  // (-3e38) exceeds the largest float, about 3.4e38.
  const Case cases[] = {
      {"month 0.5", with(kMetricRow, ForecastColumn::Month, 0.5f), kSite},
      {"month 12.5", with(kMetricRow, ForecastColumn::Month, 12.5f), kSite},
      {"month 0", with(kMetricRow, ForecastColumn::Month, 0.0f), kSite},
      {"month 13", with(kMetricRow, ForecastColumn::Month, 13.0f), kSite},
      {"day beyond 16 bits", with(kMetricRow, ForecastColumn::Day, 40000.0f), kSite},
      {"RHMin negative", with(kMetricRow, ForecastColumn::RHMin, -1.0f), kSite},
      {"both humidities negative, in order",
       with(with(kMetricRow, ForecastColumn::RHMax, -1.0f), ForecastColumn::RHMin, -5.0f), kSite},
      {"both humidities negative, out of order",
       with(with(kMetricRow, ForecastColumn::RHMax, -5.0f), ForecastColumn::RHMin, -1.0f), kSite},
      {"mean temperature -237.3",
       with(with(kMetricRow, ForecastColumn::TMax, -237.3f), ForecastColumn::TMin, -237.3f), kSite},
      {"temperature range overflows",
       with(with(kMetricRow, ForecastColumn::TMax, 3e38f), ForecastColumn::TMin, -3e38f), kSite},
      {"wind sensor at 0 cm", kMetricRow, SiteValues{38.5f, 18.0f, 0.0f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const DayRow row = computed(c.row, UnitSystem::Metric, c.site);
    EXPECT_EQ(penmanCell(row), kMissingValue);
    EXPECT_EQ(hargreavesCell(row), kMissingValue);
  }
}

// The command line reports this outcome as each row's status; an unusable row is told apart
// from one out of order even when it is both.
TEST(ComputeRowEto, SaysWhatItMadeOfTheRow) {
  struct Case {
    const char* what;
    DayRow row;
    RowEto outcome;
  };
  const Case cases[] = {
      {"worked row", kMetricRow, RowEto::Computed},
      {"cloud empty", with(kMetricRow, ForecastColumn::Cloud, kMissingValue), RowEto::Incomplete},
      {"TMax below TMin", with(kMetricRow, ForecastColumn::TMax, 13.9f), RowEto::OutOfOrder},
      {"RHMax below RHMin", with(kMetricRow, ForecastColumn::RHMax, 29.0f), RowEto::OutOfOrder},
      {"month 13", with(kMetricRow, ForecastColumn::Month, 13.0f), RowEto::Undefined},
      {"month 13, TMax below TMin",
       with(with(kMetricRow, ForecastColumn::Month, 13.0f), ForecastColumn::TMax, 13.9f),
       RowEto::Undefined},
      {"mean temperature -237.3",
       with(with(kMetricRow, ForecastColumn::TMax, -237.3f), ForecastColumn::TMin, -237.3f),
       RowEto::Undefined},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Works on a copy because c.row is needed unchanged for the combined call and for FAO-56
    // alone.
    DayRow row = c.row;
    EXPECT_EQ(computeRowEto(row, UnitSystem::Metric, kSite), c.outcome);

    // All three at once: the same row, the same outcome, and FAO-56 exactly
    // where and as the equation on its own gives it.
    DayRow together = c.row;
    const RowEtoWithFao56 three = computeRowEtoWithFao56(together, UnitSystem::Metric, kSite);
    EXPECT_EQ(three.outcome, c.outcome);
    // Whole rows are compared, so the combined call may not leave its FAO-56 result in a cell; it
    // comes back only in the returned struct.
    EXPECT_EQ(together, row);
    // Compares optionals, so two empty ones also match; the next check pins down when a value must
    // be there.
    EXPECT_EQ(three.fao56, fao56RowEto(c.row, UnitSystem::Metric, kSite));
    EXPECT_EQ(three.fao56.has_value(), c.outcome == RowEto::Computed);
  }
  DayRow english = kEnglishRow;
  EXPECT_EQ(computeRowEtoWithFao56(english, UnitSystem::English, kSite).fao56,
            fao56RowEto(kEnglishRow, UnitSystem::English, kSite));
}

}  // namespace
}  // namespace solvek
