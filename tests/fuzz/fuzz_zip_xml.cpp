// Arbitrary bytes as a ZIP package and as an XML part: reading must never crash, hang or
// allocate without bound, only throw the platform's errors. Whatever text comes out is written
// back through the XML writer, whose output must always parse.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/xml_document.h"
#include "platform/xml_writer.h"
#include "platform/zip_archive.h"

namespace {

// Entries read per input: enough to reach every code path, few enough to stay fast.
constexpr size_t kMaxEntries = 8;
// Nodes visited per document.
constexpr size_t kMaxNodes = 10'000;

// Writes a text as element content and as an attribute value and parses the result.
void WriteAndReparse(std::string_view text) {
  for (const vantor::TXmlCharEscaping escaping :
       {vantor::TXmlCharEscaping::Ooxml, vantor::TXmlCharEscaping::Omit}) {
    vantor::TXmlWriter writer(escaping);
    writer.Declaration();
    writer.StartElement("t");
    writer.Attribute("v", text);
    if (vantor::NeedsSpacePreserve(text)) writer.Attribute("xml:space", "preserve");
    writer.Text(vantor::LimitXmlText(text, 1000).first);
    writer.EndElement();
    try {
      (void)vantor::TXmlDocument::Parse(writer.Take());
    } catch (const vantor::EXmlError&) {
      std::abort();  // the writer produced something that is not well-formed
    }
  }
}

void Walk(const vantor::TXmlDocument& document) {
  size_t visited = 0;
  pugi::xml_node node = document.Root();
  // Depth-first without recursion.
  while (node && visited < kMaxNodes) {
    ++visited;
    (void)vantor::XmlLocalName(node);
    (void)vantor::XmlNamespaceUri(node);
    for (pugi::xml_attribute a = node.first_attribute(); a; a = a.next_attribute()) {
      (void)vantor::ParseXmlDouble(a.value());
      (void)vantor::ParseXmlInt64(a.value());
      (void)vantor::ParseXmlBool(a.value());
    }
    if (node.type() == pugi::node_pcdata && visited < 50) WriteAndReparse(node.value());
    if (node.first_child()) {
      node = node.first_child();
      continue;
    }
    while (node && !node.next_sibling()) node = node.parent();
    if (node) node = node.next_sibling();
  }
}

void ParseXml(std::span<const uint8_t> bytes) {
  try {
    Walk(vantor::TXmlDocument::Parse(bytes));
  } catch (const vantor::EXmlError&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::span<const uint8_t> input(data, size);
  ParseXml(input);
  if (size <= 4096) {
    WriteAndReparse(std::string_view(reinterpret_cast<const char*>(data), size));
  }
  try {
    vantor::TZipReader reader(input);
    for (const std::string& name : reader.Names()) (void)reader.Exists(name);
    for (size_t i = 0; i < reader.Count() && i < kMaxEntries; ++i) {
      try {
        const std::vector<uint8_t> entry = reader.ReadAt(i);
        ParseXml(entry);
      } catch (const vantor::EZipError&) {
      }
    }
  } catch (const vantor::EZipError&) {
  }
  return 0;
}
