#include "forecast_input/forecast_fields.hpp"

#include <string>
#include <utility>

#include "forecast_input/forecast_text.hpp"

namespace solvek {

namespace {

struct UnitSpelling {
  std::string_view text;  // lower case, without blanks
  Unit unit;
};

constexpr auto kUnitSpellings = std::to_array<UnitSpelling>({
    {"°c", Unit::Celsius},
    {"c", Unit::Celsius},
    {"degc", Unit::Celsius},
    {"celsius", Unit::Celsius},
    {"°f", Unit::Fahrenheit},
    {"f", Unit::Fahrenheit},
    {"degf", Unit::Fahrenheit},
    {"fahrenheit", Unit::Fahrenheit},
    {"k", Unit::Kelvin},
    {"kelvin", Unit::Kelvin},
    {"m/s", Unit::MetresPerSecond},
    {"ms-1", Unit::MetresPerSecond},
    {"mps", Unit::MetresPerSecond},
    {"km/h", Unit::KilometresPerHour},
    {"kmh", Unit::KilometresPerHour},
    {"kph", Unit::KilometresPerHour},
    {"km/hr", Unit::KilometresPerHour},
    {"mph", Unit::MilesPerHour},
    {"mi/h", Unit::MilesPerHour},
    {"kn", Unit::Knots},
    {"kt", Unit::Knots},
    {"kts", Unit::Knots},
    {"knot", Unit::Knots},
    {"knots", Unit::Knots},
    {"%", Unit::Percent},
    {"percent", Unit::Percent},
    {"octa", Unit::Octas},
    {"octas", Unit::Octas},
    {"okta", Unit::Octas},
    {"oktas", Unit::Octas},
    {"0-1", Unit::Fraction},
    {"fraction", Unit::Fraction},
    {"m", Unit::Metres},
    {"metres", Unit::Metres},
    {"meters", Unit::Metres},
    {"cm", Unit::Centimetres},
    {"ft", Unit::Feet},
    {"feet", Unit::Feet},
    {"in", Unit::Inches},
    {"inches", Unit::Inches},
    {"°", Unit::Degrees},
    {"deg", Unit::Degrees},
    {"degrees", Unit::Degrees},
    {"mj/m2", Unit::MegajoulesPerSquareMetrePerDay},
    {"mj/m2/day", Unit::MegajoulesPerSquareMetrePerDay},
    {"mj/m2/d", Unit::MegajoulesPerSquareMetrePerDay},
    {"w/m2", Unit::WattsPerSquareMetre},
    {"ly", Unit::LangleysPerDay},
    {"ly/day", Unit::LangleysPerDay},
    {"langley", Unit::LangleysPerDay},
    {"langley/day", Unit::LangleysPerDay},
    {"langleys", Unit::LangleysPerDay},
    {"h", Unit::Hours},
    {"hours", Unit::Hours},
    {"min", Unit::Minutes},
    {"s", Unit::Seconds},
});

// Lower case without blanks; "²" and "º" as the plain characters that
// exports write in their place.
std::string normalisedUnitText(std::string_view text) {
  std::string result;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == ' ' || c == '\t') continue;
    if (text.substr(i).starts_with("\xC2\xB2")) {  // ²
      result += '2';
      ++i;
      continue;
    }
    if (text.substr(i).starts_with("\xC2\xBA")) {  // º
      result += "\xC2\xB0";
      ++i;
      continue;
    }
    result += lowerAscii(c);
  }
  return result;
}

}  // namespace

std::optional<ForecastField> fieldNamed(std::string_view name) {
  for (const ForecastFieldEntry& entry : kForecastFields) {
    if (entry.name == name) return entry.field;
  }
  return std::nullopt;
}

std::optional<Unit> deliveredUnit(ForecastField field, UnitSystem units) {
  const bool english = units == UnitSystem::English;
  switch (field) {
    case ForecastField::TMax:
    case ForecastField::TMin:
      return english ? Unit::Fahrenheit : Unit::Celsius;
    case ForecastField::RHMax:
    case ForecastField::RHMin:
    case ForecastField::Cloud:
      return Unit::Percent;
    case ForecastField::Wind:
      return english ? Unit::MilesPerHour : Unit::MetresPerSecond;
    case ForecastField::Latitude:
      return Unit::Degrees;
    case ForecastField::Elevation:
      return english ? Unit::Feet : Unit::Metres;
    case ForecastField::WindHeight:
      return english ? Unit::Inches : Unit::Centimetres;
    case ForecastField::Rs:
      return Unit::MegajoulesPerSquareMetrePerDay;
    case ForecastField::Sunshine:
      return Unit::Hours;
    default:
      return std::nullopt;
  }
}

std::optional<Unit> unitNamed(std::string_view text) {
  std::string normal = normalisedUnitText(text);
  if (normal.starts_with("\xC2\xB0") && normal.size() > 2) {
    // "°C" and "° C" alike; a lone "°" is degrees.
    const std::string rest = normal.substr(2);
    if (rest == "c" || rest == "f") normal = rest;
  }
  for (const UnitSpelling& spelling : kUnitSpellings) {
    if (spelling.text == normal) return spelling.unit;
  }
  return std::nullopt;
}

}  // namespace solvek
