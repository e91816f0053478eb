#pragma once

#include <optional>
#include <string_view>

#include "cli/forecast_csv.hpp"
#include "core/unit_system.hpp"
#include "model/forecast_table.hpp"

namespace solvek {

/// A forecast taken from CSV: its rows from row 1, every cell after them
/// empty, no ETo computed yet.
struct ImportedForecast {
  ForecastTable table;
  int rowCount = 0;
  std::optional<InputProblem> problem;  // the first, when nothing can be taken
};

/// Takes a forecast from CSV. The first line names the columns, in any order
/// and letter case: month and day, or date (YYYY-MM-DD), then tmax, tmin,
/// rhmax, rhmin, wind and cloud; other columns are ignored. Values are in
/// the site's units; an empty field or -99 is an empty cell; every other
/// value must be one the spreadsheet accepts in its column. At most twelve
/// rows.
ImportedForecast importForecast(std::string_view csv, UnitSystem units);

}  // namespace solvek
