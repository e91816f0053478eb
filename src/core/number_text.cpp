#include "core/number_text.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <optional>
#include <system_error>
#include <vector>

#include "core/ascii.hpp"
#include "core/failure.hpp"

namespace solvek {

namespace {

// Significant digits a value's decimal form keeps, by its type.
constexpr int kSingleDigits = 7;
constexpr int kDoubleDigits = 15;

// A non-negative number 0.d1d2...dn times 10 to the power `point`, with d1 and
// dn non-zero. Zero has no digits.
struct Decimal {
  std::string digits;
  int point = 0;
};

__extension__ typedef unsigned __int128 Wide;

// The digits of a whole number, most significant first.
std::string wholeDigits(Wide value) {
  char buffer[40];
  char* end = buffer + sizeof buffer;
  char* at = end;
  do {
    *--at = static_cast<char>('0' + static_cast<int>(value % 10));
    value /= 10;
  } while (value != 0);
  return std::string(at, end);
}

// The exact decimal of significand * 2^exponent where that product, or
// significand * 5^-exponent, fits 128 bits: every float and most doubles a
// screen or file shows. Without it every number would take the long way below.
std::optional<Decimal> smallExactDecimal(std::uint64_t significand, int exponent) {
  constexpr int kMostFivesFactor = 27;  // 5^27 < 2^63
  const int bits = static_cast<int>(std::bit_width(significand));
  Wide whole = significand;
  int decimalShift = 0;
  if (exponent >= 0) {
    if (bits + exponent > 128) return std::nullopt;
    whole <<= exponent;
  } else {
    // 5^k takes fewer than 2.33 k bits.
    if (bits + (-exponent * 233 + 99) / 100 > 128) return std::nullopt;
    for (int left = -exponent; left > 0; left -= kMostFivesFactor) {
      std::uint64_t power = 1;
      for (int i = 0; i < std::min(left, kMostFivesFactor); ++i)
        power *= 5;
      whole *= power;
    }
    decimalShift = exponent;
  }
  Decimal result;
  result.digits = wholeDigits(whole);
  result.point = static_cast<int>(result.digits.size()) + decimalShift;
  result.digits.erase(result.digits.find_last_not_of('0') + 1);
  return result;
}

// The exact decimal value of a finite double; every float converts to a double
// exactly, so this serves both. Rounding must see the exact value: an eighth
// digit of 5 is a tie only when nothing follows it.
Decimal exactDecimal(double magnitude) {
  Decimal result;
  if (magnitude == 0) return result;
  int exponent = 0;
  const double fraction = std::frexp(magnitude, &exponent);
  auto significand = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
  exponent -= 53;
  while ((significand & 1U) == 0) {
    significand >>= 1;
    ++exponent;
  }

  // magnitude = significand * 2^exponent. For a negative exponent that is
  // significand * 5^-exponent / 10^-exponent, so only whole numbers are needed.
  if (auto small = smallExactDecimal(significand, exponent)) return *std::move(small);
  constexpr std::uint32_t kBase = 1'000'000'000;
  std::vector<std::uint32_t> limbs;  // least significant first
  for (std::uint64_t rest = significand; rest != 0; rest /= kBase) {
    limbs.push_back(static_cast<std::uint32_t>(rest % kBase));
  }
  const auto multiply = [&limbs](std::uint64_t factor) {
    std::uint64_t carry = 0;
    for (auto& limb : limbs) {
      const std::uint64_t product = limb * factor + carry;
      limb = static_cast<std::uint32_t>(product % kBase);
      carry = product / kBase;
    }
    for (; carry != 0; carry /= kBase)
      limbs.push_back(static_cast<std::uint32_t>(carry % kBase));
  };
  int decimalShift = 0;
  if (exponent >= 0) {
    for (int left = exponent; left > 0; left -= 29)
      multiply(std::uint64_t{1} << std::min(left, 29));
  } else {
    decimalShift = exponent;
    std::uint64_t power = 1;
    int powerCount = 0;
    for (int left = -exponent; left > 0; --left) {
      power *= 5;
      if (++powerCount == 13) {  // 5^13 times a limb stays well inside 64 bits
        multiply(power);
        power = 1;
        powerCount = 0;
      }
    }
    if (powerCount != 0) multiply(power);
  }

  result.digits = std::to_string(limbs.back());
  for (auto limb = limbs.rbegin() + 1; limb != limbs.rend(); ++limb) {
    const std::string part = std::to_string(*limb);
    result.digits.append(9 - part.size(), '0');
    result.digits += part;
  }
  result.point = static_cast<int>(result.digits.size()) + decimalShift;
  result.digits.erase(result.digits.find_last_not_of('0') + 1);
  return result;
}

// Keeps the first `keep` digits (none when `keep` is zero or less), rounding
// half up on the digit that follows.
Decimal roundHalfUp(Decimal value, int keep) {
  if (keep >= static_cast<int>(value.digits.size())) return value;
  if (keep < 0) return {};
  const bool up = value.digits[static_cast<std::size_t>(keep)] >= '5';
  value.digits.resize(static_cast<std::size_t>(keep));
  if (up) {
    auto last = value.digits.rbegin();
    while (last != value.digits.rend() && *last == '9') {
      *last = '0';
      ++last;
    }
    if (last == value.digits.rend()) {
      value.digits.insert(value.digits.begin(), '1');
      ++value.point;
    } else {
      ++*last;
    }
  }
  value.digits.erase(value.digits.find_last_not_of('0') + 1);
  if (value.digits.empty()) value.point = 0;
  return value;
}

Decimal significantDigits(double magnitude, int count) {
  return roundHalfUp(exactDecimal(magnitude), count);
}

std::string freeFormMagnitude(const Decimal& value) {
  if (value.digits.empty()) return "0";
  const int count = static_cast<int>(value.digits.size());
  const int point = value.point;
  const int lastPlace = point - count;
  if (std::abs(lastPlace) <= 7 && point <= 7) {
    if (point <= 0) return "." + std::string(static_cast<std::size_t>(-point), '0') + value.digits;
    if (count <= point)
      return value.digits + std::string(static_cast<std::size_t>(point - count), '0');
    return value.digits.substr(0, static_cast<std::size_t>(point)) + "." +
           value.digits.substr(static_cast<std::size_t>(point));
  }
  std::string text = value.digits.substr(0, 1);
  if (count > 1) text += "." + value.digits.substr(1);
  const int exponent = point - 1;
  const std::string exponentDigits = std::to_string(std::abs(exponent));
  text += exponent < 0 ? "E-" : "E+";
  if (exponentDigits.size() < 2) text += '0';
  return text + exponentDigits;
}

// The seven significant digits of a single without their trailing zeros, at most seven, and
// the place of the point: the magnitude is 0.d1d2... times 10^point.
struct QuickDigits {
  std::array<char, 8> digits;
  std::size_t count;
  int point;
};

// The seven significant digits of a single from 10^-6 to below 10^7, rounded half up, without
// building its exact decimal. Times 10^k for k up to 12 a single's 24-bit significand stays
// within a double's 53 bits, so every product below and its rounding are exact. False for
// every other magnitude. In place, as most numbers printed take this way.
bool readQuickSingleDigits(double magnitude, QuickDigits& quick) {
  static constexpr std::array<double, 13> kPowers{1e0, 1e1, 1e2, 1e3,  1e4,  1e5, 1e6,
                                                  1e7, 1e8, 1e9, 1e10, 1e11, 1e12};
  constexpr int kMostScaling = 12;
  const auto power = [&](int exponent) { return kPowers.at(static_cast<std::size_t>(exponent)); };
  if (!(magnitude >= 1e-6 && magnitude < 1e7)) return false;
  int point = 1;
  if (magnitude >= 1.0) {
    while (magnitude >= power(point))
      ++point;
  } else {
    int shift = 1;
    while (magnitude * power(shift) < 1.0)
      ++shift;
    point = 1 - shift;
  }
  const int keep = kSingleDigits - point;
  if (keep > kMostScaling) return false;
  auto whole = static_cast<std::uint32_t>(std::floor(magnitude * power(keep) + 0.5));
  if (whole == 10'000'000U) {
    whole = 1'000'000U;
    ++point;
  }
  const auto written =
      std::to_chars(quick.digits.data(), quick.digits.data() + quick.digits.size(), whole);
  auto count = static_cast<std::size_t>(written.ptr - quick.digits.data());
  while (quick.digits.at(count - 1) == '0')
    --count;
  quick.count = count;
  quick.point = point;
  return true;
}

std::optional<Decimal> quickSingleDigits(double magnitude) {
  QuickDigits quick{};
  if (!readQuickSingleDigits(magnitude, quick)) return std::nullopt;
  return Decimal{std::string(quick.digits.data(), quick.count), quick.point};
}

// Seven significant digits of a single, the quick way where it reaches.
Decimal singleDigits(double magnitude) {
  if (auto quick = quickSingleDigits(magnitude)) return *std::move(quick);
  return significantDigits(magnitude, kSingleDigits);
}

// The free-form magnitude of a single from 10^-6 to below 10^7 that is written without an
// exponent, the way most values print, by its quick digits. Nothing for every other magnitude.
// Writes into `text`, which holds kQuickMagnitudeLongest characters, and gives the length written.
std::optional<std::size_t> quickPlainMagnitude(double magnitude, char* text) {
  QuickDigits quick{};
  if (!readQuickSingleDigits(magnitude, quick)) return std::nullopt;
  const std::array<char, 8>& digits = quick.digits;
  const int point = quick.point;
  const int count = static_cast<int>(quick.count);
  if (std::abs(point - count) > 7 || point > 7) return std::nullopt;

  char* end = text;
  const auto put = [&](const char* from, int length) { end = std::copy(from, from + length, end); };
  if (point <= 0) {
    *end++ = '.';
    end = std::fill_n(end, -point, '0');
    put(digits.data(), count);
  } else if (count <= point) {
    put(digits.data(), count);
    end = std::fill_n(end, point - count, '0');
  } else {
    put(digits.data(), point);
    *end++ = '.';
    put(digits.data() + point, count - point);
  }
  return static_cast<std::size_t>(end - text);
}

// What a value that is not a number shows; no caller passes one, but the
// text must not depend on chance.
std::string nonFiniteText(double value) {
  if (std::isnan(value)) return "NaN";
  return value < 0 ? "-Inf" : "Inf";
}

std::string fixedFormatOf(double value, int significant, std::string_view pattern) {
  int before = 0;
  int after = 0;
  bool hasPoint = false;
  for (const char c : pattern) {
    if (c == '.') {
      hasPoint = true;
    } else if (c == '#') {
      ++(hasPoint ? after : before);
    }
  }
  const std::size_t width = static_cast<std::size_t>(before + after + (hasPoint ? 1 : 0));
  if (!std::isfinite(value)) return "%" + nonFiniteText(value);

  const bool negative = value < 0;
  const double magnitude = std::fabs(value);
  std::string integerPart;
  std::string fractionPart;
  const double wholeLimit = significant == kSingleDigits ? 1e7 : 1e15;
  if (magnitude == std::trunc(magnitude) && magnitude < wholeLimit) {
    // A whole number of no more digits than the type holds is its own
    // digits, and nothing rounds: most cells of a table, without the exact
    // decimal's long way.
    if (magnitude != 0) integerPart = std::to_string(static_cast<long long>(magnitude));
    fractionPart.assign(static_cast<std::size_t>(after), '0');
  } else {
    const Decimal decimal = significant == kSingleDigits
                                ? singleDigits(magnitude)
                                : significantDigits(magnitude, significant);
    const Decimal shown = roundHalfUp(decimal, decimal.point + after);
    if (shown.point > 0) {
      integerPart = shown.digits.substr(0, std::min(shown.digits.size(), std::size_t(shown.point)));
      integerPart.resize(static_cast<std::size_t>(shown.point), '0');
    }
    for (int place = 0; place < after; ++place) {
      const int index = shown.point + place;
      const bool present = index >= 0 && index < static_cast<int>(shown.digits.size());
      fractionPart += present ? shown.digits[static_cast<std::size_t>(index)] : '0';
    }
  }
  const std::string sign = negative ? "-" : "";
  const std::string decimals = hasPoint ? "." + fractionPart : "";

  const int needed = static_cast<int>(sign.size() + integerPart.size());
  if (needed > before) return "%" + sign + integerPart + decimals;
  if (integerPart.empty() && needed < before) integerPart = "0";
  const std::string text = sign + integerPart + decimals;
  return std::string(width > text.size() ? width - text.size() : 0, ' ') + text;
}

double parsedOrOverflow(const std::string& text, std::chars_format format, bool large) {
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, format);
  if (error == std::errc::result_out_of_range) {
    if (large) throw Failure{FailureCode::Overflow};
    return 0;  // too small for a double: it rounds to zero
  }
  return error == std::errc{} ? value : 0;
}

// An unsigned hexadecimal (radix 16) or octal (radix 8) integer from the
// digits at the start of `text`.
double radixValue(std::string_view text, int radix) {
  std::string hexDigits;
  if (radix == 16) {
    for (const char c : text) {
      if (!isDigit(c) && (c < 'A' || c > 'F')) break;
      hexDigits += c;
    }
  } else {
    std::string bits;
    for (const char c : text) {
      if (c < '0' || c > '7') break;
      const int digit = c - '0';
      for (int bit = 2; bit >= 0; --bit)
        bits += ((digit >> bit) & 1) != 0 ? '1' : '0';
    }
    bits.insert(0, (4 - bits.size() % 4) % 4, '0');
    for (std::size_t at = 0; at < bits.size(); at += 4) {
      const int nibble = std::stoi(bits.substr(at, 4), nullptr, 2);
      hexDigits += "0123456789ABCDEF"[nibble];
    }
  }
  hexDigits.erase(0, hexDigits.find_first_not_of('0'));
  if (hexDigits.empty()) return 0;
  return parsedOrOverflow(hexDigits, std::chars_format::hex, true);
}

double decimalValue(std::string_view text) {
  std::size_t at = 0;
  bool negative = false;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) negative = text[at++] == '-';

