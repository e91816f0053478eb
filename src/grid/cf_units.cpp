/*
 * Turns the free text of a units attribute into a unit and a factor by reducing it to one
 * canonical spelling and looking that up in a fixed table. Values then go through convertCfValue,
 * which applies the factor before the shared unit conversion. The reduction and the table depend
 * on each other: an entry not written exactly as the reduction would produce it can't be matched,
 * so a change to either calls for a check of the other.
 */
#include "grid/cf_units.hpp"

#include <array>
#include <string>

#include "core/ascii.hpp"

namespace solvek {

namespace {

struct CfSpelling {
  std::string_view text;  // as normalised: lower case, "/x" as "x-1", one blank between terms
  CfUnit unit;
};

// An entry without a factor takes 1; the others scale a value into the unit beside them, as 1000
// does for km held in metres. The degree sign is spelled as its two UTF-8 bytes, and the literal
// is split after them because the hex escape would otherwise swallow the c or f as a further
// digit.
constexpr auto kSpellings = std::to_array<CfSpelling>({
    {"k", {Unit::Kelvin}},
    {"kelvin", {Unit::Kelvin}},
    {"degk", {Unit::Kelvin}},
    {"deg_k", {Unit::Kelvin}},
    {"degrees_k", {Unit::Kelvin}},
    {"degc", {Unit::Celsius}},
    {"deg_c", {Unit::Celsius}},
    {"degreec", {Unit::Celsius}},
    {"degree_c", {Unit::Celsius}},
    {"degrees_c", {Unit::Celsius}},
    {"degree_celsius", {Unit::Celsius}},
    {"degrees_celsius", {Unit::Celsius}},
    {"celsius", {Unit::Celsius}},
    {"c", {Unit::Celsius}},
    {"\xC2\xB0"
     "c",
     {Unit::Celsius}},
    {"degf", {Unit::Fahrenheit}},
    {"deg_f", {Unit::Fahrenheit}},
    {"degrees_f", {Unit::Fahrenheit}},
    {"degrees_fahrenheit", {Unit::Fahrenheit}},
    {"fahrenheit", {Unit::Fahrenheit}},
    {"\xC2\xB0"
     "f",
     {Unit::Fahrenheit}},
    {"%", {Unit::Percent}},
    {"percent", {Unit::Percent}},
    {"1", {Unit::Fraction}},
    {"0-1", {Unit::Fraction}},
    {"fraction", {Unit::Fraction}},
    {"octa", {Unit::Octas}},
    {"octas", {Unit::Octas}},
    {"okta", {Unit::Octas}},
    {"oktas", {Unit::Octas}},
    {"m s-1", {Unit::MetresPerSecond}},
    {"meter second-1", {Unit::MetresPerSecond}},
    {"metre second-1", {Unit::MetresPerSecond}},
    {"meters second-1", {Unit::MetresPerSecond}},
    {"km h-1", {Unit::KilometresPerHour}},
    {"km hr-1", {Unit::KilometresPerHour}},
    {"mi h-1", {Unit::MilesPerHour}},
    {"mph", {Unit::MilesPerHour}},
    {"kn", {Unit::Knots}},
    {"kt", {Unit::Knots}},
    {"knot", {Unit::Knots}},
    {"knots", {Unit::Knots}},
    {"w m-2", {Unit::WattsPerSquareMetre}},
    {"watt m-2", {Unit::WattsPerSquareMetre}},
    {"mj m-2", {Unit::MegajoulesPerSquareMetrePerDay}},
    {"mj m-2 day-1", {Unit::MegajoulesPerSquareMetrePerDay}},
    {"mj m-2 d-1", {Unit::MegajoulesPerSquareMetrePerDay}},
    {"mj day-1 m-2", {Unit::MegajoulesPerSquareMetrePerDay}},
    {"kj m-2", {Unit::MegajoulesPerSquareMetrePerDay, 1e-3}},
    {"kj m-2 day-1", {Unit::MegajoulesPerSquareMetrePerDay, 1e-3}},
    {"j m-2", {Unit::MegajoulesPerSquareMetrePerDay, 1e-6}},
    {"j m-2 day-1", {Unit::MegajoulesPerSquareMetrePerDay, 1e-6}},
    {"j m-2 d-1", {Unit::MegajoulesPerSquareMetrePerDay, 1e-6}},
    {"s", {Unit::Seconds}},
    {"sec", {Unit::Seconds}},
    {"second", {Unit::Seconds}},
    {"seconds", {Unit::Seconds}},
    {"min", {Unit::Minutes}},
    {"minutes", {Unit::Minutes}},
    {"h", {Unit::Hours}},
    {"hr", {Unit::Hours}},
    {"hour", {Unit::Hours}},
    {"hours", {Unit::Hours}},
    {"m", {Unit::Metres}},
    {"meter", {Unit::Metres}},
    {"meters", {Unit::Metres}},
    {"metre", {Unit::Metres}},
    {"metres", {Unit::Metres}},
    {"km", {Unit::Metres, 1000.0}},
    {"cm", {Unit::Centimetres}},
    {"ft", {Unit::Feet}},
    {"feet", {Unit::Feet}},
    {"degrees_north", {Unit::Degrees}},
    {"degree_north", {Unit::Degrees}},
    {"degrees_n", {Unit::Degrees}},
    {"degree_n", {Unit::Degrees}},
    {"degreesn", {Unit::Degrees}},
    {"degreen", {Unit::Degrees}},
    {"degrees", {Unit::Degrees}},
});

// Lower case, "**" and "^" dropped, "." and "*" between terms as blanks, each "/x" as "x-1"
// ("W/m2" is "w m-2", "m/s" is "m s-1"), blanks collapsed.
std::string normalised(std::string_view text) {
  std::string terms;
  bool dividing = false;
  std::string term;
  // Closes the term gathered so far and appends it. An empty term is ignored, so a run of
  // separators leaves a single blank between terms and none at either end.
  const auto endTerm = [&] {
    if (term.empty()) return;
    if (dividing) {
      // A trailing power is negated: "m2" becomes "m-2", "s" "s-1".
      std::size_t digits = term.size();
      while (digits > 0 && isDigit(term[digits - 1]))
        --digits;
      const std::string power = digits < term.size() ? term.substr(digits) : "1";
      term = term.substr(0, digits) + "-" + power;
    }
    if (!terms.empty()) terms += ' ';
    terms += term;
    term.clear();
  };
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    // Tested before the single '*', which would end the term: "s**-1" has to stay one term to come
    // out as "s-1".
    if (c == '*' && i + 1 < text.size() && text[i + 1] == '*') {
      ++i;
      continue;
    }
    if (c == '^') continue;
    if (c == ' ' || c == '\t' || c == '.' || c == '*') {
      endTerm();
      dividing = false;
      continue;
    }
    if (c == '/') {
      // The term before the slash is closed under the old flag, and only then does the division
      // start. "MJ/m2/day" thus becomes "mj m-2 day-1", each slash acting on the term after it.
      endTerm();
      dividing = true;
      continue;
    }
    term += lowerAscii(c);
  }
  // No separator follows the last term, so it is still pending here.
  endTerm();
  return terms;
}

}  // namespace

// The whole normalised text has to equal an entry; one extra or unknown term gives nothing rather
// than the nearest unit.
std::optional<CfUnit> cfUnitNamed(std::string_view text) {
  const std::string normal = normalised(text);
  for (const CfSpelling& spelling : kSpellings) {
    if (spelling.text == normal) return spelling.unit;
  }
  return std::nullopt;
}

// The factor comes first because convertUnit knows only the plain unit: 25,000,000 in J m-2 times
// 1e-6 is 25 MJ/m2/day, which is then converted into `to`.
double convertCfValue(double value, const CfUnit& from, Unit to) {
  return convertUnit(from.factor == 1.0 ? value : value * from.factor, from.unit, to);
}

}  // namespace solvek
