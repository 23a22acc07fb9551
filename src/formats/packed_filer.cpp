/*
 * Bases for readers and writers of ZIP-packed formats. The reader loads the whole stream into an
 * in-memory archive when it is constructed, then serves parts by name with one leading dot
 * stripped. A missing, unreadable or unparsable part goes through DoError and, if that returns,
 * yields none or an empty stream. The writer collects parts in its archive writer and writes the
 * finished archive to its stream once, in Finish.
 */
#include "formats/packed_filer.h"

#include "model/exceptions.h"
#include "model/resources.h"
#include "platform/platform_error.h"

namespace vantor {

// TSpreadSheetCustomPackedReader -----------------------------------------------------------------

TSpreadSheetCustomPackedReader::TSpreadSheetCustomPackedReader(TCustomSpreadSheet& owner,
                                                               TStream& stream)
    : TSpreadSheetCustomReader(owner, stream) {
  try {
    // The stream is read into memory whole. A platform error while opening it as an archive
    // becomes a reader error.
    packageReader_ = std::make_unique<TZipReader>(stream.ReadToEnd());
  } catch (const EPlatformError&) {
    throw ESpreadSheetReaderError(GetResString(TResourceKey::sDocumentIsCorrupted));
  }
}

std::string_view TSpreadSheetCustomPackedReader::PartName(std::string_view name) {
  // Only one dot is removed: "./xl/a.xml" becomes "/xl/a.xml".
  if (!name.empty() && name.front() == '.') name.remove_prefix(1);
  return name;
}

bool TSpreadSheetCustomPackedReader::FileExists(std::string_view name) const {
  return packageReader_->Exists(PartName(name));
}

std::optional<std::vector<uint8_t>> TSpreadSheetCustomPackedReader::ReadPart(
    std::string_view name) {
  const std::string_view part = PartName(name);
  if (!packageReader_->Exists(part)) {
    // Execution reaches the return only when DoError does not throw.
    DoError(TResourceKey::sFileNotFoundInPackage, {part});
    return std::nullopt;
  }
  try {
    return packageReader_->Read(part);
  } catch (const EPlatformError&) {
    DoError(TResourceKey::sFileIsCorrupted, {part});
    return std::nullopt;
  }
}

std::unique_ptr<TMemoryStream> TSpreadSheetCustomPackedReader::ReadFile(std::string_view name) {
  std::optional<std::vector<uint8_t>> bytes = ReadPart(name);
  // A part that could not be read becomes an empty stream rather than none.
  return std::make_unique<TMemoryStream>(bytes ? std::move(*bytes) : std::vector<uint8_t>());
}

std::optional<TXmlDocument> TSpreadSheetCustomPackedReader::ReadXML(std::string_view name) {
  std::optional<std::vector<uint8_t>> bytes = ReadPart(name);
  if (!bytes) return std::nullopt;
  try {
    return TXmlDocument::Parse(std::move(*bytes));
  } catch (const EPlatformError&) {
    // Reported under the same cleaned part name that was looked up.
    DoError(TResourceKey::sFileIsCorrupted, {PartName(name)});
    return std::nullopt;
  }
}

// TSpreadSheetCustomPackedWriter -----------------------------------------------------------------

TSpreadSheetCustomPackedWriter::TSpreadSheetCustomPackedWriter(TCustomSpreadSheet& owner,
                                                               TStream& stream)
    : TSpreadSheetCustomWriter(owner, stream) {}

void TSpreadSheetCustomPackedWriter::AddFile(std::string_view name, std::vector<uint8_t> bytes,
                                             bool compress) {
  packageWriter_.Add(name, std::move(bytes), compress);
}

void TSpreadSheetCustomPackedWriter::AddFile(std::string_view name, TStream& stream) {
  // Rewound first, so the whole stream becomes the part wherever its position was.
  stream.SetPosition(0);
  packageWriter_.Add(name, stream.ReadToEnd());
}

void TSpreadSheetCustomPackedWriter::AddXML(std::string_view name,
                                            const TSpreadSheetXMLDocument& document) {
  // Only a warning: the part is still written with the cut texts.
  if (document.TruncatedTextCount() > 0)
    DoError(GetResString(TResourceKey::sXmlTextTruncated), ssmtWarning);
  packageWriter_.Add(name, document.SaveToString());
}

void TSpreadSheetCustomPackedWriter::Finish() {
  // A second call would append a second archive after the first; the flag makes it do nothing.
  if (finished_) return;
  finished_ = true;
  const std::vector<uint8_t> archive = packageWriter_.Finish();
  Stream().Write(archive.data(), archive.size());
}

}  // namespace vantor