  std::string digits;
  long long integerDigits = 0;
  bool seenPoint = false;
  for (; at < text.size(); ++at) {
    const char c = text[at];
    if (isDigit(c)) {
      digits += c;
      if (!seenPoint) ++integerDigits;
    } else if (c == '.' && !seenPoint) {
      seenPoint = true;
    } else {
      break;
    }
  }
  if (digits.empty()) return 0;

  // An exponent whose size alone settles the result is held at a bound, so
  // that a long run of digits cannot overflow the count.
  constexpr long long kExponentBound = 1'000'000'000'000LL;
  long long exponent = 0;
  if (at < text.size() && (text[at] == 'E' || text[at] == 'D')) {
    std::size_t next = at + 1;
    bool negativeExponent = false;
    if (next < text.size() && (text[next] == '+' || text[next] == '-')) {
      negativeExponent = text[next++] == '-';
    }
    for (; next < text.size() && isDigit(text[next]); ++next) {
      if (exponent < kExponentBound) exponent = exponent * 10 + (text[next] - '0');
    }
    if (negativeExponent) exponent = -exponent;
  }

  const std::size_t firstSignificant = digits.find_first_not_of('0');
  if (firstSignificant == std::string::npos) return 0;
  digits.erase(0, firstSignificant);
  // value = 0.digits times 10^point
  const long long point = integerDigits - static_cast<long long>(firstSignificant) + exponent;
  if (point > 400) throw Failure{FailureCode::Overflow};
  if (point < -400) return 0;
  const std::string clean = (negative ? "-0." : "0.") + digits + "E" + std::to_string(point);
  return parsedOrOverflow(clean, std::chars_format::general, point > 0);
}

}  // namespace

