// Text encodings of the plain-text formats, and turning file bytes into UTF-8 and back.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace vantor {

enum class TTextEncoding : uint8_t {
  // The system's ANSI code page, which is UTF-8 here: written without a byte-order mark; read
  // as UTF-8 when the bytes are valid UTF-8 and as Windows-1252 otherwise.
  Ansi,
  Utf8,  // with its byte-order mark
  Utf16LE,
  Utf16BE,
  Windows1252,
};

// The byte-order mark an encoding writes (none for Ansi and Windows-1252).
std::string_view EncodingPreamble(TTextEncoding encoding);

// The encoding a byte-order mark at the start selects, and the mark's length; `fallback` and 0
// when there is none.
TTextEncoding DetectByteOrderMark(std::span<const uint8_t> bytes, TTextEncoding fallback,
                                  size_t& markLength);

// Valid UTF-8, quickly over ASCII.
bool IsValidUtf8Bytes(std::span<const uint8_t> bytes);

// Decodes to UTF-8. Bytes that do not decode become U+FFFD; nothing throws.
std::string DecodeText(std::span<const uint8_t> bytes, TTextEncoding encoding);

// One character in UTF-8.
std::string EncodeUtf8Char(char32_t c);

// Appends UTF-8 text in an encoding. Characters Windows-1252 lacks become "?".
void EncodeText(std::string_view utf8, TTextEncoding encoding, std::string& out);

}  // namespace vantor
