// The bases of formats packed as a ZIP archive of XML parts (XLSX, OpenDocument).
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "formats/filer.h"
#include "formats/xml_node.h"
#include "platform/xml_document.h"
#include "platform/zip_archive.h"

namespace vantor {

class TSpreadSheetCustomPackedReader : public TSpreadSheetCustomReader {
 public:
  // Opens the package on the stream; a stream that is not a readable archive raises
  // "Document is corrupted".
  TSpreadSheetCustomPackedReader(TCustomSpreadSheet& owner, TStream& stream);

  bool FileExists(std::string_view name) const;
  // A part's bytes in a new stream at position 0. A missing part is reported as an error; when
  // errors are ignored it reads as empty.
  std::unique_ptr<TMemoryStream> ReadFile(std::string_view name);
  // A part parsed as XML; none when it is missing and errors are ignored.
  std::optional<TXmlDocument> ReadXML(std::string_view name);

  TZipReader& PackageReader() noexcept { return *packageReader_; }

 private:
  // Part names written as "./x" or ".x" in relationships lose the leading ".".
  static std::string_view PartName(std::string_view name);
  std::optional<std::vector<uint8_t>> ReadPart(std::string_view name);
  std::unique_ptr<TZipReader> packageReader_;
};

class TSpreadSheetCustomPackedWriter : public TSpreadSheetCustomWriter {
 public:
  TSpreadSheetCustomPackedWriter(TCustomSpreadSheet& owner, TStream& stream);

  void AddFile(std::string_view name, std::vector<uint8_t> bytes, bool compress = true);
  void AddFile(std::string_view name, TStream& stream);
  // Saves the document (deflated) as a part; texts cut to fit are reported as a warning.
  void AddXML(std::string_view name, const TSpreadSheetXMLDocument& document);
  // Writes the finished archive to the stream.
  void Finish() override;

  TZipWriter& PackageWriter() noexcept { return packageWriter_; }

 private:
  TZipWriter packageWriter_;
  bool finished_ = false;
};

// Sub-task bases of the packed formats: a parser of one part, a builder of one part.
class TSpreadSheetCustomPackedReaderParser : public TSpreadSheetCustomFilerSubTask {
 public:
  explicit TSpreadSheetCustomPackedReaderParser(TSpreadSheetCustomPackedReader& owner)
      : TSpreadSheetCustomFilerSubTask(owner), reader_(owner) {}
  TSpreadSheetCustomPackedReader& Reader() const noexcept { return reader_; }

 private:
  TSpreadSheetCustomPackedReader& reader_;
};

class TSpreadSheetCustomPackedWriterBuilder : public TSpreadSheetCustomFilerSubTask {
 public:
  explicit TSpreadSheetCustomPackedWriterBuilder(TSpreadSheetCustomPackedWriter& owner)
      : TSpreadSheetCustomFilerSubTask(owner), writer_(owner) {}
  TSpreadSheetCustomPackedWriter& Writer() const noexcept { return writer_; }

 private:
  TSpreadSheetCustomPackedWriter& writer_;
};

}  // namespace vantor
