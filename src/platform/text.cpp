/*
 * Encodes and decodes UTF-8, converts between UTF-8 and UTF-16, and counts or cuts text in UTF-16
 * code units. It also case-folds and upper-cases text without depending on the process locale.
 * Every routine reads text through DecodeUtf8Char, which takes one byte for each ill-formed
 * sequence. Because of that, counts, conversions and comparisons all treat an offending byte as
 * one character. FoldChar and UpperChar map single code points over the same fixed blocks. MapText
 * applies either one to a whole string, and SameTextIgnoreCase compares bytes directly while both
 * sides are ASCII.
 */
#include "platform/text.h"

#include <algorithm>

#include <cstdint>

namespace vantor {
namespace {

// Utf8ToUtf16 emits this for an ill-formed byte, and Utf16ToUtf8 emits it for an unpaired
// surrogate.
constexpr char32_t kReplacement = 0xFFFD;

// Continuation bytes have the form 10xxxxxx, that is 0x80 to 0xBF.
bool IsContinuation(unsigned char byte) {
  return (byte & 0xC0) == 0x80;
}

bool InRange(char32_t cp, char32_t first, char32_t last) {
  return cp >= first && cp <= last;
}

// Blocks where upper and lower case alternate, the upper-case letter on the even (or odd)
// code point.
bool UpperOfPair(char32_t cp, char32_t first, char32_t last, bool upperIsEven) {
  // With upperIsEven true, 0x100 is upper and pairs with 0x101. With it false, as in 0x139 to
  // 0x148, 0x139 is upper and pairs with 0x13A.
  return InRange(cp, first, last) && ((cp % 2 == 0) == upperIsEven);
}

// Simple case folding (Unicode CaseFolding.txt, statuses C and S) restricted to the covered
// blocks, so that names compare the same whatever the process locale is.
char32_t FoldChar(char32_t cp) {
  // ASCII letters fold by +32, so 'A' (0x41) becomes 'a' (0x61).
  if (cp < 0x80) return InRange(cp, 'A', 'Z') ? cp + 32 : cp;
  if (cp < 0x100) {
    if (cp == 0xB5) return 0x3BC;  // micro sign folds to Greek mu
    // 0xC0 to 0xDE fold by +32 to 0xE0 to 0xFE, except 0xD7, which stays as it is.
    if (InRange(cp, 0xC0, 0xDE) && cp != 0xD7) return cp + 32;
    return cp;
  }
  if (cp < 0x180) {
    // These three fold to code points outside their own pair ranges: 0x178 goes back into Latin-1
    // as 0xFF, and 0x130 and 0x17F become ASCII.
    if (cp == 0x130) return 'i';
    if (cp == 0x178) return 0xFF;
    if (cp == 0x17F) return 's';
    // Code points between the ranges, such as 0x138 and 0x149, are not upper case of any pair and
    // come back unchanged.
    if (UpperOfPair(cp, 0x100, 0x12F, true) || UpperOfPair(cp, 0x132, 0x137, true) ||
        UpperOfPair(cp, 0x139, 0x148, false) || UpperOfPair(cp, 0x14A, 0x177, true) ||
        UpperOfPair(cp, 0x179, 0x17E, false)) {
      return cp + 1;
    }
    return cp;
  }
  if (InRange(cp, 0x370, 0x3FF)) {
    // The irregular Greek mappings are listed one by one; the range checks after the switch cover
    // runs that share a fixed offset.
    switch (cp) {
      case 0x370:
      case 0x372:
      case 0x376:
        return cp + 1;
      case 0x37F:
        return 0x3F3;
      case 0x386:
        return 0x3AC;
      case 0x38C:
        return 0x3CC;
      case 0x38E:
      case 0x38F:
        // 0x38E becomes 0x3CD and 0x38F becomes 0x3CE.
        return cp + 63;
      case 0x3C2:
        return 0x3C3;  // final sigma
      case 0x3CF:
        return 0x3D7;
      case 0x3D0:
        return 0x3B2;
      case 0x3D1:
        return 0x3B8;
      case 0x3D5:
        return 0x3C6;
      case 0x3D6:
        return 0x3C0;
      case 0x3F0:
        return 0x3BA;
      case 0x3F1:
        return 0x3C1;
      case 0x3F4:
        return 0x3B8;
      case 0x3F5:
        return 0x3B5;
      case 0x3F7:
      case 0x3FA:
        return cp + 1;
      case 0x3F9:
        return 0x3F2;
      default:
        break;
    }
    // 0x388 to 0x38A fold by +37 to 0x3AD to 0x3AF. 0x391 to 0x3AB fold by +32, skipping 0x3A2.
    // 0x3FD to 0x3FF fold by −130 to 0x37B to 0x37D.
    if (InRange(cp, 0x388, 0x38A)) return cp + 37;
    if (InRange(cp, 0x391, 0x3AB) && cp != 0x3A2) return cp + 32;
    if (UpperOfPair(cp, 0x3D8, 0x3EF, true)) return cp + 1;
    if (InRange(cp, 0x3FD, 0x3FF)) return cp - 130;
    return cp;
  }
  if (InRange(cp, 0x400, 0x4FF)) {
    // 0x400 to 0x40F fold by +80 to 0x450 to 0x45F, and 0x410 to 0x42F fold by +32 to 0x430 to
    // 0x44F.
    if (InRange(cp, 0x400, 0x40F)) return cp + 80;
    if (InRange(cp, 0x410, 0x42F)) return cp + 32;
    if (cp == 0x4C0) return 0x4CF;
    if (UpperOfPair(cp, 0x460, 0x481, true) || UpperOfPair(cp, 0x48A, 0x4BF, true) ||
        UpperOfPair(cp, 0x4C1, 0x4CE, false) || UpperOfPair(cp, 0x4D0, 0x4FF, true)) {
      return cp + 1;
    }
    return cp;
  }
  // Anything above the Cyrillic block, and 0x180 to 0x36F, is returned unchanged.
  return cp;
}

// Simple upper-case mapping (UnicodeData.txt) over the same blocks as FoldChar.
char32_t UpperChar(char32_t cp) {
  // Each offset and pair parity mirrors FoldChar: a range that folds even to odd is upper-cased
  // from odd to even.
  if (cp < 0x80) return InRange(cp, 'a', 'z') ? cp - 32 : cp;
  if (cp < 0x100) {
    if (cp == 0xB5) return 0x39C;
    if (cp == 0xFF) return 0x178;
    if (InRange(cp, 0xE0, 0xFE) && cp != 0xF7) return cp - 32;
    return cp;  // ß has no single-character upper case
  }
  if (cp < 0x180) {
    // 0x131 and 0x17F upper-case to ASCII, so the result is one byte shorter than the input for
    // each of them.
    if (cp == 0x131) return 'I';
    if (cp == 0x17F) return 'S';
    if (UpperOfPair(cp, 0x100, 0x12F, false) || UpperOfPair(cp, 0x132, 0x137, false) ||
        UpperOfPair(cp, 0x139, 0x148, true) || UpperOfPair(cp, 0x14A, 0x177, false) ||
        UpperOfPair(cp, 0x179, 0x17E, true)) {
      return cp - 1;
    }
    return cp;
  }
  if (InRange(cp, 0x370, 0x3FF)) {
    switch (cp) {
      case 0x371:
      case 0x373:
      case 0x377:
        return cp - 1;
      case 0x3F3:
        return 0x37F;
      case 0x3AC:
        return 0x386;
      case 0x3CC:
        return 0x38C;
      case 0x3CD:
      case 0x3CE:
        return cp - 63;
      case 0x3C2:
        return 0x3A3;  // final sigma
      case 0x3D7:
        return 0x3CF;
      case 0x3D0:
        return 0x392;
      case 0x3D1:
        return 0x398;
      case 0x3D5:
        return 0x3A6;
      case 0x3D6:
        return 0x3A0;
      case 0x3F0:
        return 0x39A;
      case 0x3F1:
        return 0x3A1;
      case 0x3F5:
        return 0x395;
      case 0x3F8:
      case 0x3FB:
        return cp - 1;
      case 0x3F2:
        return 0x3F9;
      default:
        break;
    }
    if (InRange(cp, 0x3AD, 0x3AF)) return cp - 37;
    if (InRange(cp, 0x3B1, 0x3CB)) return cp - 32;
    if (UpperOfPair(cp, 0x3D8, 0x3EF, false)) return cp - 1;
    // The reverse of the fold's −130: 0x37B to 0x37D become 0x3FD to 0x3FF.
    if (InRange(cp, 0x37B, 0x37D)) return cp + 130;
    return cp;
  }
  if (InRange(cp, 0x400, 0x4FF)) {
    if (InRange(cp, 0x450, 0x45F)) return cp - 80;
    if (InRange(cp, 0x430, 0x44F)) return cp - 32;
    if (cp == 0x4CF) return 0x4C0;
    if (UpperOfPair(cp, 0x460, 0x481, false) || UpperOfPair(cp, 0x48A, 0x4BF, false) ||
        UpperOfPair(cp, 0x4C1, 0x4CE, true) || UpperOfPair(cp, 0x4D0, 0x4FF, false)) {
      return cp - 1;
    }
    return cp;
  }
  return cp;
}

// Maps every valid character; ill-formed bytes are copied unchanged so that the text keeps
// its identity.
template <typename Map>
std::string MapText(std::string_view text, Map map) {
  // The output can differ in length from the input; for example, FoldChar turns the two-byte 0x17F
  // into 's'. The reserve is therefore only a hint.
  std::string out;
  out.reserve(text.size());
  size_t pos = 0;
  while (pos < text.size()) {
    const TUtf8Char d = DecodeUtf8Char(text, pos);
    if (d.Valid) {
      AppendUtf8Char(out, map(d.CodePoint));
    } else {
      // An invalid result has Length 1, so exactly the offending byte is copied and decoding
      // resumes at the next byte.
      out.push_back(text[pos]);
    }
    pos += d.Length;
  }
  return out;
}

}  // namespace

// Requires pos < text.size(). ASCII is returned without any further checks.
TUtf8Char DecodeUtf8Char(std::string_view text, size_t pos) {
  const auto at = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = at(pos);
  if (lead < 0x80) return {lead, 1, true};
  const TUtf8Char invalid{kReplacement, 1, false};
  size_t length = 0;
  // low and high bound only the second byte. A lead that allows overlong, surrogate or
  // out-of-range forms narrows one bound, and later bytes only need to be continuation bytes.
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;   // overlong below U+0800
    if (lead == 0xED) high = 0x9F;  // surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;   // overlong below U+10000
    if (lead == 0xF4) high = 0x8F;  // beyond U+10FFFF
  } else {
    // Leads 0x80 to 0xC1 and 0xF5 to 0xFF start no well-formed sequence.
    return invalid;
  }
  // Because pos < size, this subtraction cannot wrap. A sequence cut off by the end of the text is
  // invalid and consumes one byte.
  if (text.size() - pos < length) return invalid;
  const unsigned char second = at(pos + 1);
  if (second < low || second > high) return invalid;
  // For E2 82 AC: the lead gives 0x2, the second byte makes it (0x2<<6)|0x02 = 0x82, and the third
  // makes it (0x82<<6)|0x2C = 0x20AC.
  char32_t cp = lead & (length == 2 ? 0x1Fu : length == 3 ? 0x0Fu : 0x07u);
  cp = (cp << 6) | (second & 0x3Fu);
  for (size_t i = 2; i < length; ++i) {
    const unsigned char next = at(pos + i);
    if (!IsContinuation(next)) return invalid;
    cp = (cp << 6) | (next & 0x3Fu);
  }
  return {cp, length, true};
}

