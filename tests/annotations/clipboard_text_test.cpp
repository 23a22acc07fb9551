/*
 * Tests the tab-separated text form. QuoteClipboardField wraps a field in quotes and doubles any
 * inner quote only when the field holds a tab, a line break or a quote. ParseClipboardText splits
 * text into rows and fields, accepts CRLF, LF or CR line ends with or without a final one, and
 * lets quoted fields span tabs and line breaks. A round trip checks that quoted fields parse back
 * unchanged.
 */
#include "annotations/clipboard_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vantor {
namespace {

using TRows = std::vector<std::vector<std::string>>;

struct TQuoteCase {
  const char* field;
  const char* expected;
};

// Spaces and digits never trigger quoting; "5' 3\"" is quoted only because of its double quote.
TEST(ClipboardTextTest, FieldsAreQuotedOnlyWhenTheyWouldBreakTheLayout) {
  const TQuoteCase cases[] = {
      {"plain", "plain"},
      {"", ""},
      {"12.5", "12.5"},
      {"with space", "with space"},
      {"a\tb", "\"a\tb\""},
      {"line1\nline2", "\"line1\nline2\""},
      {"line1\r\nline2", "\"line1\r\nline2\""},
      {"say \"hi\"", "\"say \"\"hi\"\"\""},
      {"\"", "\"\"\"\""},
      {"5' 3\"", "\"5' 3\"\"\""},
  };
  for (const TQuoteCase& c : cases) EXPECT_EQ(QuoteClipboardField(c.field), c.expected) << c.field;
}

struct TParseCase {
  const char* text;
  TRows expected;
};

// "" gives no rows, but "\r\n" gives one row with one empty field, so a line end always closes a
// row; a trailing tab adds an empty last field.
TEST(ClipboardTextTest, TextFromOtherProgramsSplitsIntoRowsAndFields) {
  const TParseCase cases[] = {
      {"1\t2\r\n3\t4\r\n", {{"1", "2"}, {"3", "4"}}},
      {"1\t2\n3\t4\n", {{"1", "2"}, {"3", "4"}}},
      {"1\t2\r\n3\t4", {{"1", "2"}, {"3", "4"}}},
      {"1\t2\r3\t4\r", {{"1", "2"}, {"3", "4"}}},
      {"single", {{"single"}}},
      {"", {}},
      {"\r\n", {{""}}},
      {"a\r\n\r\nb\r\n", {{"a"}, {""}, {"b"}}},
      {"a\t\tc\r\n", {{"a", "", "c"}}},
      {"a\t\r\n", {{"a", ""}}},
      {"a\t", {{"a", ""}}},
      {"\"a\nb\"\tc\r\n", {{"a\nb", "c"}}},
      {"\"x\r\ny\"\r\nz", {{"x\r\ny"}, {"z"}}},
      {"\"tab\there\"", {{"tab\there"}}},
      {"\"say \"\"hi\"\"\"\t2", {{"say \"hi\"", "2"}}},
      // A quote inside an unquoted field is an ordinary character.
      {"5\" pipe\tx", {{"5\" pipe", "x"}}},
      // An unterminated quote runs to the end of the text.
      {"\"open\tstill", {{"open\tstill"}}},
      // Text after a closing quote stays with its field.
      {"\"ab\"cd\te", {{"abcd", "e"}}},
  };
  for (const TParseCase& c : cases) EXPECT_EQ(ParseClipboardText(c.text), c.expected) << c.text;
}

// The fields include an empty last one and quote-only ones, the cases most easily lost in a round
// trip.
TEST(ClipboardTextTest, QuotedFieldsReadBackUnchanged) {
  const char* fields[] = {"plain", "a\tb", "two\r\nlines", "\"quoted\"", "\"", "lf\nonly", ""};
  std::string text;
  std::vector<std::string> row;
  for (const char* field : fields) {
    // Tabs go only between fields, so the empty last field is marked by the tab before it.
    if (!row.empty()) text += '\t';
    text += QuoteClipboardField(field);
    row.push_back(field);
  }
  text += "\r\n";
  EXPECT_EQ(ParseClipboardText(text), TRows{row});
}

}  // namespace
}  // namespace vantor
