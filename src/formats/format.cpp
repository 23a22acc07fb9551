/*
 * Gives a format the default behaviour of one that can neither read nor write. It creates readers
 * and writers through the class functions a format returns, and registers the format with the
 * process's repository. It also gives content tests a way to look ahead in the stream, and builds
 * the fixed settings that file formats read and write with.
 */
#include "formats/format.h"

#include "formats/filer.h"
#include "formats/formats_repository.h"

namespace vantor {

bool TSpreadSheetCustomFormat::CanReadFromStream(TStream&) const {
  return false;
}

std::unique_ptr<TSpreadSheetCustomReader> TSpreadSheetCustomFormat::CreateReader(
    TCustomSpreadSheet& book, TStream& stream) const {
  const TSpreadSheetReaderClass reader = GetReader();
  // A format that returns no reader class gets no reader; the load sequence then raises the
  // unsupported-format error.
  return reader ? reader(book, stream) : nullptr;
}

std::unique_ptr<TSpreadSheetCustomWriter> TSpreadSheetCustomFormat::CreateWriter(
    TCustomSpreadSheet& book, TStream& stream) const {
  const TSpreadSheetWriterClass writer = GetWriter();
  return writer ? writer(book, stream) : nullptr;
}

void TSpreadSheetCustomFormat::Register() const {
  TSpreadSheetFormatsRepository::Instance().Register(*this);
}

void TSpreadSheetCustomFormat::Unregister() const {
  TSpreadSheetFormatsRepository::Instance().Unregister(*this);
}

std::vector<uint8_t> TSpreadSheetCustomFormat::PeekBytes(TStream& stream, size_t count) {
  std::vector<uint8_t> bytes(count);
  try {
    const uint64_t position = stream.Position();
    // A short stream gives fewer bytes than asked for, and the test sees only those.
    bytes.resize(stream.Read(bytes.data(), count));
    stream.SetPosition(position);
  } catch (...) {
    // A stream that fails to read or seek gives no bytes, so a content test rejects it instead of
    // throwing.
    bytes.clear();
  }
  return bytes;
}

std::unique_ptr<TSpreadSheetFormatSettings> CreatePlainFormatSettings() {
  // US English regional data, so that what a file holds reads the same on every machine.
  auto settings = std::make_unique<TSpreadSheetFormatSettings>();
  settings->Assign(TLocaleFormatData::EnUS());
  settings->Data.DecimalSeparator = ".";
  settings->Data.ListSeparator = ",";
  settings->ArraySeparator = ";";
  settings->R1C1Reference = false;
  settings->UpdateBreakChars();
  return settings;
}

}  // namespace vantor
