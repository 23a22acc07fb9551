/*
 * Byte streams over a growable in-memory vector and over a POSIX file written through a temporary
 * file, plus a helper that reads a whole file. The TStream methods build whole reads, reading to
 * the end and copying on top of each subclass's Read and Write. The file stream writes into a
 * hidden mkstemp file beside the target, buffers up to 64 KiB and writes at explicit offsets with
 * pwrite. Commit must come last and replaces the target by rename; destroying the stream without
 * Commit closes and deletes the temporary file.
 */
#include "platform/stream.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>

#include "platform/exceptions.h"

namespace vantor {
namespace {

constexpr size_t kFileBufferSize = 1 << 16;
constexpr size_t kReadChunk = 1 << 20;

std::string ErrorText(int error) {
  return std::strerror(error);
}

std::string OpenErrorMessage(const std::string& fileName, int error) {
  return "Cannot open file \"" + fileName + "\". " + ErrorText(error);
}

std::string CreateErrorMessage(const std::string& fileName, int error) {
  return "Cannot create file \"" + fileName + "\". " + ErrorText(error);
}

}  // namespace

// TStream ----------------------------------------------------------------------------------------

void TStream::ReadBuffer(void* buffer, size_t count) {
  if (Read(buffer, count) != count) throw EStreamError("Stream read error");
}

// The reserve is only a hint from Size and Position; reading goes on until Read returns 0, so a
// stream whose reported size is wrong is still read fully.
std::vector<uint8_t> TStream::ReadToEnd() {
  std::vector<uint8_t> bytes;
  const uint64_t size = Size(), position = Position();
  if (size > position) bytes.reserve(static_cast<size_t>(size - position));
  uint8_t chunk[1 << 14];
  for (size_t got; (got = Read(chunk, sizeof chunk)) > 0;)
    bytes.insert(bytes.end(), chunk, chunk + got);
  return bytes;
}

void TStream::CopyFrom(TStream& source) {
  uint8_t chunk[1 << 14];
  for (size_t got; (got = source.Read(chunk, sizeof chunk)) > 0;) Write(chunk, got);
}

// TMemoryStream ----------------------------------------------------------------------------------

size_t TMemoryStream::Read(void* buffer, size_t count) {
  // Position may lie past the end after SetPosition, so available is clamped to zero instead of
  // wrapping around.
  const size_t available = bytes_.size() - std::min(position_, bytes_.size());
  count = std::min(count, available);
  if (count > 0) std::memcpy(buffer, bytes_.data() + position_, count);
  position_ += count;
  return count;
}

void TMemoryStream::Write(const void* buffer, size_t count) {
  if (count == 0) return;
  // Writing past the end grows the vector; a gap left by seeking beyond the end is filled with
  // zero bytes by resize.
  if (position_ + count > bytes_.size()) bytes_.resize(position_ + count);
  std::memcpy(bytes_.data() + position_, buffer, count);
  position_ += count;
}

void TMemoryStream::SetPosition(uint64_t position) {
  if (position > std::numeric_limits<size_t>::max()) throw EStreamError("Stream seek error");
  position_ = static_cast<size_t>(position);
}

void TMemoryStream::SetSize(uint64_t size) {
  if (size > std::numeric_limits<size_t>::max()) throw EStreamError("Out of memory");
  bytes_.resize(static_cast<size_t>(size));
  // Shrinking pulls the position back inside the data; growing leaves it where it was.
  position_ = std::min(position_, bytes_.size());
}

// Hands the bytes to the caller and leaves the stream empty at position 0.
std::vector<uint8_t> TMemoryStream::Release() noexcept {
  position_ = 0;
  return std::move(bytes_);
}

// TSafeFileStream --------------------------------------------------------------------------------

TSafeFileStream::TSafeFileStream(std::string fileName) : fileName_(std::move(fileName)) {
  // The temporary name starts with a dot so that a file manager does not show it meanwhile.
  const size_t slash = fileName_.rfind('/');
  // The temporary file sits in the target's folder so that the final rename stays within one file
  // system.
  const std::string folder =
      slash == std::string::npos ? std::string() : fileName_.substr(0, slash + 1);
  const std::string base = slash == std::string::npos ? fileName_ : fileName_.substr(slash + 1);
  std::string pattern = folder + "." + base + ".XXXXXX";
  // mkstemp replaces the six X's in place with a unique suffix and creates the file; pattern then
  // holds the real name.
  fd_ = mkstemp(pattern.data());
  if (fd_ < 0) throw EFCreateError(CreateErrorMessage(fileName_, errno));
  tempName_ = std::move(pattern);
  // mkstemp makes the file private; the saved file gets the usual permissions, or keeps those
  // of the file it replaces.
  struct stat existing {};
  mode_t mode = 0666;
  if (stat(fileName_.c_str(), &existing) == 0) {
    mode = existing.st_mode & 07777;
  } else {
    // The umask can only be read by setting it, so it is set to 0 and restored at once; 0666 with
    // a mask of 022 gives 0644.
    const mode_t mask = umask(0);
    umask(mask);
    mode &= ~mask;
  }
  fchmod(fd_, mode);
  buffer_.reserve(kFileBufferSize);
}

// fd_ is -1 after Commit, so a committed file is left alone; otherwise the unfinished temporary
// file is removed.
TSafeFileStream::~TSafeFileStream() {
  if (fd_ >= 0) {
    close(fd_);
    unlink(tempName_.c_str());
  }
}

// Writes the buffer at filePosition_, the file offset of the buffer's first byte, looping over
// short writes and retrying on EINTR, then moves filePosition_ past those bytes.
void TSafeFileStream::Flush() {
  size_t done = 0;
  while (done < buffer_.size()) {
    const ssize_t written = pwrite(fd_, buffer_.data() + done, buffer_.size() - done,
                                   static_cast<off_t>(filePosition_ + done));
    if (written < 0) {
      if (errno == EINTR) continue;
      throw EFCreateError(CreateErrorMessage(fileName_, errno));
    }
    done += static_cast<size_t>(written);
  }
  filePosition_ += buffer_.size();
  buffer_.clear();
}

size_t TSafeFileStream::Read(void* buffer, size_t count) {
  // Pending writes go out first, so the read sees them and filePosition_ is the true file offset.
  Flush();
  const ssize_t got = pread(fd_, buffer, count, static_cast<off_t>(filePosition_));
  if (got < 0) throw EStreamError("Stream read error");
  filePosition_ += static_cast<size_t>(got);
  return static_cast<size_t>(got);
}

void TSafeFileStream::Write(const void* buffer, size_t count) {
  if (fd_ < 0) throw EStreamError("Stream write error");
  // Example: with 60000 bytes buffered, a 10000-byte write would pass 65536 and flushes first. A
  // write of 64 KiB or more goes straight through after that flush, so the buffer is empty when it
  // is assigned.
  if (buffer_.size() + count > kFileBufferSize) Flush();
  if (count >= kFileBufferSize) {
    buffer_.assign(static_cast<const uint8_t*>(buffer),
                   static_cast<const uint8_t*>(buffer) + count);
    Flush();
    return;
  }
  buffer_.insert(buffer_.end(), static_cast<const uint8_t*>(buffer),
                 static_cast<const uint8_t*>(buffer) + count);
}

uint64_t TSafeFileStream::Position() const {
  // Buffered bytes count as written: the logical position is the end of the buffer.
  return filePosition_ + buffer_.size();
}

void TSafeFileStream::SetPosition(uint64_t position) {
  Flush();
  filePosition_ = position;
}

uint64_t TSafeFileStream::Size() const {
  struct stat info {};
  // Unflushed bytes may reach past the size on disk, so the larger of the two is reported.
  if (fstat(fd_, &info) != 0) return Position();
  return std::max<uint64_t>(static_cast<uint64_t>(info.st_size), Position());
}

void TSafeFileStream::SetSize(uint64_t size) {
  Flush();
  if (ftruncate(fd_, static_cast<off_t>(size)) != 0)
    throw EFCreateError(CreateErrorMessage(fileName_, errno));
  // Truncating below the current position moves the position to the new end.
  filePosition_ = std::min(filePosition_, size);
}

// fsync runs before the rename, so the target is replaced only by a complete file. On any failure
// the temporary file is deleted and the target keeps its old contents.
void TSafeFileStream::Commit() {
  Flush();
  if (fsync(fd_) != 0 || close(fd_) != 0) {
    const int error = errno;
    fd_ = -1;
    unlink(tempName_.c_str());
    throw EFCreateError(CreateErrorMessage(fileName_, error));
  }
  fd_ = -1;
  if (rename(tempName_.c_str(), fileName_.c_str()) != 0) {
    const int error = errno;
    unlink(tempName_.c_str());
    throw EFCreateError(CreateErrorMessage(fileName_, error));
  }
}

// Files ------------------------------------------------------------------------------------------

std::vector<uint8_t> ReadFileBytes(const std::string& fileName) {
  const int fd = open(fileName.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) throw EFOpenError(OpenErrorMessage(fileName, errno));
  struct stat info {};
  if (fstat(fd, &info) != 0 || S_ISDIR(info.st_mode)) {
    // info is zero-initialized, so when fstat fails S_ISDIR is false and the fstat errno is
    // reported.
    const int error = S_ISDIR(info.st_mode) ? EISDIR : errno;
    close(fd);
    throw EFOpenError(OpenErrorMessage(fileName, error));
  }
  // The size is a hint only (the file may grow or be a pipe): one byte more tells the end.
  std::vector<uint8_t> bytes(static_cast<size_t>(std::max<off_t>(info.st_size, 0)) + 1);
  size_t used = 0;
  for (;;) {
    // A full buffer grows by 1 MiB and reading goes on. A 10-byte file gets an 11-byte buffer, one
    // read of 10 and a read of 0, and is cut back to 10.
    if (used == bytes.size()) bytes.resize(bytes.size() + kReadChunk);
    const ssize_t got = read(fd, bytes.data() + used, bytes.size() - used);
    if (got < 0) {
      if (errno == EINTR) continue;
      const int error = errno;
      close(fd);
      throw EFOpenError(OpenErrorMessage(fileName, error));
    }
    if (got == 0) break;
    used += static_cast<size_t>(got);
  }
  bytes.resize(used);
  close(fd);
  return bytes;
}

}  // namespace vantor
