/*
 * Parses XML bytes with pugixml into a TXmlDocument, then refuses any document type declaration.
 * The document owns the parse tree and, for in-place parsing, the buffer the tree points into.
 * Every Parse overload checks the size limit and ends in the vector overload, which moves the
 * bytes into the document before Load parses them there. The free functions read the parsed tree.
 * They match elements and attributes by local name and resolve a prefix through xmlns attributes
 * on the node and its ancestors. They also turn attribute text into numbers or booleans after
 * trimming XML whitespace.
 */
#include "platform/xml_document.h"

#include "platform/numbers.h"
#include "platform/xml_limits.h"

#include <cstring>
#include <string>
#include <utility>

namespace vantor {
namespace {

// parse_doctype makes the declaration a node, so that it can be refused; without it pugixml
// would skip it silently. parse_ws_pcdata_single keeps the text of <t> </t>.
constexpr unsigned kParseOptions =
    pugi::parse_default | pugi::parse_doctype | pugi::parse_ws_pcdata_single;

constexpr std::string_view kXmlNamespace = "http://www.w3.org/XML/1998/namespace";

// Trims only space, tab, CR and LF from both ends and keeps inner whitespace. So " 1 2\n" becomes
// "1 2", and text that is only whitespace becomes empty.
std::string_view CollapseWhitespace(std::string_view text) {
  constexpr std::string_view kSpace = " \t\r\n";
  const size_t first = text.find_first_not_of(kSpace);
  if (first == std::string_view::npos) return {};
  const size_t last = text.find_last_not_of(kSpace);
  return text.substr(first, last - first + 1);
}

bool IsElement(pugi::xml_node node) {
  return node.type() == pugi::node_element;
}

}  // namespace

TXmlDocument::TXmlDocument() = default;
TXmlDocument::TXmlDocument(TXmlDocument&&) noexcept = default;
TXmlDocument& TXmlDocument::operator=(TXmlDocument&&) noexcept = default;
TXmlDocument::~TXmlDocument() = default;

namespace {

// The limit is checked before the span and string_view overloads copy the input and before pugixml
// reads it. The error carries npos because it has no position.
void CheckSize(size_t size) {
  if (size > kXmlMaxDocumentSize) {
    throw EXmlError("XML document of " + FormatInt(static_cast<int64_t>(size)) +
                        " bytes is larger than the limit of " +
                        FormatInt(static_cast<int64_t>(kXmlMaxDocumentSize)),
                    std::string::npos);
  }
}

}  // namespace

void TXmlDocument::Load(void* data, size_t size) {
  CheckSize(size);
  // document_ is created only here, so Root() and Document() depend on a successful Load.
  document_ = std::make_unique<pugi::xml_document>();
  // In-place parsing writes into data, and the tree's strings point into it, so the buffer must
  // live as long as document_.
  const pugi::xml_parse_result result =
      document_->load_buffer_inplace(data, size, kParseOptions, pugi::encoding_auto);
  if (!result) {
    // A negative offset from pugixml is reported as 0.
    const size_t offset = result.offset < 0 ? 0 : static_cast<size_t>(result.offset);
    throw EXmlError("XML parse error at offset " + FormatInt(static_cast<int64_t>(offset)) + ": " +
                        result.description(),
                    offset);
  }
  // pugixml accepts a document type declaration only before the document element, as a child
  // of the document node.
  for (pugi::xml_node child = document_->first_child(); child; child = child.next_sibling()) {
    if (child.type() == pugi::node_doctype) {
      // offset_debug is negative when the place is not known; the message then says "unknown" and
      // the offset is npos.
      const ptrdiff_t at = child.offset_debug();
      const size_t offset = at < 0 ? std::string::npos : static_cast<size_t>(at);
      throw EXmlError("XML document type declarations are not allowed (offset " +
                          (at < 0 ? std::string("unknown") : FormatInt(at)) + ")",
                      offset);
    }
  }
}

TXmlDocument TXmlDocument::Parse(std::vector<uint8_t>&& bytes) {
  TXmlDocument document;
  // The bytes are moved into buffer_ before parsing, so the tree points into memory the document
  // owns. Moving a vector keeps its heap block, so those pointers stay valid when the document is
  // returned.
  document.buffer_ = std::move(bytes);
  document.Load(document.buffer_.data(), document.buffer_.size());
  return document;
}

TXmlDocument TXmlDocument::Parse(std::span<const uint8_t> bytes) {
  CheckSize(bytes.size());  // before copying
  // This copy becomes the buffer that Load parses in place.
  return Parse(std::vector<uint8_t>(bytes.begin(), bytes.end()));
}

TXmlDocument TXmlDocument::Parse(std::string_view text) {
  CheckSize(text.size());
  const auto* data = reinterpret_cast<const uint8_t*>(text.data());
  return Parse(std::vector<uint8_t>(data, data + text.size()));
}

pugi::xml_node TXmlDocument::Root() const {
  return document_->document_element();
}

pugi::xml_node TXmlDocument::Document() const {
  return *document_;
}

// ---------------------------------------------------------------------------------------------
// Names

std::string_view XmlLocalName(std::string_view qualifiedName) {
  // The name is split at the first colon, so "a:b:c" gives "b:c".
  const size_t colon = qualifiedName.find(':');
  return colon == std::string_view::npos ? qualifiedName : qualifiedName.substr(colon + 1);
}

std::string_view XmlLocalName(pugi::xml_node node) {
  return XmlLocalName(std::string_view(node.name()));
}

std::string_view XmlLocalName(pugi::xml_attribute attribute) {
  return XmlLocalName(std::string_view(attribute.name()));
}

std::string_view XmlPrefix(std::string_view qualifiedName) {
  const size_t colon = qualifiedName.find(':');
  return colon == std::string_view::npos ? std::string_view() : qualifiedName.substr(0, colon);
}

std::string_view XmlNamespaceUri(pugi::xml_node node) {
  // Text, document and other non-element nodes have no namespace here.
  if (!IsElement(node)) return {};
  const std::string_view prefix = XmlPrefix(node.name());
  if (prefix == "xml") return kXmlNamespace;
  // The default namespace is declared by plain "xmlns" and a prefix p by "xmlns:p". The walk goes
  // upward from the node, so the nearest declaration wins, and it stops at the document node,
  // which is not an element.
  std::string declaration = "xmlns";
  if (!prefix.empty()) {
    declaration.push_back(':');
    declaration.append(prefix);
  }
  for (pugi::xml_node scope = node; IsElement(scope); scope = scope.parent()) {
    // The returned view points into the tree's attribute text and lives as long as the document.
    if (const pugi::xml_attribute a = scope.attribute(declaration.c_str())) return a.value();
  }
  return {};
}

pugi::xml_node XmlChildByLocalName(pugi::xml_node parent, std::string_view localName) {
  for (pugi::xml_node child = parent.first_child(); child; child = child.next_sibling()) {
    // Text, comment and other non-element children are skipped.
    if (IsElement(child) && XmlLocalName(child) == localName) return child;
  }
  return {};
}

pugi::xml_node XmlNextSiblingByLocalName(pugi::xml_node node, std::string_view localName) {
  for (pugi::xml_node next = node.next_sibling(); next; next = next.next_sibling()) {
    if (IsElement(next) && XmlLocalName(next) == localName) return next;
  }
  return {};
}

pugi::xml_attribute XmlAttributeByLocalName(pugi::xml_node node, std::string_view localName) {
  for (pugi::xml_attribute a = node.first_attribute(); a; a = a.next_attribute()) {
    // Any prefix matches, so when both x:id and id are present, the one that comes first is
    // returned.
    if (XmlLocalName(a) == localName) return a;
  }
  return {};
}

// ---------------------------------------------------------------------------------------------
// Values

std::optional<int64_t> ParseXmlInt64(std::string_view text) {
  return TryParseInt64(CollapseWhitespace(text));
}

std::optional<int32_t> ParseXmlInt32(std::string_view text) {
  return TryParseInt32(CollapseWhitespace(text));
}

std::optional<double> ParseXmlDouble(std::string_view text) {
  return TryParseDecimal(CollapseWhitespace(text), ".");
}

std::optional<bool> ParseXmlBool(std::string_view text) {
  const std::string_view value = CollapseWhitespace(text);
  // Only these four spellings are accepted, and case matters, so "True" gives nullopt.
  if (value == "true" || value == "1") return true;
  if (value == "false" || value == "0") return false;
  return std::nullopt;
}

namespace {

// The return type is whatever the parser returns, so a missing attribute and a malformed value
// both give nullopt.
template <class TParse>
auto AttributeValue(pugi::xml_node node, const char* name, TParse parse)
    -> decltype(parse(std::string_view())) {
  const pugi::xml_attribute attribute = node.attribute(name);
  if (!attribute) return std::nullopt;
  return parse(std::string_view(attribute.value()));
}

}  // namespace

std::optional<int64_t> XmlAttributeInt64(pugi::xml_node node, const char* name) {
  return AttributeValue(node, name, ParseXmlInt64);
}

std::optional<int32_t> XmlAttributeInt32(pugi::xml_node node, const char* name) {
  return AttributeValue(node, name, ParseXmlInt32);
}

std::optional<double> XmlAttributeDouble(pugi::xml_node node, const char* name) {
  return AttributeValue(node, name, ParseXmlDouble);
}

std::optional<bool> XmlAttributeBool(pugi::xml_node node, const char* name) {
  return AttributeValue(node, name, ParseXmlBool);
}

}  // namespace vantor