std::optional<std::size_t> quickCompactMagnitude(float value, char* text) {
  return quickPlainMagnitude(std::fabs(double{value}), text);
}

std::string exactNumberText(float value) {
  const double wide = value;
  if (!std::isfinite(wide)) return (wide < 0 ? "" : " ") + nonFiniteText(wide);
  return (wide < 0 ? "-" : " ") +
         freeFormMagnitude(significantDigits(std::fabs(wide), kSingleDigits));
}

namespace {

// The sign's place, then the magnitude.
std::string quickOrExactText(float value, char positiveSign) {
  std::array<char, kQuickMagnitudeLongest + 1> text{};
  text[0] = value < 0 ? '-' : positiveSign;
  const std::size_t sign = text[0] == '\0' ? 0 : 1;
  if (const auto length = quickCompactMagnitude(value, text.data() + 1)) {
    return std::string(text.data() + 1 - sign, *length + sign);
  }
  std::string exact = exactNumberText(value);
  if (positiveSign == '\0' && exact.starts_with(' ')) exact.erase(0, 1);
  return exact;
}

}  // namespace

std::string numberText(float value) {
  return quickOrExactText(value, ' ');
}

std::string compactNumberText(float value) {
  return quickOrExactText(value, '\0');
}

std::string freeFormNumberText(float value) {
  return numberText(value) + " ";
}

