/*
 * Content tests that look at a file's bytes rather than its name. One checks a fixed eight-byte
 * signature; another looks for a ZIP package whose relationships point at an existing office
 * document part; a third looks for a ZIP package whose mimetype entry names an OpenDocument
 * spreadsheet. The ZIP tests open the package in memory and turn any exception into false, so a
 * damaged or foreign file is simply not recognised.
 */
#include "formats/package_content.h"

#include <cstring>
#include <string_view>

#include "platform/text.h"
#include "platform/xml_document.h"
#include "platform/zip_archive.h"

namespace vantor {
namespace {

// A relationship of either type marks the office document part.
constexpr std::string_view kOfficeDocumentTypes[] = {
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument",
    "http://purl.oclc.org/ooxml/officeDocument/relationships/officeDocument"};

bool EndsWithSlash(std::string_view name) {
  return !name.empty() && name.back() == '/';
}

// A relationship target relative to the package root.
std::string PackagePartName(std::string_view target) {
  while (!target.empty() && target.front() == '/') target.remove_prefix(1);
  // By now every leading slash is gone: "/xl/workbook.xml" reads as "xl/workbook.xml", the entry
  // name inside the archive.
  return std::string(target);
}

}  // namespace

bool HasCompoundDocumentSignature(std::span<const uint8_t> bytes) {
  static constexpr uint8_t kSignature[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
  // Fewer than eight bytes is never a match.
  return bytes.size() >= 8 && std::memcmp(bytes.data(), kSignature, 8) == 0;
}

bool IsEncryptedPackage(std::span<const uint8_t>) {
  // Encrypted packages are recognised once compound documents can be read.
  return false;
}

bool IsWorkbookPackage(std::span<const uint8_t> bytes) {
  // A ZIP local file header begins with "PK", so checking these bytes first keeps other files from
  // being opened as an archive.
  if (bytes.size() < 4 || bytes[0] != 'P' || bytes[1] != 'K') return false;
  try {
    TZipReader package(bytes);
    if (!package.Exists("_rels/.rels")) return false;
    const TXmlDocument rels = TXmlDocument::Parse(package.Read("_rels/.rels"));
    for (pugi::xml_node node = rels.Root().first_child(); node; node = node.next_sibling()) {
      if (XmlLocalName(node) != "Relationship") continue;
      const std::string_view type = node.attribute("Type").value();
      for (const std::string_view wanted : kOfficeDocumentTypes) {
        const std::string target = PackagePartName(node.attribute("Target").value());
        // The target must name an existing entry, not a directory ending in "/".
        if (type == wanted && !EndsWithSlash(target) && package.Exists(target)) return true;
      }
    }
  } catch (...) {
    // Whatever does not open as such a package is not one.
  }
  return false;
}

bool IsOpenDocumentSpreadsheet(std::span<const uint8_t> bytes) {
  if (bytes.size() < 4 || bytes[0] != 'P' || bytes[1] != 'K') return false;
  try {
    TZipReader package(bytes);
    if (!package.Exists("mimetype")) return false;
    const std::vector<uint8_t> type = package.Read("mimetype");
    const std::string_view text(reinterpret_cast<const char*>(type.data()), type.size());
    // Whitespace around the entry's text is trimmed before the comparison.
    return TrimText(text) == "application/vnd.oasis.opendocument.spreadsheet";
  } catch (...) {
    return false;
  }
}

}  // namespace vantor
