#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace solvek {

/// A value as JSON, the number its CSV field reads as, so both formats give the same digits; a
/// whole number stays one.
nlohmann::ordered_json jsonNumber(float value);

/// The text of jsonNumber, taken from the CSV field where that is already JSON.
std::string jsonNumberText(float value);

/// The same text after `out`.
void appendJsonNumber(std::string& out, float value);

/// A text as a JSON string after `out`. Names are bytes on the host; one that
/// is no UTF-8 still prints, with replacement characters.
void appendJsonString(std::string& out, std::string_view text);

}  // namespace solvek