std::string freeFormIntegerText(long long value) {
  // The magnitude as unsigned, so that the most negative value has one too.
  const auto magnitude = value < 0 ? 0ULL - static_cast<unsigned long long>(value)
                                   : static_cast<unsigned long long>(value);
  return (value < 0 ? "-" : " ") + std::to_string(magnitude) + " ";
}

namespace {

// Every text but a plain decimal; apart, so that the plain one, most of a file's numbers, does
// not pay for this one's frame.
[[gnu::noinline]] double valueOfOtherText(std::string_view text) {
  std::string clean;
  clean.reserve(text.size());
  for (const char c : text) {
    if (c != ' ' && c != '\t' && c != '\r' && c != '\n') clean += upperAscii(c);
  }
  if (clean.size() >= 2 && clean[0] == '&') {
    if (clean[1] == 'H') return radixValue(std::string_view(clean).substr(2), 16);
    if (clean[1] == 'O') return radixValue(std::string_view(clean).substr(2), 8);
    if (isDigit(clean[1])) return radixValue(std::string_view(clean).substr(1), 8);
  }
  return decimalValue(clean);
}

}  // namespace

double valueOfText(std::string_view text) {
  if (double plain = 0; readPlainDecimal(text, plain)) return plain;
  return valueOfOtherText(text);
}

