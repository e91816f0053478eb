/*
 * Turns the text of one table cell into a single-precision number in the field's delivered unit,
 * or into a message saying why the value is refused. The full reading goes through the decimal
 * comma, missing codes, number syntax, conversion and range in that order, and words each refusal.
 * The per-column reader settles units and ranges once, handles plain numbers itself and hands
 * whatever it cannot settle to the full reading. The two must agree, so a change to the missing
 * numbers or to the order of steps belongs in both.
 */
#include "forecast_input/forecast_values.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

#include "core/failure.hpp"
#include "core/number_text.hpp"
#include "core/utf8.hpp"
#include "forecast_input/forecast_text.hpp"
#include "model/site_opening.hpp"

namespace solvek {

namespace {

constexpr std::size_t kEchoCharacters = 40;
// These two ranges hold for both unit systems: fieldRange() returns them without looking at the
// units.
constexpr AcceptedRange kRsRange{0, 50};
constexpr AcceptedRange kSunshineRange{0, 24};

std::string rangeText(const AcceptedRange& range) {
  return numberField(range.low) + " to " + numberField(range.high);
}

std::string withUnit(const std::string& number, std::optional<Unit> unit) {
  if (!unit) return number;
  const std::string_view symbol = unitSymbol(*unit);
  // A percent sign or a symbol that begins with the degree sign (C2 B0 in UTF-8) directly follows
  // the number; other symbols are set off by a blank.
  const bool attached = symbol == "%" || symbol.starts_with("\xC2\xB0");
  return number + (attached ? "" : " ") + std::string(symbol);
}

// What to try when a value in the column's own unit is refused.
std::string wayOut(ForecastField field, UnitSystem units) {
  // For temperatures the example is the other system's unit, since naming the delivered one in the
  // header would change nothing.
  const auto converted = [&](std::string_view example) {
    return " (a header such as \"" + std::string(fieldName(field)) + " (" + std::string(example) +
           ")\" is converted)";
  };
  switch (field) {
    case ForecastField::TMax:
    case ForecastField::TMin:
    case ForecastField::Tdew:
      return converted(units == UnitSystem::English ? "°C" : "°F");
    case ForecastField::Wind:
      return converted("km/h");
    case ForecastField::Elevation:
      return converted(units == UnitSystem::English ? "m" : "ft");
    case ForecastField::WindHeight:
      return converted("m");
    case ForecastField::Rs:
      return converted("W/m2");
    case ForecastField::Sunshine:
      return converted("s");
    case ForecastField::Latitude:
      return " (degrees, north positive: 33.9 S is -33.9)";
    // An empty hint also steers fieldValue(): it then marks the refusal as WayOut::OtherColumn.
    default:
      return {};
  }
}

std::string columnText(ForecastField field) {
  return "column " + std::string(fieldName(field)) + ": value ";
}

}  // namespace

std::string echoedText(std::string_view text) {
  std::string shown;
  std::size_t characters = 0;
  while (!text.empty()) {
    // Tested only while text remains, so exactly 40 characters are shown whole and a 41st turns
    // into the dots. An escaped byte counts as one character, though it prints as four.
    if (characters == kEchoCharacters) return shown + "...";
    const auto byte = static_cast<unsigned char>(text[0]);
    // Controls are escaped, printable ASCII and other characters shown.
    std::size_t length = byte >= 0x20 && byte < 0x7F ? 1
                         : byte < 0x80               ? 0
                                                     : utf8CharacterAt(text, 0).length;
    // Zero marks a byte to escape, such as a tab, shown as \x09. Exactly one byte is then
    // consumed, which keeps the loop moving through malformed text.
    if (length == 0) {
      char escaped[5];
      std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
      shown += escaped;
      length = 1;
    } else {
      shown.append(text.substr(0, length));
    }
    text.remove_prefix(length);
    ++characters;
  }
  return shown;
}

bool isMissingCode(std::string_view text) {
  static constexpr std::array<std::string_view, 7> kCodes{"",    "--", "na",  "n/a",
                                                          "nan", "m",  "null"};
  // No code is longer than "null", so longer texts skip the lower-case copy. A longer code added
  // to the list needs this limit raised.
  if (text.size() > 4) return false;
  const std::string lower = lowerAscii(text);
  return std::find(kCodes.begin(), kCodes.end(), lower) != kCodes.end();
}

bool isDecimalNumber(std::string_view text, bool exponent) {
  std::size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  // One digit on either side of the point is enough: "5." and ".5" pass, while "." and "-" do not.
  bool digits = false;
  while (i < text.size() && isDigit(text[i])) {
    ++i;
    digits = true;
  }
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && isDigit(text[i])) {
      ++i;
      digits = true;
    }
  }
  if (!digits) return false;
  if (exponent && i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    // An exponent mark needs digits after it, so "1e" and "1e+" are refused.
    if (i == text.size() || !isDigit(text[i])) return false;
    while (i < text.size() && isDigit(text[i]))
      ++i;
  }
  return i == text.size();
}

