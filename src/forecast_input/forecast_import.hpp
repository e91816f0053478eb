#pragma once

#include <optional>
#include <string>
#include <vector>

#include "forecast_input/forecast_reader.hpp"
#include "model/forecast_table.hpp"

namespace solvek {

/// A forecast taken into a site's table: its first twelve rows from row 1,
/// every cell after them empty, no ETo computed yet.
struct ImportedForecast {
  ForecastTable table;
  int rowCount = 0;
  int rowsLeftOut = 0;                  // rows after the twelfth, read but not taken
  std::optional<InputProblem> problem;  // the first, when nothing can be taken
  std::vector<InputProblem> notes;      // days missing between rows
  std::vector<std::string> passedOver;  // lines and rows skipped, as notes
};

/// The fields a site's table takes from a forecast: a date stands for month and day.
inline constexpr std::array<ForecastField, 9> kImportUsedFields{
    ForecastField::Date,  ForecastField::Month, ForecastField::Day,
    ForecastField::TMax,  ForecastField::TMin,  ForecastField::RHMax,
    ForecastField::RHMin, ForecastField::Wind,  ForecastField::Cloud};

/// The fields a forecast for a site must have columns for.
inline constexpr std::array<ForecastField, 8> kImportedFields{
    ForecastField::Month, ForecastField::Day,   ForecastField::TMax, ForecastField::TMin,
    ForecastField::RHMax, ForecastField::RHMin, ForecastField::Wind, ForecastField::Cloud};

/// Takes the rows of a forecast whose header the reader has found. An empty
/// field or -99 is an empty cell; every other value must be one the
/// spreadsheet accepts in its column, after its unit is converted. The rows are one run of days
/// (day_runs.hpp): slashed dates are read the way that makes them consecutive.
///
/// A forecast's wind measured at another height than the site's sensor is taken to the
/// sensor's height by `windFactor` (eto/wind_profile.hpp); the speed it gives must still be one
/// the spreadsheet accepts, in `units`.
struct WindScaling {
  double factor = 1.0;
  UnitSystem units = UnitSystem::Metric;
};
ImportedForecast importForecast(ForecastReader& reader, std::optional<WindScaling> wind = {});

}  // namespace solvek
