/*
 * Tests the numeric helpers: strict parsing of decimal and integer text, formatting doubles both
 * for an exact round trip and for a spreadsheet-style General display, currency amounts held as
 * scaled integers, and saturating conversions from double to integer. Most cases are table-driven,
 * with SCOPED_TRACE or a streamed message naming the failing input. A randomized test ties
 * FormatDoubleRoundTrip to TryParseDecimal, so the two must agree bit for bit on every finite
 * double, subnormals included.
 */
#include "platform/numbers.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <random>

namespace vantor {
namespace {

// One parse case; an empty Expected means the text must be rejected.
struct TParseCase {
  const char* Text;
  const char* Separator;
  std::optional<double> Expected;
};

TEST(TryParseDecimal, AcceptsOnlyPlainDecimalNotation) {
  // The separator is a string and may be several bytes or empty. "1,000" with "," gives 1.0, so no
  // thousands grouping is recognised, and an empty separator allows integers only. Overflow to
  // infinity (1e400) is rejected while underflow (1e-400) gives zero; inf, nan, hex, surrounding
  // spaces and doubled signs are all refused.
  const TParseCase cases[] = {
      {"0", ".", 0.0},
      {"42", ".", 42.0},
      {"-42", ".", -42.0},
      {"+42", ".", 42.0},
      {"1.5", ".", 1.5},
      {".5", ".", 0.5},
      {"5.", ".", 5.0},
      {"-.25", ".", -0.25},
      {"1e3", ".", 1000.0},
      {"1E+3", ".", 1000.0},
      {"2.5e-3", ".", 0.0025},
      {"1e308", ".", 1e308},
      {"1e-400", ".", 0.0},  // underflows to a finite zero
      {"000123", ".", 123.0},
      {"1,5", ",", 1.5},
      {"1,000", ",", 1.0},
      {"1\xD9\xAB"
       "5",
       "\xD9\xAB", 1.5},  // U+066B ARABIC DECIMAL SEPARATOR
      {"15", "", 15.0},
      {"inf", ".", std::nullopt},
      {"-inf", ".", std::nullopt},
      {"infinity", ".", std::nullopt},
      {"nan", ".", std::nullopt},
      {"NaN", ".", std::nullopt},
      {"0x10", ".", std::nullopt},
      {"1e400", ".", std::nullopt},
      {"-1e400", ".", std::nullopt},
      {" 1", ".", std::nullopt},
      {"1 ", ".", std::nullopt},
      {"1,000", ".", std::nullopt},
      {"1.2.3", ".", std::nullopt},
      {"1.5", ",", std::nullopt},
      {"1.5", "", std::nullopt},
      {"+", ".", std::nullopt},
      {"-", ".", std::nullopt},
      {"", ".", std::nullopt},
      {".", ".", std::nullopt},
      {"1e", ".", std::nullopt},
      {"1e+", ".", std::nullopt},
      {"e5", ".", std::nullopt},
      {"--1", ".", std::nullopt},
      {"+-1", ".", std::nullopt},
      {"1e5.5", ".", std::nullopt},
      {"1\xD9\xAB", ".", std::nullopt},
  };
  for (const TParseCase& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << "text \"" << c.Text << "\" separator \"" << c.Separator << "\"");
    const std::optional<double> result = TryParseDecimal(c.Text, c.Separator);
    // ASSERT rather than EXPECT, so a missing value is never dereferenced on the next line.
    ASSERT_EQ(result.has_value(), c.Expected.has_value());
    if (c.Expected) {
      // Exact equality: "2.5e-3" must give the same double as the literal 0.0025, not a neighbour.
      EXPECT_EQ(*result, *c.Expected);
    }
  }
}

TEST(TryParseDecimal, NegativeZeroKeepsItsSign) {
  // Uses the one-argument form, which the round-trip test below also relies on.
  const std::optional<double> result = TryParseDecimal("-0");
  ASSERT_TRUE(result);
  // -0.0 == 0.0 is true, so only signbit can see that the sign survived.
  EXPECT_TRUE(std::signbit(*result));
}

TEST(TryParseInteger, Int64AndInt32Bounds) {
  // The results are optionals: EXPECT_EQ compares the held value and EXPECT_FALSE requires an
  // empty result.
  EXPECT_EQ(TryParseInt64("9223372036854775807"), std::numeric_limits<int64_t>::max());
  EXPECT_EQ(TryParseInt64("-9223372036854775808"), std::numeric_limits<int64_t>::min());
  EXPECT_EQ(TryParseInt64("+17"), 17);
  // One past each bound must be rejected rather than wrap, for both widths.
  EXPECT_FALSE(TryParseInt64("9223372036854775808"));
  EXPECT_FALSE(TryParseInt64("-9223372036854775809"));
  EXPECT_FALSE(TryParseInt64("99999999999999999999999"));
  EXPECT_FALSE(TryParseInt64(""));
  EXPECT_FALSE(TryParseInt64("-"));
  EXPECT_FALSE(TryParseInt64("1.0"));
  EXPECT_FALSE(TryParseInt64(" 1"));
  EXPECT_FALSE(TryParseInt64("0x1"));
  EXPECT_EQ(TryParseInt32("2147483647"), std::numeric_limits<int32_t>::max());
  EXPECT_EQ(TryParseInt32("-2147483648"), std::numeric_limits<int32_t>::min());
  EXPECT_FALSE(TryParseInt32("2147483648"));
  EXPECT_FALSE(TryParseInt32("-2147483649"));
}

// The exponent is an upper-case E with an explicit sign and no zero padding (1E-7), unlike the
// General display below (1E-06).
TEST(FormatDoubleRoundTrip, UsesShortestFormWithSpreadsheetExponent) {
  EXPECT_EQ(FormatDoubleRoundTrip(0.1), "0.1");
  EXPECT_EQ(FormatDoubleRoundTrip(42), "42");
  EXPECT_EQ(FormatDoubleRoundTrip(-2.5), "-2.5");
  EXPECT_EQ(FormatDoubleRoundTrip(1e300), "1E+300");
  EXPECT_EQ(FormatDoubleRoundTrip(1e-7), "1E-7");
  EXPECT_EQ(FormatDoubleRoundTrip(1.25e-200), "1.25E-200");
}

TEST(FormatDoubleRoundTrip, ReadsBackToTheSameDouble) {
  // A fixed seed makes any failing value reproducible.
  std::mt19937_64 generator(20240601);
  std::uniform_real_distribution<double> ordinary(-1e6, 1e6);
  for (int i = 0; i < 4000; ++i) {
    double value = 0;
    // Even iterations draw everyday magnitudes; odd ones reinterpret random 64-bit patterns as
    // doubles and redraw until the pattern is finite.
    if (i % 2 == 0) {
      value = ordinary(generator);
    } else {
      // Any finite bit pattern, subnormals and extremes included.
      do {
        value = std::bit_cast<double>(generator());
      } while (!std::isfinite(value));
    }
    const std::string text = FormatDoubleRoundTrip(value);
    const std::optional<double> back = TryParseDecimal(text);
    ASSERT_TRUE(back) << text;
    // Bit patterns are compared, so the test is exact and would also tell -0.0 apart from 0.0.
    EXPECT_EQ(std::bit_cast<uint64_t>(*back), std::bit_cast<uint64_t>(value)) << text;
  }
}

// Digits is the number of significant digits shown.
struct TGeneralCase {
  double Value;
  const char* Separator;
  int Digits;
  const char* Expected;
};

TEST(FormatDoubleGeneral, MatchesSpreadsheetGeneralDisplay) {
  // Worked cases: 1/3 at 15 digits gives 0.333333333333333; 123456789012345 has 15 digits and
  // stays plain, while 1e15 needs 16 and switches to an exponent. 1e-5 is plain but 1e-6 is not.
  // -0.0 shows as "0" with no sign. 99999.7 at 5 digits rounds to 100000, which needs six digits,
  // so it becomes 1E+05. 0.1 + 0.2 rounds to 0.3 at 15 digits.
  const TGeneralCase cases[] = {
      {0.0, ".", 15, "0"},
      {-0.0, ".", 15, "0"},
      {1.0, ".", 15, "1"},
      {-1.0, ".", 15, "-1"},
      {0.1, ".", 15, "0.1"},
      {1.0 / 3.0, ".", 15, "0.333333333333333"},
      {2.0 / 3.0, ".", 15, "0.666666666666667"},
      {123456789012345678.0, ".", 15, "1.23456789012346E+17"},
      {123456789012345.0, ".", 15, "123456789012345"},
      {1e15, ".", 15, "1E+15"},
      {1.5e20, ".", 15, "1.5E+20"},
      {1e-5, ".", 15, "0.00001"},
      {1e-6, ".", 15, "1E-06"},  // two-digit exponent, as spreadsheets show it
      {1e-10, ".", 15, "1E-10"},
      {1.5e-7, ".", 15, "1.5E-07"},
      {1e100, ".", 15, "1E+100"},
      {0.1 + 0.2, ".", 15, "0.3"},
      {1234.5, ",", 15, "1234,5"},
      {-0.001, ",", 15, "-0,001"},
      {1.5e20, ",", 15, "1,5E+20"},
      {1234.5678, ".", 5, "1234.6"},
      {99999.7, ".", 5, "1E+05"},
      {100.0, ".", 2, "1E+02"},
  };
  for (const TGeneralCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "value " << c.Value << " digits " << c.Digits);
    EXPECT_EQ(FormatDoubleGeneral(c.Value, c.Separator, c.Digits), c.Expected);
  }
  // NaN and the infinities get fixed text, with no separator involved.
  EXPECT_EQ(FormatDoubleGeneral(std::numeric_limits<double>::quiet_NaN()), "NaN");
  EXPECT_EQ(FormatDoubleGeneral(std::numeric_limits<double>::infinity()), "INF");
  EXPECT_EQ(FormatDoubleGeneral(-std::numeric_limits<double>::infinity()), "-INF");
}

