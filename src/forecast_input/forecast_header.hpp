#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/unit_system.hpp"
#include "forecast_input/forecast_fields.hpp"

namespace solvek {

/// What one column header says of its column, from its words.
struct HeaderMeaning {
  std::vector<ForecastField> fields;  // none: unknown; more than one: two rules claim it
  // A daily maximum or minimum where the day's mean is wanted (wind, cloud).
  bool dailyExtreme = false;
  std::optional<Unit> unit;
  std::string unknownUnit;             // a unit in brackets that names no unit known
  std::optional<double> heightMetres;  // "wind_speed_10m": 10
};

/// The words of a header in lower case: letters and digits, split at every
/// other character, at camelCase and after letters before digits:
/// "windSpeed_10m_max" gives wind, speed, 10m, max; "RHMax" gives rh, max.
std::vector<std::string> headerWords(std::string_view header);

/// What a header means. The unit is the text in parentheses or brackets, or
/// a last word that names a unit ("tmax F", "wind mph").
HeaderMeaning headerMeaning(std::string_view header);

}  // namespace solvek
