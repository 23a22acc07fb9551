/*
 * Checks the built-in number format table by id: fixed codes, ids with no code, codes built from
 * the locale's currency settings, and that each defined code formats a number without error. It
 * also checks that regional date-time patterns become format codes, that the services reached
 * through NumberFormatServices compile and format, and that a cell whose code matches a built-in
 * one takes that id.
 */
#include <gtest/gtest.h>

#include "model/number_format.h"
#include "model/spreadsheet.h"
#include "model/table_view.h"
#include "numfmt/builtin_formats.h"
#include "numfmt/date_time_pattern.h"
#include "numfmt/format_test_util.h"

namespace vantor {
namespace {

TEST(BuiltInFormats, FixedCodes) {
  const TLocaleFormatData us = testing_locales::EnUS();
  EXPECT_EQ(BuiltInFormatCode(0, us), "GENERAL");
  EXPECT_EQ(BuiltInFormatCode(4, us), "#,##0.00");
  EXPECT_EQ(BuiltInFormatCode(12, us), "# ?/?");
  EXPECT_EQ(BuiltInFormatCode(46, us), "[h]:mm:ss");
  EXPECT_EQ(BuiltInFormatCode(49, us), "@");
  for (int id = 23; id <= 36; ++id) EXPECT_EQ(BuiltInFormatCode(id, us), "") << id;
  EXPECT_EQ(BuiltInFormatCode(50, us), "");
  EXPECT_EQ(BuiltInFormatCode(-1, us), "");
}

TEST(BuiltInFormats, CurrencyFromRegionalSettings) {
  const TLocaleFormatData us = testing_locales::EnUS();
  EXPECT_EQ(BuiltInFormatCode(7, us), "\"$\"#,##0.00_);(\"$\"#,##0.00)");
  EXPECT_EQ(BuiltInFormatCode(5, us), "\"$\"#,##0_);(\"$\"#,##0)");
  EXPECT_EQ(BuiltInFormatCode(6, us), "\"$\"#,##0_);[Red](\"$\"#,##0)");
  EXPECT_EQ(BuiltInFormatCode(44, us),
            "_(\"$\"* #,##0.00_);_(\"$\"* (#,##0.00);_(\"$\"* \"-\"?\?_);_(@_)");
  EXPECT_EQ(BuiltInFormatCode(41, us), "_(* #,##0_);_(* (#,##0);_(* \"-\"_);_(@_)");
  const TLocaleFormatData de = testing_locales::DeDE();
  // The same id 7 yields a different code for another locale, which is what IsLocalizedFormatId
  // reports; id 4 is fixed.
  EXPECT_EQ(BuiltInFormatCode(7, de), "#,##0.00 \"\xE2\x82\xAC\"_);-#,##0.00 \"\xE2\x82\xAC\"");
  EXPECT_TRUE(IsLocalizedFormatId(7));
  EXPECT_FALSE(IsLocalizedFormatId(4));
}

TEST(BuiltInFormats, EveryIdFormatsANumber) {
  const TLocaleFormatData us = testing_locales::EnUS();
  for (int id = 0; id <= 49; ++id) {
    const std::string code = BuiltInFormatCode(id, us);
    // Ids without a code are skipped, so only defined codes must give a non-empty, error-free text
    // for 1234.5.
    if (code.empty()) continue;
    const auto result = numfmt_test::FormatWith(code, 1234.5, us, dts1900, id);
    EXPECT_FALSE(result.IsError) << id;
    EXPECT_FALSE(result.Text.empty()) << id;
  }
  // Id 7 puts negatives in parentheses, id 10 multiplies by 100 with two decimals, id 11 keeps
  // three significant digits in scientific form.
  EXPECT_EQ(numfmt_test::EnUS(BuiltInFormatCode(7, us), -1234.5), "($1,234.50)");
  EXPECT_EQ(numfmt_test::EnUS(BuiltInFormatCode(10, us), 0.12345), "12.35%");
  EXPECT_EQ(numfmt_test::EnUS(BuiltInFormatCode(11, us), 1234.5), "1.23E+03");
}

TEST(BuiltInFormats, RegionalPatternsIntoCodes) {
  const TLocaleFormatData us = testing_locales::EnUS();
  EXPECT_EQ(ConvertDateTimeDisplayFormat("hh:nn:ss.zzz", 0, us), "hh:mm:ss.000");
  EXPECT_EQ(ConvertDateTimeDisplayFormat("h:mm AMPM", 0, us), "h:mm AM/PM");
  // "c" adds the time part only when the value has a fraction: 1.5 gets date and time, 1 the date
  // alone; GetDefaultFormat below chooses the same way, with a value under 1 taken as a time only.
  EXPECT_EQ(ConvertDateTimeDisplayFormat("c", 1.5, us), "M/d/yyyy h:mm:ss AM/PM");
  EXPECT_EQ(ConvertDateTimeDisplayFormat("c", 1, us), "M/d/yyyy");
  EXPECT_EQ(ConvertDateTimeDisplayFormat("ddddd", 1, us), "M/d/yyyy");
  EXPECT_EQ(ConvertDateTimeDisplayFormat("dddddd", 1, us), "dddd, MMMM d, yyyy");
  EXPECT_EQ(ConvertDateTimeDisplayFormat("t", 0, us), "h:mm");
  EXPECT_EQ(ConvertDateTimeDisplayFormat("tt", 0, us), "h:mm:ss");
  EXPECT_EQ(GetDefaultFormat(0.5, us), "h:mm AM/PM");
  EXPECT_EQ(GetDefaultFormat(45000, us), "M/d/yyyy");
  EXPECT_EQ(GetDefaultFormat(45000.5, us), "M/d/yyyy h:mm:ss AM/PM");
}

TEST(BuiltInFormats, RegisteredServicesReachTheModel) {
  TSpreadSheetCustomFormatSettings settings;
  settings.Data = testing_locales::EnUS();
  // -1 is the id of a code that is not built in, as the last test shows.
  const auto format = NumberFormatServices().Compile("0.00", -1);
  TSpreadSheetNumberFormatResult result;
  format->Format(TVariant(1.005), cdtFloat, settings, result);
  // The double nearest 1.005 lies just below it, yet the expected text rounds up to 1.01.
  EXPECT_EQ(result.Text, "1.01");
  EXPECT_EQ(NumberFormatServices().BuiltInCode(3, settings), "#,##0");
  EXPECT_EQ(NumberFormatServices().DefaultDateTimeCode(45000, settings), "M/d/yyyy");
}

// Cells of a workbook show values through the registered formats, and a code typed into the
// style that is exactly a built-in one takes its id.
TEST(BuiltInFormats, CellsUseTheRegisteredFormats) {
  TSpreadSheet book{testing_locales::EnUS()};
  TSpreadSheetCell& cell = book.ActiveSheetAsTable()->CreateCell(0, 0);
  cell.SetAsFloat(1234.5);
  // Setting the exact text of built-in code 4 gives the format id 4; "0.0%" below matches none,
  // gets -1, and shows 1234.5 × 100 = 123450.0%.
  cell.Style().DataFormat().SetFormatCode("#,##0.00");
  EXPECT_EQ(cell.DataFormat().FormatCodeID(), 4);
  EXPECT_EQ(cell.DisplayText(), "1,234.50");
  cell.Style().DataFormat().SetFormatCode("0.0%");
  EXPECT_EQ(cell.DataFormat().FormatCodeID(), -1);
  EXPECT_EQ(cell.DisplayText(), "123450.0%");
  cell.SetText("1/2/2020");
  EXPECT_EQ(cell.DataFormat().FormatCodeID(), 14);
  EXPECT_EQ(cell.DisplayText(), "1/2/2020");
}

}  // namespace
}  // namespace vantor
