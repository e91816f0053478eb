/*
 * Reads unit words and field names, and tells in which unit each field is delivered. unitNamed()
 * reduces the text to a key with unitKey(), which drops case, blanks and punctuation, and looks
 * that key up whole in a table of spellings. deliveredUnit() is the other side: callers compare
 * its quantity with that of the unit found, and take an empty answer to mean that the field has no
 * unit. All functions are pure lookups over constant tables, with no state and no order of calls.
 */
#include "forecast_input/forecast_fields.hpp"

#include <algorithm>
#include <string>
#include <utility>

#include "forecast_input/forecast_text.hpp"

namespace solvek {

namespace {

// A row is found only if its text is exactly what the lookup key becomes, so a new spelling must
// be entered without capitals, blanks or slashes: "MJ/m²/day" is the row "mjm2day".
struct UnitSpelling {
  std::string_view text;  // as unitKey() gives it: lower case letters, digits, % and °
  Unit unit;
};

// Each unit as files write it, glued or spelt out: "m/s", "m_s", "ms" and "m s-1" are one key.
constexpr auto kUnitSpellings = std::to_array<UnitSpelling>({
    {"°c", Unit::Celsius},
    {"c", Unit::Celsius},
    {"degc", Unit::Celsius},
    {"degreesc", Unit::Celsius},
    {"celsius", Unit::Celsius},
    {"degreescelsius", Unit::Celsius},
    {"°f", Unit::Fahrenheit},
    {"f", Unit::Fahrenheit},
    {"degf", Unit::Fahrenheit},
    {"degreesf", Unit::Fahrenheit},
    {"fahrenheit", Unit::Fahrenheit},
    {"degreesfahrenheit", Unit::Fahrenheit},
    {"k", Unit::Kelvin},
    {"degk", Unit::Kelvin},
    {"kelvin", Unit::Kelvin},
    {"ms", Unit::MetresPerSecond},
    {"ms1", Unit::MetresPerSecond},
    {"mps", Unit::MetresPerSecond},
    {"meterssecond", Unit::MetresPerSecond},
    {"meterspersecond", Unit::MetresPerSecond},
    {"metrespersecond", Unit::MetresPerSecond},
    {"kmh", Unit::KilometresPerHour},
    {"kmh1", Unit::KilometresPerHour},
    {"kph", Unit::KilometresPerHour},
    {"kmhr", Unit::KilometresPerHour},
    {"kilometersperhour", Unit::KilometresPerHour},
    {"kilometresperhour", Unit::KilometresPerHour},
    {"mph", Unit::MilesPerHour},
    {"mih", Unit::MilesPerHour},
    {"milesperhour", Unit::MilesPerHour},
    {"kn", Unit::Knots},
    {"kt", Unit::Knots},
    {"kts", Unit::Knots},
    {"knot", Unit::Knots},
    {"knots", Unit::Knots},
    {"%", Unit::Percent},
    {"percent", Unit::Percent},
    {"pct", Unit::Percent},
    {"octa", Unit::Octas},
    {"octas", Unit::Octas},
    {"okta", Unit::Octas},
    {"oktas", Unit::Octas},
    {"achtel", Unit::Octas},
    {"01", Unit::Fraction},
    {"frac", Unit::Fraction},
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
    {"mj", Unit::MegajoulesPerSquareMetrePerDay},
    {"mjm2", Unit::MegajoulesPerSquareMetrePerDay},
    {"mjm2day", Unit::MegajoulesPerSquareMetrePerDay},
    {"mjm2d", Unit::MegajoulesPerSquareMetrePerDay},
    {"mjm2d1", Unit::MegajoulesPerSquareMetrePerDay},
    {"mjm2day1", Unit::MegajoulesPerSquareMetrePerDay},
    {"w", Unit::WattsPerSquareMetre},
    {"wm2", Unit::WattsPerSquareMetre},
    {"ly", Unit::LangleysPerDay},
    {"lyday", Unit::LangleysPerDay},
    {"lyd", Unit::LangleysPerDay},
    {"langley", Unit::LangleysPerDay},
    {"langleyday", Unit::LangleysPerDay},
    {"langleys", Unit::LangleysPerDay},
    {"langleysday", Unit::LangleysPerDay},
    {"calcm2", Unit::LangleysPerDay},
    {"calcm2day", Unit::LangleysPerDay},
    {"h", Unit::Hours},
    {"hr", Unit::Hours},
    {"hrs", Unit::Hours},
    {"hours", Unit::Hours},
    {"min", Unit::Minutes},
    {"minutes", Unit::Minutes},
    {"s", Unit::Seconds},
    {"sec", Unit::Seconds},
    {"seconds", Unit::Seconds},
});

// The sign is two bytes in UTF-8, so code that skips it must go by its size and not by one
// character.
constexpr std::string_view kDegreeSign = "\xC2\xB0";

// Signs written for the degree sign, and the one-character units.
constexpr std::array<std::pair<std::string_view, std::string_view>, 6> kUnitSigns{{
    {"\xC2\xBA", kDegreeSign},  // º
    {"\xCB\x9A", kDegreeSign},  // ˚
    {"\xE2\x84\x83",
     "\xC2\xB0"
     "c"},  // ℃
    {"\xE2\x84\x89",
     "\xC2\xB0"
     "f"},              // ℉
    {"\xC2\xB2", "2"},  // ²
    {kDegreeSign, kDegreeSign},
}};

}  // namespace

// "m s-1" becomes "ms1" and "0-1" becomes "01". Text with nothing but blanks and punctuation gives
// an empty key.
std::string unitKey(std::string_view text) {
  std::string key;
  for (std::size_t i = 0; i < text.size();) {
    const char c = text[i];
    if (isAsciiLetter(c) || isDigit(c) || c == '%') {
      key += lowerAscii(c);
      ++i;
      continue;
    }
    const std::string_view rest = text.substr(i);
    // No sign in the table begins another, so their order does not matter. The degree sign is
    // mapped to itself because it would otherwise be dropped below like punctuation.
    const auto sign = std::find_if(kUnitSigns.begin(), kUnitSigns.end(),
                                   [&](const auto& s) { return rest.starts_with(s.first); });
    if (sign != kUnitSigns.end()) {
      key += sign->second;
      i += sign->first.size();
      continue;
    }
    // One byte is passed at a time, so a longer UTF-8 character that is not in the table is
    // dropped over several rounds. Its later bytes cannot be mistaken for a sign, since each sign
    // starts with a lead byte.
    ++i;  // blanks, slashes, dashes, carets and points are how a unit is spelt, not which
  }
  return key;
}

// The name must match exactly, case included; an unknown one gives nothing.
std::optional<ForecastField> fieldNamed(std::string_view name) {
  for (const ForecastFieldEntry& entry : kForecastFields) {
    if (entry.name == name) return entry.field;
  }
  return std::nullopt;
}

// Humidity, cloud, latitude, radiation and sunshine have the same unit in both systems;
// temperatures, wind, elevation and wind height differ.
std::optional<Unit> deliveredUnit(ForecastField field, UnitSystem units) {
  const bool english = units == UnitSystem::English;
  switch (field) {
    case ForecastField::TMax:
    case ForecastField::TMin:
    case ForecastField::Tdew:
      return english ? Unit::Fahrenheit : Unit::Celsius;
    case ForecastField::RHMax:
    case ForecastField::RHMin:
    case ForecastField::RHMean:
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
    // A field added to the enumeration without a case lands here without a warning, and the column
    // plan would then ignore any unit given for it.
    default:
      return std::nullopt;
  }
}

std::optional<Unit> unitNamed(std::string_view text) {
  std::string key = unitKey(text);
  // "°C" and "° C" alike; a lone "°" is degrees.
  if (key.starts_with(kDegreeSign) && key.size() > kDegreeSign.size()) {
    // "℃" arrives from unitKey() as the degree sign and "c", and becomes "degc", which is Celsius.
    // The size test keeps a lone sign as it is, since "deg" is for text that goes on after it.
    key = "deg" + key.substr(kDegreeSign.size());
  }
  // The whole key has to match, not its beginning: "km" finds nothing although "kmh" is a row. An
  // empty key matches no row either.
  for (const UnitSpelling& spelling : kUnitSpellings) {
    if (spelling.text == key) return spelling.unit;
  }
  return std::nullopt;
}

}  // namespace solvek
