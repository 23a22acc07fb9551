/*
 * Defines one shared instance per built-in workbook format and the checks that recognise a stream
 * by its content. Each Instance() returns a function-local static built on first call, and
 * BuiltInFormats() gathers the eleven instances in a fixed order. The binary and XLS checks look
 * only at a peeked header, while the XLSX and ODS checks pass the stream's unread bytes to a
 * package test through TestStreamBytes, which leaves the stream position as it found it. Of the
 * methods defined here, readers and writers come only from CSV (both) and TXT (a writer).
 */
#include "formats/builtin_format_classes.h"

#include <cstring>

#include "formats/csv_reader.h"
#include "formats/csv_writer.h"
#include "formats/package_content.h"
#include "formats/txt_writer.h"

namespace vantor {
namespace {

// Runs a test on the stream's bytes from its position, without a copy when they are in memory.
template <class Test>
bool TestStreamBytes(TStream& stream, Test&& test) {
  // Any exception, whether from reading, rewinding or the test itself, counts as no match.
  try {
    // A memory stream hands over its unread bytes directly, so no copy is made.
    if (auto* memory = dynamic_cast<TMemoryStream*>(&stream)) return test(memory->Remaining());
    // Other streams are read to the end and then rewound to this saved position, so the next
    // format's check and the chosen reader start from the same place.
    const uint64_t position = stream.Position();
    const std::vector<uint8_t> bytes = stream.ReadToEnd();
    stream.SetPosition(position);
    return test(std::span<const uint8_t>(bytes));
  } catch (...) {
    return false;
  }
}

}  // namespace

// Binary -----------------------------------------------------------------------------------------

const TSpreadSheetBinaryFormat& TSpreadSheetBinaryFormat::Instance() {
  // The static is built once, on the first call; C++ makes that initialisation thread-safe.
  static const TSpreadSheetBinaryFormat format;
  return format;
}

bool TSpreadSheetBinaryFormat::CanReadFromStream(TStream& stream) const {
  const std::vector<uint8_t> head = PeekBytes(stream, 12);
  // Twelve bytes are needed: the eight-byte signature and a four-byte version.
  if (head.size() < 12 || std::memcmp(head.data(), "DXSSv2BF", 8) != 0) return false;
  // The version is little-endian. Bytes 02 00 00 00 at offsets 8 to 11 give 2, which is accepted;
  // 00 00 00 00 gives 0 and 11 00 00 00 gives 17, which are both rejected.
  const uint32_t version = static_cast<uint32_t>(head[8]) | static_cast<uint32_t>(head[9]) << 8 |
                           static_cast<uint32_t>(head[10]) << 16 |
                           static_cast<uint32_t>(head[11]) << 24;
  return version >= 1 && version <= 16;
}

// XLSX, XLTX -------------------------------------------------------------------------------------

const TSpreadSheetXLSXFormat& TSpreadSheetXLSXFormat::Instance() {
  static const TSpreadSheetXLSXFormat format;
  return format;
}

bool TSpreadSheetXLSXFormat::CanReadFromStream(TStream& stream) const {
  // An encrypted package is claimed as well, before its contents can be seen.
  return TestStreamBytes(stream, [](std::span<const uint8_t> bytes) {
    return IsEncryptedPackage(bytes) || IsWorkbookPackage(bytes);
  });
}

const TSpreadSheetXLTXFormat& TSpreadSheetXLTXFormat::Instance() {
  static const TSpreadSheetXLTXFormat format;
  return format;
}

// XLS, XLT ---------------------------------------------------------------------------------------

const TSpreadSheetXLSFormat& TSpreadSheetXLSFormat::Instance() {
  static const TSpreadSheetXLSFormat format;
  return format;
}

bool TSpreadSheetXLSFormat::CanReadFromStream(TStream& stream) const {
  // Only the first eight bytes decide, whatever the compound document goes on to hold.
  return HasCompoundDocumentSignature(PeekBytes(stream, 8));
}

const TSpreadSheetXLTFormat& TSpreadSheetXLTFormat::Instance() {
  static const TSpreadSheetXLTFormat format;
  return format;
}

// CSV --------------------------------------------------------------------------------------------

const TSpreadSheetCSVFormat& TSpreadSheetCSVFormat::Instance() {
  static const TSpreadSheetCSVFormat format;
  return format;
}

TSpreadSheetReaderClass TSpreadSheetCSVFormat::GetReader() const {
  // Returns a pointer to the MakeReader instantiation for the CSV reader; no reader is constructed
  // here.
  return &MakeReader<TSpreadSheetCSVReader>;
}

TSpreadSheetWriterClass TSpreadSheetCSVFormat::GetWriter() const {
  return &MakeWriter<TSpreadSheetCSVWriter>;
}

// HTML, HTM --------------------------------------------------------------------------------------

const TSpreadSheetHTMLFormat& TSpreadSheetHTMLFormat::Instance() {
  static const TSpreadSheetHTMLFormat format;
  return format;
}

const TSpreadSheetHTMFormat& TSpreadSheetHTMFormat::Instance() {
  static const TSpreadSheetHTMFormat format;
  return format;
}

// ODS --------------------------------------------------------------------------------------------

TSpreadSheetODSFormatSettings::TSpreadSheetODSFormatSettings()
    : TSpreadSheetFormatSettings(*CreatePlainFormatSettings()) {
  // OpenDocument formulas use these separators whatever the user's locale; UpdateBreakChars is
  // called only after all three are set.
  ArraySeparator = ":";
  Data.ListSeparator = ";";
  Data.DecimalSeparator = ".";
  UpdateBreakChars();
}

const TSpreadSheetODSFormat& TSpreadSheetODSFormat::Instance() {
  static const TSpreadSheetODSFormat format;
  return format;
}

bool TSpreadSheetODSFormat::CanReadFromStream(TStream& stream) const {
  // The package test is passed directly as the callable.
  return TestStreamBytes(stream, IsOpenDocumentSpreadsheet);
}

// TXT, XML ---------------------------------------------------------------------------------------

const TSpreadSheetTXTFormat& TSpreadSheetTXTFormat::Instance() {
  static const TSpreadSheetTXTFormat format;
  return format;
}

TSpreadSheetWriterClass TSpreadSheetTXTFormat::GetWriter() const {
  return &MakeWriter<TSpreadSheetTXTWriter>;
}

const TSpreadSheetXMLFormat& TSpreadSheetXMLFormat::Instance() {
  static const TSpreadSheetXMLFormat format;
  return format;
}

std::vector<const TSpreadSheetCustomFormat*> BuiltInFormats() {
  // This order is the registration order. HTM comes before HTML here, the reverse of their class
  // declarations.
  return {&TSpreadSheetBinaryFormat::Instance(), &TSpreadSheetXLSXFormat::Instance(),
          &TSpreadSheetXLTXFormat::Instance(),   &TSpreadSheetXLSFormat::Instance(),
          &TSpreadSheetXLTFormat::Instance(),    &TSpreadSheetCSVFormat::Instance(),
          &TSpreadSheetHTMFormat::Instance(),    &TSpreadSheetHTMLFormat::Instance(),
          &TSpreadSheetODSFormat::Instance(),    &TSpreadSheetTXTFormat::Instance(),
          &TSpreadSheetXMLFormat::Instance()};
}

}  // namespace vantor
