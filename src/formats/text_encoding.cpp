/*
 * Conversions between file bytes and the program's UTF-8 text for the plain-text formats. Decoding
 * picks a path by encoding. UTF-16 in either byte order is rebuilt from code units with surrogate
 * pairs joined. Windows-1252 goes byte by byte, with a table for its high range. Ansi and UTF-8
 * keep valid UTF-8 bytes as they are. Encoding goes the other way through UTF-16 units, while
 * DetectByteOrderMark reads and EncodingPreamble writes the same three marks.
 */
#include "formats/text_encoding.h"

#include <array>
#include <cstring>

#include "platform/text.h"

namespace vantor {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Windows-1252 bytes 0x80..0x9F; the five the code page leaves undefined decode as U+FFFD.
constexpr std::array<char16_t, 32> kWindows1252High = {
    0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD, 0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178};

// Copied with memcpy so the eight bytes need no alignment. The mask keeps the top bit of each
// byte, and all eight are ASCII only when every top bit is clear.
bool IsAsciiWord(const uint8_t* p) {
  uint64_t word;
  std::memcpy(&word, p, sizeof word);
  return (word & 0x8080808080808080ULL) == 0;
}

std::string DecodeUtf16(std::span<const uint8_t> bytes, bool bigEndian) {
  std::string out;
  // A starting size only: units above U+07FF take three UTF-8 bytes for two input bytes.
  out.reserve(bytes.size());
  const size_t units = bytes.size() / 2;
  auto unitAt = [&](size_t i) -> char32_t {
    const uint8_t a = bytes[2 * i], b = bytes[2 * i + 1];
    return bigEndian ? static_cast<char32_t>(a << 8 | b) : static_cast<char32_t>(b << 8 | a);
  };
  for (size_t i = 0; i < units; ++i) {
    const char32_t unit = unitAt(i);
    if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < units) {
      const char32_t low = unitAt(i + 1);
      if (low >= 0xDC00 && low <= 0xDFFF) {
        // Worked example: D83D then DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
        AppendUtf8Char(out, 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
        ++i;
        continue;
      }
    }
    // A surrogate that is not the first half of a complete pair becomes U+FFFD, including a high
    // one in the last unit.
    AppendUtf8Char(out, unit >= 0xD800 && unit <= 0xDFFF ? kReplacement : unit);
  }
  // A final odd byte is half a character.
  if (bytes.size() % 2 != 0) AppendUtf8Char(out, kReplacement);
  return out;
}

std::string DecodeWindows1252(std::span<const uint8_t> bytes) {
  std::string out;
  out.reserve(bytes.size() + bytes.size() / 8);
  for (const uint8_t b : bytes) {
    // Bytes below 0x80 are copied. Bytes 0xA0 and above equal their code point, so 0xE9 becomes
    // U+00E9, two UTF-8 bytes. Only 0x80..0x9F use the table.
    if (b < 0x80)
      out.push_back(static_cast<char>(b));
    else if (b < 0xA0)
      AppendUtf8Char(out, kWindows1252High[b - 0x80]);
    else
      AppendUtf8Char(out, b);
  }
  return out;
}

char EncodeWindows1252(char32_t c) {
  // Code points that equal their byte return directly. Only table entries map into 0x80..0x9F, so
  // U+0080..U+009F and lone surrogate units fall through to '?'.
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<char>(c);
  for (size_t i = 0; i < kWindows1252High.size(); ++i)
    if (kWindows1252High[i] == c && c != kReplacement) return static_cast<char>(0x80 + i);
  return '?';
}

}  // namespace

std::string EncodeUtf8Char(char32_t c) {
  std::string out;
  AppendUtf8Char(out, c);
  return out;
}

std::string_view EncodingPreamble(TTextEncoding encoding) {
  switch (encoding) {
    case TTextEncoding::Utf8:
      return "\xEF\xBB\xBF";
    case TTextEncoding::Utf16LE:
      return "\xFF\xFE";
    case TTextEncoding::Utf16BE:
      return "\xFE\xFF";
    default:
      return {};
  }
}

