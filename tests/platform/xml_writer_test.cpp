/*
 * Tests pin down TXmlWriter's output byte for byte: the declaration, element and attribute layout,
 * number formatting, and how text and attribute values are escaped in the default Ooxml mode and
 * in Omit mode. Two helpers wrap one value in a one-element document, so the escape tables compare
 * whole outputs. pugixml, and xmllint when present, read the output back to check that it is
 * well-formed and round-trips. The remaining tests cover misuse errors, the NeedsSpacePreserve
 * whitespace rule and how LimitXmlText cuts text to a UTF-16 length.
 */
#include "platform/xml_writer.h"

#include "platform/text.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <stdexcept>
#include <string>

namespace vantor {
namespace {

const std::string kEmoji = "\xF0\x9F\x98\x80";  // U+1F600, a surrogate pair in UTF-16
const std::string kReplacement = "\xEF\xBF\xBD";

// A literal that may hold NUL characters.
template <size_t N>
std::string Lit(const char (&text)[N]) {
  // N counts the array's terminating NUL, so N - 1 keeps every byte including embedded NULs, which
  // a const char* constructor would stop at; Lit("a\0b") has N = 4 and gives a 3-byte string.
  return std::string(text, N - 1);
}

// Calling Text, even with an empty string, gives the element an end tag, so the expected form is
// always "<t>…</t>"; callers pass Omit to exercise the other mode.
std::string TextXml(std::string_view text, TXmlCharEscaping escaping = TXmlCharEscaping::Ooxml) {
  TXmlWriter w(escaping);
  w.StartElement("t");
  w.Text(text);
  w.EndElement();
  return w.Take();
}

// The element gets no content, so it is expected to self-close as "<a v=\"…\"/>".
std::string AttributeXml(std::string_view value) {
  TXmlWriter w;
  w.StartElement("a");
  w.Attribute("v", value);
  w.EndElement();
  return w.Take();
}

// The declaration ends in CRLF; standalone="yes" is written by default and passing false drops
// only that attribute.
TEST(XmlWriter, DeclarationAsExcelWritesIt) {
  TXmlWriter standalone;
  standalone.Declaration();
  EXPECT_EQ(standalone.Data(), "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n");
  TXmlWriter plain;
  plain.Declaration(false);
  EXPECT_EQ(plain.Data(), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n");
}

// An element with no content closes as "<x/>", while one given Raw or Text, even empty, gets an
// end tag; Raw is inserted unescaped. Integers print in full across the 64-bit range, and doubles
// print in a short form with an uppercase exponent: 1e-7 gives "1E-7", 1e300 gives "1E+300" and
// 0.1 stays "0.1".
TEST(XmlWriter, ElementsAttributesAndRaw) {
  TXmlWriter w;
  w.StartElement("x:worksheet");
  w.Attribute("xmlns:x", "urn:main");
  w.StartElement("row");
  w.Attribute("r", 1);
  w.Attribute("ht", 15.75);
  w.Attribute("big", std::numeric_limits<uint64_t>::max());
  w.Attribute("min", std::numeric_limits<int64_t>::min());
  w.Attribute("small", 1e-7);
  w.Attribute("tiny", 0.1);
  w.Attribute("huge", 1e300);
  w.EndElement();
  w.StartElement("empty");
  w.EndElement();
  w.StartElement("c");
  w.Raw("<v>1</v>");
  w.EndElement();
  w.StartElement("t");
  w.Text("");
  w.EndElement();
  // Depth counts the open elements; only x:worksheet is still open here.
  EXPECT_EQ(w.Depth(), 1u);
  w.EndElement();
  EXPECT_EQ(w.Take(),
            "<x:worksheet xmlns:x=\"urn:main\"><row r=\"1\" ht=\"15.75\" "
            "big=\"18446744073709551615\" min=\"-9223372036854775808\" small=\"1E-7\" "
            "tiny=\"0.1\" huge=\"1E+300\"/><empty/><c><v>1</v></c><t></t></x:worksheet>");
}

// One input with its expected escaping as element text and as attribute value; Name is streamed
// into failure messages to identify the row.
struct TEscapeCase {
  const char* Name;
  std::string Input;
  std::string Text;       // escaped as element content
  std::string Attribute;  // escaped as attribute value
};

// Quotes, tab and LF become references only in attributes; in text only CR becomes &#13;.
// Disallowed characters take the _xHHHH_ form in both, and an input already shaped like _xHHHH_
// (lowercase x, exactly four hex digits of either case) gets its underscore escaped as _x005F_.
// Each rejected byte of invalid UTF-8 becomes one replacement character, so the two-byte truncated
// sequence gives two.
TEST(XmlWriter, EscapingTable) {
  const TEscapeCase cases[] = {
      {"plain", "abc", "abc", "abc"},
      {"markup", "a<b>&c", "a&lt;b&gt;&amp;c", "a&lt;b&gt;&amp;c"},
      {"quotes", "\"it's\"", "\"it's\"", "&quot;it's&quot;"},
      {"tab", "a\tb", "a\tb", "a&#9;b"},
      {"LF", "a\nb", "a\nb", "a&#10;b"},
      {"CR LF", "a\r\nb", "a&#13;\nb", "a&#13;&#10;b"},
      {"C0 controls", Lit("\x01\x08\x0B\x0C\x1F"), "_x0001__x0008__x000B__x000C__x001F_",
       "_x0001__x0008__x000B__x000C__x001F_"},
      {"NUL", Lit("a\0b"), "a_x0000_b", "a_x0000_b"},
      {"U+FFFE U+FFFF", "\xEF\xBF\xBE\xEF\xBF\xBF", "_xFFFE__xFFFF_", "_xFFFE__xFFFF_"},
      {"literal escape", "_x0041_ and _x00fe_", "_x005F_x0041_ and _x005F_x00fe_",
       "_x005F_x0041_ and _x005F_x00fe_"},
      {"not an escape", "_x004_ _x00G1_ _X0041_ x0041_ _", "_x004_ _x00G1_ _X0041_ x0041_ _",
       "_x004_ _x00G1_ _X0041_ x0041_ _"},
      {"allowed non-ASCII", "\xC3\xA9\xE2\x82\xAC" + kEmoji + "\xC2\x85\x7F",
       "\xC3\xA9\xE2\x82\xAC" + kEmoji + "\xC2\x85\x7F",
       "\xC3\xA9\xE2\x82\xAC" + kEmoji + "\xC2\x85\x7F"},
      {"stray continuation", "a\x80z", "a" + kReplacement + "z", "a" + kReplacement + "z"},
      {"invalid lead byte", "\xFF", kReplacement, kReplacement},
      {"truncated sequence", "\xE2\x82", kReplacement + kReplacement, kReplacement + kReplacement},
      {"encoded surrogate", "\xED\xA0\x80", kReplacement + kReplacement + kReplacement,
       kReplacement + kReplacement + kReplacement},
      {"overlong slash", "\xC0\xAF", kReplacement + kReplacement, kReplacement + kReplacement},
  };
  // Both helpers run on every row, so a fault in either context fails under the row's name.
  for (const TEscapeCase& c : cases) {
    EXPECT_EQ(TextXml(c.Input), "<t>" + c.Text + "</t>") << c.Name;
    EXPECT_EQ(AttributeXml(c.Input), "<a v=\"" + c.Attribute + "\"/>") << c.Name;
  }
}

// In Omit mode, characters that XML cannot carry are dropped instead of escaped, and an _xHHHH_
// lookalike passes unchanged. Invalid UTF-8 is still replaced and markup is still escaped.
TEST(XmlWriter, OmitModeDropsWhatXmlCannotCarry) {
  EXPECT_EQ(TextXml(Lit("a\x01_x0041_\0\xEF\xBF\xBFz"), TXmlCharEscaping::Omit),
            "<t>a_x0041_z</t>");
  EXPECT_EQ(TextXml("a\xFF<", TXmlCharEscaping::Omit), "<t>a" + kReplacement + "&lt;</t>");
}

// pugixml, a parser independent of the writer, reads back exactly what was written (for texts
// made only of characters XML can carry), also through attribute-value normalisation.
TEST(XmlWriter, WrittenTextsParseBackUnchanged) {
  // Only XML-legal characters, including edge and whitespace-only runs, mixed CR/LF, markup, an
  // existing entity, "]]>" and non-ASCII text.
  const std::string texts[] = {
      "plain",
      " leading and trailing ",
      "a\tb\nc\r\nd\re",
      "<>&\"'",
      "&amp; is already escaped",
      "]]> in text",
      "\xC3\xA9t\xC3\xA9 " + kEmoji,
      "\t\n\r",
  };
  for (const std::string& text : texts) {
    TXmlWriter w;
    w.Declaration();
    w.StartElement("r");
    w.Attribute("v", text);
    w.Text(text);
    w.EndElement();
    const std::string xml = w.Take();
    pugi::xml_document doc;
    // parse_ws_pcdata keeps the whitespace-only text node of "\t\n\r". Without it child_value
    // would be empty. A parser turns raw tab, CR or LF in an attribute into spaces and raw CR LF
    // in text into LF, so equality proves that the writer used references there.
    ASSERT_TRUE(doc.load_string(xml.c_str(), pugi::parse_default | pugi::parse_ws_pcdata)) << xml;
    EXPECT_EQ(std::string(doc.document_element().attribute("v").value()), text) << xml;
    EXPECT_EQ(std::string(doc.document_element().child_value()), text) << xml;
  }
}

// xmllint (libxml2) confirms that a document with every kind of escape is well-formed.
TEST(XmlWriter, OutputIsWellFormedForXmllint) {
  // The test is skipped unless xmllint is at this fixed path.
  if (!std::filesystem::exists("/usr/bin/xmllint")) GTEST_SKIP() << "no xmllint";
  TXmlWriter w;
  w.Declaration();
  w.StartElement("root");
  // The attribute and text carry every escape class together: a control character, markup, quotes,
  // whitespace, an invalid byte, a disallowed character, NUL, a literal escape and "]]>".
  w.Attribute("a", Lit("\x01<>&\"'\t\r\n\xFF\xEF\xBF\xBF"));
  w.Text(Lit("\x01<>&\"'\t\r\n\xFF\xEF\xBF\xBF\0_x0000_]]>"));
  w.StartElement("empty");
  w.EndElement();
  w.EndElement();
  const std::string xml = w.Take();
  // --noout suppresses the parsed tree; pclose returns xmllint's exit status, which is 0 only if
  // the document parsed.
  FILE* pipe = popen("/usr/bin/xmllint --noout - 2>&1", "w");
  ASSERT_NE(pipe, nullptr);
  ASSERT_EQ(fwrite(xml.data(), 1, xml.size(), pipe), xml.size());
  EXPECT_EQ(pclose(pipe), 0) << xml;
}

// Attribute and EndElement need an open element, Attribute throws once text has been written, NaN
// and infinity are refused, and Take throws while an element is open. The final "<a>x</a>" shows
// that none of these throws changed the writer's state.
TEST(XmlWriter, Misuse) {
  TXmlWriter w;
  EXPECT_THROW(w.Attribute("a", "1"), std::logic_error);
  EXPECT_THROW(w.EndElement(), std::logic_error);
  w.StartElement("a");
  EXPECT_THROW(w.Attribute("n", std::nan("")), std::invalid_argument);
  EXPECT_THROW(w.Attribute("n", HUGE_VAL), std::invalid_argument);
  w.Text("x");
  EXPECT_THROW(w.Attribute("late", "1"), std::logic_error);
  EXPECT_THROW(w.Take(), std::logic_error);
  w.EndElement();
  EXPECT_EQ(w.Take(), "<a>x</a>");
}

// A leading or trailing space, or a tab, CR or LF anywhere, needs xml:space="preserve"; inner runs
// of spaces alone do not, and empty text does not.
TEST(XmlWriter, SpacePreserveRule) {
  struct TCase {
    const char* Text;
    bool Needs;
  };
  const TCase cases[] = {
      {"", false},
      {"a", false},
      {"a b", false},
      {"a  b", false},
      {" a", true},
      {"a ", true},
      {" ", true},
      {"a\tb", true},
      {"a\nb", true},
      {"a\rb", true},
      {"\ta", true},
      {"a\n", true},
      {"\xC2\xA0"
       "a",
       false},  // no-break space is not XML whitespace
  };
  for (const TCase& c : cases) EXPECT_EQ(NeedsSpacePreserve(c.Text), c.Needs) << c.Text;
}

// The default limit is 32767 UTF-16 units; a character outside the BMP counts 2. For example,
// 32766 'a' plus the emoji needs 32768, so the cut keeps 32766. 40000 three-byte characters count
// one unit each and keep 32767, and 20000 pairs keep 16383 pairs, which is 32766 units.
TEST(XmlWriter, TextLimitNeverSplitsACharacter) {
  struct TCase {
    const char* Name;
    std::string Text;
    size_t ExpectedUnits;
    bool Cut;
  };
  const std::string a32766(32766, 'a');
  const TCase cases[] = {
      {"ASCII at the limit", std::string(32767, 'a'), 32767, false},
      {"ASCII one over", std::string(32768, 'a'), 32767, true},
      {"pair ends at the limit", std::string(32765, 'a') + kEmoji, 32767, false},
      {"pair would cross the limit", a32766 + kEmoji, 32766, true},
      {"pair after the limit", std::string(32767, 'a') + kEmoji, 32767, true},
      {"three-byte characters",
       [] {
         std::string s;
         for (int i = 0; i < 40000; ++i) s += "\xE2\x82\xAC";
         return s;
       }(),
       32767, true},
      {"all pairs",
       [] {
         std::string s;
         for (int i = 0; i < 20000; ++i) s += kEmoji;
         return s;
       }(),
       32766, true},
  };
  for (const TCase& c : cases) {
    // Each result must be valid UTF-8 and a byte prefix of the input, so a cut can fall only
    // between whole characters.
    const auto [limited, cut] = LimitXmlText(c.Text);
    EXPECT_EQ(cut, c.Cut) << c.Name;
    EXPECT_EQ(Utf16Length(limited), c.ExpectedUnits) << c.Name;
    EXPECT_TRUE(IsValidUtf8(limited)) << c.Name;
    EXPECT_EQ(c.Text.compare(0, limited.size(), limited), 0) << c.Name;
  }
  // With an explicit limit of 2, "a" plus the pair would need 3 units, so only "a" is kept; with 3
  // the pair fits but "b" does not, and both results report a cut.
  EXPECT_EQ(LimitXmlText("a" + kEmoji + "b", 2), std::make_pair(std::string("a"), true));
  EXPECT_EQ(LimitXmlText("a" + kEmoji + "b", 3), std::make_pair("a" + kEmoji, true));
}

}  // namespace
}  // namespace vantor
