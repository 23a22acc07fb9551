/*
 * Checks how date and time codes turn serial numbers into text, mostly through a table of code,
 * value and expected text under the US locale. Separate tests cover serials outside the date
 * range, German names, built-in ids that follow the locale, kind queries on a compiled format, and
 * invalid date codes.
 */
#include <gtest/gtest.h>

#include "numfmt/format_test_util.h"

namespace vantor {
namespace {

using numfmt_test::DeDE;
using numfmt_test::EnUS;
using numfmt_test::FormatWith;
using numfmt_test::TFormatCase;

class DateTimeFormatEnUS : public ::testing::TestWithParam<TFormatCase> {};

TEST_P(DateTimeFormatEnUS, ShowsTheExpectedText) {
  const TFormatCase& c = GetParam();
  EXPECT_EQ(EnUS(c.Code, c.Value), c.Expected) << "code " << c.Code;
}

// Serial 45000 is 15 March 2023 throughout. Worked rows: "[h]:mm" on 1.5 days gives 1.5 × 24 = 36
// hours instead of wrapping at 24. "[mm]:ss" on 1/24 gives 60 minutes. 0.9999999 days rounds up to
// a whole day, so 0:00:00 shows. 1.6 seconds rounds to 2.
INSTANTIATE_TEST_SUITE_P(
    Table, DateTimeFormatEnUS,
    ::testing::Values(
        // the 1900 system keeps 29 February 1900 and day 0
        TFormatCase{"m/d/yyyy", 60, "2/29/1900"}, TFormatCase{"m/d/yyyy", 61, "3/1/1900"},
        TFormatCase{"m/d/yyyy", 0, "1/0/1900"}, TFormatCase{"m/d/yyyy", 1, "1/1/1900"},
        TFormatCase{"dddd", 1, "Sunday"}, TFormatCase{"ddd", 2, "Mon"},
        TFormatCase{"yyyy-mm-dd hh:mm:ss", 45000.5, "2023-03-15 12:00:00"},
        TFormatCase{"d-mmm-yy", 45000, "15-Mar-23"}, TFormatCase{"mmmm", 45000, "March"},
        TFormatCase{"mmmmm", 45000, "M"}, TFormatCase{"dd/mm/yy", 45000, "15/03/23"},
        TFormatCase{"aaaa", 45000, "Wednesday"},
        // times
        TFormatCase{"h:mm:ss", 0.9999999, "0:00:00"}, TFormatCase{"[h]:mm", 1.5, "36:00"},
        TFormatCase{"[h]:mm:ss", 1.5, "36:00:00"}, TFormatCase{"[mm]:ss", 1.0 / 24, "60:00"},
        TFormatCase{"mm:ss.0", 12.34 / 86400, "00:12.3"},
        TFormatCase{"mm:ss", 90.0 / 86400, "01:30"}, TFormatCase{"h AM/PM", 0.75, "6 PM"},
        TFormatCase{"hh a/p", 0.75, "06 p"}, TFormatCase{"hh A/P", 0.25, "06 A"},
        TFormatCase{"h:mm AM/PM", 0, "12:00 AM"}, TFormatCase{"h:mm AM/PM", 0.5, "12:00 PM"},
        TFormatCase{"h:mm", 0.5 + 1.0 / 1440, "12:01"},
        TFormatCase{"h:mm:ss", 1.0 / 86400 * 1.6, "0:00:02"}));

// In the 1900 system a negative serial shows "#" and sets IsError. The 1904 system keeps it: -1
// prints a minus sign before the date of +1.
TEST(DateTimeFormat, NegativeSerials) {
  const auto r = FormatWith("m/d/yyyy", -1.0, testing_locales::EnUS());
  EXPECT_EQ(r.Text, "#");
  EXPECT_TRUE(r.IsError);
  EXPECT_EQ(EnUS("m/d/yyyy", 0, dts1904), "1/1/1904");
  EXPECT_EQ(EnUS("m/d/yyyy", -1, dts1904), "-1/2/1904");
}

// 2958466 is one day past 31 December 9999, so even a year-only code fails.
TEST(DateTimeFormat, OutOfRangeIsAnError) {
  const auto r = FormatWith("yyyy", 2958466.0, testing_locales::EnUS());
  EXPECT_EQ(r.Text, "#");
  EXPECT_TRUE(r.IsError);
}

TEST(DateTimeFormat, GermanNames) {
  EXPECT_EQ(DeDE("dddd, d. mmmm yyyy", 45000), "Mittwoch, 15. M\xC3\xA4rz 2023");
  EXPECT_EQ(DeDE("dd/mm/yyyy", 45000), "15.03.2023");
}

// With an empty code the id picks the locale's layout: 14 is the short date and 22 the short date
// plus time. "[$-F800]" swaps the written pattern for the locale's long date.
TEST(DateTimeFormat, RegionalBuiltInIds) {
  using numfmt_test::FormatWith;
  EXPECT_EQ(FormatWith("", 45000.0, testing_locales::EnUS(), dts1900, 14).Text, "3/15/2023");
  EXPECT_EQ(FormatWith("", 45000.0, testing_locales::DeDE(), dts1900, 14).Text, "15.03.2023");
  EXPECT_EQ(FormatWith("", 45000.5, testing_locales::DeDE(), dts1900, 22).Text,
            "15.03.2023 12:00:00");
  EXPECT_EQ(FormatWith("[$-F800]dddd, mmmm dd, yyyy", 45000.0, testing_locales::DeDE()).Text,
            "Mittwoch, 15. M\xC3\xA4rz 2023");
}

// Id -1 leaves the code text alone to decide the kind, while an empty code with id 14 is still a
// date-time.
TEST(DateTimeFormat, KindQuestions) {
  EXPECT_TRUE(TSpreadSheetNumberFormat("yyyy", -1).IsDateTime());
  EXPECT_FALSE(TSpreadSheetNumberFormat("yyyy", -1).IsTime());
  EXPECT_TRUE(TSpreadSheetNumberFormat("h:mm", -1).IsTime());
  EXPECT_TRUE(TSpreadSheetNumberFormat("[h]:mm:ss", -1).IsTime());
  EXPECT_TRUE(TSpreadSheetNumberFormat("0.00", -1).IsNumeric());
  EXPECT_TRUE(TSpreadSheetNumberFormat("@", -1).IsText());
  EXPECT_FALSE(TSpreadSheetNumberFormat("General", -1).IsNumeric());
  EXPECT_TRUE(TSpreadSheetNumberFormat("", 14).IsDateTime());
}

// Each code combines parts the parser rejects, so the value shows in General.
TEST(DateTimeFormat, InvalidDateCodesShowGeneral) {
  EXPECT_EQ(EnUS("yyyy E", 1.5), "1.5");
  EXPECT_EQ(EnUS("[h]:mm [h]", 1.5), "1.5");
  EXPECT_EQ(EnUS("[h]:mm AM/PM", 1.5), "1.5");
  EXPECT_EQ(EnUS("hh:mm.0000", 1.5), "1.5");
}

}  // namespace
}  // namespace vantor