// The amount is an integer count of ten-thousandths: 12345000 / 10000 = 1234.5 with trailing zeros
// dropped, and 1 gives 0.0001. The int64 minimum must print its full magnitude, ...5808, which no
// positive int64 can hold.
TEST(FormatCurrencyAmount, ScaledByTenThousand) {
  EXPECT_EQ(FormatCurrencyAmount(0), "0");
  EXPECT_EQ(FormatCurrencyAmount(10000), "1");
  EXPECT_EQ(FormatCurrencyAmount(12345000), "1234.5");
  EXPECT_EQ(FormatCurrencyAmount(-12345000), "-1234.5");
  EXPECT_EQ(FormatCurrencyAmount(1), "0.0001");
  EXPECT_EQ(FormatCurrencyAmount(-1), "-0.0001");
  EXPECT_EQ(FormatCurrencyAmount(12345, ","), "1,2345");
  EXPECT_EQ(FormatCurrencyAmount(std::numeric_limits<int64_t>::max()), "922337203685477.5807");
  EXPECT_EQ(FormatCurrencyAmount(std::numeric_limits<int64_t>::min()), "-922337203685477.5808");
}

TEST(FormatInt, Bounds) {
  EXPECT_EQ(FormatInt(0), "0");
  // The minimum has no positive int64 counterpart, so its digits cannot come from simply negating
  // the value.
  EXPECT_EQ(FormatInt(std::numeric_limits<int64_t>::min()), "-9223372036854775808");
}

