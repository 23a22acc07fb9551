// Parsed XML parts (pugixml), with the safety rules every reader relies on, and helpers for what
// the readers need from nodes: local names, namespaces and attributes read as numbers without
// depending on the process locale.
#pragma once

#include "platform/platform_error.h"

#include <pugixml.hpp>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vantor {

class EXmlError : public EPlatformError {
 public:
  // `offset`: where parsing stopped, in bytes of the document as UTF-8 (for a UTF-16 document,
  // of its UTF-8 form); npos when the error is not tied to a place.
  EXmlError(const std::string& message, size_t offset) : EPlatformError(message), offset_(offset) {}
  size_t Offset() const noexcept { return offset_; }

 private:
  size_t offset_;
};

// A parsed document.
//
// Parsing refuses any document type declaration (so no entity can be declared, and none is
// expanded: "billion laughs" and external entities cannot happen) and replaces only the five
// predefined entities and character references; an unknown entity reference stays as text.
// The encoding is detected from a byte order mark, the first characters or the encoding
// declaration (UTF-8 with or without BOM, UTF-16 and UTF-32 in both byte orders, Latin-1);
// node texts are always UTF-8. End-of-line sequences become LF and attribute values are
// normalised (tab, CR, LF as space) as XML 1.0 says. Whitespace-only text is kept when it is an
// element's only content (<t xml:space="preserve"> </t>) and dropped between elements.
// Comments and processing instructions are skipped.
//
// pugixml does not check everything XML 1.0 requires. Where that does no harm it is left so:
// a repeated attribute name (the first one is found), elements after the document element
// (Root() is the first), and character references to NUL, surrogates or code points beyond
// U+10FFFF (a text then ends at the NUL or holds ill-formed UTF-8, which the text helpers read
// as U+FFFD).
class TXmlDocument {
 public:
  // Throws EXmlError for a malformed document (the message tells the offset), a document type
  // declaration, or a document larger than kXmlMaxDocumentSize.
  static TXmlDocument Parse(std::span<const uint8_t> bytes);
  static TXmlDocument Parse(std::string_view text);
  // Parses in place: the document keeps the buffer and needs no copy of it (a UTF-8 part read
  // from a package is not duplicated).
  static TXmlDocument Parse(std::vector<uint8_t>&& bytes);

  TXmlDocument(TXmlDocument&&) noexcept;
  TXmlDocument& operator=(TXmlDocument&&) noexcept;
  ~TXmlDocument();

  // The document element.
  pugi::xml_node Root() const;
  // The document node (parent of the document element).
  pugi::xml_node Document() const;

 private:
  TXmlDocument();
  void Load(void* data, size_t size);

  std::vector<uint8_t> buffer_;  // the in-place form's text, referenced by the tree
  std::unique_ptr<pugi::xml_document> document_;
};

// "x:row" → "row"; a name without prefix is returned as is.
std::string_view XmlLocalName(std::string_view qualifiedName);
std::string_view XmlLocalName(pugi::xml_node node);
std::string_view XmlLocalName(pugi::xml_attribute attribute);
// "x:row" → "x"; "" without prefix.
std::string_view XmlPrefix(std::string_view qualifiedName);

// The namespace URI of the node's name: its prefix (or the default namespace) resolved through
// the xmlns declarations on the node and its ancestors. "" when nothing declares it. The "xml"
// prefix is bound to its fixed URI.
std::string_view XmlNamespaceUri(pugi::xml_node node);

// First child element / next sibling element with this local name, whatever its prefix.
pugi::xml_node XmlChildByLocalName(pugi::xml_node parent, std::string_view localName);
pugi::xml_node XmlNextSiblingByLocalName(pugi::xml_node node, std::string_view localName);
// Attribute with this local name, whatever its prefix (the first one in document order).
pugi::xml_attribute XmlAttributeByLocalName(pugi::xml_node node, std::string_view localName);

// Values in XML Schema's lexical forms, parsed strictly and without the process locale:
// leading and trailing XML whitespace is ignored (the schema types collapse whitespace), then
// the whole text must be the value.
//   integers: optional sign and decimal digits, in range;
//   double: a decimal with optional exponent ("1.5", "-.5", "1E+300"); "INF", "NaN" and
//           anything not finite are refused;
//   boolean: "true", "false", "1", "0".
std::optional<int64_t> ParseXmlInt64(std::string_view text);
std::optional<int32_t> ParseXmlInt32(std::string_view text);
std::optional<double> ParseXmlDouble(std::string_view text);
std::optional<bool> ParseXmlBool(std::string_view text);

// The same for an attribute of `node`; nullopt when the attribute is missing or malformed.
std::optional<int64_t> XmlAttributeInt64(pugi::xml_node node, const char* name);
std::optional<int32_t> XmlAttributeInt32(pugi::xml_node node, const char* name);
std::optional<double> XmlAttributeDouble(pugi::xml_node node, const char* name);
std::optional<bool> XmlAttributeBool(pugi::xml_node node, const char* name);

}  // namespace vantor
