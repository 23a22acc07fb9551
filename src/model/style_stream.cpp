/*
 * Encodes and decodes the little-endian values of the native binary form: the writer appends bytes
 * to its own buffer, and the reader walks a buffer it does not own with a position. Every read
 * first asks Need for its bytes, and Corrupted raises ESpreadSheetReaderError when fewer are left.
 */
#include "model/style_stream.h"

#include "model/exceptions.h"
#include "model/resources.h"
#include "platform/text.h"

namespace vantor {

void TBinaryStreamWriter::WriteUInt32(uint32_t value) {
  // Least significant byte first, so 0x01020304 is written as 04 03 02 01.
  for (int shift = 0; shift < 32; shift += 8) data_.push_back(static_cast<uint8_t>(value >> shift));
}

void TBinaryStreamWriter::WriteWideString(std::string_view utf8) {
  const std::u16string text = Utf8ToUtf16(utf8);
  WriteUInt32(static_cast<uint32_t>(text.size()));
  for (char16_t unit : text) {
    data_.push_back(static_cast<uint8_t>(unit & 0xFF));
    data_.push_back(static_cast<uint8_t>(unit >> 8));
  }
}

void TBinaryStreamReader::Corrupted() {
  throw ESpreadSheetReaderError(GetResString(TResourceKey::sDocumentIsCorrupted));
}

void TBinaryStreamReader::Need(size_t bytes) const {
  // Compared with what is left rather than with pos_ + bytes, so a huge request cannot wrap around
  // past size_.
  if (bytes > size_ - pos_) Corrupted();
}

uint8_t TBinaryStreamReader::ReadByte() {
  Need(1);
  return data_[pos_++];
}

uint32_t TBinaryStreamReader::ReadUInt32() {
  Need(4);
  uint32_t value = 0;
  for (int i = 0; i < 4; ++i) value |= static_cast<uint32_t>(data_[pos_++]) << (8 * i);
  return value;
}

std::string TBinaryStreamReader::ReadWideString() {
  const uint32_t count = ReadUInt32();
  // Checked against what is left before anything is allocated.
  if (count > Remaining() / 2) Corrupted();
  std::u16string text(count, u'\0');
  for (char16_t& unit : text) {
    unit = static_cast<char16_t>(data_[pos_] | (data_[pos_ + 1] << 8));
    pos_ += 2;
  }
  return Utf16ToUtf8(text);
}

}  // namespace vantor