TEST(SaturatingConversions, ClampAndRound) {
  constexpr double kInf = std::numeric_limits<double>::infinity();
  constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
  constexpr int64_t kMax64 = std::numeric_limits<int64_t>::max();
  constexpr int64_t kMin64 = std::numeric_limits<int64_t>::min();
  constexpr int32_t kMax32 = std::numeric_limits<int32_t>::max();
  constexpr int32_t kMin32 = std::numeric_limits<int32_t>::min();

  // NaN maps to 0, infinities and values out of range clamp to the nearest bound, and values in
  // range truncate toward zero (2.9 -> 2, -2.9 -> -2).
  EXPECT_EQ(SaturatingTruncToInt64(kNaN), 0);
  EXPECT_EQ(SaturatingTruncToInt64(kInf), kMax64);
  EXPECT_EQ(SaturatingTruncToInt64(-kInf), kMin64);
  EXPECT_EQ(SaturatingTruncToInt64(1e19), kMax64);
  // 9223372036854775808.0 is 2^63, one past the int64 maximum and exactly representable, so it
  // must clamp; its negation is exactly the minimum.
  EXPECT_EQ(SaturatingTruncToInt64(9223372036854775808.0), kMax64);
  EXPECT_EQ(SaturatingTruncToInt64(-9223372036854775808.0), kMin64);
  EXPECT_EQ(SaturatingTruncToInt64(-1e19), kMin64);
  EXPECT_EQ(SaturatingTruncToInt64(2.9), 2);
  EXPECT_EQ(SaturatingTruncToInt64(-2.9), -2);

  EXPECT_EQ(SaturatingTruncToInt32(kNaN), 0);
  // 2147483647.9 truncates to the maximum, while 2147483648.0 is one above it and clamps.
  EXPECT_EQ(SaturatingTruncToInt32(2147483647.9), kMax32);
  EXPECT_EQ(SaturatingTruncToInt32(2147483648.0), kMax32);
  EXPECT_EQ(SaturatingTruncToInt32(-2147483648.9), kMin32);
  EXPECT_EQ(SaturatingTruncToInt32(-1e12), kMin32);
  EXPECT_EQ(SaturatingTruncToInt32(-kInf), kMin32);
  EXPECT_EQ(SaturatingTruncToInt32(-7.5), -7);

  // Ties round to even: 0.5 -> 0, 1.5 -> 2, 2.5 -> 2, -2.5 -> -2. 0.49999999999999994 is the
  // largest double below 0.5 and must give 0; adding 0.5 to it in double arithmetic would round up
  // to 1.0. 4503599627370497 is 2^52 + 1, where doubles are spaced 1 apart, so it must come back
  // unchanged.
  const std::pair<double, int64_t> rounding[] = {
      {0.5, 0},
      {1.5, 2},
      {2.5, 2},
      {3.5, 4},
      {-0.5, 0},
      {-1.5, -2},
      {-2.5, -2},
      {2.4, 2},
      {2.6, 3},
      {-2.6, -3},
      {0.49999999999999994, 0},
      {4503599627370497.0, 4503599627370497},
  };
  for (const auto& [value, expected] : rounding) {
    EXPECT_EQ(SaturatingRoundToInt64(value), expected) << value;
  }
  EXPECT_EQ(SaturatingRoundToInt64(kNaN), 0);
  EXPECT_EQ(SaturatingRoundToInt64(kInf), kMax64);
  // -1e300 is far below the int64 range and clamps to the minimum.
  EXPECT_EQ(SaturatingRoundToInt64(-1e300), kMin64);
}

}  // namespace
}  // namespace vantor
