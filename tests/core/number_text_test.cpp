/*
 * Pins down the exact text a float, double or integer is written as, and the value read back from
 * a text. Fixed tables hold the edge cases; two random sweeps check writing against the C library
 * and against the exact decimal way, and a third checks that both ways of reading agree. Constant
 * seeds make a failing sweep repeatable. The library comparison reads its texts back with
 * valueOfText, so a fault in reading can show up there as a fault in writing.
 */
#include "core/number_text.hpp"

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "core/failure.hpp"

namespace solvek {
namespace {

struct FloatText {
  float value;
  const char* text;
};

// The first column is a minus or a blank, and a blank follows the number. Up to seven significant
// digits are kept. A fraction stays plain while its digits end by the seventh decimal place:
// .0000001 does, but 0.01234567 would need eight places and becomes 1.234567E-02. Whole parts stay
// plain up to seven digits, so 10000000 becomes 1E+07.
TEST(FreeFormNumberText, WritesPlainAndScientificNotation) {
  const FloatText cases[] = {
      {12.0F, " 12 "},
      {-99.0F, "-99 "},
      {0.25F, " .25 "},
      {4.394532F, " 4.394532 "},
      {0.08123456F, " 8.123456E-02 "},
      {12345678.0F, " 1.234568E+07 "},
      {0.0F, " 0 "},
      {-0.0F, " 0 "},
      {1234567.0F, " 1234567 "},
      {10000000.0F, " 1E+07 "},
      {0.00000001F, " 1E-08 "},
      {0.1234567F, " .1234567 "},
      {0.01234567F, " 1.234567E-02 "},
      {0.0000001F, " .0000001 "},
      {100.0F, " 100 "},
      {15000000.0F, " 1.5E+07 "},
      {-1.5F, "-1.5 "},
      {123.456F, " 123.456 "},
      // The eighth digit is looked at in the float's exact value, and a tie
      // rounds up: printf would give 1234566 and 1.234566E+07 here.
      {1234566.5F, " 1234567 "},
      {12345665.0F, " 1.234567E+07 "},
      // Just below 1E-04: rounding carries into a new leading digit.
      {0.0001F, " .0001 "},
      {FLT_MAX, " 3.402823E+38 "},
      {-FLT_MIN, "-1.175494E-38 "},
      {std::numeric_limits<float>::denorm_min(), " 1.401298E-45 "},
  };
  for (const auto& [value, text] : cases) {
    EXPECT_EQ(freeFormNumberText(value), text) << "value " << value;
  }
}

TEST(FreeFormNumberText, NumberTextDropsTheTrailingSpace) {
  EXPECT_EQ(numberText(25.0F), " 25");
  EXPECT_EQ(numberText(0.5F), " .5");
  EXPECT_EQ(numberText(-99.0F), "-99");
}

TEST(FreeFormNumberText, NonFiniteValuesGiveFixedTexts) {
  EXPECT_EQ(freeFormNumberText(std::numeric_limits<float>::infinity()), " Inf ");
  EXPECT_EQ(freeFormNumberText(-std::numeric_limits<float>::infinity()), "-Inf ");
  EXPECT_EQ(freeFormNumberText(std::numeric_limits<float>::quiet_NaN()), " NaN ");
}

// Away from exact ties, rounding to seven digits must agree with the C
// library's correctly rounded conversion, over the whole range of floats.
TEST(FreeFormNumberText, AgreesWithCorrectlyRoundedDigitsAwayFromTies) {
  std::mt19937 random(20261222);
  int compared = 0;
  for (int i = 0; i < 20000; ++i) {
    // Random bit patterns, unlike evenly spread values, reach all exponents about equally,
    // subnormals included. Patterns that are infinite or NaN are skipped below.
    const auto bits = static_cast<std::uint32_t>(random());
    float value = 0;
    std::memcpy(&value, &bits, sizeof value);
    if (!std::isfinite(value)) continue;

    char exact[160];
    // 121 significant digits are enough to write any finite float exactly, so the tie test below
    // sees the true value and not a rounded one.
    std::snprintf(exact, sizeof exact, "%.120e", static_cast<double>(value));
    const char* afterSeventh = exact + (exact[0] == '-' ? 9 : 8);  // "d.dddddd" then the rest
    // A tie is a 5 in the eighth digit with nothing but zeros up to the exponent: 1234566.5 prints
    // as 1.2345665000...e+06. Such values are left out because number text rounds them up while
    // printf rounds to even.
    const bool tie = afterSeventh[0] == '5' &&
                     std::strspn(afterSeventh + 1, "0") == std::strcspn(afterSeventh + 1, "e");
    if (tie) continue;

    char rounded[32];
    std::snprintf(rounded, sizeof rounded, "%.6e", static_cast<double>(value));
    // Both texts are turned back into doubles, so differences of layout such as " .5" against
    // 5.000000e-01 do not count.
    ASSERT_EQ(valueOfText(numberText(value)), std::strtod(rounded, nullptr))
        << "bits " << bits << " text [" << numberText(value) << "] library " << rounded;
    ++compared;
  }
  // Without this the test would pass even if the loop had skipped all its values.
  EXPECT_GT(compared, 0);
}

// The quick way for common magnitudes gives the exact way's text, ties and carries included.
TEST(FreeFormNumberText, QuickWayMatchesTheExactDecimal) {
  std::mt19937 random(20261226);
  // Even spacing in the exponent gives magnitudes from 1E-07 to about 3.2E+07, which crosses the
  // change between plain and scientific notation at both ends.
  std::uniform_real_distribution<double> exponent(-7.0, 7.5);
  std::vector<float> values{1e-6F,     0.5F,       0.05F,      9.9999995F, 9999999.5F, 1234566.5F,
                            0.999999F, 0.9999999F, 999999.94F, 5.968771F,  21.1F,      -0.1F};
  for (int i = 0; i < 200000; ++i) {
    const auto value = static_cast<float>(std::pow(10.0, exponent(random)));
    values.push_back(i % 2 == 0 ? value : -value);
    // Tenths and halves, as typed values are.
    values.push_back(static_cast<float>(i % 20000) / (i % 3 == 0 ? 2.0F : 10.0F));
  }
  for (const float value : values) {
    const std::string exact = exactNumberText(value);
    ASSERT_EQ(numberText(value), exact) << "value " << value;
    // The compact text lacks the sign column's blank but keeps a minus, so a character is cut off
    // only when it is a blank.
    ASSERT_EQ(compactNumberText(value), exact.starts_with(' ') ? exact.substr(1) : exact);
  }
}

TEST(FreeFormIntegerText, WritesEveryDigit) {
  EXPECT_EQ(freeFormIntegerText(53), " 53 ");
  EXPECT_EQ(freeFormIntegerText(0), " 0 ");
  EXPECT_EQ(freeFormIntegerText(-7), "-7 ");
  EXPECT_EQ(freeFormIntegerText(123456789012LL), " 123456789012 ");
  // The magnitude of LLONG_MIN is one more than LLONG_MAX, so negating it as a long long before
  // writing the digits would overflow.
  EXPECT_EQ(freeFormIntegerText(LLONG_MIN), "-9223372036854775808 ");
}

// Blanks, tabs and line ends are ignored even inside a number, so "3 8" is 38. Reading stops at
// the first character that cannot continue the number, and an exponent without digits is dropped:
// "1E+" is 1. &H starts hexadecimal, &O or a bare & octal, so "&19" stops at the 9 and gives 1. No
// number at all gives 0, not a failure.
TEST(ValueOfText, ReadsTheNumberAtTheStart) {
  const struct {
    const char* text;
    double value;
  } cases[] = {
      {"38.5N", 38.5},
      {"3 8", 38},
      {"N38", 0},
      {"-", 0},
      {"", 0},
      {"25a3", 25},
      {"1.5.3", 1.5},
      {"1E2", 100},
      {".", 0},
      {"+.", 0},
      {" \t-1 . 5\r\ne 1\n", -15},
      {"+5", 5},
      {"--5", 0},
      {"5-3", 5},
      {".5", 0.5},
      {"5.", 5},
      {"1d2", 100},
      {"2.5E-1", 0.25},
      {"1E", 1},
      {"1E+", 1},
      {"1EX5", 1},
      {"E5", 0},
      {"-99", -99},
      {"0.1", 0.1},
      {"0.000", 0},
      {"007", 7},
      {"12345678901234567890", 12345678901234567890.0},
      {"9007199254740993", 9007199254740992.0},  // a tie goes to the even double
      {"1.7976931348623157E308", DBL_MAX},
      {"1E-400", 0},
      {"-1E-400", 0},
      {"0E999999999999999999999", 0},
      {"1E-999999999999999999999", 0},
      {"&H1F", 31},
      {"&h1f", 31},
      {"&H1G", 1},
      {"&HFFFFFFFF", 4294967295.0},
      {"&HFFFFFFFFFFFFFFFFFFFF", 1208925819614629174706176.0},  // 2^80, the nearest double
      {"&O17", 15},
      {"&o777", 511},
      {"&17", 15},
      {"&19", 1},
      {"&O8", 0},
      {"&8", 0},
      {"&H", 0},
      {"&", 0},
      {"&X1", 0},
      {"-&H10", 0},
  };
  for (const auto& [text, value] : cases) {
    EXPECT_EQ(valueOfText(text), value) << "text [" << text << "]";
  }
}

// Plain decimals are read the quick way; a blank, which the rule ignores, sends the same text
// the general way.
TEST(ValueOfText, PlainDecimalsTheQuickWayAsTheGeneralWay) {
  std::mt19937 random(1226);
  std::vector<std::string> texts{"0",
                                 "-0",
                                 "00012.50",
                                 ".5",
                                 "-.5",
                                 "5.",
                                 "-5.",
                                 "0.000",
                                 "1e5",
                                 "12345678901234567890.123456789012345678",
                                 "9.999999999999999999"};
  // Up to 11 digits, mostly a point, then up to 13 more; without the point they run together into
  // one whole number of up to 24 digits. Both counts can be zero, so texts such as "", "-" and
  // "-." are compared too.
  for (int i = 0; i < 50000; ++i) {
    std::string text = i % 3 == 0 ? "-" : "";
    const int whole = static_cast<int>(random() % 12);
    for (int d = 0; d < whole; ++d)
      text += static_cast<char>('0' + random() % 10);
    if (i % 4 != 0) text += '.';
    const int fraction = static_cast<int>(random() % 14);
    for (int d = 0; d < fraction; ++d)
      text += static_cast<char>('0' + random() % 10);
    texts.push_back(text);
  }
  for (const std::string& text : texts) {
    const double general = valueOfText(" " + text);
    const double quick = valueOfText(text);
    // -0.0 equals 0.0, so the sign needs a check of its own.
    ASSERT_EQ(std::signbit(quick), std::signbit(general)) << text;
    ASSERT_EQ(quick, general) << text;
  }
}

TEST(ValueOfText, LeadingZerosAndTheExponentMeetExactly) {
  // This is 1E-401 times 1E400. Taken separately, the fraction would vanish to zero and the power
  // would overflow, so the two must be combined before conversion.
  const std::string tiny = "." + std::string(400, '0') + "1E400";
  EXPECT_EQ(valueOfText(tiny), 0.1);
  const std::string huge = std::string(400, '9') + "E-400";
  EXPECT_EQ(valueOfText(huge), 1.0);
}

TEST(ValueOfText, FailsBeyondTheRangeOfADouble) {
  // The hexadecimal and octal texts are both just under 2^1200, well past a double's limit of
  // 2^1024.
  const std::string texts[] = {
      "1E309",
      "-1E400",
      "1.7976931348623159E308",
      "1E999999999999999999999",
      std::string(400, '9'),
      "&H" + std::string(300, 'F'),
      "&O" + std::string(400, '7'),
  };
  for (const auto& text : texts) {
    try {
      valueOfText(text);
      ADD_FAILURE() << "no failure for [" << text << "]";
    } catch (const Failure& failure) {
      EXPECT_EQ(failure.code, FailureCode::Overflow) << text;
    }
  }
}

TEST(ToSingle, RoundsToTheNearestFloat) {
  EXPECT_EQ(toSingle(0.1), 0.1F);
  EXPECT_EQ(toSingle(-99), -99.0F);
  EXPECT_EQ(toSingle(12345678), 12345678.0F);
  // A value too small for a float becomes zero; only the upper end fails.
  EXPECT_EQ(toSingle(1E-50), 0.0F);
  EXPECT_EQ(toSingle(static_cast<double>(FLT_MAX)), FLT_MAX);
  EXPECT_EQ(toSingle(3.4028235E38), FLT_MAX);  // above the largest float, below the halfway point
}

TEST(ToSingle, FailsWhenTheValueWouldRoundToInfinity) {
  // 0x1.ffffffp127 lies exactly halfway between FLT_MAX and 2^128. Round-to-even would take it to
  // infinity, so the halfway point itself must fail.
  const double values[] = {3.4028236E38, -3.4028236E38, 0x1.ffffffp127,
                           1E39,         DBL_MAX,       std::numeric_limits<double>::infinity()};
  for (const double value : values) {
    try {
      toSingle(value);
      ADD_FAILURE() << "no failure for " << value;
    } catch (const Failure& failure) {
      EXPECT_EQ(failure.code, FailureCode::Overflow) << value;
    }
  }
}

// The pattern's length is the field width. A text that is too long is written whole after a %:
// -9999.0 just fills the seven columns of "#####.#", while -12345.0 needs eight. The zero before
// the point is given up when that makes the text fit, as in "-.50". A negative value that rounds
// to zero keeps its minus, but -0.0F has none.
TEST(FixedFormat, RoundsHalfUpOnTheDigitsOfTheValuesType) {
  const struct {
    float value;
    const char* pattern;
    const char* text;
  } singles[] = {
      {0.25F, "#####.#", "    0.3"},
      {-99.0F, "#####.#", "  -99.0"},
      {123456.0F, "#####.#", "%123456.0"},
      {0.25F, "####.##", "   0.25"},
      // The float nearest 6.35 lies just below it; its seven-digit form does not.
      {6.35F, "#####.#", "    6.4"},
      {6.36F, "#####.#", "    6.4"},
      {-0.04F, "#####.#", "   -0.0"},
      {0.0F, "#####.#", "    0.0"},
      {-0.0F, "#####.#", "    0.0"},
      {0.06F, "#####.#", "    0.1"},
      {0.004F, "#####.#", "    0.0"},
      {9.96F, "#####.#", "   10.0"},
      {99999.96F, "#####.#", "%100000.0"},
      {-9999.0F, "#####.#", "-9999.0"},
      {-12345.0F, "#####.#", "%-12345.0"},
      {-0.5F, "#.##", "-.50"},
      {0.5F, "#.##", "0.50"},
      {7.0F, "##", " 7"},
      {2.5F, "##", " 3"},
      {1E20F, "#####.#", "%100000000000000000000.0"},
      // Whole numbers: their own digits up to seven, then seven significant ones.
      {9999999.0F, "#######", "9999999"},
      {16777216.0F, "########", "16777220"},
  };
  for (const auto& [value, pattern, text] : singles) {
    EXPECT_EQ(fixedFormat(value, pattern), text) << value << " in " << pattern;
  }

  // Doubles are first taken to fifteen significant digits, where floats are taken to seven, and
  // then rounded half up. So -2.675 counts as a tie and gives -2.68, and a sixteenth digit is
  // rounded away into a zero.
  const struct {
    double value;
    const char* pattern;
    const char* text;
  } doubles[] = {
      {6.35, "#####.#", "    6.4"},
      {0.125, "####.##", "   0.13"},
      {-2.675, "####.##", "  -2.68"},  // held as -2.67499999999999982...
      {123456789012345.0, "###############", "123456789012345"},
      {1234567890123456.0, "################", "1234567890123460"},
  };
  for (const auto& [value, pattern, text] : doubles) {
    EXPECT_EQ(fixedFormat(value, pattern), text) << value << " in " << pattern;
  }
}

// The % appears even though "Inf" is shorter than the field, and no padding is added.
TEST(FixedFormat, NonFiniteValuesDoNotFit) {
  EXPECT_EQ(fixedFormat(std::numeric_limits<float>::infinity(), "#####.#"), "%Inf");
  EXPECT_EQ(fixedFormat(-std::numeric_limits<double>::infinity(), "#####.#"), "%-Inf");
  EXPECT_EQ(fixedFormat(std::numeric_limits<float>::quiet_NaN(), "#####.#"), "%NaN");
}

TEST(TextField, CutsOrPadsToTheWidth) {
  EXPECT_EQ(textField("ABCDEFGHIJ", 8), "ABCDEFGH");
  EXPECT_EQ(textField("AB", 8), "AB      ");
  EXPECT_EQ(textField("", 9), "         ");
  EXPECT_EQ(textField("ABC", 0), "");
  // A negative width acts as zero, so it must not reach an unsigned length unchecked.
  EXPECT_EQ(textField("ABC", -1), "");
}

}  // namespace
}  // namespace solvek
