/*
 * Checks parsing of format codes: which section serves text or numbers, literals, escapes, fill
 * and spacer characters, currency brackets and General sections. CompileFormatCode returns nullptr
 * for a rejected code. Formatting with a truncated code must still give a result that is not an
 * error.
 */
#include <gtest/gtest.h>

#include "numfmt/format_test_util.h"
#include "numfmt/number_format_parser.h"

namespace vantor {
namespace {

using numfmt_test::EnUS;
using numfmt_test::FormatWith;

// A fourth section serves only text, while numbers keep the numeric sections. A text section
// without "@" shows just its literal.
TEST(FormatParser, TextSections) {
  EXPECT_EQ(EnUS("@", TVariant("abc")), "abc");
  EXPECT_EQ(EnUS("@", 5), "5");
  EXPECT_EQ(EnUS("\"x\"@", TVariant("abc")), "xabc");
  EXPECT_EQ(EnUS("0;-0;0;\"t:\"@", TVariant("abc")), "t:abc");
  EXPECT_EQ(EnUS("0;-0;0;\"t:\"@", -2), "-2");
  EXPECT_EQ(EnUS("0.0;-0.0;0.0;\"text\"", TVariant("abc")), "text");
}

TEST(FormatParser, LiteralsEscapesFillsAndSpacers) {
  EXPECT_EQ(EnUS("0\" kg\"", 5), "5 kg");
  EXPECT_EQ(EnUS("\\$0", 5), "$5");
  // "_)" leaves one space in place of the next character. "*-" shows its fill character once,
  // since there is no column width to fill.
  EXPECT_EQ(EnUS("0_)", 5), "5 ");
  EXPECT_EQ(EnUS("*-0", 5), "-5");
  EXPECT_EQ(EnUS("[$\xE2\x82\xAC-407]0.00", 5),
            "\xE2\x82\xAC"
            "5.00");
  EXPECT_EQ(EnUS("[$USD] 0", 5), "USD 5");
}

TEST(FormatParser, GeneralSections) {
  EXPECT_EQ(EnUS("GENERAL", 0.5), "0.5");
  EXPECT_EQ(EnUS("General\" m\"", 2.5), "2.5 m");
  EXPECT_EQ(EnUS("General General", 2.5), "2.5");  // invalid: General
}

// Rejected codes include five sections, an unclosed quote or bracket, a six-digit denominator and
// a text section ahead of a numeric one.
TEST(FormatParser, InvalidCodesCompileToNothing) {
  for (const char* code : {"\"abc", "[Red", "0;0;0;0;0", "# ?\?/123456", "0/", "@;0", "E0", "/0",
                           "0.0/2", "0 yy", "[$-407", "0\"", "0;\"a"}) {
    EXPECT_EQ(CompileFormatCode(code), nullptr) << code;
  }
  for (const char* code : {"0", "0;0", "0;0;0", "0;0;0;@", "[h]:mm", "yyyy", "@", "# ?/?",
                           "0.00E+00", "General", "[Red]0", "[<0]0;0", "\"a\";\"b\";\"c\""}) {
    EXPECT_NE(CompileFormatCode(code), nullptr) << code;
  }
}

TEST(FormatParser, UnterminatedPartsNeverCrash) {
  for (const char* code : {"\\", "*",  "_", "[",  "]",   "\"",   "E",  "0E", "0E+", "# ?/",
                           "[$", "[<", ";", ";;", ";;;", ";;;;", "[h", "a/", "0.",  "%"}) {
    const auto result = FormatWith(code, 1.5, testing_locales::EnUS());
    EXPECT_FALSE(result.IsError) << code;
  }
}

}  // namespace
}  // namespace vantor
