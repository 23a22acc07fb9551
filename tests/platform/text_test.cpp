/*
 * Tests conversion between UTF-8 and UTF-16 and the text helpers built on it: validation, counting
 * UTF-16 code units, cutting a prefix by UTF-16 length, case folding and upper-casing for Latin,
 * Greek and Cyrillic letters, and trimming. Invalid UTF-8 follows one rule across functions: each
 * offending byte counts as one replacement unit, so Utf8ToUtf16, IsValidUtf8 and Utf16Length are
 * checked against the same table. Strings are written as byte escapes, and comments name the
 * characters.
 */
#include "platform/text.h"

#include <gtest/gtest.h>

#include <string>

namespace vantor {
namespace {

// U+1F600 GRINNING FACE: four UTF-8 bytes, a surrogate pair in UTF-16.
const std::string kEmoji = "\xF0\x9F\x98\x80";

TEST(Utf8ToUtf16, ValidTextAndSurrogatePairs) {
  EXPECT_EQ(Utf8ToUtf16("abc"), u"abc");
  EXPECT_EQ(Utf8ToUtf16("\xC3\xA4\xE2\x82\xAC"), u"\u00E4\u20AC");
  // A four-byte sequence becomes a surrogate pair; the second sequence must give the highest pair,
  // DBFF DFFF.
  EXPECT_EQ(Utf8ToUtf16(kEmoji), std::u16string({char16_t(0xD83D), char16_t(0xDE00)}));
  EXPECT_EQ(Utf8ToUtf16("\xF4\x8F\xBF\xBF"), std::u16string({char16_t(0xDBFF), char16_t(0xDFFF)}));
}

struct TInvalidCase {
  const char* Name;
  std::string Bytes;
  std::u16string Expected;
};

TEST(Utf8ToUtf16, EveryOffendingByteBecomesOneReplacement) {
  // r is a single U+FFFD replacement unit.
  const std::u16string r(1, char16_t(0xFFFD));
  // The number of r's shows the replacement is per byte: an overlong three-byte form gives three,
  // a truncated two-byte prefix gives two, and an ASCII byte after a truncated sequence is kept.
  const TInvalidCase cases[] = {
      {"stray continuation", "a\x80z", u"a" + r + u"z"},
      {"overlong two-byte slash", "\xC0\xAF", r + r},
      {"overlong three-byte", "\xE0\x80\xAF", r + r + r},
      {"encoded surrogate", "\xED\xA0\x80", r + r + r},
      {"beyond U+10FFFF", "\xF4\x90\x80\x80", r + r + r + r},
      {"truncated sequence", "\xE2\x82", r + r},
      {"truncated then ASCII", "\xE2\x82z", r + r + u"z"},
      {"invalid lead byte", "\xFF", r},
  };
  for (const TInvalidCase& c : cases) {
    EXPECT_EQ(Utf8ToUtf16(c.Bytes), c.Expected) << c.Name;
    EXPECT_FALSE(IsValidUtf8(c.Bytes)) << c.Name;
    // Utf16Length must match the converted size even on invalid input, counting each bad byte as
    // one unit.
    EXPECT_EQ(Utf16Length(c.Bytes), c.Expected.size()) << c.Name;
  }
  // A valid string mixing one-, two- and four-byte characters.
  EXPECT_TRUE(IsValidUtf8("plain \xC3\xA4 " + kEmoji));
}

TEST(Utf16ToUtf8, PairsAndUnpairedSurrogates) {
  EXPECT_EQ(Utf16ToUtf8(std::u16string({char16_t(0xD83D), char16_t(0xDE00)})), kEmoji);
  EXPECT_EQ(Utf16ToUtf8(u"\u00E4\u20AC"), "\xC3\xA4\xE2\x82\xAC");
  // A high surrogate followed by a non-surrogate becomes the three-byte replacement, and the
  // following unit is kept; a lone low surrogate and a trailing high surrogate are replaced the
  // same way.
  EXPECT_EQ(Utf16ToUtf8(std::u16string({char16_t(0xD83D), u'a'})),
            "\xEF\xBF\xBD"
            "a");
  EXPECT_EQ(Utf16ToUtf8(std::u16string({char16_t(0xDE00)})), "\xEF\xBF\xBD");
  EXPECT_EQ(Utf16ToUtf8(std::u16string({u'a', char16_t(0xD83D)})), "a\xEF\xBF\xBD");
}

TEST(Utf16Length, CountsCodeUnits) {
  EXPECT_EQ(Utf16Length(""), 0u);
  EXPECT_EQ(Utf16Length("abc"), 3u);
  EXPECT_EQ(Utf16Length("\xC3\xA4\xE2\x82\xAC"), 2u);
  EXPECT_EQ(Utf16Length(kEmoji), 2u);
  // 1 + 2 + 1 = 4 units.
  EXPECT_EQ(Utf16Length("a" + kEmoji + "b"), 4u);
}

TEST(Utf16Left, NeverSplitsACharacter) {
  const std::string text = "a" + kEmoji +
                           "\xC3\xA4"
                           "b";  // units: a, pair(2), ä, b
  // Counts are UTF-16 units, and a surrogate pair is kept only when both units fit: at 2, 'a'
  // takes one unit and the pair would need two more, so the cut stops after "a".
  EXPECT_EQ(Utf16Left(text, 0), "");
  EXPECT_EQ(Utf16Left(text, 1), "a");
  EXPECT_EQ(Utf16Left(text, 2), "a");  // the pair does not fit
  EXPECT_EQ(Utf16Left(text, 3), "a" + kEmoji);
  EXPECT_EQ(Utf16Left(text, 4), "a" + kEmoji + "\xC3\xA4");
  EXPECT_EQ(Utf16Left(text, 5), text);
  EXPECT_EQ(Utf16Left(text, 100), text);
  // Invalid bytes count one unit each and are kept as they are.
  EXPECT_EQ(Utf16Left("\xE2\x82z", 1), "\xE2");
  // Three units cover both bad bytes and 'z'.
  EXPECT_EQ(Utf16Left("\xE2\x82z", 3), "\xE2\x82z");
}

TEST(FoldCase, CoveredScripts) {
  EXPECT_EQ(FoldCase("Sheet1 ABC xyz"), "sheet1 abc xyz");
  EXPECT_EQ(FoldCase("\xC3\x84\xC3\x96\xC3\x9C"), "\xC3\xA4\xC3\xB6\xC3\xBC");  // ÄÖÜ
  EXPECT_EQ(FoldCase("\xC3\x9F"), "\xC3\x9F");                                  // ß stays
  EXPECT_EQ(FoldCase("\xC3\x97"), "\xC3\x97");                                  // × is no letter
  EXPECT_EQ(FoldCase("\xC5\x81\xC5\xB9\xC5\xB8"), "\xC5\x82\xC5\xBA\xC3\xBF");  // ŁŹŸ -> łźÿ
  // ΣΊΣΥΦΟΣ (Greek) and final sigma folding to sigma.
  EXPECT_EQ(FoldCase("\xCE\xA3\xCE\x8A\xCE\xA3\xCE\xA5\xCE\xA6\xCE\x9F\xCE\xA3"),
            "\xCF\x83\xCE\xAF\xCF\x83\xCF\x85\xCF\x86\xCE\xBF\xCF\x83");
  // Final sigma folds to the ordinary sigma, which is why the mixed forms compare equal in
  // SameTextIgnoreCase below.
  EXPECT_EQ(FoldCase("\xCF\x82"), "\xCF\x83");
  // ЁЛКА (Cyrillic, with the U+0400 block's Ё).
  EXPECT_EQ(FoldCase("\xD0\x81\xD0\x9B\xD0\x9A\xD0\x90"), "\xD1\x91\xD0\xBB\xD0\xBA\xD0\xB0");
  // Characters outside the covered scripts pass through unchanged.
  EXPECT_EQ(FoldCase("\xE2\x82\xAC\xF0\x9F\x98\x80"), "\xE2\x82\xAC\xF0\x9F\x98\x80");
}

TEST(SameTextIgnoreCase, ComparesFoldedText) {
  EXPECT_TRUE(SameTextIgnoreCase("Sheet1", "SHEET1"));
  EXPECT_TRUE(SameTextIgnoreCase("\xC3\x84\xC3\x96\xC3\x9C", "\xC3\xA4\xC3\xB6\xC3\xBC"));
  EXPECT_TRUE(SameTextIgnoreCase("\xCE\xA3\xCE\xBF\xCF\x82", "\xCF\x83\xCE\x9F\xCE\xA3"));  // Σος
  EXPECT_TRUE(SameTextIgnoreCase("\xD0\x9B\xD0\xB8\xD1\x81\xD1\x82",
                                 "\xD0\xBB\xD0\x98\xD0\xA1\xD0\xA2"));  // Лист / лИСТ
  EXPECT_FALSE(SameTextIgnoreCase("Sheet1", "Sheet2"));
  // A proper prefix is not equal.
  EXPECT_FALSE(SameTextIgnoreCase("Sheet", "Sheet1"));
  // Folding maps one character to one character, so ß never matches "ss".
  EXPECT_FALSE(SameTextIgnoreCase("\xC3\x9F", "ss"));
  EXPECT_TRUE(SameTextIgnoreCase("", ""));
}

TEST(UpperCase, InverseOfTheFold) {
  EXPECT_EQ(UpperCase("sum(a1)"), "SUM(A1)");
  // ß has no single upper-case form here and stays as it is.
  EXPECT_EQ(UpperCase("\xC3\xA4\xC3\xB6\xC3\xBC\xC3\x9F"), "\xC3\x84\xC3\x96\xC3\x9C\xC3\x9F");
  EXPECT_EQ(UpperCase("\xC3\xBF"), "\xC5\xB8");  // ÿ -> Ÿ
  EXPECT_EQ(UpperCase("\xC5\x82\xC5\xBA"), "\xC5\x81\xC5\xB9");
  // Both sigma forms upper-case to the capital sigma.
  EXPECT_EQ(UpperCase("\xCF\x83\xCE\xAF\xCF\x82"), "\xCE\xA3\xCE\x8A\xCE\xA3");
  EXPECT_EQ(UpperCase("\xD1\x91\xD0\xBB\xD0\xBA\xD0\xB0"), "\xD0\x81\xD0\x9B\xD0\x9A\xD0\x90");
}

TEST(TrimText, RemovesSpacesAndControlsAtBothEnds) {
  EXPECT_EQ(TrimText("  a b \t\r\n"), "a b");
  // Control bytes below 0x20 are trimmed like spaces.
  EXPECT_EQ(TrimText("\x01x\x1F"), "x");
  EXPECT_EQ(TrimText(" \t "), "");
  EXPECT_EQ(TrimText("\xC2\xA0x\xC2\xA0"), "\xC2\xA0x\xC2\xA0");  // no-break space is kept
}

}  // namespace
}  // namespace vantor
