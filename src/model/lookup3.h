// Bob Jenkins' lookup3 hash (hashlittle), the key function of every interned item. Keys are
// chained: the previous result is the seed of the next piece.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace vantor {

uint32_t HashLittle(const void* data, size_t length, uint32_t seed);
// hashlittle2: two 32-bit results from two seeds (`primary` in/out is c, `secondary` is b).
void HashLittle2(const void* data, size_t length, uint32_t& primary, uint32_t& secondary);

// The text as UTF-16 code units, two little-endian bytes each.
uint32_t HashUtf16(std::string_view utf8, uint32_t seed);

template <class T>
uint32_t HashValue(const T& value, uint32_t seed) {
  return HashLittle(&value, sizeof(T), seed);
}

}  // namespace vantor