TTextEncoding DetectByteOrderMark(std::span<const uint8_t> bytes, TTextEncoding fallback,
                                  size_t& markLength) {
  // A found mark sets markLength so the caller can skip it. With none, markLength is 0 and the
  // fallback is returned.
  if (bytes.size() >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF) {
    markLength = 3;
    return TTextEncoding::Utf8;
  }
  if (bytes.size() >= 2 && bytes[0] == 0xFF && bytes[1] == 0xFE) {
    markLength = 2;
    return TTextEncoding::Utf16LE;
  }
  if (bytes.size() >= 2 && bytes[0] == 0xFE && bytes[1] == 0xFF) {
    markLength = 2;
    return TTextEncoding::Utf16BE;
  }
  markLength = 0;
  return fallback;
}

bool IsValidUtf8Bytes(std::span<const uint8_t> bytes) {
  size_t pos = 0;
  const size_t size = bytes.size();
  while (pos < size) {
    while (pos + 8 <= size && IsAsciiWord(bytes.data() + pos)) pos += 8;
    size_t end = pos;
    while (end < size && bytes[end] < 0x80) ++end;
    if (end == size) return true;
    // A run of non-ASCII characters is checked by the shared decoder.
    size_t stop = end;
    while (stop < size && (bytes[stop] >= 0x80 || stop - end < 4)) ++stop;
    if (!IsValidUtf8(
            std::string_view(reinterpret_cast<const char*>(bytes.data() + end), stop - end)))
      return false;
    pos = stop;
  }
  return true;
}

std::string DecodeText(std::span<const uint8_t> bytes, TTextEncoding encoding) {
  const std::string_view raw(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  switch (encoding) {
    case TTextEncoding::Utf16LE:
      return DecodeUtf16(bytes, false);
    case TTextEncoding::Utf16BE:
      return DecodeUtf16(bytes, true);
    case TTextEncoding::Windows1252:
      return DecodeWindows1252(bytes);
    case TTextEncoding::Ansi:
      // Valid UTF-8 is kept as is. Anything else is read as Windows-1252, where every byte
      // decodes.
      if (IsValidUtf8Bytes(bytes)) return std::string(raw);
      return DecodeWindows1252(bytes);
    case TTextEncoding::Utf8:
      if (IsValidUtf8Bytes(bytes)) return std::string(raw);
      // Invalid UTF-8 is passed through the shared UTF-16 converters and back.
      return Utf16ToUtf8(Utf8ToUtf16(raw));
  }
  // Reached only for a value outside the listed encodings, and returns the bytes unchanged.
  return std::string(raw);
}

void EncodeText(std::string_view utf8, TTextEncoding encoding, std::string& out) {
  switch (encoding) {
    case TTextEncoding::Ansi:
    case TTextEncoding::Utf8:
      // Ansi is UTF-8 here, so both append the text unchanged.
      out.append(utf8);
      return;
    case TTextEncoding::Utf16LE:
    case TTextEncoding::Utf16BE: {
      const bool big = encoding == TTextEncoding::Utf16BE;
      for (const char16_t unit : Utf8ToUtf16(utf8)) {
        // The unit 0x00E9 is written as E9 00 in little-endian order and as 00 E9 in big-endian
        // order.
        const char hi = static_cast<char>(unit >> 8), lo = static_cast<char>(unit & 0xFF);
        out.push_back(big ? hi : lo);
        out.push_back(big ? lo : hi);
      }
      return;
    }
    case TTextEncoding::Windows1252:
      // Each UTF-16 unit is encoded on its own through EncodeWindows1252.
      for (const char16_t unit : Utf8ToUtf16(utf8)) out.push_back(EncodeWindows1252(unit));
      return;
  }
}

}  // namespace vantor
