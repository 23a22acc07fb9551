/*
 * Checks numeric codes under the US locale through a table: General, rounding, grouping and
 * scaling, sign and condition sections, exponents and fractions. Further tests cover German
 * separators, bracket colours, Booleans, texts and error cells under numeric codes, NaN and
 * infinities, result flags, and the speed of wide fractions and very long decimal tails.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <limits>

#include "numfmt/format_test_util.h"

namespace vantor {
namespace {

using numfmt_test::DeDE;
using numfmt_test::EnUS;
using numfmt_test::FormatWith;
using numfmt_test::TFormatCase;

class NumericFormatEnUS : public ::testing::TestWithParam<TFormatCase> {};

TEST_P(NumericFormatEnUS, ShowsTheExpectedText) {
  const TFormatCase& c = GetParam();
  EXPECT_EQ(EnUS(c.Code, c.Value), c.Expected) << "code " << c.Code;
}

INSTANTIATE_TEST_SUITE_P(
    Table, NumericFormatEnUS,
    ::testing::Values(
        // General
        TFormatCase{"General", 1234567890123, "1.23457E+12"}, TFormatCase{"General", 0.1, "0.1"},
        TFormatCase{"General", 123456.7891234, "123456.7891"}, TFormatCase{"General", -5, "-5"},
        TFormatCase{"General", 0, "0"}, TFormatCase{"General", 1e-20, "1E-20"},
        // rounding: 15 significant digits, then half away from zero
        TFormatCase{"0.00", 1.005, "1.01"}, TFormatCase{"0.00", 2.675, "2.68"},
        TFormatCase{"0.00", 0.145, "0.15"}, TFormatCase{"0.00", -1.5, "-1.50"},
        TFormatCase{"0", 2.5, "3"}, TFormatCase{"0", -0.4, "0"}, TFormatCase{"0", -2.5, "-3"},
        // layout and grouping
        TFormatCase{"#,##0.00", 1234.567, "1,234.57"}, TFormatCase{"#,##0", 1234567, "1,234,567"},
        TFormatCase{"#,##0,", 1234567, "1,235"}, TFormatCase{"0.0,,", 1234567, "1.2"},
        TFormatCase{"#,##0", 123, "123"}, TFormatCase{"0%", 0.125, "13%"},
        TFormatCase{"0%", 0.5, "50%"}, TFormatCase{"0%%", 0.5, "50%%"}, TFormatCase{"#", 0, ""},
        TFormatCase{"0", 0.4, "0"}, TFormatCase{"#.##", 0.5, ".5"}, TFormatCase{"000", 5, "005"},
        TFormatCase{"0.0#", 1, "1.0"}, TFormatCase{"0.0#", 1.25, "1.25"},
        TFormatCase{".00", 12.5, "12.50"}, TFormatCase{"0", 1e20, "100000000000000000000"},
        TFormatCase{"$#,##0.00", -1234.567, "-$1,234.57"},
        TFormatCase{"(###) ###-####", 2125551234, "(212) 555-1234"},
        TFormatCase{"0.000000000000000000000000000000", 1, "1.000000000000000000000000000000"},
        // sections by sign
        TFormatCase{"0;-0;\"zero\"", -3, "-3"}, TFormatCase{"0;-0;\"zero\"", 0, "zero"},
        TFormatCase{"0;(0)", -3, "(3)"}, TFormatCase{"0;(0)", 3, "3"},
        TFormatCase{"#,##0_);(#,##0)", -1234, "(1,234)"},
        // conditions choose the section and are never printed
        TFormatCase{"[<=9999999]###-####;(###) ###-####", 5551234, "555-1234"},
        TFormatCase{"[<=9999999]###-####;(###) ###-####", 2125551234, "(212) 555-1234"},
        TFormatCase{"[>100]0", 5, "5"}, TFormatCase{"[>100]0", 150, "150"},
        // exponents
        TFormatCase{"0.00E+00", 12345, "1.23E+04"}, TFormatCase{"0.00E+00", 0.00012345, "1.23E-04"},
        TFormatCase{"0.00E+00", 0, "0.00E+00"}, TFormatCase{"0.00E+00", -12345, "-1.23E+04"},
        TFormatCase{"0.00E+00", 9.999, "1.00E+01"}, TFormatCase{"##0.0E+0", 12345, "12.3E+3"},
        TFormatCase{"##0.0E+0", 1234567, "1.2E+6"}, TFormatCase{"##0.0E+0", 100, "100.0E+0"},
        TFormatCase{"0.00E0", 1.5, "1.50"}, TFormatCase{"00.00E+00", 12345, "01.23E+04"},
        // fractions
        TFormatCase{"# ?\?/16", 1.3, "1  5/16"}, TFormatCase{"# ?/?", 3, "3    "},
        TFormatCase{"# ?/?", 1.5, "1 1/2"}, TFormatCase{"# ?/?", 2.75, "2 3/4"},
        TFormatCase{"?/?", 0.5, "1/2"}, TFormatCase{"# ?\?\?/?\?\?", 3.14159265, "3  16/113"},
        TFormatCase{"# ?/?", 1e20, "1E+20"},
        // invalid codes show General
        TFormatCase{"\"abc", 1.5, "1.5"}, TFormatCase{"[Red", 1.5, "1.5"},
        TFormatCase{"0;0;0;0;0", 1.5, "1.5"}, TFormatCase{"# ?\?/123456", 0.5, "0.5"},
        TFormatCase{"0/", 0.5, "0.5"}));

// The code keeps US characters, but the German locale swaps grouping and decimal marks in the
// output, General and exponent mantissas included.
TEST(NumericFormat, GermanSettingsShowTheirSeparators) {
  EXPECT_EQ(DeDE("#,##0.00", 1234.567), "1.234,57");
  EXPECT_EQ(DeDE("0.00E+00", 12345), "1,23E+04");
  EXPECT_EQ(DeDE("General", 0.5), "0,5");
}

// A colour bracket sets Color and leaves Text alone. "[Color10]" picks a palette entry, and for a
// negative value the second section's bracket applies. Without a bracket, Color stays clDefault.
TEST(NumericFormat, ColoursComeFromBrackets) {
  const auto red = FormatWith("[Red]0", 5.0, testing_locales::EnUS());
  EXPECT_EQ(red.Text, "5");
  EXPECT_EQ(red.Color, 0x0000FFu);
  const auto palette = FormatWith("[Color10]0", 5.0, testing_locales::EnUS());
  EXPECT_EQ(palette.Color, 0x008000u);
  const auto negative = FormatWith("[Blue]0;[Red]-0", -5.0, testing_locales::EnUS());
  EXPECT_EQ(negative.Text, "-5");
  EXPECT_EQ(negative.Color, 0x0000FFu);
  EXPECT_EQ(FormatWith("0", 5.0, testing_locales::EnUS()).Color, clDefault);
}

// Booleans and texts under numeric sections skip the numeric layout. A cdtError cell carries its
// error code as a byte and shows that error's text.
TEST(NumericFormat, NonNumbersUnderNumericSections) {
  EXPECT_EQ(EnUS("0.00", TVariant(true)), "TRUE");
  EXPECT_EQ(EnUS("0.00", TVariant(false)), "FALSE");
  EXPECT_EQ(EnUS("0;-0;\"zero\"", TVariant("abc")), "abc");
  TSpreadSheetCustomFormatSettings settings;
  settings.Data = testing_locales::EnUS();
  TSpreadSheetNumberFormatResult result;
  TSpreadSheetNumberFormat("0", -1).Format(TVariant(static_cast<uint8_t>(ecDivByZero)), cdtError,
                                           settings, result);
  EXPECT_EQ(result.Text, "#DIV/0!");
}

// Every code kind, date and conditional codes included, turns NaN and either infinity into "#NUM!"
// with IsError set.
TEST(NumericFormat, NotANumberAndInfinitiesAreErrors) {
  for (double v :
       {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
        -std::numeric_limits<double>::infinity()}) {
    for (const char* code : {"0.00", "# ?/?", "yyyy", "General", "0.00E+00", "[>5]0;0"}) {
      const auto result = FormatWith(code, v, testing_locales::EnUS());
      EXPECT_TRUE(result.IsError) << code;
      EXPECT_EQ(result.Text, "#NUM!") << code;
    }
  }
}

// IsText is a three-state value compared against bFalse and bTrue, not a bool.
TEST(NumericFormat, ResultFlags) {
  EXPECT_EQ(FormatWith("0.00", 1.0, testing_locales::EnUS()).IsText, bFalse);
  EXPECT_EQ(FormatWith("@", TVariant("x"), testing_locales::EnUS()).IsText, bTrue);
  EXPECT_FALSE(FormatWith("0.00", 1.0, testing_locales::EnUS()).IsError);
}

// Seven-place numerators and denominators widen the search for the nearest fraction, and 1999
// values must finish within 20 seconds. For 0.5 the zero integer part under "#" is blank. The text
// is the separating space plus six spaces padding the numerator (7 in all), then "1/2", then six
// spaces padding the one-digit denominator.
TEST(NumericFormat, WideFractionsAreFast) {
  const auto start = std::chrono::steady_clock::now();
  for (int i = 1; i < 2000; ++i) {
    const std::string text = EnUS("# ?\?\?\?\?\?\?/?\?\?\?\?\?\?", i * 0.0012345678901);
    EXPECT_FALSE(text.empty());
  }
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
  EXPECT_EQ(EnUS("# ?\?\?\?\?\?\?/?\?\?\?\?\?\?", 0.5),
            std::string(7, ' ') + "1/2" + std::string(6, ' '));
}

// 400 zero places give a 402-character text. Only the first 15 significant digits carry the value,
// so the tail is zeros.
TEST(NumericFormat, ManyDecimalsNeverOverflow) {
  const std::string code = "0." + std::string(400, '0');
  const std::string text = EnUS(code, 1.0 / 3);
  ASSERT_EQ(text.size(), 402u);
  EXPECT_EQ(text.substr(0, 17), "0.333333333333333");
  EXPECT_EQ(text.back(), '0');
}

}  // namespace
}  // namespace vantor
