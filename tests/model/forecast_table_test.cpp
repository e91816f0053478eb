/*
 * Fixes how a forecast table behaves: twelve rows counted from 1, ten columns, and kMissingValue
 * as the mark of an empty cell. The later tests cover the limits on typed values and the text
 * shown for a cell. acceptedRange depends on column and units alone, while typedValueRange is also
 * given the table and row, because the limit of a day follows from the month beside it. Tests
 * build their own tables and share only the constant column list.
 */
#include "model/forecast_table.hpp"

#include <gtest/gtest.h>

#include <stdexcept>

namespace solvek {
namespace {

constexpr ForecastColumn kAllColumns[] = {ForecastColumn::Month,     ForecastColumn::Day,
                                          ForecastColumn::TMax,      ForecastColumn::TMin,
                                          ForecastColumn::RHMax,     ForecastColumn::RHMin,
                                          ForecastColumn::Wind,      ForecastColumn::Cloud,
                                          ForecastColumn::EToPenman, ForecastColumn::EToHargreaves};

// A new table and a cleared one differ: the first holds zeros and has complete rows, the second
// holds kMissingValue and has none. Code that wants an empty table must call clearAll.
TEST(ForecastTable, StartsAtZeroAndClearsToEmpty) {
  ForecastTable table;
  for (int row = 1; row <= 12; ++row) {
    for (const ForecastColumn column : kAllColumns)
      EXPECT_EQ(table.value(row, column), 0.0f);
    EXPECT_TRUE(table.isRowComplete(row));  // 0 is a value
  }
  table.clearAll();
  for (int row = 1; row <= 12; ++row) {
    for (const ForecastColumn column : kAllColumns) {
      EXPECT_EQ(table.value(row, column), kMissingValue);
    }
    EXPECT_FALSE(table.isRowComplete(row));
  }
}

// Writes to two opposite corners and then reads their neighbours, which must still be zero; an
// index off by one or with row and column swapped would show there.
TEST(ForecastTable, CellsAreAddressedByRowAndColumn) {
  ForecastTable table;
  table.setValue(12, ForecastColumn::EToHargreaves, 7.5f);
  table.setValue(1, ForecastColumn::Month, 3.0f);
  EXPECT_EQ(table.value(12, ForecastColumn::EToHargreaves), 7.5f);
  // Rows count from 1 but the cells inside a row from 0, so index 9 is the tenth and last column.
  EXPECT_EQ(table.row(12)[9], 7.5f);
  EXPECT_EQ(table.row(1)[0], 3.0f);
  EXPECT_EQ(table.value(11, ForecastColumn::EToHargreaves), 0.0f);
  EXPECT_EQ(table.value(1, ForecastColumn::Day), 0.0f);

  // The write goes through cell() into the table itself, so a row taken from a table that can be
  // changed is no copy.
  cell(table.row(5), ForecastColumn::Wind) = 4.0f;
  EXPECT_EQ(table.value(5, ForecastColumn::Wind), 4.0f);
}

// Missing results leave a row complete, because they do not count as weather.
TEST(ForecastTable, CompletenessLooksAtWeatherCellsOnly) {
  ForecastTable table;
  table.setValue(3, ForecastColumn::EToPenman, kMissingValue);
  table.setValue(3, ForecastColumn::EToHargreaves, kMissingValue);
  EXPECT_TRUE(table.isRowComplete(3));
  // Columns 1 to 8 are blanked one at a time, each in a new table, so a single gap must be enough
  // to make row 4 incomplete. Row 5 shows that the gap stays within its row.
  for (int column = 1; column <= 8; ++column) {
    ForecastTable one;
    one.setValue(4, static_cast<ForecastColumn>(column), kMissingValue);
    EXPECT_FALSE(one.isRowComplete(4)) << "column " << column;
    EXPECT_TRUE(one.isRowComplete(5));
  }
}

TEST(ForecastTable, RowOutsideOneToTwelveThrows) {
  ForecastTable table;
  // The values just outside both ends, and a negative one; the four row functions must refuse each
  // alike.
  for (const int row : {0, 13, -1}) {
    EXPECT_THROW(table.value(row, ForecastColumn::Month), std::out_of_range);
    EXPECT_THROW(table.setValue(row, ForecastColumn::Month, 1), std::out_of_range);
    EXPECT_THROW(table.isRowComplete(row), std::out_of_range);
    EXPECT_THROW(table.row(row), std::out_of_range);
  }
}

TEST(AcceptedRange, Edges) {
  struct Case {
    ForecastColumn column;
    UnitSystem units;
    float value;
    bool accepted;
  };
  constexpr UnitSystem E = UnitSystem::English;
  constexpr UnitSystem M = UnitSystem::Metric;
  // Both ends belong to the range: 135 passes for TMax in English units and 136 does not. The
  // lower temperature limit is -20 in both systems although the upper ones differ. Fractions are
  // allowed within the limits, so a month of 2.5 passes while 12.5 lies above 12.
  const Case cases[] = {
      {ForecastColumn::TMax, E, 135, true},     {ForecastColumn::TMax, E, 136, false},
      {ForecastColumn::TMax, M, 50, true},      {ForecastColumn::TMax, M, 51, false},
      {ForecastColumn::TMax, E, -20, true},     {ForecastColumn::TMax, M, -20, true},
      {ForecastColumn::TMax, E, -21, false},    {ForecastColumn::TMax, M, -21, false},
      {ForecastColumn::TMin, E, 135, true},     {ForecastColumn::TMin, M, 51, false},
      {ForecastColumn::TMin, M, -20, true},     {ForecastColumn::TMin, E, -21, false},
      {ForecastColumn::Wind, E, 40, true},      {ForecastColumn::Wind, E, 41, false},
      {ForecastColumn::Wind, M, 20, true},      {ForecastColumn::Wind, M, 21, false},
      {ForecastColumn::Wind, M, 0, true},       {ForecastColumn::Wind, E, -1, false},
      {ForecastColumn::Month, E, 1, true},      {ForecastColumn::Month, M, 12, true},
      {ForecastColumn::Month, E, 2.5f, true},   {ForecastColumn::Month, M, 0, false},
      {ForecastColumn::Month, E, 12.5f, false},
  };
  for (const Case& c : cases) {
    const AcceptedRange range = acceptedRange(c.column, c.units);
    EXPECT_EQ(range.contains(c.value), c.accepted)
        << "column " << static_cast<int>(c.column) << " units " << static_cast<int>(c.units)
        << " value " << c.value;
  }
  // These three columns run from 0 to 100 whatever the units.
  for (const ForecastColumn column :
       {ForecastColumn::RHMax, ForecastColumn::RHMin, ForecastColumn::Cloud}) {
    for (const UnitSystem units : {E, M}) {
      const AcceptedRange range = acceptedRange(column, units);
      EXPECT_TRUE(range.contains(0) && range.contains(100));
      EXPECT_FALSE(range.contains(-1) || range.contains(101));
    }
  }
}

// acceptedRange is not told the row's month, so it has no answer for Day and throws;
// typedValueRange is the call for that column. The two result columns have no fixed range either.
TEST(AcceptedRange, NoFixedRangeForDayOrResults) {
  for (const ForecastColumn column :
       {ForecastColumn::Day, ForecastColumn::EToPenman, ForecastColumn::EToHargreaves}) {
    EXPECT_THROW(acceptedRange(column, UnitSystem::English), std::invalid_argument);
  }
}

// A Day may be typed when the row's Month lies in 1 to 12 and the day in 1 to the length of
// that month (Month rounded, ties to even; no leap years).
TEST(TypedDayRange, BoundedByTheRowsMonth) {
  struct Case {
    float month;
    float day;
    bool accepted;
  };
  // The month is tested against 1 to 12 before it is rounded: 12.5 would round to the even 12, yet
  // it is refused. Inside the limits 2.5 becomes 2, giving 28 days, and 3.5 becomes 4, giving 30.
  const Case cases[] = {
      {1, 1, true},
      {1, 31, true},
      {1, 0, false},
      {1, 32, false},
      {1, 0.5f, false},
      {2, 28, true},
      {2, 29, false},
      {2, 30, false},
      {2, 31, false},
      {4, 30, true},
      {4, 31, false},
      {6, 31, false},
      {9, 31, false},
      {11, 31, false},
      {11, 30, true},
      {12, 31, true},
      {2.5f, 28, true},
      {2.5f, 29, false},  // rounds to February
      {3.5f, 30, true},
      {3.5f, 31, false},          // rounds to April
      {kMissingValue, 1, false},  // no month, no day
      {0, 1, false},
      {13, 1, false},
      {0.5f, 1, false},
      {12.5f, 1, false},
  };
  for (const Case& c : cases) {
    ForecastTable table;
    table.setValue(6, ForecastColumn::Month, c.month);
    const std::optional<AcceptedRange> range =
        typedValueRange(table, 6, ForecastColumn::Day, UnitSystem::Metric);
    // An absent range counts as a refusal, and the test for it must come before the range is used.
    EXPECT_EQ(range && range->contains(c.day), c.accepted)
        << "month " << c.month << " day " << c.day;
  }
}

// The texts are seven characters wide, with numbers set to the right and an empty cell shown as a
// dash one place before the end.
TEST(CellText, EmptyCellsAndColumnPatterns) {
  ForecastTable table;
  table.clearAll();
  table.setValue(1, ForecastColumn::Cloud, 0);
  table.setValue(1, ForecastColumn::TMax, 200);
  table.setValue(1, ForecastColumn::EToPenman, 0.25f);
  table.setValue(2, ForecastColumn::EToHargreaves, 6.36f);

  EXPECT_EQ(cellText(table, 1, ForecastColumn::Month, UnitSystem::English), "     - ");
  EXPECT_EQ(cellText(table, 1, ForecastColumn::EToHargreaves, UnitSystem::Metric), "     - ");
  EXPECT_EQ(cellText(table, 1, ForecastColumn::Cloud, UnitSystem::English), "    0.0");
  // 200 lies above the 135 accepted for typing but is still shown: cellText does not check ranges.
  EXPECT_EQ(cellText(table, 1, ForecastColumn::TMax, UnitSystem::English), "  200.0");
  EXPECT_EQ(cellText(table, 1, ForecastColumn::EToPenman, UnitSystem::English), "   0.25");
  // The units choose the decimals of a result: 6.36 is rounded to 6.4 in metric and keeps both
  // places in English.
  EXPECT_EQ(cellText(table, 2, ForecastColumn::EToHargreaves, UnitSystem::Metric), "    6.4");
  EXPECT_EQ(cellText(table, 2, ForecastColumn::EToHargreaves, UnitSystem::English), "   6.36");
}

}  // namespace
}  // namespace solvek
