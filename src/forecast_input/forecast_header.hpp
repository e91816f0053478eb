#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/unit_system.hpp"
#include "forecast_input/forecast_fields.hpp"
#include "forecast_input/header_words.hpp"

namespace solvek {

/// What one column header says of its column, from its words.
struct HeaderMeaning {
  std::vector<ForecastField> fields;  // none: unknown; more than one: two rules claim it
  // A daily maximum or minimum where the day's mean is wanted (wind, cloud).
  bool dailyExtreme = false;
  bool qualityFlag = false;  // flags about another column: claims no field
  std::optional<Unit> unit;
  // Words where a unit stands (in brackets, or beside the field's words) that name no unit
  // known.
  std::string unknownUnit;
  std::optional<double> heightMetres;  // "wind_speed_10m": 10
};

/// What a header means. The unit is the text in parentheses or brackets, or
/// words beside the field's own that name a unit ("tmax F", "wind_km_h",
/// "WS_ms_Avg").
HeaderMeaning headerMeaning(std::string_view header);

}  // namespace solvek
