#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace solvek {

/// How numbers are written into files: "-" or a space, up to seven significant
/// digits in plain or scientific notation, then one space.
/// 12 -> " 12 ", -99 -> "-99 ", 0.25 -> " .25 ", 0.08123456 -> " 8.123456E-02 ".
std::string freeFormNumberText(float value);

/// Free-form number text without its trailing space: 25 -> " 25", 0.5 -> " .5".
std::string numberText(float value);

/// Number text without its leading space, as CSV fields and JSON take numbers: 0.5 -> ".5".
std::string compactNumberText(float value);

/// The same text from the value's exact decimal alone, the long way that numberText takes
/// only where its quick way for common values does not reach; kept to check that way against.
std::string exactNumberText(float value);

/// The magnitude of compactNumberText, without its sign, written into `text` (room for
/// kQuickMagnitudeLongest characters) for the values its quick way reaches, most of them;
/// the length written, or nothing for the rest. For writers that put the text in place.
inline constexpr std::size_t kQuickMagnitudeLongest = 16;
std::optional<std::size_t> quickCompactMagnitude(float value, char* text);

/// An integer as free-form number text, all its digits: 53 -> " 53 ".
std::string freeFormIntegerText(long long value);

/// The number a text holds, by the one rule for typed and read texts: blanks
/// ignored, an optional sign, digits with one point, an optional exponent
/// (E or D); reading stops at the first character that cannot continue the
/// number; no number is 0. "&H" reads hexadecimal, "&O" or "&" and a digit
/// octal. Fails with code 6 beyond the range of a double.
double valueOfText(std::string_view text);

/// The value of a text that is only a sign, digits and at most one point,
/// the form most texts have, read at once to the double `valueOfText` gives
/// it, into `value`; false for any other text, which the full reading then
/// judges. A flag returned alone: out of line, an optional double comes back
/// through memory, read whole just after its flag is written, a stall on each
/// of a file's many numbers.
bool readPlainDecimal(std::string_view text, double& value);

/// The same value, or nothing for any other text.
inline std::optional<double> plainDecimalValue(std::string_view text) {
  double value = 0;
  if (!readPlainDecimal(text, value)) return std::nullopt;
  return value;
}

/// A double rounded to single precision. Fails with code 6 when it is too
/// large to hold.
float toSingle(double value);

/// A number in a numeric pattern such as "#####.#": rounded half up to the
/// pattern's decimals, right-aligned in its width; "%" and the whole number
/// when it does not fit. The decimal digits are those of the value as its
/// type holds it: seven significant digits for a single, fifteen for a double.
std::string fixedFormat(float value, std::string_view pattern);
std::string fixedFormat(double value, std::string_view pattern);

/// A text cut or padded with spaces on the right to a field of `width` columns.
std::string textField(std::string_view text, int width);

/// A number as the free-form number text without its spaces, so that it
/// reads back to the same single: 25 -> "25", 0.5 -> ".5", -3.5 -> "-3.5".
std::string numberField(float value);

/// A computed value as printed, in single precision; nothing for one beyond it.
std::optional<float> printedSingle(std::optional<double> value);

/// The value of a site text, in the site's own units.
float siteTextValue(const std::string& text);

}  // namespace solvek
