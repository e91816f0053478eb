#pragma once

#include <nlohmann/json.hpp>
#include <optional>

namespace solvek {

/// A value as JSON, the number its CSV field reads as, so both formats give the same digits; a
/// whole number stays one.
nlohmann::ordered_json jsonNumber(float value);

/// The number, or null for nothing.
nlohmann::ordered_json jsonNumberOrNull(const std::optional<float>& value);

}  // namespace solvek
