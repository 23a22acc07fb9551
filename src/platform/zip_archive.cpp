/*
 * Wraps libzip to read and write ZIP archives held entirely in memory. A reader takes over or
 * copies the archive bytes and opens them once through a libzip buffer source. It indexes every
 * entry name twice, exactly and by a normalised key, and later inflates single entries on demand
 * in 64 KiB chunks. Each chunk is checked against the declared size and the TZipLimits allowance,
 * with one running total shared by all reads. A writer only collects names and contents until
 * Finish, which builds the archive in a buffer source, closes it and reads the bytes back, so
 * Finish must be the last call.
 */
#include "platform/zip_archive.h"

#include "platform/numbers.h"
#include "platform/text.h"

#include <zip.h>

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <unordered_map>
#include <utility>

namespace vantor {
namespace {

// Inflating goes through buffers of this size, so that a limit stops it within one chunk.
constexpr size_t kReadChunk = size_t{64} << 10;

// zlib's default level (what Z_DEFAULT_COMPRESSION means); libzip's own default is 9, which
// takes several times longer for a few per cent.
constexpr zip_uint32_t kDeflateLevel = 6;

// The earliest time a DOS date can hold, 1980-01-01 00:00:00, for every entry written.
constexpr zip_uint16_t kDosTime = 0;
// Year offset 0 goes in bits 9 and up, month 1 in bits 5 to 8, day 1 in bits 0 to 4: (1 << 5) | 1
// = 33.
constexpr zip_uint16_t kDosDate = (0 << 9) | (1 << 5) | 1;

// End of central directory record of an archive without entries: libzip writes nothing at all
// for one.
constexpr uint8_t kEmptyArchive[22] = {0x50, 0x4B, 0x05, 0x06};

// Only for error messages; quote characters inside the name are not escaped.
std::string Quoted(std::string_view name) {
  std::string out = "\"";
  out.append(name);
  out.push_back('"');
  return out;
}

// libzip's text for an error code, owned by us.
std::string ErrorText(zip_error_t* error) {
  // The text belongs to the zip_error_t, so it is copied into a std::string before the caller runs
  // zip_error_fini.
  const char* text = zip_error_strerror(error);
  return text != nullptr ? std::string(text) : std::string("unknown error");
}

// Password errors become Encrypted; unsupported compression, encryption or multi-disk archives
// become Unsupported; every other libzip code, including memory errors, is reported as Damaged.
TZipErrorKind KindOf(int zipError) {
  switch (zipError) {
    case ZIP_ER_NOPASSWD:
    case ZIP_ER_WRONGPASSWD:
      return TZipErrorKind::Encrypted;
    case ZIP_ER_COMPNOTSUPP:
    case ZIP_ER_ENCRNOTSUPP:
    case ZIP_ER_MULTIDISK:
      return TZipErrorKind::Unsupported;
    default:
      return TZipErrorKind::Damaged;
  }
}

// The message is built before zip_error_fini releases the error's resources, including the string
// ErrorText copied from.
[[noreturn]] void ThrowZipError(zip_error_t* error, const std::string& context) {
  const TZipErrorKind kind = KindOf(zip_error_code_zip(error));
  std::string message = context + ": " + ErrorText(error);
  zip_error_fini(error);
  throw EZipError(kind, message);
}

// Key of the loose lookup: '\' as '/', no leading '/', case folded.
std::string LooseKey(std::string_view name) {
  // Example: "/XL\a.xml" and "xl/A.XML" both become "xl/a.xml" before case folding, so they get
  // the same key.
  std::string key(name);
  std::replace(key.begin(), key.end(), '\\', '/');
  size_t start = 0;
  while (start < key.size() && key[start] == '/') ++start;
  return FoldCase(std::string_view(key).substr(start));
}

uint64_t SaturatingMul(uint64_t a, uint64_t b) {
  // If a is nonzero and b exceeds max / a, the product would wrap, so the result is clamped. For
  // example, 2^40 * 2^30 gives UINT64_MAX instead of a small wrapped value.
  if (a != 0 && b > std::numeric_limits<uint64_t>::max() / a) {
    return std::numeric_limits<uint64_t>::max();
  }
  return a * b;
}

// Lets a unique_ptr close an opened entry on every exit path of Read, including the throws inside
// the read loop.
struct TZipFileCloser {
  void operator()(zip_file_t* file) const { zip_fclose(file); }
};

}  // namespace

// ---------------------------------------------------------------------------------------------
// TZipReader

struct TZipReader::TImpl {
  // The buffer source reads these bytes in place, so they must not be resized or moved while
  // Archive is open.
  std::vector<uint8_t> Bytes;
  TZipLimits Limits;
  zip_t* Archive = nullptr;
  std::vector<std::string> Names;
  // Both maps go from a name or a normalised key to the entry's index in Names.
  std::unordered_map<std::string, size_t> Exact;
  std::unordered_map<std::string, size_t> Loose;
  // Grows with every chunk read, including chunks read by reads that later fail, and it is never
  // reset.
  uint64_t TotalInflated = 0;

