// Typing text into cells: the one rule that turns text into a typed value.
#include <gtest/gtest.h>

#include "model/cell.h"
#include "model/exceptions.h"
#include "model/spreadsheet.h"
#include "model/table_view.h"
#include "support/source_text_formula.h"
#include "support/test_locales.h"

namespace vantor {
namespace {

// One typed text and what it must become; number is checked only for non-string kinds, since a
// string is compared with its text instead.
struct TypingCase {
  const char* text;
  TSpreadSheetCellDataType kind;
  double number;  // AsFloat of the result (currency as the amount)
};

// Each case goes into its own cell down column A from row 0, so earlier cells never affect later
// ones; SetText's true flag is the one that, in FormulaAttempt, lets "=" texts be parsed.
void ExpectTyping(TSpreadSheet& book, const std::vector<TypingCase>& cases) {
  TSpreadSheetTableView& view = *book.ActiveSheetAsTable();
  int row = 0;
  for (const TypingCase& c : cases) {
    TSpreadSheetCell& cell = view.CreateCell(row++, 0);
    cell.SetText(c.text, true);
    EXPECT_EQ(cell.DataType(), c.kind) << '"' << c.text << '"';
    if (c.kind == cdtString) {
      EXPECT_EQ(cell.AsString(), c.text);
    } else {
      // The tolerance covers fractions of a day such as 12:30 = 12.5 / 24 = 0.5208333.
      EXPECT_NEAR(cell.AsFloat(), c.number, 1e-9) << '"' << c.text << '"';
    }
  }
}

TEST(TypingTest, EnUS) {
  TSpreadSheet book(testing_locales::EnUS());
  // Date serials count days in the 1900 system: 2/28/1900 is 59 and 3/1/1900 is 61, so typing
  // never yields 60, and a time adds its fraction, 18:00 being 0.75.
  ExpectTyping(book, {
                         {"12", cdtFloat, 12},
                         {"-1.5", cdtFloat, -1.5},
                         {"+3", cdtFloat, 3},
                         {".5", cdtFloat, 0.5},
                         {"1e5", cdtFloat, 100000},
                         {"2.5E-3", cdtFloat, 0.0025},
                         {"1,234", cdtString, 0},  // a thousand separator without a currency symbol
                         {"15%", cdtString, 0},
                         {"'12", cdtString, 0},
                         {" 12", cdtString, 0},
                         {"1.2.3", cdtString, 0},
                         {"inf", cdtString, 0},
                         {"nan", cdtString, 0},
                         {"0x10", cdtString, 0},
                         {"1e400", cdtString, 0},
                         {"$1,234.50", cdtCurrency, 1234.5},
                         {"($5)", cdtCurrency, -5},
                         {"-$5", cdtCurrency, -5},
                         {"$-5", cdtCurrency, -5},
                         {" $ 7 ", cdtCurrency, 7},
                         {"$0.00005", cdtCurrency, 0},  // the fifth decimal rounds half to even
                         {"$0.00015", cdtCurrency, 0.0002},
                         {"--$5", cdtString, 0},  // a sign left over
                         {"+$5", cdtString, 0},
                         {"$5x", cdtString, 0},
                         {"$", cdtString, 0},
                         {"$922337203685477.5807", cdtCurrency, 922337203685477.5807},
                         {"$922337203685477.5808", cdtString, 0},  // beyond the currency range
                         {"$99999999999999999999", cdtString, 0},
                         {"true", cdtBoolean, 1},
                         {"TRUE", cdtBoolean, 1},
                         {"False", cdtBoolean, 0},
                         {"1/2/2020", cdtDateTime, 43832},
                         {"1-2-2020", cdtDateTime, 43832},
                         {"12:30", cdtDateTime, 0.5208333333333334},
                         {"1/2/2020 18:00", cdtDateTime, 43832.75},
                         {"3/1/1900", cdtDateTime, 61},
                         {"2/28/1900", cdtDateTime, 59},
                         {"1/1/1900", cdtDateTime, 1},
                         {"13/13/2020", cdtString, 0},
                         {"a=b", cdtString, 0},
                         {"say \"hi\"", cdtString, 0},
                         {"=SUM(", cdtString, 0},  // not a formula: kept as typed
                     });
}

TEST(TypingTest, DeDE) {
  TSpreadSheet book(testing_locales::DeDE());
  // The same serial 43832 as 1/2/2020 in en-US: here the order is day, month, year, and the comma
  // is the decimal point.
  ExpectTyping(book, {
                         {"1,5", cdtFloat, 1.5},
                         {"-0,25", cdtFloat, -0.25},
                         {"1.234", cdtString, 0},  // neither a number nor a date
                         {"1.234,50 \xE2\x82\xAC", cdtCurrency, 1234.5},
                         {"-5 \xE2\x82\xAC", cdtCurrency, -5},
                         {"2.1.2020", cdtDateTime, 43832},
                         {"02.01.2020", cdtDateTime, 43832},
                         {"2/1/2020", cdtDateTime, 43832},  // "/" and "-" are accepted for "."
                         {"2-1-2020", cdtDateTime, 43832},
                         {"18:00", cdtDateTime, 0.75},
                         {"True", cdtBoolean, 1},
                         {"$5", cdtString, 0},
                     });
}

TEST(TypingTest, The1904SystemStoresSerialsWithoutTheLeapDayCorrection) {
  TSpreadSheet book(testing_locales::EnUS());
  // The date system is changed in the options and announced with OptionsViewChanged before any
  // cell is typed.
  book.OptionsView().DateTimeSystem = dts1904;
  book.OptionsViewChanged();
  // In this system 1/1/1904 is day 0 and February starts at 31; the same date lies 1462 days lower
  // than in the 1900 system.
  ExpectTyping(book, {
                         {"1/1/1904", cdtDateTime, 0},
                         {"1/2/1904", cdtDateTime, 1},
                         {"2/1/1904", cdtDateTime, 31},
                         {"1/2/2020", cdtDateTime, 43832 - 1462},
                     });
}

TEST(TypingTest, EmptySeparatorsNeverMatch) {
  TLocaleFormatData odd = testing_locales::EnUS();
  odd.DecimalSeparator = "";
  odd.ThousandSeparator = "";
  odd.CurrencyString = "";
  TSpreadSheet book(odd);
  // Plain digits still parse, but with the separators and currency text emptied "1.5" and "$5" are
  // kept as text.
  ExpectTyping(book, {
                         {"12", cdtFloat, 12},
                         {"1.5", cdtString, 0},
                         {"$5", cdtString, 0},
                     });
}

TEST(TypingTest, SpecialTexts) {
  TSpreadSheet book(testing_locales::EnUS());
  TSpreadSheetTableView& view = *book.ActiveSheetAsTable();
  TSpreadSheetCell& cell = view.CreateCell(0, 0);

  // Error texts match without regard to case; the cell holds the error code, its string is empty
  // and its variant carries the code as a byte.
  cell.SetText("#n/a");
  EXPECT_EQ(cell.DataType(), cdtError);
  EXPECT_EQ(cell.AsError(), ecNA);
  EXPECT_EQ(cell.AsString(), "");
  EXPECT_EQ(cell.AsVariant(), TVariant(uint8_t{ecNA}));

  // Compare FormulaAttempt, where the same text with true and a formula controller becomes a
  // formula.
  cell.SetText("=1+2", false);
  EXPECT_EQ(cell.DataType(), cdtString);
  EXPECT_EQ(cell.AsString(), "=1+2");

  cell.SetText("");
  EXPECT_TRUE(cell.IsEmpty());

  // Typing a currency, date or time also sets a matching number format on the cell; Scaled is the
  // amount times 10000.
  cell.SetText("$1,234.50");
  EXPECT_EQ(cell.AsCurrency().Scaled, 12345000);
  EXPECT_EQ(cell.DataFormat().FormatCodeID(), kCurrencyFormatId);

  TSpreadSheetCell& date = view.CreateCell(1, 0);
  date.SetText("1/2/2020");
  EXPECT_EQ(date.DataFormat().FormatCodeID(), kShortDateFormatId);
  TSpreadSheetCell& time = view.CreateCell(2, 0);
  time.SetText("12:30");
  EXPECT_TRUE(time.DataFormat().IsTime());

  TSpreadSheetCell& text = view.CreateCell(3, 0);
  // The style is rebuilt from the cell's current handle with the built-in text format added.
  text.SetStyleHandle(book.CellStyles().WithDataFormat(
      *text.StyleHandle(),
      book.CellStyles().Formats().AddBuiltIn(kTextFormatId, book.FormatSettings())));
  // Under the text format "0012" is not turned into a number, so its leading zeros survive.
  text.SetText("0012");
  EXPECT_EQ(text.DataType(), cdtString);
  EXPECT_EQ(text.AsString(), "0012");
  text.SetText("#DIV/0!");  // error texts come first, even in a text cell
  EXPECT_EQ(text.DataType(), cdtError);
}

// A formula controller stand-in: every "=..." text parses, "=SUM(" does not, and cell B2 belongs
// to a two-cell array formula.
class StubController : public TSpreadSheetFormulaController {
 public:
  // Only B2 answers, with the area B2:C2.
  std::optional<TRect> ArrayFormulaArea(const TSpreadSheetCell& cell) const override {
    if (cell.RowIndex() == 1 && cell.ColumnIndex() == 1) return TRect{1, 1, 2, 1};
    return std::nullopt;
  }
  // Counts every call; "=SUM(" fails like a syntax error, and any other text gives a formula worth
  // 3 whatever it says.
  std::unique_ptr<TSpreadSheetCustomFormula> Parse(TSpreadSheetCell&,
                                                   const std::string& text) override {
    ++parses;
    if (text == "=SUM(") throw ESpreadSheetError("Syntax error");
    return std::make_unique<testing_formulas::TSourceTextFormula>(text, 3.0);
  }
  int parses = 0;
};

TEST(TypingTest, FormulaAttempt) {
  TSpreadSheet book(testing_locales::EnUS());
  auto controller = std::make_unique<StubController>();
  StubController& stub = *controller;
  book.SetFormulaController(std::move(controller));
  TSpreadSheetTableView& view = *book.ActiveSheetAsTable();
  TSpreadSheetCell& cell = view.CreateCell(0, 0);

  // The text parses through the stub, so the cell holds a formula owned by itself with the stub's
  // value 3.
  cell.SetText("=1+2", true);
  ASSERT_TRUE(cell.IsFormula());
  EXPECT_EQ(cell.AsFormula()->Owner(), &cell);
  EXPECT_DOUBLE_EQ(cell.AsFloat(), 3);
  EXPECT_EQ(stub.parses, 1);
  cell.SetText("=1+2", true);  // the same formula again: left as it is
  EXPECT_EQ(stub.parses, 1);

  // The parse error does not leave SetText: the text is kept as a string.
  cell.SetText("=SUM(", true);
  EXPECT_EQ(cell.DataType(), cdtString);
  EXPECT_EQ(cell.AsString(), "=SUM(");

  TSpreadSheetCell& part = view.CreateCell(1, 1);
  part.SetAsFloat(1);
  // B2 is part of the stub's array, so typing into it fails and the old value 1 stays.
  EXPECT_THROW(part.SetText("5"), ESpreadSheetCannotChangePartOfArrayError);
  EXPECT_DOUBLE_EQ(part.AsFloat(), 1);
}

}  // namespace
}  // namespace vantor
