/*
 * Tests for TSpreadSheetCell covering how each value kind reads back through the typed readers,
 * string and display conversion, the date-serial rules of both date systems, the automatic number
 * formats a write applies, variant round trips, Assign, and the reference counting of shared
 * strings and styles. Every test works on cells that the CellTest fixture creates in the active
 * table of an en-US workbook.
 */
#include "model/cell.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "model/spreadsheet.h"
#include "model/table_view.h"
#include "support/test_locales.h"

namespace vantor {
namespace {

class CellTest : public ::testing::Test {
 protected:
  TSpreadSheetCell& Cell(int row = 0, int column = 0) { return view().CreateCell(row, column); }
  TSpreadSheetTableView& view() { return *book.ActiveSheetAsTable(); }
  TSpreadSheet book{testing_locales::EnUS()};
};

// Currency is scaled by 10000: true reads as 10000, and -12345 reads as -1.2345. Float -2.5 reads
// as integer -2. An empty string has no value.
TEST_F(CellTest, ReadersFollowTheValueKind) {
  struct Case {
    std::function<void(TSpreadSheetCell&)> write;
    TSpreadSheetCellDataType kind;
    double asFloat;
    bool asBoolean;
    int32_t asInteger;
    int64_t asCurrency;
    bool hasValue;
  } cases[] = {
      {[](auto& c) { c.Clear(); }, cdtBlank, 0, false, 0, 0, false},
      {[](auto& c) { c.SetAsBoolean(true); }, cdtBoolean, 1, true, 1, 10000, true},
      {[](auto& c) { c.SetAsError(ecNA); }, cdtError, 0, false, 0, 0, false},
      {[](auto& c) { c.SetAsCurrency({-12345}); }, cdtCurrency, -1.2345, true, -1, -12345, true},
      {[](auto& c) { c.SetAsFloat(-2.5); }, cdtFloat, -2.5, true, -2, -25000, true},
      {[](auto& c) { c.SetAsInteger(-7); }, cdtInteger, -7, true, -7, -70000, true},
      {[](auto& c) { c.SetAsString("x"); }, cdtString, 0, false, 0, 0, true},
      {[](auto& c) { c.SetAsString(""); }, cdtString, 0, false, 0, 0, false},
  };
  for (const Case& k : cases) {
    TSpreadSheetCell& cell = Cell();
    k.write(cell);
    SCOPED_TRACE(static_cast<int>(k.kind));
    EXPECT_EQ(cell.DataType(), k.kind);
    EXPECT_DOUBLE_EQ(cell.AsFloat(), k.asFloat);
    EXPECT_EQ(cell.AsBoolean(), k.asBoolean);
    EXPECT_EQ(cell.AsInteger(), k.asInteger);
    EXPECT_EQ(cell.AsCurrency().Scaled, k.asCurrency);
    EXPECT_EQ(cell.HasValue(), k.hasValue);
    // For every kind in the table the date-time reader returns the same number as AsFloat.
    EXPECT_DOUBLE_EQ(cell.AsDateTime(), cell.AsFloat());
  }
}

TEST_F(CellTest, ConversionsSaturateInsteadOfOverflowing) {
  TSpreadSheetCell& cell = Cell();
  // Out-of-range floats saturate at the limits of int32 and int64, and NaN reads as 0 in both.
  cell.SetAsFloat(1e300);
  EXPECT_EQ(cell.AsInteger(), std::numeric_limits<int32_t>::max());
  EXPECT_EQ(cell.AsCurrency().Scaled, std::numeric_limits<int64_t>::max());
  cell.SetAsFloat(-1e300);
  EXPECT_EQ(cell.AsInteger(), std::numeric_limits<int32_t>::min());
  EXPECT_EQ(cell.AsCurrency().Scaled, std::numeric_limits<int64_t>::min());
  cell.SetAsFloat(std::numeric_limits<double>::quiet_NaN());
  EXPECT_EQ(cell.AsInteger(), 0);
  EXPECT_EQ(cell.AsCurrency().Scaled, 0);
}

TEST_F(CellTest, AsErrorYieldsOnlyRealCodes) {
  TSpreadSheetCell& cell = Cell();
  cell.SetAsError(ecDivByZero);
  EXPECT_EQ(cell.AsError(), ecDivByZero);
  cell.SetAsFloat(7);
  EXPECT_EQ(cell.AsError(), ecNA);  // the low byte of the integer value
  cell.SetAsFloat(300);
  // Float values 300 and -1 yield ecNone rather than any error code.
  EXPECT_EQ(cell.AsError(), ecNone);
  cell.SetAsFloat(-1);
  EXPECT_EQ(cell.AsError(), ecNone);
}

TEST_F(CellTest, AsStringOfEveryKind) {
  struct Case {
    std::function<void(TSpreadSheetCell&)> write;
    std::string text;
  } cases[] = {
      {[](auto& c) { c.SetAsBoolean(false); }, "FALSE"},
      {[](auto& c) { c.SetAsBoolean(true); }, "TRUE"},
      {[](auto& c) { c.SetAsError(ecNA); }, ""},
      {[](auto& c) { c.SetAsCurrency({12345000}); }, "1234.5"},
      {[](auto& c) { c.SetAsFloat(0.1 + 0.2); }, "0.3"},
      {[](auto& c) { c.SetAsFloat(1.0 / 3.0); }, "0.333333333333333"},
      {[](auto& c) { c.SetAsInteger(-42); }, "-42"},
      {[](auto& c) { c.SetAsString("text"); }, "text"},
      {[](auto& c) { c.SetAsDateTime(43832); }, "1/2/2020"},
      {[](auto& c) { c.SetAsDateTime(43832.5); }, "1/2/2020 12:00:00 PM"},
  };
  for (const Case& k : cases) {
    // Each case writes into its own row, found from the case's index in the array.
    TSpreadSheetCell& cell = view().CreateCell(static_cast<int>(&k - cases), 0);
    k.write(cell);
    EXPECT_EQ(cell.AsString(), k.text);
  }
}

TEST_F(CellTest, WritingADateTimeAppliesTheSerialRule) {
  struct Case {
    double platform;
    double serial;
    std::string text;
  } cases[] = {
      {2, 1, "1/1/1900"},     // 1 January 1900
      {60, 59, "2/28/1900"},  // 28 February 1900
      {61, 61, "3/1/1900"},
      {43832, 43832, "1/2/2020"},
  };
  for (const Case& c : cases) {
    TSpreadSheetCell& cell = Cell();
    cell.SetAsDateTime(c.platform);
    EXPECT_EQ(cell.DataType(), cdtDateTime);
    EXPECT_DOUBLE_EQ(cell.AsDateTime(), c.serial);
    EXPECT_EQ(cell.AsString(), c.text);
  }
  TSpreadSheetCell& cell = Cell();
  cell.SetAsSerialDateTime(60);
  EXPECT_EQ(cell.AsString(), "2/29/1900");
  cell.SetAsSerialDateTime(0);
  // Serial 0 is displayed as day zero of January 1900.
  EXPECT_EQ(cell.AsString(), "1/0/1900");
}

TEST_F(CellTest, The1904SystemHasNoLeapDayCorrection) {
  // In the 1904 system 1462 is subtracted with no leap-day step: 1492 becomes 30, and 61 becomes
  // -1401, which still displays as 3/1/1900.
  book.OptionsView().DateTimeSystem = dts1904;
  book.OptionsViewChanged();
  TSpreadSheetCell& cell = Cell();
  cell.SetAsDateTime(1462 + 30);  // 31 January 1904
  EXPECT_DOUBLE_EQ(cell.AsDateTime(), 30);
  EXPECT_EQ(cell.AsString(), "1/31/1904");
  cell.SetAsDateTime(61);  // 1 March 1900
  EXPECT_DOUBLE_EQ(cell.AsDateTime(), 61 - 1462);
  EXPECT_EQ(cell.AsString(), "3/1/1900");
}

TEST_F(CellTest, AutomaticNumberFormats) {
  TSpreadSheetCell& money = Cell(0, 0);
  money.SetAsCurrency({50000});
  EXPECT_EQ(money.DataFormat().FormatCodeID(), kCurrencyFormatId);

  TSpreadSheetCell& day = Cell(1, 0);
  day.SetAsDateTime(43832);
  EXPECT_EQ(day.DataFormat().FormatCodeID(), kShortDateFormatId);
  EXPECT_TRUE(day.DataFormat().IsDateTime());

  TSpreadSheetCell& moment = Cell(2, 0);
  // A date with a time part gets a custom date-time code (id -1) that is not time-only, while 0.5
  // alone gets a time format.
  moment.SetAsDateTime(43832.25);
  EXPECT_EQ(moment.DataFormat().FormatCodeID(), -1);
  EXPECT_TRUE(moment.DataFormat().IsDateTime());
  EXPECT_FALSE(moment.DataFormat().IsTime());

  TSpreadSheetCell& time = Cell(3, 0);
  time.SetAsDateTime(0.5);
  EXPECT_TRUE(time.DataFormat().IsTime());

  // A cell that already shows dates keeps its format.
  TSpreadSheetFormatHandle* before = &day.DataFormat();
  // A second date write keeps the same format handle object.
  day.SetAsDateTime(43833.5);
  EXPECT_EQ(&day.DataFormat(), before);
}

TEST_F(CellTest, DateFormattedNumbersOutsideTheCalendarDisplayAsAnErrorAndNeverThrow) {
  TSpreadSheetCell& cell = Cell();
  cell.SetAsDateTime(43832);  // gives the cell a date format
  // With a date format, 1e10 still reads back as a plain double, and both it and -5 display as an
  // error instead of throwing.
  cell.SetAsFloat(1e10);
  EXPECT_TRUE(cell.AsVariant().Is<double>());
  TSpreadSheetNumberFormatResult shown;
  EXPECT_NO_THROW(shown = cell.DisplayValue());
  EXPECT_TRUE(shown.IsError);
  cell.SetAsFloat(-5);
  EXPECT_NO_THROW(shown = cell.DisplayValue());
  EXPECT_TRUE(shown.IsError);
  cell.SetAsFloat(43832.123456789123);
  ASSERT_TRUE(cell.AsVariant().IsDate());
  // An in-range value reads back as a date whose serial is rounded to 43832.123456789.
  EXPECT_DOUBLE_EQ(cell.AsVariant().Get<TVarDate>().Serial, 43832.123456789);
}

TEST_F(CellTest, VariantRoundTripKeepsEveryKind) {
  struct Case {
    TVariant value;
    TSpreadSheetCellDataType kind;
  } cases[] = {
      {TVariant(), cdtBlank},
      {TVariant(true), cdtBoolean},
      {TVariant(int32_t{5}), cdtInteger},
      {TVariant(int64_t{5}), cdtFloat},
      {TVariant(2.5), cdtFloat},
      {TVariant(TVarCurrency{10000}), cdtCurrency},
      {TVariant(TVarDate{60}), cdtDateTime},
      {TVariant("abc"), cdtString},
      {TVariant("12"), cdtFloat},  // other values go through typing
  };
  for (const Case& c : cases) {
    TSpreadSheetCell& cell = Cell();
    cell.SetAsVariant(c.value);
    EXPECT_EQ(cell.DataType(), c.kind);
  }
  TSpreadSheetCell& cell = Cell();
  cell.SetAsVariant(TVariant(TVarDate{30}));
  EXPECT_DOUBLE_EQ(cell.AsDateTime(), 30);  // a date value is a serial: no second shift
  cell.SetAsError(ecValue);
  // An error reads back as a uint8_t variant that holds its code.
  EXPECT_EQ(cell.AsVariant(), TVariant(uint8_t{ecValue}));
}

TEST_F(CellTest, AssignCopiesValueAndStyleExactly) {
  TSpreadSheetCell& source = Cell(0, 0);
  TSpreadSheetCell& target = Cell(0, 1);
  // Assign copies the value kind exactly: the error code, the unshifted serial 30, the style
  // handle, and the shared string, whose count rises to 2.
  source.SetAsError(ecRefErr);
  target.Assign(source);
  EXPECT_EQ(target.DataType(), cdtError);
  EXPECT_EQ(target.AsError(), ecRefErr);
  source.SetAsSerialDateTime(30);
  target.Assign(source);
  EXPECT_EQ(target.DataType(), cdtDateTime);
  EXPECT_DOUBLE_EQ(target.AsDateTime(), 30);
  EXPECT_EQ(target.StyleHandle(), source.StyleHandle());
  source.SetAsString("shared");
  target.Assign(source);
  EXPECT_EQ(target.AsSharedString(), source.AsSharedString());
  EXPECT_EQ(source.AsSharedString()->RefCount(), 2);
}

TEST_F(CellTest, EqualTextsShareOneStringUntilTheLastHolderGoes) {
  TSpreadSheetSharedStringTable& strings = book.StringTable();
  TSpreadSheetCell& a = Cell(0, 0);
  TSpreadSheetCell& b = Cell(1, 0);
  a.SetText("same");
  b.SetText("same");
  EXPECT_EQ(a.AsSharedString(), b.AsSharedString());
  // UniqueCount counts distinct strings and Count counts references to them; clearing a leaves b's
  // reference in place.
  EXPECT_EQ(strings.UniqueCount(), 1u);
  EXPECT_EQ(strings.Count(), 2);
  a.Clear();
  EXPECT_EQ(strings.UniqueCount(), 1u);
  // "same" loses its last holder and is removed; "SAME" is a separate string because matching is
  // case-sensitive.
  b.SetText("SAME");
  EXPECT_EQ(strings.UniqueCount(), 1u);  // "same" is gone, "SAME" is another string
  EXPECT_EQ(b.AsString(), "SAME");
  view().Rows().Clear();
  EXPECT_EQ(strings.UniqueCount(), 0u);
  EXPECT_EQ(strings.Count(), 0);
}

TEST_F(CellTest, StylesReturnToTheDefaultWhenEverythingIsCleared) {
  TSpreadSheetCellStyles& styles = book.CellStyles();
  for (int i = 0; i < 20; ++i) {
    TSpreadSheetCell& cell = Cell(i, 0);
    if (i % 2)
      cell.SetAsCurrency({i});
    else
      cell.SetAsDateTime(43832 + i);
  }
  // Alternating currency and date writes give two distinct styles with 20 references; after
  // clearing, only General is left.
  EXPECT_EQ(styles.ItemCount(), 2u);
  EXPECT_EQ(styles.Count(), 20);
  view().Rows().Clear();
  EXPECT_EQ(styles.ItemCount(), 0u);
  EXPECT_EQ(styles.Count(), 0);
  EXPECT_EQ(styles.Formats().ItemCount(), 1u);  // only General, held by the repository
}

TEST_F(CellTest, DisplayTextFollowsZeroValuesAndLineBreaks) {
  TSpreadSheetCell& zero = Cell(0, 0);
  zero.SetAsFloat(0);
  EXPECT_EQ(zero.DisplayText(), "0");
  // With ZeroValues off a zero is shown as empty, but a Boolean false is still shown.
  view().Options().ZeroValues = bFalse;
  EXPECT_EQ(zero.DisplayText(), "");
  TSpreadSheetCell& flag = Cell(0, 1);
  flag.SetAsBoolean(false);
  EXPECT_EQ(flag.DisplayText(), "FALSE");  // a Boolean is no number

  TSpreadSheetCell& lines = Cell(1, 0);
  // SetAsString leaves word wrap off, so the line break is dropped from the display; SetText turns
  // wrap on and keeps it.
  lines.SetAsString("a\r\nb");
  EXPECT_EQ(lines.DisplayText(), "ab");  // one line without word wrap
  lines.SetText("a\nb");
  EXPECT_TRUE(lines.StyleHandle()->WordWrap());
  EXPECT_EQ(lines.DisplayText(), "a\nb");
}

TEST_F(CellTest, DisplayCacheIsDroppedOnChange) {
  TSpreadSheetCell& cell = Cell();
  cell.SetAsFloat(1.5);
  EXPECT_EQ(cell.DisplayText(), "1.5");
  // Reading twice gives the same text, and every value write drops the cached text so the new
  // value is shown.
  EXPECT_EQ(cell.DisplayText(), "1.5");
  cell.SetAsFloat(2.5);
  EXPECT_EQ(cell.DisplayText(), "2.5");
  cell.SetAsError(ecDivByZero);
  EXPECT_EQ(cell.DisplayText(), "#DIV/0!");
}

}  // namespace
}  // namespace vantor