std::optional<AcceptedRange> fieldRange(ForecastField field, UnitSystem units,
                                        std::optional<float> month) {
  switch (field) {
    case ForecastField::Day: {
      // The length of a month is left to the table's own rule, asked through a one-row table that
      // holds just the month.
      ForecastTable row;
      row.setValue(1, ForecastColumn::Month, month.value_or(kMissingValue));
      return typedValueRange(row, 1, ForecastColumn::Day, units);
    }
    case ForecastField::Latitude:
      return kLatitudeLimits;
    case ForecastField::Elevation:
      return kElevationLimits;
    case ForecastField::WindHeight:
      return kWindSensorLimits;
    case ForecastField::Rs:
      return kRsRange;
    case ForecastField::Sunshine:
      return kSunshineRange;
    // The mean humidity and the dew point borrow the limits of RHMax and TMin.
    case ForecastField::RHMean:
      return acceptedRange(ForecastColumn::RHMax, units);
    case ForecastField::Tdew:
      return acceptedRange(ForecastColumn::TMin, units);
    case ForecastField::Site:
    case ForecastField::Date:
      return std::nullopt;
    default:
      break;
  }
  // The dereference needs a table column for every field that gets this far; a field without one
  // must have its own case above.
  return acceptedRange(*tableColumnOf(field), units);
}

FieldValue fieldValue(ForecastField field, std::string_view text, std::optional<Unit> unit,
                      UnitSystem units, bool decimalComma, std::optional<float> month) {
  // Owns the characters that number may point to, so it must live as long as number does.
  std::string withPoint;
  std::string_view number = text;
  if (decimalComma) {
    if (const std::size_t comma = number.find(','); comma != std::string::npos) {
      withPoint = std::string(number);
      // Only the first comma becomes a point: "1,5" reads as 1.5, while "1,2,3" becomes "1.2,3"
      // and fails the syntax check.
      withPoint[comma] = '.';
      number = withPoint;
    }
  }
  if (isMissingCode(number)) return {};
  if (!isDecimalNumber(number, true)) {
    return {kMissingValue, columnText(field) + "\"" + echoedText(text) + "\" is not a number"};
  }
  const std::optional<Unit> delivered = deliveredUnit(field, units);
  const std::optional<Unit> from = unit ? unit : delivered;
  FieldValue result;
  try {
    const double typed = valueOfText(number);
    // -99 is an empty cell in every unit, as typed on the spreadsheet; the
    // others are what stations and services write for a value not measured.
    if (toSingle(typed) == kMissingValue || typed == -9999.0 || typed == -999.0 || typed == -99.9) {
      return {};
    }
    // Missing numbers are tested before this conversion; otherwise -99 in a °F column would become
    // about -72.8 °C and pass for a measurement.
    result.value = toSingle(from && delivered ? convertUnit(typed, *from, *delivered) : typed);
  } catch (const Failure&) {
    return {kMissingValue,
            columnText(field) + "\"" + echoedText(text) + "\" is too large a number"};
  }
  // The range is checked after conversion and rounding. A day has bounds only through its month,
  // hence the wording of the refusal below.
  const std::optional<AcceptedRange> range = fieldRange(field, units, month);
  if (!range) {
    return {kMissingValue, columnText(field) + echoedText(text) + " needs a month from 1 to 12"};
  }
  if (range->contains(result.value)) return result;
  const std::string column = columnText(field);
  const std::string outside = "outside " + withUnit(rangeText(*range), delivered);
  // The header named another unit, so the message gives the value both as typed and as converted,
  // without a hint about units.
  if (from != delivered) {
    return {kMissingValue, column + withUnit(echoedText(text), from) + " is " +
                               withUnit(numberField(result.value), delivered) + ", " + outside};
  }
  const std::string hint = wayOut(field, units);
  return {kMissingValue, column + echoedText(text) + " is " + outside + hint,
          hint.empty() ? WayOut::OtherColumn : WayOut::None};
}

