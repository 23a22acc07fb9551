// Limits for reading ZIP packages. Every size in a ZIP header comes from the file and is not
// trusted: these bound what reading an archive may allocate and inflate, whatever the headers
// claim.
#pragma once

#include <cstdint>

namespace vantor {

// More entries than this is refused when the archive is opened.
inline constexpr uint64_t kZipMaxEntryCount = 100'000;
// The largest inflated size of one entry.
inline constexpr uint64_t kZipMaxEntrySize = uint64_t{1} << 30;  // 1 GiB
// The largest sum of the inflated sizes of everything read from one archive (rereading an entry
// counts again, so that parts referenced many times cannot multiply the work).
inline constexpr uint64_t kZipMaxTotalSize = uint64_t{4} << 30;  // 4 GiB
// An entry that inflates to more than kZipRatioThreshold bytes may inflate to at most this many
// times its compressed size.
inline constexpr uint64_t kZipMaxCompressionRatio = 1000;
inline constexpr uint64_t kZipRatioThreshold = uint64_t{1} << 20;  // 1 MiB

// The limits one reader works with; tests use smaller ones.
struct TZipLimits {
  uint64_t MaxEntryCount = kZipMaxEntryCount;
  uint64_t MaxEntrySize = kZipMaxEntrySize;
  uint64_t MaxTotalSize = kZipMaxTotalSize;
  uint64_t MaxCompressionRatio = kZipMaxCompressionRatio;
  uint64_t RatioThreshold = kZipRatioThreshold;
};

}  // namespace vantor
