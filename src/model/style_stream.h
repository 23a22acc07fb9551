// Little-endian byte streams for the native binary form: what styles (and later the native
// format) write and read. Reading checks every length against what is left, so a damaged
// buffer raises ESpreadSheetReaderError instead of reading past its end.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vantor {

// The stream version written by this program; readers of older streams skip the fields added
// later (a font's script from version 10, a border's auto flag from version 16).
constexpr int kNativeStreamVersion = 16;

class TBinaryStreamWriter {
 public:
  explicit TBinaryStreamWriter(int version = kNativeStreamVersion) : version_(version) {}

  int Version() const noexcept { return version_; }
  const std::vector<uint8_t>& Data() const noexcept { return data_; }

  void WriteByte(uint8_t value) { data_.push_back(value); }
  void WriteBoolean(bool value) { WriteByte(value ? 1 : 0); }
  void WriteUInt32(uint32_t value);
  void WriteInt32(int32_t value) { WriteUInt32(static_cast<uint32_t>(value)); }
  // UTF-16LE code units after their count as a 32-bit integer.
  void WriteWideString(std::string_view utf8);

 private:
  int version_;
  std::vector<uint8_t> data_;
};

class TBinaryStreamReader {
 public:
  TBinaryStreamReader(const uint8_t* data, size_t size, int version = kNativeStreamVersion)
      : data_(data), size_(size), version_(version) {}
  explicit TBinaryStreamReader(const std::vector<uint8_t>& data, int version = kNativeStreamVersion)
      : TBinaryStreamReader(data.data(), data.size(), version) {}

  int Version() const noexcept { return version_; }
  size_t Position() const noexcept { return pos_; }
  size_t Remaining() const noexcept { return size_ - pos_; }

  uint8_t ReadByte();
  bool ReadBoolean() { return ReadByte() != 0; }
  uint32_t ReadUInt32();
  int32_t ReadInt32() { return static_cast<int32_t>(ReadUInt32()); }
  std::string ReadWideString();

 private:
  [[noreturn]] static void Corrupted();
  void Need(size_t bytes) const;

  const uint8_t* data_;
  size_t size_;
  size_t pos_ = 0;
  int version_;
};

}  // namespace vantor
