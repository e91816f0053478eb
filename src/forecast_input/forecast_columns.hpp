#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "core/unit_system.hpp"
#include "forecast_input/forecast_fields.hpp"
#include "forecast_input/input_problem.hpp"
#include "forecast_input/reading_notes.hpp"

namespace solvek {

/// What the user says of the columns: the header of a field, the unit of a field's column.
struct ColumnChoices {
  std::vector<std::pair<ForecastField, std::string>> headers;
  std::vector<std::pair<ForecastField, Unit>> units;
};

/// One field's column in the records.
struct PlannedColumn {
  std::size_t index = 0;
  std::string header;
  std::optional<Unit> unit;  // nothing: the delivered unit
  std::optional<double> heightMetres;
  std::string unknownUnit;  // unit words that name no unit known, and no --unit given
};

/// Where each field stands in a header's records.
struct ColumnPlan {
  static constexpr std::size_t kWeatherColumnsOfAHeader = 3;

  std::array<std::optional<PlannedColumn>, kForecastFieldCount> columns;
  std::size_t fieldCount = 0;
  std::vector<std::string> unrecognised;  // headers that no rule claims
  std::vector<UnusedColumn> unused;       // columns no field takes, quality flags among them
  std::vector<std::string> notes;         // for standard error; the plan stands
  InputProblem problem;                   // why the plan cannot be used

  bool has(ForecastField field) const { return columns[indexOf(field)].has_value(); }
  const std::optional<PlannedColumn>& column(ForecastField field) const {
    return columns[indexOf(field)];
  }
  /// A header names a date, or month and day, and at least three weather
  /// columns, or both temperatures.
  bool isHeader() const;
  std::size_t weatherCount() const;
  /// Why the columns cannot serve, the first of `required` missing; a date
  /// stands for month and day.
  std::optional<InputProblem> missing(std::span<const ForecastField> required) const;
  /// The note of the columns a reading that uses only `used` leaves out.
  std::optional<std::string> notUsedNote(std::span<const ForecastField> used) const;

  /// The units a row under the names gives ("Deg C", "%", "meters/second"):
  /// each column without a unit of its own takes its cell's.
  void takeUnitsRow(const std::vector<std::string>& cells);
  /// Once the header rows are read: a column whose unit is still unknown
  /// words is the plan's problem.
  void settleUnits();
};

/// Whether a cloud column that names no unit holds a fraction or a per cent:
/// values all between 0 and 1, not all 0, may be either.
class CloudShareCheck {
 public:
  explicit CloudShareCheck(const ColumnPlan& plan);
  /// Whether there is anything to check: a cloud column without a unit.
  bool active() const { return !header_.empty(); }
  void take(float percent);  // kMissingValue: none
  /// The problem once every value is taken.
  std::optional<InputProblem> problem() const;

 private:
  std::string header_;
  bool anyAboveZero_ = false;
  bool anyAboveOne_ = false;
};

/// The plan of a header's fields. Two columns that could both be a field
/// are a problem unless one is the day's mean (wind, cloud) and the other a
/// maximum; a date column wins over month and day ones.
ColumnPlan planColumns(const std::vector<std::string>& header, const ColumnChoices& choices);

}  // namespace solvek
