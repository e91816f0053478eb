#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "core/unit_system.hpp"
#include "forecast_input/forecast_fields.hpp"
#include "forecast_input/input_problem.hpp"
#include "model/forecast_table.hpp"

namespace solvek {

/// A text from the input as a message shows it: at most a few dozen
/// characters, control characters and bytes that are no UTF-8 as \xNN.
std::string echoedText(std::string_view text);

/// Whether a text is a plain decimal number: an optional sign, digits with
/// at most one point, and, where `exponent` allows, an exponent. Nothing
/// before or after it: "33.9S", "1,200" and "0x10" are none.
bool isDecimalNumber(std::string_view text, bool exponent);

/// The bounds a field's value must keep, in the unit the reader gives it in;
/// nothing for the site and date, and for a day whose month has none.
std::optional<AcceptedRange> fieldRange(ForecastField field, UnitSystem units,
                                        std::optional<float> month);

/// Whether a field's text is a code for a missing value: empty, "--", "NA",
/// "N/A", "NaN", "M", "null" (letter case aside). The numbers -9999, -999,
/// -99.9 and -99 are missing too, in any unit.
bool isMissingCode(std::string_view text);

/// A field's value from its text: a missing-value code is kMissingValue; otherwise a
/// number (a decimal comma where `decimalComma`), converted from `unit` into
/// the field's delivered unit, rounded to single precision, within the
/// field's range. `problem` says why not, naming the column, the unit and a
/// way out; a value in a field's own unit that is outside its range may be in another column.
struct FieldValue {
  float value = kMissingValue;
  std::string problem;
  WayOut wayOut = WayOut::None;
};
FieldValue fieldValue(ForecastField field, std::string_view text, std::optional<Unit> unit,
                      UnitSystem units, bool decimalComma, std::optional<float> month);

/// One column's values read as fieldValue() reads them, with what depends only
/// on the column (its units, its range) settled once at the header: a table's
/// rows then cost only their numbers.
class FieldReading {
 public:
  FieldReading(ForecastField field, std::optional<Unit> unit, UnitSystem units, bool decimalComma);
  FieldValue read(std::string_view text, std::optional<float> month) const;

 private:
  static constexpr std::size_t kMonths = 12;

  ForecastField field_;
  std::optional<Unit> unit_;
  UnitSystem units_;
  bool decimalComma_;
  std::optional<Unit> from_;
  std::optional<Unit> delivered_;
  std::optional<AcceptedRange> range_;                           // all but the day's
  std::array<std::optional<AcceptedRange>, kMonths> dayRanges_;  // the day's, by month
};

}  // namespace solvek
