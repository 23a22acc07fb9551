// Byte streams: what readers read from and writers write to. A reader always gets a seekable
// memory stream (files are read whole first); writers write to memory or to a file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vantor {

class TStream {
 public:
  virtual ~TStream() = default;
  // Up to `count` bytes; fewer only at the end.
  virtual size_t Read(void* buffer, size_t count) = 0;
  // All of it or EStreamError.
  virtual void Write(const void* buffer, size_t count) = 0;
  virtual uint64_t Position() const = 0;
  virtual void SetPosition(uint64_t position) = 0;
  virtual uint64_t Size() const = 0;
  // Cuts or extends the stream; the position stays within it.
  virtual void SetSize(uint64_t size) = 0;

  void Write(std::string_view bytes) { Write(bytes.data(), bytes.size()); }
  // Exactly `count` bytes or EStreamError.
  void ReadBuffer(void* buffer, size_t count);
  // Everything from the position to the end.
  std::vector<uint8_t> ReadToEnd();
  // Copies everything from the source's position to its end.
  void CopyFrom(TStream& source);
};

class TMemoryStream final : public TStream {
 public:
  TMemoryStream() = default;
  explicit TMemoryStream(std::vector<uint8_t> bytes) : bytes_(std::move(bytes)) {}
  TMemoryStream(const void* data, size_t size)
      : bytes_(static_cast<const uint8_t*>(data), static_cast<const uint8_t*>(data) + size) {}

  size_t Read(void* buffer, size_t count) override;
  void Write(const void* buffer, size_t count) override;
  using TStream::Write;
  uint64_t Position() const override { return position_; }
  void SetPosition(uint64_t position) override;
  uint64_t Size() const override { return bytes_.size(); }
  void SetSize(uint64_t size) override;

  std::span<const uint8_t> Bytes() const noexcept { return bytes_; }
  // The bytes left after the position, without a copy.
  std::span<const uint8_t> Remaining() const noexcept {
    return std::span<const uint8_t>(bytes_).subspan(position_);
  }
  std::vector<uint8_t>& Data() noexcept { return bytes_; }
  std::vector<uint8_t> Release() noexcept;

 private:
  std::vector<uint8_t> bytes_;
  size_t position_ = 0;
};

// A file written through a temporary file in the same folder that replaces the target only on
// Commit: a failed or abandoned write leaves an existing file untouched and no partial file.
class TSafeFileStream final : public TStream {
 public:
  // Creates the temporary file; EFCreateError when the folder does not take it.
  explicit TSafeFileStream(std::string fileName);
  ~TSafeFileStream() override;
  TSafeFileStream(const TSafeFileStream&) = delete;
  TSafeFileStream& operator=(const TSafeFileStream&) = delete;

  size_t Read(void* buffer, size_t count) override;
  void Write(const void* buffer, size_t count) override;
  using TStream::Write;
  uint64_t Position() const override;
  void SetPosition(uint64_t position) override;
  uint64_t Size() const override;
  void SetSize(uint64_t size) override;

  // Flushes the buffer, syncs and renames the temporary file over the target.
  void Commit();

 private:
  void Flush();
  std::string fileName_;
  std::string tempName_;
  int fd_ = -1;
  std::vector<uint8_t> buffer_;  // written bytes not yet on disk, at the end of the file
  uint64_t filePosition_ = 0;    // position of the descriptor
};

// The whole content of a file. EFOpenError when it cannot be read.
std::vector<uint8_t> ReadFileBytes(const std::string& fileName);

}  // namespace vantor
