/*
 * Tests the XML wrapper around pugixml: parsing from text or raw bytes with encoding detection,
 * refusing document type declarations, reporting errors with a byte offset, lookups by namespace
 * and local name, and typed readers that follow the schema lexical forms. Failing inputs go
 * through ParseError, which requires an EXmlError whose offset is npos or lies within the input.
 * Lenient pugixml behaviour is pinned by its own test, so a change of parser shows up. Documents
 * parsed from an owned byte buffer must stay usable after being moved.
 */
#include "platform/xml_document.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace vantor {
namespace {

// Builds UTF-16 bytes by hand: each unit is split into two bytes in the order given by bigEndian,
// and bom prepends FEFF in the same order, so the byte order mark always agrees with the data.
std::vector<uint8_t> Utf16(std::u16string_view text, bool bigEndian, bool bom) {
  std::vector<uint8_t> out;
  const auto put = [&](char16_t unit) {
    const auto high = static_cast<uint8_t>(unit >> 8);
    const auto low = static_cast<uint8_t>(unit & 0xFF);
    out.push_back(bigEndian ? high : low);
    out.push_back(bigEndian ? low : high);
  };
  if (bom) put(u'\uFEFF');
  for (const char16_t unit : text) put(unit);
  return out;
}

// Returns the error message for further checks. If parsing succeeds, it records a failure and
// returns an empty string, on which the callers' find checks fail as well.
std::string ParseError(std::string_view text) {
  try {
    TXmlDocument::Parse(text);
  } catch (const EXmlError& e) {
    // The offset is npos for errors with no position; otherwise it may equal the input size, for
    // errors found at the very end.
    EXPECT_TRUE(e.Offset() == std::string::npos || e.Offset() <= text.size()) << e.what();
    return e.what();
  }
  ADD_FAILURE() << "parsed: " << text;
  return {};
}

TEST(XmlDocument, ParsesElementsAttributesAndText) {
  const TXmlDocument doc = TXmlDocument::Parse(
      "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n"
      "<sst xmlns=\"urn:main\" count=\"2\">\n"
      "  <si><t>first</t></si>\n"
      "  <si><t xml:space=\"preserve\"> </t></si>\n"
      "  <!-- a comment --><?pi data?>\n"
      "</sst>");
  const pugi::xml_node root = doc.Root();
  EXPECT_STREQ(root.name(), "sst");
  // The declaration, the comment and the processing instruction leave no nodes, so the root is the
  // document's first child.
  EXPECT_EQ(doc.Document().first_child(), root);  // declaration, comment and PI are not nodes
  // Indentation is not kept, so the first child is the first element.
  EXPECT_STREQ(root.first_child().name(), "si");
  EXPECT_STREQ(root.first_child().child("t").child_value(), "first");
  // Whitespace that is the whole content of an element is kept.
  EXPECT_STREQ(root.last_child().child("t").child_value(), " ");
  EXPECT_EQ(XmlAttributeInt32(root, "count"), 2);
}

TEST(XmlDocument, PredefinedEntitiesAndCharacterReferencesOnly) {
  // The text mixes all five predefined entities, decimal and hex character references including
  // one above the BMP, an unknown entity, and every form of line break.
  const TXmlDocument doc = TXmlDocument::Parse(
      "<a v=\"&quot;&apos;&#x9;x&#10;y\tz\">&lt;&gt;&amp;&quot;&apos;&#65;&#x1F600;&unknown;"
      "\r\nend\rx</a>");
  // An unknown entity stays as written; CR LF and a lone CR become LF (XML 1.0 2.11).
  EXPECT_STREQ(doc.Root().child_value(), "<>&\"'A\xF0\x9F\x98\x80&unknown;\nend\nx");
  // Attribute values: references keep tab and LF, a literal tab becomes a space (3.3.3).
  EXPECT_STREQ(doc.Root().attribute("v").value(), "\"'\tx\ny z");
}

TEST(XmlDocument, DocumentTypeDeclarationsAreRefused) {
  const char* cases[] = {
      "<!DOCTYPE a><a/>",
      // "billion laughs": refused, not expanded
      "<?xml version=\"1.0\"?>\n"
      "<!DOCTYPE lolz [\n"
      " <!ENTITY lol \"lol\">\n"
      " <!ENTITY lol1 \"&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;\">\n"
      " <!ENTITY lol2 \"&lol1;&lol1;&lol1;&lol1;&lol1;&lol1;&lol1;&lol1;&lol1;&lol1;\">\n"
      " <!ENTITY lol3 \"&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;\">\n"
      "]>\n"
      "<lolz>&lol3;</lolz>",
      // external entity
      "<!DOCTYPE a [<!ENTITY x SYSTEM \"file:///etc/passwd\">]><a>&x;</a>",
      "<!DOCTYPE a PUBLIC \"-//x//y\" \"http://example.invalid/a.dtd\"><a/>",
      "<!DOCTYPE a [<![INCLUDE[<![INCLUDE[<!ELEMENT a ANY>]]>]]>]><a/>",
  };
  // Every case, whether an internal subset, external identifiers or conditional sections, must
  // fail with a message naming the document type.
  for (const char* c : cases) {
    const std::string message = ParseError(c);
    EXPECT_NE(message.find("document type"), std::string::npos) << message;
  }
  // Not at the top: a malformed document.
  EXPECT_NE(ParseError("<a><!DOCTYPE b></a>").find("offset"), std::string::npos);
}

TEST(XmlDocument, MalformedDocumentsReportTheOffset) {
  // Empty input, whitespace only, a lone byte order mark, text with no element, an unclosed
  // element, mismatched tags, an unquoted attribute and a name starting with a digit.
  const char* cases[] = {
      "", "   ", "\xEF\xBB\xBF", "text only", "<a>", "<a></b>", "<a b=1/>", "<1a/>",
  };
  for (const char* c : cases) {
    const std::string message = ParseError(c);
    EXPECT_NE(message.find("at offset"), std::string::npos) << c << ": " << message;
  }
  try {
    TXmlDocument::Parse(std::string_view("<root><child></root>"));
    FAIL();
  } catch (const EXmlError& e) {
    // The offset must point at or beyond the unclosed child, where the mismatch is found, not at
    // the start of the document.
    EXPECT_GE(e.Offset(), std::string_view("<root><child>").size());
  }
}

// What pugixml lets through (see xml_document.h): harmless, and pinned here so that a change of
// the parser shows.
TEST(XmlDocument, LenientWhereHarmless) {
  // With a repeated attribute the first value wins.
  const TXmlDocument repeated = TXmlDocument::Parse("<a b=\"1\" b=\"2\"/>");
  EXPECT_EQ(XmlAttributeInt32(repeated.Root(), "b"), 1);
  // Content after the first element is ignored, and Root is the first element.
  const TXmlDocument two = TXmlDocument::Parse("<a/><b/>");
  EXPECT_STREQ(two.Root().name(), "a");
  // The reference to character zero ends the C string that child_value returns, so only "x" is
  // seen.
  const TXmlDocument nul = TXmlDocument::Parse("<a>x&#0;y</a>");
  EXPECT_STREQ(nul.Root().child_value(), "x");
}

TEST(XmlDocument, DetectsEncodings) {
  // a, e acute, euro sign, G clef (a surrogate pair in UTF-16)
  const std::string expected = "a\xC3\xA9\xE2\x82\xAC\xF0\x9D\x84\x9E";
  // text has no declaration and is read only through its byte order mark; declared has no mark and
  // is read through its encoding declaration. The G clef takes two units in these literals.
  const std::u16string text = u"<r v=\"\u00E9\">a\u00E9\u20AC\U0001D11E</r>";
  const std::u16string declared =
      u"<?xml version=\"1.0\" encoding=\"UTF-16\"?><r v=\"\u00E9\">a\u00E9\u20AC\U0001D11E</r>";
  struct TCase {
    const char* Name;
    std::vector<uint8_t> Bytes;
  };
  const std::string utf8 = "<r v=\"\xC3\xA9\">" + expected + "</r>";
  // The single Latin-1 byte in this text must come out as the two-byte UTF-8 sequence in the
  // expected value.
  const std::string latin1 =
      "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><r v=\"\xE9\">a\xE9</r>";
  const TCase cases[] = {
      {"UTF-8", std::vector<uint8_t>(utf8.begin(), utf8.end())},
      {"UTF-8 BOM",
       [&] {
         std::vector<uint8_t> b = {0xEF, 0xBB, 0xBF};
         b.insert(b.end(), utf8.begin(), utf8.end());
         return b;
       }()},
      {"UTF-16LE BOM", Utf16(text, false, true)},
      {"UTF-16BE BOM", Utf16(text, true, true)},
      {"UTF-16LE declared", Utf16(declared, false, false)},
      {"UTF-16BE declared", Utf16(declared, true, false)},
  };
  for (const TCase& c : cases) {
    // Parsed from a byte span, so detection works on the raw bytes, and attribute values are
    // converted too.
    const TXmlDocument doc = TXmlDocument::Parse(std::span<const uint8_t>(c.Bytes));
    EXPECT_EQ(std::string(doc.Root().child_value()), expected) << c.Name;
    EXPECT_STREQ(doc.Root().attribute("v").value(), "\xC3\xA9") << c.Name;
  }
  const TXmlDocument doc = TXmlDocument::Parse(latin1);
  EXPECT_STREQ(doc.Root().child_value(), "a\xC3\xA9");
}

TEST(XmlDocument, InPlaceDocumentSurvivesMoves) {
  std::string text = "<a><b>kept</b></a>";
  // Parsed from an owned byte vector; moving the document and then growing the vector, which moves
  // its elements each time it reallocates, must leave the nodes readable.
  TXmlDocument first = TXmlDocument::Parse(std::vector<uint8_t>(text.begin(), text.end()));
  TXmlDocument second = std::move(first);
  std::vector<TXmlDocument> many;
  many.push_back(std::move(second));
  for (int i = 0; i < 20; ++i) many.push_back(TXmlDocument::Parse("<x/>"));
  EXPECT_STREQ(many.front().Root().child("b").child_value(), "kept");
}

TEST(XmlDocument, DeepNestingParses) {
  std::string text;
  // 200,000 nested levels must still parse, with the outermost element as root.
  for (int i = 0; i < 200'000; ++i) text += "<a>";
  for (int i = 0; i < 200'000; ++i) text += "</a>";
  const TXmlDocument doc = TXmlDocument::Parse(text);
  EXPECT_STREQ(doc.Root().name(), "a");
}

TEST(XmlDocument, NamesAndNamespaces) {
  const TXmlDocument doc = TXmlDocument::Parse(
      "<x:worksheet xmlns:x=\"urn:main\" xmlns:r=\"urn:rel\" xmlns=\"urn:default\">"
      "<x:sheetData><x:row r=\"1\" x:spans=\"1:2\"/><x:row r=\"2\"/></x:sheetData>"
      "<plain xml:space=\"preserve\"><inner xmlns=\"\"/></plain>"
      "<r:id/>"
      "</x:worksheet>");
  const pugi::xml_node root = doc.Root();
  // XmlLocalName accepts a node or a raw name; XmlPrefix works on the name string and gives ""
  // when there is no prefix.
  EXPECT_EQ(XmlLocalName(root), "worksheet");
  EXPECT_EQ(XmlPrefix(root.name()), "x");
  EXPECT_EQ(XmlLocalName("row"), "row");
  EXPECT_EQ(XmlPrefix("row"), "");
  // The URI is resolved through the xmlns declarations in scope: prefix x is bound to urn:main on
  // the root.
  EXPECT_EQ(XmlNamespaceUri(root), "urn:main");
  const pugi::xml_node sheetData = XmlChildByLocalName(root, "sheetData");
  ASSERT_TRUE(sheetData);
  const pugi::xml_node row = XmlChildByLocalName(sheetData, "row");
  EXPECT_EQ(XmlAttributeInt64(row, "r"), 1);
  // The attribute is found by its local name, whatever its prefix.
  EXPECT_STREQ(XmlAttributeByLocalName(row, "spans").value(), "1:2");
  EXPECT_EQ(XmlAttributeInt64(XmlNextSiblingByLocalName(row, "row"), "r"), 2);
  // There are only two rows, so the sibling after the second is a null node.
  EXPECT_FALSE(XmlNextSiblingByLocalName(XmlNextSiblingByLocalName(row, "row"), "row"));
  const pugi::xml_node plain = XmlChildByLocalName(root, "plain");
  // An unprefixed element takes the default namespace declared on the root.
  EXPECT_EQ(XmlNamespaceUri(plain), "urn:default");
  EXPECT_EQ(XmlNamespaceUri(plain.child("inner")), "");  // undeclared by xmlns=""
  EXPECT_EQ(XmlNamespaceUri(XmlChildByLocalName(root, "id")), "urn:rel");
  EXPECT_FALSE(XmlChildByLocalName(root, "missing"));
}

TEST(XmlDocument, ValuesFollowTheSchemaLexicalForms) {
  struct TIntCase {
    const char* Text;
    std::optional<int64_t> Value;
  };
  // Surrounding XML whitespace (space, tab, CR, LF) is allowed; inner spaces, decimal points, hex
  // and exponents are rejected, and the int64 range is enforced.
  const TIntCase ints[] = {
      {"0", 0},
      {"-12", -12},
      {"+7", 7},
      {" 42\t\r\n", 42},
      {"9223372036854775807", INT64_MAX},
      {"-9223372036854775808", INT64_MIN},
      {"9223372036854775808", std::nullopt},
      {"", std::nullopt},
      {"  ", std::nullopt},
      {"1.0", std::nullopt},
      {"0x10", std::nullopt},
      {"1 2", std::nullopt},
      {"1e3", std::nullopt},
      {"\xC2\xA0"
       "1",
       std::nullopt},  // no-break space is not XML whitespace
  };
  for (const TIntCase& c : ints) EXPECT_EQ(ParseXmlInt64(c.Text), c.Value) << c.Text;
  EXPECT_EQ(ParseXmlInt32("2147483647"), 2147483647);
  EXPECT_EQ(ParseXmlInt32("2147483648"), std::nullopt);

  struct TDoubleCase {
    const char* Text;
    std::optional<double> Value;
  };
  // Decimal and exponent forms with surrounding whitespace are accepted; a comma separator, INF,
  // NaN, hex and overflow such as 1e999 are rejected.
  const TDoubleCase doubles[] = {
      {"1.5", 1.5},
      {"-.5", -0.5},
      {"1.", 1.0},
      {"1E+300", 1e300},
      {"2.5e-3", 0.0025},
      {" 3 ", 3.0},
      {"0.1", 0.1},
      {"1,5", std::nullopt},
      {"INF", std::nullopt},
      {"-INF", std::nullopt},
      {"NaN", std::nullopt},
      {"1e999", std::nullopt},
      {"0x1p3", std::nullopt},
      {"", std::nullopt},
      {".", std::nullopt},
  };
  for (const TDoubleCase& c : doubles) EXPECT_EQ(ParseXmlDouble(c.Text), c.Value) << c.Text;

  struct TBoolCase {
    const char* Text;
    std::optional<bool> Value;
  };
  // Only lower-case true and false, or 1 and 0, are accepted, with surrounding whitespace trimmed.
  const TBoolCase bools[] = {
      {"true", true},        {"false", false},   {"1", true},
      {"0", false},          {" true ", true},   {"TRUE", std::nullopt},
      {"yes", std::nullopt}, {"", std::nullopt}, {"2", std::nullopt},
  };
  for (const TBoolCase& c : bools) EXPECT_EQ(ParseXmlBool(c.Text), c.Value) << c.Text;

  const TXmlDocument doc = TXmlDocument::Parse("<a i=\"12\" d=\"0.25\" b=\"false\" bad=\"x\"/>");
  EXPECT_EQ(XmlAttributeInt64(doc.Root(), "i"), 12);
  EXPECT_EQ(XmlAttributeDouble(doc.Root(), "d"), 0.25);
  EXPECT_EQ(XmlAttributeBool(doc.Root(), "b"), false);
  // An unparsable attribute and a missing one both give nullopt, so the result alone cannot tell
  // them apart.
  EXPECT_EQ(XmlAttributeInt32(doc.Root(), "bad"), std::nullopt);
  EXPECT_EQ(XmlAttributeInt32(doc.Root(), "missing"), std::nullopt);
}

}  // namespace
}  // namespace vantor
