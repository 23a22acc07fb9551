// A document format: what the workbook can read or write, found by extension or by content.
// Formats are stateless; each is one process-wide object, and the repository keeps them in the
// order that decides both lookups.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "model/format_settings.h"
#include "platform/stream.h"

namespace vantor {

class TCustomSpreadSheet;
class TSpreadSheetCustomReader;
class TSpreadSheetCustomWriter;

using TSpreadSheetReaderClass = std::unique_ptr<TSpreadSheetCustomReader> (*)(TCustomSpreadSheet&,
                                                                              TStream&);
using TSpreadSheetWriterClass = std::unique_ptr<TSpreadSheetCustomWriter> (*)(TCustomSpreadSheet&,
                                                                              TStream&);

template <class T>
std::unique_ptr<TSpreadSheetCustomReader> MakeReader(TCustomSpreadSheet& book, TStream& stream) {
  return std::make_unique<T>(book, stream);
}
template <class T>
std::unique_ptr<TSpreadSheetCustomWriter> MakeWriter(TCustomSpreadSheet& book, TStream& stream) {
  return std::make_unique<T>(book, stream);
}

class TSpreadSheetCustomFormat {
 public:
  virtual ~TSpreadSheetCustomFormat() = default;

  virtual bool CanCheckByContent() const { return true; }
  // Whether the stream holds this format. Leaves the position where it was and never throws.
  virtual bool CanReadFromStream(TStream& stream) const;
  // The settings in force while the format reads or writes; none keeps the workbook's own.
  virtual std::unique_ptr<TSpreadSheetFormatSettings> CreateFormatSettings() const {
    return nullptr;
  }
  virtual std::unique_ptr<TSpreadSheetCustomReader> CreateReader(TCustomSpreadSheet& book,
                                                                 TStream& stream) const;
  virtual std::unique_ptr<TSpreadSheetCustomWriter> CreateWriter(TCustomSpreadSheet& book,
                                                                 TStream& stream) const;
  virtual std::string GetDescription() const { return {}; }
  // With the leading dot.
  virtual std::string GetExt() const { return {}; }
  virtual TSpreadSheetReaderClass GetReader() const { return nullptr; }
  virtual TSpreadSheetWriterClass GetWriter() const { return nullptr; }

  void Register() const;
  void Unregister() const;

 protected:
  // What a content test looks at: the stream's bytes from its position, the position restored.
  static std::vector<uint8_t> PeekBytes(TStream& stream, size_t count);
};

// The settings file formats read and write with: A1 references, "," between arguments, "."
// in numbers, ";" between array rows.
std::unique_ptr<TSpreadSheetFormatSettings> CreatePlainFormatSettings();

}  // namespace vantor