float toSingle(double value) {
  // Halfway between the largest float and 2^128: from here on a double rounds
  // to infinity, and converting it would be undefined.
  constexpr double kFirstTooLarge = 0x1.ffffffp127;
  if (std::isnan(value)) return std::numeric_limits<float>::quiet_NaN();
  if (std::fabs(value) >= kFirstTooLarge) throw Failure{FailureCode::Overflow};
  return static_cast<float>(value);
}

std::string fixedFormat(float value, std::string_view pattern) {
  return fixedFormatOf(value, kSingleDigits, pattern);
}

std::string fixedFormat(double value, std::string_view pattern) {
  return fixedFormatOf(value, kDoubleDigits, pattern);
}

std::string textField(std::string_view text, int width) {
  const auto size = static_cast<std::size_t>(std::max(width, 0));
  std::string field(text.substr(0, size));
  field.resize(size, ' ');
  return field;
}

std::string numberField(float value) {
  // Whole numbers of up to seven digits, most cells of a forecast, are their
  // plain digits in the free-form text too; they skip its general path.
  constexpr float kPlainLimit = 1e7f;
  if (value == std::trunc(value) && std::fabs(value) < kPlainLimit) {
    return std::to_string(static_cast<long>(value));
  }
  return compactNumberText(value);
}

std::optional<float> printedSingle(std::optional<double> value) {
  if (!value) return std::nullopt;
  // Well within a single's range, as nearly every value is, the single is the rounded double.
  if (std::fabs(*value) < std::numeric_limits<float>::max()) return static_cast<float>(*value);
  try {
    return toSingle(*value);
  } catch (const Failure&) {
    return std::nullopt;
  }
}

float siteTextValue(const std::string& text) {
  return toSingle(valueOfText(text));
}

bool readPlainDecimal(std::string_view text, double& value) {
  // Short enough that no value overflows and no exponent is needed.
  constexpr std::size_t kLongestPlain = 40;
  if (text.empty() || text.size() > kLongestPlain) return false;
  const std::size_t start = text[0] == '-' ? 1 : 0;
  bool digits = false;
  bool point = false;
  // The digits as one whole number and how many follow the point.
  std::uint64_t whole = 0;
  int count = 0;
  int decimals = 0;
  for (std::size_t i = start; i < text.size(); ++i) {
    if (isDigit(text[i])) {
      digits = true;
      whole = whole * 10 + static_cast<std::uint64_t>(text[i] - '0');
      ++count;
      if (point) ++decimals;
    } else if (text[i] == '.' && !point) {
      point = true;
    } else {
      return false;
    }
  }
  if (!digits) return false;
  // Up to fifteen digits the whole number is exact in a double, and so is
  // every power of ten up to 10^22: one division, correctly rounded, is then
  // the double nearest the text, as the long way below reads it.
  constexpr int kExactDigits = 15;
  static constexpr std::array<double, 16> kPowersOfTen{
      1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
  if (count <= kExactDigits) {
    if (whole == 0) {
      value = 0.0;  // no number is 0, and neither is minus nothing
      return true;
    }
    // A whole number, most items of a file, needs no division.
    auto magnitude = static_cast<double>(whole);
    if (decimals > 0) magnitude /= kPowersOfTen.at(static_cast<std::size_t>(decimals));
    value = start == 1 ? -magnitude : magnitude;
    return true;
  }
  double read = 0;
  const auto [end, error] =
      std::from_chars(text.data(), text.data() + text.size(), read, std::chars_format::fixed);
  if (error != std::errc() || end != text.data() + text.size()) return false;
  // No number is 0, and neither is minus nothing.
  value = read == 0 ? 0.0 : read;
  return true;
}

}  // namespace solvek
