#include "reports/json_number.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>

#include "core/number_text.hpp"
#include "reports/report_values.hpp"

namespace solvek {

nlohmann::ordered_json jsonNumber(float value) {
  const std::string text = numberField(value);
  double number = 0;
  std::from_chars(text.data(), text.data() + text.size(), number);
  constexpr double kLargestExactWhole = 9007199254740992.0;  // 2^53
  if (number == std::trunc(number) && std::fabs(number) < kLargestExactWhole) {
    return static_cast<std::int64_t>(number);
  }
  return number;
}

void appendJsonNumber(std::string& out, float value) {
  // Whole numbers of up to seven digits, most cells of a forecast, are their
  // plain digits, as in the CSV field, written in place.
  constexpr float kPlainLimit = 1e7f;
  if (value == std::trunc(value) && std::fabs(value) < kPlainLimit) {
    std::array<char, 8> digits{};
    const auto written =
        std::to_chars(digits.data(), digits.data() + digits.size(), static_cast<long>(value));
    out.append(digits.data(), written.ptr);
    return;
  }
  // Most other values, ETo among them, are the CSV field's plain digits with a zero before a
  // leading point, also written in place; a fraction below .1 is written another way.
  std::array<char, kQuickMagnitudeLongest + 2> text{};
  char* const magnitude = text.data() + 2;
  if (const auto length = quickCompactMagnitude(value, magnitude)) {
    if (magnitude[0] != '.' || (*length > 1 && magnitude[1] != '0')) {
      char* start = magnitude;
      if (*start == '.') *--start = '0';
      if (value < 0) *--start = '-';
      out.append(start, magnitude + *length);
      return;
    }
  }
  out += jsonNumberText(value);
}

std::string jsonNumberText(float value) {
  std::string text = numberField(value);
  // An exponent is written another way, and so may be a fraction below .1.
  if (text.find('E') != std::string::npos || text.starts_with(".0") || text.starts_with("-.0")) {
    return jsonNumber(value).dump();
  }
  const std::size_t point = text.find('.');
  if (point == 0 || (point == 1 && text[0] == '-')) text.insert(point, 1, '0');
  return text;
}

void appendJsonString(std::string& out, std::string_view text) {
  // Most names are printable ASCII with nothing to escape.
  const bool plain = std::all_of(text.begin(), text.end(), [](char c) {
    return c >= ' ' && c <= '~' && c != '"' && c != '\\';
  });
  if (plain) {
    out += '"';
    out += text;
    out += '"';
    return;
  }
  out += nlohmann::ordered_json(std::string(text))
             .dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace solvek
