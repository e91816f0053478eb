/*
 * Holds a forecast as twelve rows of numbers and decides what may be typed into a cell and how a
 * cell looks. Row numbers count from 1, and the member functions that take one turn it into an
 * array index through the same check, so a bad number throws instead of reaching the array. The
 * free functions below read the table only through its public value function and take the unit
 * system as an argument, because the table itself does not record which one its numbers are in.
 */
#include "model/forecast_table.hpp"

#include <cmath>
#include <stdexcept>

#include "core/calendar_tables.hpp"
#include "core/number_text.hpp"

namespace solvek {

namespace {

std::size_t rowIndex(int row) {
  if (row < 1 || row > ForecastTable::kRowCount) {
    throw std::out_of_range("forecast row " + std::to_string(row));
  }
  return static_cast<std::size_t>(row - 1);
}

}  // namespace

// Returns the raw number, so an empty cell comes back as kMissingValue and callers have to test
// for it.
float ForecastTable::value(int row, ForecastColumn column) const {
  return cell(rows_[rowIndex(row)], column);
}

void ForecastTable::setValue(int row, ForecastColumn column, float value) {
  cell(rows_[rowIndex(row)], column) = value;
}

void ForecastTable::clearAll() {
  for (DayRow& dayRow : rows_)
    dayRow.fill(kMissingValue);
}

bool ForecastTable::isRowComplete(int row) const {
  // The qualifier is needed: inside the class the plain name finds this member, which hides the
  // free function for a DayRow.
  return solvek::isRowComplete(rows_[rowIndex(row)]);
}

DayRow& ForecastTable::row(int row) {
  return rows_[rowIndex(row)];
}

const DayRow& ForecastTable::row(int row) const {
  return rows_[rowIndex(row)];
}

AcceptedRange acceptedRange(ForecastColumn column, UnitSystem units) {
  const bool english = units == UnitSystem::English;
  switch (column) {
    case ForecastColumn::Month:
      return {1, 12};
    case ForecastColumn::TMax:
    case ForecastColumn::TMin:
      return {-20, english ? 135.0f : 50.0f};
    case ForecastColumn::RHMax:
    case ForecastColumn::RHMin:
    case ForecastColumn::Cloud:
      return {0, 100};
    case ForecastColumn::Wind:
      return {0, english ? 40.0f : 20.0f};
    case ForecastColumn::Day:
    case ForecastColumn::EToPenman:
    case ForecastColumn::EToHargreaves:
      break;
  }
  // Reached by the columns that break out of the switch, Day and the two ETo columns;
  // typedValueRange handles those itself before it calls here.
  throw std::invalid_argument("no fixed range for forecast column " +
                              std::to_string(static_cast<int>(column)));
}

std::optional<AcceptedRange> typedValueRange(const ForecastTable& table, int row,
                                             ForecastColumn column, UnitSystem units) {
  switch (column) {
    case ForecastColumn::Day: {
      const float month = table.value(row, ForecastColumn::Month);
      // The negated form also turns away a NaN, and the test must precede the conversion to an
      // index.
      if (!(month >= 1.0f && month <= 12.0f)) return std::nullopt;
      // A Month may hold a fraction, so it is rounded: 11.6 gives 12 and 1.2 gives 1. Anything
      // from 1 to 12 stays in that range, and daysInMonth is indexed by the month number itself.
      const auto monthNumber = static_cast<std::size_t>(std::nearbyint(month));
      return AcceptedRange{1, kCalendar.daysInMonth[monthNumber]};
    }
    case ForecastColumn::EToPenman:
    case ForecastColumn::EToHargreaves:
      return std::nullopt;
    default:
      return acceptedRange(column, units);
  }
}

std::string cellText(const ForecastTable& table, int row, ForecastColumn column, UnitSystem units) {
  const float value = table.value(row, column);
  // An exact comparison is enough because clearAll stores this very constant. A cell holding 0 is
  // not empty and shows as a number.
  if (value == kMissingValue) return kEmptyCellText;
  const bool etoColumn =
      column == ForecastColumn::EToPenman || column == ForecastColumn::EToHargreaves;
  return fixedFormat(value, etoColumn && units == UnitSystem::English ? "####.##" : "#####.#");
}

}  // namespace solvek
