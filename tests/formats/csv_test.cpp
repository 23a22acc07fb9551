/*
 * Exercises the CSV and fixed-width text formats through fresh workbooks and in-memory streams.
 * Reading tests load bytes with the CSV format and flatten the active sheet into a listing of
 * reference, type letter and text. One string comparison then covers quoting, blank handling,
 * typing, byte-order marks and the column limit; dates are checked against regional settings.
 * Writing tests fill a sheet, save it to a memory stream and compare the exact bytes. Tests that
 * change the shared settings singletons restore them after writing, so later tests see the
 * defaults.
 */
#include <gtest/gtest.h>

#include "formats/builtin_format_classes.h"
#include "formats/csv_settings.h"
#include "formats/text_encoding.h"
#include "formats_test_support.h"
#include "model/cell.h"
#include "model/cell_style.h"
#include "model/exceptions.h"
#include "model/merged_cells.h"
#include "model/table_view.h"

namespace vantor {
namespace {

using testing_formats::NewBook;

// Loads CSV bytes and lists the cells as "A1=s:text" / "B2=n:12" / "C3=b:1".
std::string Listing(TCustomSpreadSheet& book) {
  std::string out;
  // Cells are visited in row order (A1, B1, then A2, as the expected listings show), and only
  // cells that exist, so an empty value leaves a gap rather than an empty entry.
  book.ActiveSheetAsTable()->ForEachCell([&](const TSpreadSheetCell& cell) {
    if (!out.empty()) out += " | ";
    out += cell.GetReference() + "=";
    // The type letter makes a numeric 12 and a quoted "12" differ in the listing, although
    // AsString gives the same text for both.
    switch (cell.DataType()) {
      case cdtString:
        out += "s:" + cell.AsString();
        break;
      case cdtBoolean:
        out += cell.AsBoolean() ? "b:1" : "b:0";
        break;
      case cdtDateTime:
        out += "d:" + cell.AsString();
        break;
      default:
        // Numbers and any other type fall through to n: with the cell's own AsString text, so 1e3
        // lists as 1000.
        out += "n:" + cell.AsString();
    }
  });
  return out;
}

// Each call builds a new workbook with the given regional settings, en-US by default, so cases
// share no state.
std::string ReadCsv(std::string_view bytes,
                    const TLocaleFormatData& regional = testing_locales::EnUS()) {
  auto book = NewBook(regional);
  TMemoryStream stream(bytes.data(), bytes.size());
  // The format is passed explicitly, because a memory stream has no file name to choose one from.
  book->LoadFromStream(stream, &TSpreadSheetCSVFormat::Instance());
  return Listing(*book);
}

TEST(CsvReading, ValueGrammarAndTyping) {
  struct Case {
    std::string input, expected;
  };
  // Trailing line breaks add no empty row, and a lone CR also ends a line. Blanks around a middle
  // unquoted value are dropped, while the last value of a line keeps them. A quoted value is text
  // and keeps its line breaks, a leading = stays text, and an unterminated quote leaves the rest
  // of the input as text, quote included.
  const std::vector<Case> cases = {
      {"a,b\r\n1,2", "A1=s:a | B1=s:b | A2=n:1 | B2=n:2"},
      {"a,b\r\n1,2\r\n", "A1=s:a | B1=s:b | A2=n:1 | B2=n:2"},
      {"a,b\n1,2\n", "A1=s:a | B1=s:b | A2=n:1 | B2=n:2"},
      {"a\rb", "A1=s:a | A2=s:b"},
      {"x,,y", "A1=s:x | C1=s:y"},
      {"\"a,b\",c", "A1=s:a,b | B1=s:c"},
      {"\"He said \"\"no\"\"\",1", "A1=s:He said \"no\" | B1=n:1"},
      {"\"12\",12", "A1=s:12 | B1=n:12"},
      {"x, 12 ,y", "A1=s:x | B1=n:12 | C1=s:y"},
      {"x,\t 12\t,y", "A1=s:x | B1=n:12 | C1=s:y"},
      {"=1+2", "A1=s:=1+2"},
      {"\"a\r\nb\",c", "A1=s:a\r\nb | B1=s:c"},
      {"\"\"", ""},                         // an empty quoted value makes no cell
      {"\"", ""},                           // a lone quote: quoted, empty
      {"\"a\" ,b", "A1=s:\"a\" | B1=s:b"},  // blanks after the closing quote: unquoted
      {"a ", "A1=s:a "},                    // the last value of a line keeps its blanks
      {"TRUE,False", "A1=b:1 | B1=b:0"},
      {"1.5,-3,1e3", "A1=n:1.5 | B1=n:-3 | C1=n:1000"},
      {"\"unterminated,x", "A1=s:\"unterminated,x"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(ReadCsv(c.input), c.expected) << c.input;
}

TEST(CsvReading, DatesFollowTheUsersRegionalShortDate) {
  auto book = NewBook(testing_locales::EnUS());
  // 1/2/2024 matches en-US month/day/year, while 02.01.2024 does not and stays text; under de-DE
  // the second value reads as the same day.
  const std::string text = "1/2/2024,02.01.2024";
  TMemoryStream stream(text.data(), text.size());
  book->LoadFromStream(stream, &TSpreadSheetCSVFormat::Instance());
  const TSpreadSheetCell* us = book->ActiveSheetAsTable()->GetCell(0, 0);
  ASSERT_EQ(us->DataType(), cdtDateTime);
  // Both locales must produce the same serial, 45293.
  EXPECT_EQ(us->AsFloat(), 45293.0);  // 2 January 2024
  // The cell also gets a date format, so it displays as a date rather than a bare serial.
  EXPECT_TRUE(us->DataFormat().IsDateTime());
  EXPECT_EQ(book->ActiveSheetAsTable()->GetCell(0, 1)->DataType(), cdtString);

  // In German settings the day comes first and "." separates.
  auto german = NewBook(testing_locales::DeDE());
  TMemoryStream again(text.data(), text.size());
  german->LoadFromStream(again, &TSpreadSheetCSVFormat::Instance());
  EXPECT_EQ(german->ActiveSheetAsTable()->GetCell(0, 1)->DataType(), cdtDateTime);
  EXPECT_EQ(german->ActiveSheetAsTable()->GetCell(0, 1)->AsFloat(), 45293.0);
}

TEST(CsvReading, ByteOrderMarksChooseTheEncoding) {
  // EF BB BF is the UTF-8 byte-order mark; it is dropped and the rest is read as UTF-8.
  const std::string utf8 =
      "\xEF\xBB\xBF"
      "caf\xC3\xA9,1";
  EXPECT_EQ(ReadCsv(utf8), "A1=s:caf\xC3\xA9 | B1=n:1");
  // The explicit length 14 is needed because the literal contains NUL bytes, which would otherwise
  // end it early.
  const std::string utf16le(
      "\xFF\xFE"
      "c\0a\0f\0\xE9\0,\0"
      "1\0",
      14);
  EXPECT_EQ(ReadCsv(utf16le), "A1=s:caf\xC3\xA9 | B1=n:1");
  const std::string utf16be(
      "\xFE\xFF\0c\0a\0f\0\xE9\0,\0"
      "1",
      14);
  EXPECT_EQ(ReadCsv(utf16be), "A1=s:caf\xC3\xA9 | B1=n:1");
  // No mark: UTF-8 when valid, Windows-1252 otherwise.
  EXPECT_EQ(ReadCsv("caf\xC3\xA9"), "A1=s:caf\xC3\xA9");
  // Invalid UTF-8 falls back to Windows-1252: each byte is mapped and stored as UTF-8, so one
  // input byte can become several.
  EXPECT_EQ(ReadCsv("caf\xE9 \x80"), "A1=s:caf\xC3\xA9 \xE2\x82\xAC");
  // Half a UTF-16 character at the end and a lone surrogate become U+FFFD.
  const std::string broken(
      "\xFF\xFE"
      "a\0\x00\xD8"
      "b\0"
      "c",
      9);
  // After the FF FE mark, 00 D8 is a lone high surrogate and the final c is half a code unit, so
  // each becomes U+FFFD, while a and b decode normally.
  EXPECT_EQ(ReadCsv(broken),
            "A1=s:a\xEF\xBF\xBD"
            "b\xEF\xBF\xBD");
}

TEST(CsvReading, StopsAtTheSheetsLastColumnWithAWarning) {
  auto book = NewBook();
  std::string line;
  // 16386 values are two more than the 16384 columns the sheet keeps, so the last two are dropped.
  for (int i = 0; i < 16386; ++i) line += i == 0 ? "v" : ",v";
  std::vector<std::string> warnings;
  // Exactly one warning is raised for the whole line, not one per dropped value.
  book->OnDroppedMessage = [&](const std::string& text, int) { warnings.push_back(text); };
  TMemoryStream stream(line.data(), line.size());
  book->LoadFromStream(stream, &TSpreadSheetCSVFormat::Instance());
  EXPECT_EQ(book->ActiveSheetAsTable()->CellCount(), 16384u);
  EXPECT_EQ(warnings.size(), 1u);
}

TEST(CsvReading, AnEmptyFileGivesOneEmptySheet) {
  auto book = NewBook();
  // An empty stream still leaves one sheet, with no cells.
  TMemoryStream stream;
  book->LoadFromStream(stream, &TSpreadSheetCSVFormat::Instance());
  ASSERT_EQ(book->SheetCount(), 1);
  EXPECT_EQ(book->ActiveSheetAsTable()->CellCount(), 0u);
}

// Saves with the given format to memory and returns the raw bytes for an exact comparison.
std::string WriteAs(TCustomSpreadSheet& book, const TSpreadSheetCustomFormat& format) {
  TMemoryStream stream;
  book.SaveToStream(stream, &format);
  return std::string(stream.Bytes().begin(), stream.Bytes().end());
}

TEST(CsvWriting, QuotingSeparatorsAndEmptyRows) {
  auto book = NewBook();
  TSpreadSheetTableView& view = *book->ActiveSheetAsTable();
  // Data starts on row 2, so the writer emits two empty lines first. Rows end with CRLF, and the
  // last row has no line ending.
  view.CreateCell(2, 0).SetAsString("Name");
  view.CreateCell(2, 1).SetAsString("Smith, J.");
  view.CreateCell(2, 2).SetAsFloat(12.5);
  view.CreateCell(3, 0).SetAsString("say \"hi\"");
  view.CreateCell(4, 0).SetAsString("a");
  // Columns 1 and 2 of row 4 are empty, so two empty fields separate a and d.
  view.CreateCell(4, 3).SetAsString("d");
  view.CreateCell(5, 0).SetAsFloat(7);
  // The text format @ makes 7 come out quoted like a string, and 0.00 makes 3 come out as 3.00,
  // because by default display values are written and strings are quoted.
  view.CreateCell(5, 0).EditStyle(
      [](TSpreadSheetCellStyle& style) { style.DataFormat().SetFormatCode("@"); });
  view.CreateCell(5, 1).SetAsString("two\r\nlines");
  view.CreateCell(5, 2).SetAsFloat(3);
  view.CreateCell(5, 2).EditStyle(
      [](TSpreadSheetCellStyle& style) { style.DataFormat().SetFormatCode("0.00"); });
  const std::string written = WriteAs(*book, TSpreadSheetCSVFormat::Instance());
  EXPECT_EQ(written,
            "\r\n\r\n"
            "\"Name\",\"Smith, J.\",12.5\r\n"
            "\"say \"\"hi\"\"\"\r\n"
            "\"a\",,,\"d\"\r\n"
            "\"7\",\"two\r\nlines\",3.00");
}

TEST(CsvWriting, RawValuesQuoteOnlyWhatNeedsIt) {
  auto book = NewBook();
  TSpreadSheetTableView& view = *book->ActiveSheetAsTable();
  view.CreateCell(0, 0).SetAsString("plain");
  view.CreateCell(0, 1).SetAsString("with \"quote\"");
  view.CreateCell(0, 2).SetAsFloat(0.1);
  TSpreadSheetCSVFormatSettings& settings = TSpreadSheetCSVFormatSettings::Instance();
  // With both options off, a string is quoted only when it contains a quote, and numbers are
  // written from their raw value, 0.1.
  settings.Export.QuoteStringValues = false;
  settings.Export.UseDisplayValues = false;
  const std::string written = WriteAs(*book, TSpreadSheetCSVFormat::Instance());
  // Reset restores the singleton before any assertion can stop the test, so later tests are
  // unaffected.
  settings.Reset();
  EXPECT_EQ(written, "plain,\"with \"\"quote\"\"\",0.1");
}

TEST(CsvWriting, WhatIsWrittenReadsBackToTheSameTexts) {
  auto book = NewBook();
  TSpreadSheetTableView& view = *book->ActiveSheetAsTable();
  // Each text is one the reader could misread: quotes, separators, line breaks, edge blanks, a
  // formula-like text, digits and non-ASCII. All must come back as the same strings.
  const std::vector<std::string> texts = {"\"",     "a\"b",   "x,y",  "line\nbreak", " lead",
                                          "trail ", "\"q\" ", "=1+2", "12",          "caf\xC3\xA9"};
  for (size_t i = 0; i < texts.size(); ++i)
    view.CreateCell(0, static_cast<int>(i)).SetAsString(texts[i]);
  const std::string written = WriteAs(*book, TSpreadSheetCSVFormat::Instance());
  auto back = NewBook();
  TMemoryStream stream(written.data(), written.size());
  back->LoadFromStream(stream, &TSpreadSheetCSVFormat::Instance());
  for (size_t i = 0; i < texts.size(); ++i) {
    const TSpreadSheetCell* cell = back->ActiveSheetAsTable()->GetCell(0, static_cast<int>(i));
    ASSERT_NE(cell, nullptr) << texts[i];
    // 12 must come back as a string, which works only if the writer quotes it.
    EXPECT_EQ(cell->DataType(), cdtString) << texts[i];
    EXPECT_EQ(cell->AsString(), texts[i]);
  }
}

TEST(TxtWriting, PadsCellsToTheirColumnsInUtf16) {
  auto book = NewBook();
  TSpreadSheetTableView& view = *book->ActiveSheetAsTable();
  view.CreateCell(0, 0).SetAsString("ab");
  view.CreateCell(0, 1).SetAsFloat(1);
  view.CreateCell(1, 0).SetAsString("abcd");
  const std::string written = WriteAs(*book, TSpreadSheetTXTFormat::Instance());
  std::string expected;
  // The expected text is encoded as UTF-16LE and prefixed with the FF FE mark, so the writer must
  // emit both.
  EncodeText("ab    1  \r\nabcd     ", TTextEncoding::Utf16LE, expected);
  EXPECT_EQ(written, std::string("\xFF\xFE") + expected);
}

TEST(TxtWriting, MergedAreasShareTheirTextOverTheirColumns) {
  auto book = NewBook();
  TSpreadSheetTableView& view = *book->ActiveSheetAsTable();
  view.CreateCell(0, 0).SetAsString("abcdef");
  // The merge spans columns 0 and 1 of row 0, so the six characters are spread over both columns
  // instead of widening column 0 alone.
  view.MergedCells().Add(TRect{0, 0, 1, 0});
  view.CreateCell(1, 1).SetAsString("x");
  TSpreadSheetTXTFormatSettings& settings = TSpreadSheetTXTFormatSettings::Instance();
  // ANSI output is plain bytes with no mark, so it can be compared to a literal.
  settings.Encoding = TTextEncoding::Ansi;
  const std::string written = WriteAs(*book, TSpreadSheetTXTFormat::Instance());
  // Assigning a default-constructed object restores the shared settings for later tests.
  settings = TSpreadSheetTXTFormatSettings();
  // Each column is at least 6 / 2 = 3 wide.
  EXPECT_EQ(written, "abcdef       \r\n     x    ");
}

TEST(TxtWriting, SeparatorAndMarkersReplaceThePadding) {
  auto book = NewBook();
  TSpreadSheetTableView& view = *book->ActiveSheetAsTable();
  view.CreateCell(0, 0).SetAsString("a");
  view.CreateCell(0, 2).SetAsString("c");
  TSpreadSheetTXTFormatSettings& settings = TSpreadSheetTXTFormatSettings::Instance();
  settings.Encoding = TTextEncoding::Ansi;
  // With a separator set, no padding is added, and each cell, the empty middle one included, is
  // wrapped in the begin and end markers.
  settings.Separator = ";";
  settings.BeginString = "<";
  settings.EndString = ">";
  const std::string written = WriteAs(*book, TSpreadSheetTXTFormat::Instance());
  settings = TSpreadSheetTXTFormatSettings();
  EXPECT_EQ(written, "<a>;<>;<c>");
}

}  // namespace
}  // namespace vantor