// The byte count follows the code point's range. For example, 0xE9 becomes C3 A9: 0xC0|(0xE9>>6) =
// 0xC3 and 0x80|(0xE9&0x3F) = 0xA9.
void AppendUtf8Char(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

std::u16string Utf8ToUtf16(std::string_view text) {
  std::u16string out;
  // Each UTF-16 unit comes from at least one byte (four bytes give two units), so the byte count
  // is an upper bound.
  out.reserve(text.size());
  size_t pos = 0;
  while (pos < text.size()) {
    const TUtf8Char d = DecodeUtf8Char(text, pos);
    pos += d.Length;
    // For U+1F600, v = 0xF600, which gives the high unit 0xD800+0x3D = 0xD83D and the low unit
    // 0xDC00+0x200 = 0xDE00. An invalid byte arrives here as 0xFFFD and takes one unit.
    if (d.CodePoint >= 0x10000) {
      const char32_t v = d.CodePoint - 0x10000;
      out.push_back(static_cast<char16_t>(0xD800 + (v >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + (v & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(d.CodePoint));
    }
  }
  return out;
}

std::string Utf16ToUtf8(std::u16string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const char32_t unit = text[i];
    // A high unit combines only with a low unit directly after it; the pair is consumed together
    // by the extra ++i.
    if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
        text[i + 1] <= 0xDFFF) {
      const char32_t low = text[i + 1];
      AppendUtf8Char(out, 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
      ++i;
    } else if (unit >= 0xD800 && unit <= 0xDFFF) {
      AppendUtf8Char(out, kReplacement);
    } else {
      AppendUtf8Char(out, unit);
    }
  }
  return out;
}

// Empty text is valid.
bool IsValidUtf8(std::string_view text) {
  size_t pos = 0;
  while (pos < text.size()) {
    const TUtf8Char d = DecodeUtf8Char(text, pos);
    if (!d.Valid) return false;
    pos += d.Length;
  }
  return true;
}

// Counts the way Utf8ToUtf16 emits units, so each invalid byte counts as one unit.
size_t Utf16Length(std::string_view text) {
  size_t units = 0;
  size_t pos = 0;
  while (pos < text.size()) {
    const TUtf8Char d = DecodeUtf8Char(text, pos);
    units += d.CodePoint >= 0x10000 ? 2 : 1;
    pos += d.Length;
  }
  return units;
}

std::string Utf16Left(std::string_view text, size_t units) {
  size_t used = 0;
  size_t pos = 0;
  while (pos < text.size()) {
    const TUtf8Char d = DecodeUtf8Char(text, pos);
    const size_t width = d.CodePoint >= 0x10000 ? 2 : 1;
    // For "a" followed by a four-byte character and units = 2: after 'a', used is 1, and 1+2 > 2
    // stops the loop, so the result is "a".
    if (used + width > units) break;
    used += width;
    pos += d.Length;
  }
  return std::string(text.substr(0, pos));
}

std::string FoldCase(std::string_view text) {
  return MapText(text, FoldChar);
}

bool SameTextIgnoreCase(std::string_view a, std::string_view b) {
  // ASCII first, without decoding: typing compares every imported value with a few words.
  size_t i = 0;
  // While both sides are ASCII, bytes are compared directly. The first non-ASCII byte on either
  // side starts decoding at the same offset in both, because every byte before it was a one-byte
  // character.
  const size_t common = std::min(a.size(), b.size());
  for (; i < common; ++i) {
    const auto x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
    if ((x | y) >= 0x80) break;
    // Bytes may differ only by the 0x20 bit: 'A' (0x41)|0x20 = 'a'.
    if (x != y && (x | 0x20) != (y | 0x20)) return false;
    // The 0x20 bit counts as case only for letters. '@' (0x40) and '`' (0x60) both OR to 0x60, but
    // that is not a letter, so the texts differ.
    if (x != y && ((x | 0x20) < 'a' || (x | 0x20) > 'z')) return false;
  }
  // All common bytes matched as ASCII, and a longer tail cannot fold to nothing, so only equal
  // lengths match.
  if (i == common) return a.size() == b.size();
  size_t j = i;
  while (i < a.size() && j < b.size()) {
    const TUtf8Char da = DecodeUtf8Char(a, i);
    const TUtf8Char db = DecodeUtf8Char(b, j);
    // An ill-formed byte matches only an ill-formed byte of the same value.
    if (da.Valid != db.Valid) return false;
    if (da.Valid) {
      if (FoldChar(da.CodePoint) != FoldChar(db.CodePoint)) return false;
    } else if (a[i] != b[j]) {
      return false;
    }
    i += da.Length;
    j += db.Length;
  }
  // A fold can change the byte length (0x130 is two bytes, 'i' is one), so both sides must be used
  // up at the same moment.
  return i == a.size() && j == b.size();
}

std::string UpperCase(std::string_view text) {
  return MapText(text, UpperChar);
}

// Multi-byte UTF-8 bytes are all ≥ 0x80, so only ASCII space and control bytes are trimmed. The
// result is a view into the caller's text.
std::string_view TrimText(std::string_view text) {
  size_t first = 0;
  size_t last = text.size();
  while (first < last && static_cast<unsigned char>(text[first]) <= 0x20) ++first;
  while (last > first && static_cast<unsigned char>(text[last - 1]) <= 0x20) --last;
  return text.substr(first, last - first);
}

}  // namespace vantor
