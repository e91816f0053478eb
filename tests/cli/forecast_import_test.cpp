// A forecast value is taken exactly when the spreadsheet's cell editor
// would store it typed into the same cell.

#include "forecast_input/forecast_import.hpp"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "screens/spreadsheet/cell_editor.hpp"

namespace solvek {
namespace {

// Only the editor needs a site: importText is given the CSV and the unit system alone.
constexpr SiteValues kSite{38.5f, 18.0f, 200.0f};

// What the editor leaves in the cell for a typed text, the row's month given.
float typedIntoCell(ForecastColumn column, const std::string& text, float month, UnitSystem units) {
  // The table is cleared first, so a text the editor refuses leaves the cleared value to be read
  // back. The comparison with imported() relies on that value being the one it returns for a
  // refusal.
  ForecastTable table;
  table.clearAll();
  // The limit of a day depends on the month in its row, so the month has to be in the table before
  // the day is typed. For the other columns the rest of the row stays empty.
  if (column == ForecastColumn::Day) table.setValue(1, ForecastColumn::Month, month);
  CellEditor editor(table, units, kSite);
  editor.enter({1, column});
  editor.type(text);
  return table.value(1, column);
}

// Runs the two steps in the order they need: the header is found first, then the rows are imported
// through the same reader. A header problem is returned in the same member as a row's problem,
// with everything else empty, so the caller has one place to check.
ImportedForecast importText(const std::string& csv, UnitSystem units) {
  std::istringstream in(csv);
  ForecastReader reader(in, {units, {}, SlashDates::MonthFirst, std::nullopt});
  if (auto problem = reader.findHeader()) return {{}, 0, 0, problem, {}, {}};
  return importForecast(reader);
}

// What the import takes from the same text, or -99 when it refuses the value.
float imported(ForecastColumn column, const std::string& text, const std::string& month,
               UnitSystem units) {
  // The order has to be that of ForecastColumn, whose values are taken to start at 1: the column's
  // number less one is the index in both arrays.
  const std::string names[] = {"month", "day", "tmax", "tmin", "rhmax", "rhmin", "wind", "cloud"};
  // A full row of acceptable values, so that the text under test alone decides whether the import
  // succeeds. The editor sees these neighbours empty, so a rule comparing columns, say tmax -20
  // beside tmin 10, would show up on the import side only.
  std::string values[] = {month, "1", "20", "10", "80", "30", "2", "10"};
  const auto index = static_cast<std::size_t>(column) - 1;
  // For the Month column this replaces the month argument as well: with text "12.4" the "7" passed
  // in is never used.
  values[index] = text;
  std::string header;
  std::string row;
  // The texts are joined without quoting, so a case holding a comma or a quote would shift the
  // columns of the row.
  for (std::size_t i = 0; i < 8; ++i) {
    header += (i ? "," : "") + names[i];
    row += (i ? "," : "") + values[i];
  }
  const ImportedForecast forecast = importText(header + "\n" + row + "\n", units);
  if (forecast.problem) return kMissingValue;
  return forecast.table.value(1, column);
}

// The table lists inputs without expected results, because the editor supplies them. A limit
// changed on one side only fails here; a limit changed alike on both sides passes. The texts sit
// at and just beyond limits, such as 50 and 50.1 around the metric maximum of 50°C.
TEST(ForecastImport, TakesAValueExactlyWhenTheSpreadsheetAcceptsIt) {
  const struct {
    ForecastColumn column;
    std::vector<std::string> texts;
  } cases[] = {
      {ForecastColumn::Month, {"1", "12", "2.5", "12.4", "12.6", "0.9", "13", "-1", "-99"}},
      {ForecastColumn::TMax, {"-20", "-20.1", "50", "50.1", "135", "136", "0", "-99", "1E2"}},
      {ForecastColumn::TMin, {"-20", "-21", "50", "51", "135", "135.01"}},
      {ForecastColumn::RHMax, {"0", "100", "100.001", "-0.5", ".5"}},
      {ForecastColumn::RHMin, {"0", "100", "101", "-1"}},
      {ForecastColumn::Wind, {"0", "20", "20.1", "40", "40.5", "-0.1"}},
      {ForecastColumn::Cloud, {"0", "100", "100.5", "-1", "55.55"}},
  };
  // Each text runs in both unit systems because their limits differ: 135 lies far above the metric
  // maximum of 50.
  for (const UnitSystem units : {UnitSystem::English, UnitSystem::Metric}) {
    for (const auto& c : cases) {
      for (const std::string& text : c.texts) {
        SCOPED_TRACE("column " + std::to_string(static_cast<int>(c.column)) + " value " + text +
                     (units == UnitSystem::English ? " English" : " metric"));
        // Exact float equality is fair because the generated headers name no unit: both sides read
        // the text in the site's own units and nothing is converted.
        EXPECT_EQ(imported(c.column, text, "7", units), typedIntoCell(c.column, text, 7, units));
      }
    }
  }
}

// The month varies here, as text for the import and as the equal float for the editor. The
// fractional month 2.5 and the fractional days assert no particular outcome, only that both sides
// decide alike. One unit system is enough, as days and months have no unit.
TEST(ForecastImport, TakesADayExactlyWhenItsMonthHasIt) {
  const struct {
    const char* month;
    std::vector<std::string> days;
  } cases[] = {
      {"2", {"1", "28", "29", "0.5"}},
      {"2.5", {"28", "29"}},
      {"4", {"30", "31"}},
      {"5", {"31", "32"}},
      {"12", {"31", "31.5"}},
  };
  for (const auto& c : cases) {
    for (const std::string& day : c.days) {
      SCOPED_TRACE(std::string("month ") + c.month + " day " + day);
      EXPECT_EQ(imported(ForecastColumn::Day, day, c.month, UnitSystem::Metric),
                typedIntoCell(ForecastColumn::Day, day, std::stof(c.month), UnitSystem::Metric));
    }
  }
}

}  // namespace
}  // namespace solvek