FieldReading::FieldReading(ForecastField field, std::optional<Unit> unit, UnitSystem units,
                           bool decimalComma)
    : field_(field),
      unit_(unit),
      units_(units),
      decimalComma_(decimalComma),
      from_(unit ? unit : deliveredUnit(field, units)),
      delivered_(deliveredUnit(field, units)) {
  // A day's range varies by row, so all twelve are prepared here and range_ stays empty.
  if (field == ForecastField::Day) {
    for (std::size_t month = 1; month <= kMonths; ++month)
      dayRanges_[month - 1] = fieldRange(field, units, static_cast<float>(month));
  } else {
    range_ = fieldRange(field, units, std::nullopt);
  }
}

FieldValue FieldReading::read(std::string_view text, std::optional<float> month) const {
  // A leading digit or minus skips the code lookup to save time. "--" is skipped too and is left
  // to the full reading, which knows it as missing.
  const bool numeric = !text.empty() && (isDigit(text.front()) || text.front() == '-');
  if (!numeric && isMissingCode(text)) return {};
  constexpr std::size_t kLongestCopied = 40;
  std::array<char, kLongestCopied> copy{};
  std::string_view number = text;
  // The fixed buffer spares an allocation per cell, and the length test keeps the copy within it.
  if (decimalComma_ && text.size() <= kLongestCopied) {
    if (const std::size_t comma = text.find(','); comma != std::string_view::npos) {
      std::copy(text.begin(), text.end(), copy.begin());
      copy[comma] = '.';
      number = std::string_view(copy.data(), text.size());
    }
  }
  const std::optional<double> typed = plainDecimalValue(number);
  // Passes the original text, not the copy with a point, so that messages echo what was typed.
  const auto slowly = [&] { return fieldValue(field_, text, unit_, units_, decimalComma_, month); };
  // Far within single precision, or judged as the full reading judges it.
  constexpr double kLargestPlain = 1e30;
  // The negated comparison also catches NaN, and the bound keeps the casts to float below from
  // overflowing.
  if (!typed || !(std::fabs(*typed) < kLargestPlain)) return slowly();
  if (static_cast<float>(*typed) == kMissingValue || *typed == -9999.0 || *typed == -999.0 ||
      *typed == -99.9) {
    return {};
  }
  const double converted = from_ && delivered_ && from_ != delivered_
                               ? convertUnit(*typed, *from_, *delivered_)
                               : *typed;
  if (!(std::fabs(converted) < kLargestPlain)) return slowly();
  const auto value = static_cast<float>(converted);
  const std::optional<AcceptedRange>* range = &range_;
  if (field_ == ForecastField::Day) {
    // Guards the array index: a missing month or NaN fails the test, and month 2 picks element 1.
    if (!month || !(*month >= 1.0f && *month <= static_cast<float>(kMonths))) return slowly();
    range = &dayRanges_[static_cast<std::size_t>(std::nearbyint(*month)) - 1];
  }
  // Out of range or in no range: said as the full reading says it.
  if (!*range || !(*range)->contains(value)) return slowly();
  return {value, {}, WayOut::None};
}

}  // namespace solvek