  TImpl(std::vector<uint8_t> bytes, const TZipLimits& limits)
      : Bytes(std::move(bytes)), Limits(limits) {}
  TImpl(const TImpl&) = delete;
  TImpl& operator=(const TImpl&) = delete;
  ~TImpl() {
    // The archive is read-only, so it is discarded rather than closed; discarding also frees the
    // buffer source it took over.
    if (Archive != nullptr) zip_discard(Archive);
  }

  void Open();
  std::vector<uint8_t> Read(size_t index);
};

void TZipReader::TImpl::Open() {
  // libzip takes an empty source for a new, empty archive; as input it is no archive at all.
  // 22 bytes is the size of the smallest archive, the bare end record.
  if (Bytes.size() < sizeof kEmptyArchive) {
    throw EZipError(TZipErrorKind::Damaged, "Not a ZIP archive: too short");
  }
  zip_error_t error;
  zip_error_init(&error);
  // The buffer source reads Bytes in place; both live and die with this object.
  zip_source_t* source = zip_source_buffer_create(Bytes.data(), Bytes.size(), 0, &error);
  if (source == nullptr) ThrowZipError(&error, "Cannot open the ZIP archive");
  Archive = zip_open_from_source(source, ZIP_RDONLY, &error);
  if (Archive == nullptr) {
    // A source that zip_open_from_source refused still belongs to the caller and must be freed
    // here.
    zip_source_free(source);
    ThrowZipError(&error, "Cannot open the ZIP archive");
  }
  zip_error_fini(&error);

  const zip_int64_t count = zip_get_num_entries(Archive, 0);
  if (count < 0) throw EZipError(TZipErrorKind::Damaged, "Cannot read the ZIP directory");
  // The entry count is checked before any name is read or anything is reserved, so a huge
  // directory costs nothing.
  if (static_cast<uint64_t>(count) > Limits.MaxEntryCount) {
    throw EZipError(TZipErrorKind::LimitExceeded,
                    "The ZIP archive has " + FormatInt(count) +
                        " entries, more than the limit of " +
                        FormatInt(static_cast<int64_t>(Limits.MaxEntryCount)));
  }
  const size_t entries = static_cast<size_t>(count);
  Names.reserve(entries);
  Exact.reserve(entries);
  Loose.reserve(entries);
  for (size_t i = 0; i < entries; ++i) {
    const char* name = zip_get_name(Archive, i, 0);
    if (name == nullptr) {
      throw EZipError(TZipErrorKind::Damaged,
                      "Cannot read the name of ZIP entry " + FormatInt(static_cast<int64_t>(i)));
    }
    Names.emplace_back(name);
    Exact.emplace(Names.back(), i);  // the first of equal names wins
    // Like Exact, the first entry with a given loose key keeps it; later entries with the same key
    // are only reachable by their exact name.
    Loose.emplace(LooseKey(Names.back()), i);
  }
}

std::vector<uint8_t> TZipReader::TImpl::Read(size_t index) {
  if (index >= Names.size()) {
    throw EZipError(TZipErrorKind::NotFound,
                    "No ZIP entry number " + FormatInt(static_cast<int64_t>(index)));
  }
  const std::string context = "ZIP entry " + Quoted(Names[index]);
  zip_stat_t stat;
  zip_stat_init(&stat);
  // The encryption and compression checks below only apply when libzip marks the field as valid in
  // stat.valid.
  if (zip_stat_index(Archive, index, 0, &stat) != 0) {
    throw EZipError(TZipErrorKind::Damaged, context + ": cannot read its header");
  }
  if ((stat.valid & ZIP_STAT_ENCRYPTION_METHOD) != 0 && stat.encryption_method != ZIP_EM_NONE) {
    throw EZipError(TZipErrorKind::Encrypted, context + " is encrypted");
  }
  if ((stat.valid & ZIP_STAT_COMP_METHOD) != 0 &&
      zip_compression_method_supported(stat.comp_method, 0) == 0) {
    throw EZipError(
        TZipErrorKind::Unsupported,
        context + " uses the unsupported compression method " + FormatInt(stat.comp_method));
  }

  // What this entry may inflate to. The compressed size is capped by the archive's size, so a
  // header cannot buy a larger allowance by claiming more compressed data than there is.
  const uint64_t remaining =
      Limits.MaxTotalSize > TotalInflated ? Limits.MaxTotalSize - TotalInflated : 0;
  // The allowance is the smaller of the per-entry limit and what is left of the total. On a tie,
  // the message names the entry limit.
  uint64_t allowance = std::min(Limits.MaxEntrySize, remaining);
  const char* limitName = Limits.MaxEntrySize <= remaining ? "the size limit of an entry"
                                                           : "the size limit of the archive";
  const uint64_t compressed = (stat.valid & ZIP_STAT_COMP_SIZE) != 0
                                  ? std::min<uint64_t>(stat.comp_size, Bytes.size())
                                  : Bytes.size();
  // Example with the defaults: a 500-byte compressed entry gives 500 * 1000 = 500,000, which is
  // raised to 1 MiB by RatioThreshold. This is below the 1 GiB entry limit, so allowance becomes 1
  // MiB. Any entry may therefore inflate to at least RatioThreshold bytes, unless the size limits
  // are lower.
  const uint64_t byRatio =
      std::max(Limits.RatioThreshold, SaturatingMul(compressed, Limits.MaxCompressionRatio));
  if (byRatio < allowance) {
    allowance = byRatio;
    limitName = "the compression ratio limit";
  }
  const bool sizeKnown = (stat.valid & ZIP_STAT_SIZE) != 0;
  // A declared size over the allowance is refused before the entry is opened or anything is
  // allocated.
  if (sizeKnown && stat.size > allowance) {
    throw EZipError(TZipErrorKind::LimitExceeded,
                    context + " is larger than " + std::string(limitName));
  }
  // Never more than the declared size: an entry that inflates beyond it is damaged.
  const uint64_t bound = sizeKnown ? stat.size : allowance;

  zip_file_t* raw = zip_fopen_index(Archive, index, 0);
  if (raw == nullptr) {
    // The error is copied into kind and message and then cleared, so it does not stay on the
    // archive for later calls.
    zip_error_t* error = zip_get_error(Archive);
    const TZipErrorKind kind = KindOf(zip_error_code_zip(error));
    const std::string message = context + ": " + ErrorText(error);
    zip_error_clear(Archive);
    throw EZipError(kind, message);
  }
  const std::unique_ptr<zip_file_t, TZipFileCloser> file(raw);

  std::vector<uint8_t> out;
  // The first reservation is at most 16 chunks (1 MiB), even when the header declares more.
  out.reserve(static_cast<size_t>(std::min<uint64_t>(bound, kReadChunk * 16)));
  for (;;) {
    const size_t used = out.size();
    if (out.capacity() - used < kReadChunk) {
      // Grow geometrically but never far past the bound.
      const uint64_t wanted = std::max<uint64_t>(used + kReadChunk, uint64_t{used} * 2);
      // The vector is resized to used + kReadChunk, with used at most bound, so bound + kReadChunk
      // is all the capacity it can ever need before the check below stops the loop.
      out.reserve(static_cast<size_t>(std::min<uint64_t>(wanted, bound + kReadChunk)));
    }
    out.resize(used + kReadChunk);
    // zip_fread inflates and verifies the data; a CRC or data error shows up as a negative result.
    const zip_int64_t got = zip_fread(file.get(), out.data() + used, kReadChunk);
    if (got < 0) {
      zip_error_t* error = zip_file_get_error(file.get());
      const TZipErrorKind kind = KindOf(zip_error_code_zip(error));
      throw EZipError(kind, context + ": " + ErrorText(error));
    }
    out.resize(used + static_cast<size_t>(got));
    TotalInflated += static_cast<uint64_t>(got);
    // The check runs after every chunk, so inflation stops at most one chunk past the bound. With
    // a declared size, going past it means the header lied (Damaged); without one, the bound is
    // the limit.
    if (out.size() > bound) {
      if (sizeKnown) {
        throw EZipError(TZipErrorKind::Damaged,
                        context + " inflates to more than its declared size");
      }
      throw EZipError(TZipErrorKind::LimitExceeded,
                      context + " is larger than " + std::string(limitName));
    }
    // A zero-byte read means end of data. The size check above has already run for the last
    // non-empty chunk.
    if (got == 0) break;
  }
  // Fewer bytes than declared is caught only here, after end of data.
  if (sizeKnown && out.size() != stat.size) {
    throw EZipError(TZipErrorKind::Damaged, context + " is shorter than its declared size");
  }
  return out;
}

TZipReader::TZipReader(std::vector<uint8_t> bytes, const TZipLimits& limits)
    : impl_(std::make_unique<TImpl>(std::move(bytes), limits)) {
  impl_->Open();
}

// The span is copied into a vector, then passed to the owning constructor.
TZipReader::TZipReader(std::span<const uint8_t> bytes, const TZipLimits& limits)
    : TZipReader(std::vector<uint8_t>(bytes.begin(), bytes.end()), limits) {}

TZipReader::TZipReader(TZipReader&&) noexcept = default;
TZipReader& TZipReader::operator=(TZipReader&&) noexcept = default;
TZipReader::~TZipReader() = default;

const std::vector<std::string>& TZipReader::Names() const {
  return impl_->Names;
}

size_t TZipReader::Count() const {
  return impl_->Names.size();
}

std::optional<size_t> TZipReader::Find(std::string_view name) const {
  // The exact match is tried first, so an entry whose name matches exactly wins over an earlier
  // entry that only matches loosely.
  if (const auto it = impl_->Exact.find(std::string(name)); it != impl_->Exact.end()) {
    return it->second;
  }
  // The query goes through the same LooseKey as the stored names, so both sides are normalised
  // alike.
  if (const auto it = impl_->Loose.find(LooseKey(name)); it != impl_->Loose.end()) {
    return it->second;
  }
  return std::nullopt;
}

bool TZipReader::Exists(std::string_view name) const {
  return Find(name).has_value();
}

std::vector<uint8_t> TZipReader::Read(std::string_view name) {
  const std::optional<size_t> index = Find(name);
  if (!index) {
    throw EZipError(TZipErrorKind::NotFound, "No ZIP entry " + Quoted(name));
  }
  return impl_->Read(*index);
}

std::vector<uint8_t> TZipReader::ReadAt(size_t index) {
  return impl_->Read(index);
}

uint64_t TZipReader::TotalInflated() const {
  return impl_->TotalInflated;
}

// ---------------------------------------------------------------------------------------------
// TZipWriter

TZipWriter::TZipWriter() = default;
TZipWriter::TZipWriter(TZipWriter&&) noexcept = default;
TZipWriter& TZipWriter::operator=(TZipWriter&&) noexcept = default;
TZipWriter::~TZipWriter() = default;

void TZipWriter::AddEntry(std::string_view name,
                          std::variant<std::vector<uint8_t>, std::string> content, bool compress) {
  // Finish clears the entries, so adding afterwards is refused rather than silently lost.
  if (finished_) throw std::logic_error("TZipWriter: Add after Finish");
  if (name.empty()) throw std::invalid_argument("TZipWriter: empty entry name");
  // An embedded NUL would cut the name short when it is passed to libzip as a C string.
  if (!IsValidUtf8(name) || name.find('\0') != std::string_view::npos) {
    throw std::invalid_argument("TZipWriter: entry name is not valid UTF-8 text");
  }
  // The ZIP headers store the name length in 16 bits, so at most 65535 bytes fit.
  if (name.size() > std::numeric_limits<uint16_t>::max()) {
    throw std::invalid_argument("TZipWriter: entry name too long");
  }
  // The name is recorded in names_ before the entry is stored; names are compared byte for byte.
  if (!names_.emplace(name).second) {
    throw std::invalid_argument("TZipWriter: duplicate entry " + Quoted(name));
  }
  entries_.push_back(TEntry{std::string(name), std::move(content), compress});
}

void TZipWriter::Add(std::string_view name, std::vector<uint8_t> bytes, bool compress) {
  AddEntry(name, std::move(bytes), compress);
}

void TZipWriter::Add(std::string_view name, std::string text, bool compress) {
  AddEntry(name, std::move(text), compress);
}

bool TZipWriter::Contains(std::string_view name) const {
  return names_.contains(std::string(name));
}

size_t TZipWriter::Count() const {
  return entries_.size();
}

namespace {

struct TZipDiscarder {
  void operator()(zip_t* archive) const { zip_discard(archive); }
};
struct TZipSourceFreer {
  void operator()(zip_source_t* source) const { zip_source_free(source); }
};

[[noreturn]] void ThrowArchiveError(zip_t* archive, const std::string& context) {
  throw EZipError(TZipErrorKind::Damaged, context + ": " + ErrorText(zip_get_error(archive)));
}

}  // namespace

std::vector<uint8_t> TZipWriter::Finish() {
  if (finished_) throw std::logic_error("TZipWriter: Finish called twice");
  // The flag is set before any work, so a Finish that throws cannot be called again either.
  finished_ = true;
  // libzip writes no bytes for an archive without entries, so the fixed 22-byte end record is
  // returned instead.
  if (entries_.empty())
    return std::vector<uint8_t>(std::begin(kEmptyArchive), std::end(kEmptyArchive));

  zip_error_t error;
  zip_error_init(&error);
  std::unique_ptr<zip_source_t, TZipSourceFreer> target(
      zip_source_buffer_create(nullptr, 0, 0, &error));
  if (!target) ThrowZipError(&error, "Cannot create a ZIP archive");
  // ZIP_TRUNCATE starts an empty archive in the empty buffer source.
  std::unique_ptr<zip_t, TZipDiscarder> archive(
      zip_open_from_source(target.get(), ZIP_TRUNCATE, &error));
  if (!archive) ThrowZipError(&error, "Cannot create a ZIP archive");
  // The archive now holds the source; our own reference keeps it alive past zip_close.
  zip_source_keep(target.get());
  zip_error_fini(&error);

  for (const TEntry& entry : entries_) {
    const auto [data, size] = std::visit(
        [](const auto& content) {
          return std::pair<const void*, size_t>(content.data(), content.size());
        },
        entry.Content);
    zip_error_init(&error);
    // Empty content is passed as a null pointer with length 0. The buffer source reads the entry's
    // storage in place until zip_close, and entries_ keeps that storage alive until then.
    zip_source_t* source = zip_source_buffer_create(size != 0 ? data : nullptr, size, 0, &error);
    if (source == nullptr) ThrowZipError(&error, "Cannot add ZIP entry " + Quoted(entry.Name));
    zip_error_fini(&error);
    const zip_int64_t index =
        zip_file_add(archive.get(), entry.Name.c_str(), source, ZIP_FL_ENC_UTF_8);
    // A source that zip_file_add refused stays the caller's and is freed here; once accepted, it
    // belongs to the archive.
    if (index < 0) {
      zip_source_free(source);
      ThrowArchiveError(archive.get(), "Cannot add ZIP entry " + Quoted(entry.Name));
    }
    const auto at = static_cast<zip_uint64_t>(index);
    // Stored entries get level 0. Every entry gets the same fixed DOS time, so equal input gives
    // equal output bytes.
    if (zip_set_file_compression(archive.get(), at, entry.Compress ? ZIP_CM_DEFLATE : ZIP_CM_STORE,
                                 entry.Compress ? kDeflateLevel : 0) != 0 ||
        zip_file_set_dostime(archive.get(), at, kDosTime, kDosDate, 0) != 0) {
      ThrowArchiveError(archive.get(), "Cannot add ZIP entry " + Quoted(entry.Name));
    }
  }
  // zip_close writes the whole archive into target. If it fails, the unique_ptr still discards the
  // archive.
  if (zip_close(archive.get()) != 0)
    ThrowArchiveError(archive.get(), "Cannot write the ZIP archive");
  (void)archive.release();  // zip_close freed it

  // Reading back works because zip_source_keep gave target an extra reference that survives
  // zip_close.
  if (zip_source_open(target.get()) != 0) {
    throw EZipError(TZipErrorKind::Damaged, "Cannot read back the ZIP archive");
  }
  zip_stat_t stat;
  zip_stat_init(&stat);
  std::vector<uint8_t> out;
  // A size from the source only serves to reserve once; the loop below reads until end of data
  // either way.
  if (zip_source_stat(target.get(), &stat) == 0 && (stat.valid & ZIP_STAT_SIZE) != 0) {
    out.reserve(static_cast<size_t>(stat.size));
  }
  for (;;) {
    const size_t used = out.size();
    out.resize(used + kReadChunk);
    const zip_int64_t got = zip_source_read(target.get(), out.data() + used, kReadChunk);
    if (got < 0) {
      // The source is closed before throwing; target's unique_ptr then frees it.
      zip_source_close(target.get());
      throw EZipError(TZipErrorKind::Damaged, "Cannot read back the ZIP archive");
    }
    out.resize(used + static_cast<size_t>(got));
    if (got == 0) break;
  }
  zip_source_close(target.get());
  // The entry contents are released; the writer holds no data after Finish.
  entries_.clear();
  names_.clear();
  return out;
}

}  // namespace vantor
