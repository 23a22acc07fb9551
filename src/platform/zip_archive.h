// ZIP packages in memory (the containers of XLSX and OpenDocument files), through libzip.
// Nothing touches the file system: archives are read from and written to byte buffers.
#pragma once

#include "platform/platform_error.h"
#include "platform/zip_limits.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_set>
#include <variant>
#include <vector>

namespace vantor {

enum class TZipErrorKind {
  Damaged,        // not a ZIP archive, truncated, inconsistent headers, bad compressed data, CRC
  Unsupported,    // a compression or encryption method libzip does not implement
  Encrypted,      // an entry needs a password
  LimitExceeded,  // one of TZipLimits
  NotFound,       // no entry of that name
};

class EZipError : public EPlatformError {
 public:
  EZipError(TZipErrorKind kind, const std::string& message)
      : EPlatformError(message), kind_(kind) {}
  TZipErrorKind Kind() const noexcept { return kind_; }

 private:
  TZipErrorKind kind_;
};

// Reads entries of an archive held in memory. The reader owns its copy of the bytes: the
// vector form takes them over (pass an rvalue to avoid a copy), the span form copies them.
//
// Names are looked up exactly first. When no entry has exactly that name, the lookup is repeated
// with both sides normalised: '\' counts as '/', a leading '/' is ignored and letters compare
// without case (the locale-independent FoldCase). Some producers write part names with
// backslashes or in another case than the references to them; the first entry in archive order
// wins when several normalise to the same name.
//
// Reading never trusts the sizes in the headers: an entry is inflated in chunks and refused as
// soon as it grows beyond its declared size (Damaged) or beyond the limits (LimitExceeded); an
// entry whose declared size is already beyond the limits is refused before anything is
// allocated. The compression ratio is taken against the compressed size capped by the archive's
// own size. A reader is not safe for use from several threads at once.
class TZipReader {
 public:
  explicit TZipReader(std::vector<uint8_t> bytes, const TZipLimits& limits = TZipLimits{});
  explicit TZipReader(std::span<const uint8_t> bytes, const TZipLimits& limits = TZipLimits{});
  TZipReader(TZipReader&&) noexcept;
  TZipReader& operator=(TZipReader&&) noexcept;
  ~TZipReader();

  // Entry names in archive order (UTF-8; names without the UTF-8 flag that are not valid UTF-8
  // are taken as code page 437, as the ZIP format says).
  const std::vector<std::string>& Names() const;
  size_t Count() const;

  bool Exists(std::string_view name) const;
  // The index of the entry `name` finds (see above for the lookup rule).
  std::optional<size_t> Find(std::string_view name) const;

  // The inflated content. Throws EZipError: NotFound when there is no such entry, otherwise the
  // kind of failure.
  std::vector<uint8_t> Read(std::string_view name);
  std::vector<uint8_t> ReadAt(size_t index);

  // Inflated bytes produced so far, counted against TZipLimits::MaxTotalSize.
  uint64_t TotalInflated() const;

 private:
  struct TImpl;
  std::unique_ptr<TImpl> impl_;
};

// Builds an archive in memory. Entries are written in the order they are added, deflated at
// zlib's default level or stored, all with the same modification time (1980-01-01 00:00, the
// earliest DOS time) and no extra fields, so that the same entries always give the same bytes.
// A name that is not ASCII is marked as UTF-8 (general purpose flag bit 11).
//
// Adding a name that was already added throws std::invalid_argument: a package never needs two
// parts of one name, so a second one is a mistake of the calling code, not something to resolve
// silently. Names are compared exactly.
class TZipWriter {
 public:
  TZipWriter();
  TZipWriter(TZipWriter&&) noexcept;
  TZipWriter& operator=(TZipWriter&&) noexcept;
  ~TZipWriter();

  // The content is taken by value: move it in to avoid a copy. `compress` = false stores the
  // entry (the OpenDocument "mimetype" entry must be the first one and stored).
  void Add(std::string_view name, std::vector<uint8_t> bytes, bool compress = true);
  void Add(std::string_view name, std::string text, bool compress = true);

  bool Contains(std::string_view name) const;
  size_t Count() const;

  // Writes the archive and returns its bytes. The writer cannot be used afterwards. Throws
  // EZipError (Damaged) if libzip fails, which only happens when memory runs out.
  std::vector<uint8_t> Finish();

 private:
  struct TEntry {
    std::string Name;
    std::variant<std::vector<uint8_t>, std::string> Content;
    bool Compress;
  };
  void AddEntry(std::string_view name, std::variant<std::vector<uint8_t>, std::string> content,
                bool compress);

  std::vector<TEntry> entries_;
  std::unordered_set<std::string> names_;
  bool finished_ = false;
};

}  // namespace vantor
