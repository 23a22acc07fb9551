// UTF-8 text helpers. The spreadsheet counts characters in UTF-16 code units, as its files do;
// every such count goes through these functions so that a cut never splits a surrogate pair.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vantor {

// Invalid UTF-8 sequences decode as U+FFFD (one per offending byte).
std::u16string Utf8ToUtf16(std::string_view text);
// Unpaired surrogates encode as U+FFFD.
std::string Utf16ToUtf8(std::u16string_view text);
bool IsValidUtf8(std::string_view text);

// The character at `pos` (pos < text.size()). An ill-formed sequence (truncated, overlong,
// surrogate or beyond U+10FFFF) is not valid and consumes only its first byte, so that every
// offending byte stands for one replacement character U+FFFD.
struct TUtf8Char {
  char32_t CodePoint;
  size_t Length;
  bool Valid;
};
TUtf8Char DecodeUtf8Char(std::string_view text, size_t pos);
// Appends a code point (at most U+10FFFF) in UTF-8.
void AppendUtf8Char(std::string& out, char32_t codePoint);

// Number of UTF-16 code units the text takes.
size_t Utf16Length(std::string_view text);
// The longest prefix of at most `units` UTF-16 code units, never splitting a character.
std::string Utf16Left(std::string_view text, size_t units);

// Locale-independent simple case fold (ASCII, Latin-1, Latin Extended-A, Greek, Cyrillic) used
// for every case-insensitive comparison of names.
std::string FoldCase(std::string_view text);
bool SameTextIgnoreCase(std::string_view a, std::string_view b);
// Locale-independent upper case with the same coverage (formula and format-code matching).
std::string UpperCase(std::string_view text);

// Spaces (U+0020) and control characters below U+0020 removed from both ends, as Delphi's Trim.
std::string_view TrimText(std::string_view text);

}  // namespace vantor
