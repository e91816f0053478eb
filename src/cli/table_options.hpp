#pragma once

#include <optional>
#include <string>

#include "forecast_input/forecast_columns.hpp"

namespace solvek {

/// Takes "FIELD=HEADER" for --column and "FIELD=UNIT" for --unit, or says
/// what is wrong with it.
std::optional<std::string> addColumnChoice(ColumnChoices& choices, const std::string& text);
std::optional<std::string> addUnitChoice(ColumnChoices& choices, const std::string& text);

}  // namespace solvek
