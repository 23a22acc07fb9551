#include "model/lookup3.h"

#include <vector>

#include "platform/text.h"

namespace vantor {
namespace {

constexpr uint32_t Rot(uint32_t x, int k) {
  return (x << k) | (x >> (32 - k));
}

inline void Mix(uint32_t& a, uint32_t& b, uint32_t& c) {
  a -= c;
  a ^= Rot(c, 4);
  c += b;
  b -= a;
  b ^= Rot(a, 6);
  a += c;
  c -= b;
  c ^= Rot(b, 8);
  b += a;
  a -= c;
  a ^= Rot(c, 16);
  c += b;
  b -= a;
  b ^= Rot(a, 19);
  a += c;
  c -= b;
  c ^= Rot(b, 4);
  b += a;
}

inline void Final(uint32_t& a, uint32_t& b, uint32_t& c) {
  c ^= b;
  c -= Rot(b, 14);
  a ^= c;
  a -= Rot(c, 11);
  b ^= a;
  b -= Rot(a, 25);
  c ^= b;
  c -= Rot(b, 16);
  a ^= c;
  a -= Rot(c, 4);
  b ^= a;
  b -= Rot(a, 14);
  c ^= b;
  c -= Rot(b, 24);
}

// Little-endian word of up to four bytes, independent of alignment and host byte order; the
// results equal hashlittle's on little-endian machines.
inline uint32_t Word(const uint8_t* k, size_t n) {
  uint32_t w = 0;
  for (size_t i = 0; i < n; ++i) w |= static_cast<uint32_t>(k[i]) << (8 * i);
  return w;
}

}  // namespace

void HashLittle2(const void* data, size_t length, uint32_t& primary, uint32_t& secondary) {
  const auto* k = static_cast<const uint8_t*>(data);
  uint32_t a, b, c;
  a = b = c = 0xdeadbeefu + static_cast<uint32_t>(length) + primary;
  c += secondary;
  while (length > 12) {
    a += Word(k, 4);
    b += Word(k + 4, 4);
    c += Word(k + 8, 4);
    Mix(a, b, c);
    length -= 12;
    k += 12;
  }
  if (length == 0) {
    primary = c;
    secondary = b;
    return;
  }
  a += Word(k, length < 4 ? length : 4);
  if (length > 4) b += Word(k + 4, length < 8 ? length - 4 : 4);
  if (length > 8) c += Word(k + 8, length - 8);
  Final(a, b, c);
  primary = c;
  secondary = b;
}

uint32_t HashLittle(const void* data, size_t length, uint32_t seed) {
  uint32_t c = seed, b = 0;
  HashLittle2(data, length, c, b);
  return c;
}

uint32_t HashUtf16(std::string_view utf8, uint32_t seed) {
  // Keys are computed for every string a reader adds: short ASCII texts (nearly all cell
  // strings) are widened on the stack without decoding; the rest go through UTF-16.
  constexpr size_t kStackUnits = 128;
  if (utf8.size() <= kStackUnits) {
    uint8_t bytes[kStackUnits * 2];
    size_t n = 0;
    for (char c : utf8) {
      if (static_cast<unsigned char>(c) >= 0x80) break;
      bytes[n++] = static_cast<uint8_t>(c);
      bytes[n++] = 0;
    }
    if (n == utf8.size() * 2) return HashLittle(bytes, n, seed);
  }
  const std::u16string units = Utf8ToUtf16(utf8);
  std::vector<uint8_t> bytes(units.size() * 2);
  size_t n = 0;
  for (char16_t unit : units) {
    bytes[n++] = static_cast<uint8_t>(unit & 0xFF);
    bytes[n++] = static_cast<uint8_t>(unit >> 8);
  }
  return HashLittle(bytes.data(), n, seed);
}

}  // namespace vantor
