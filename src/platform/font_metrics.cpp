#include "platform/font_metrics.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <unordered_map>
#include <vector>

#include "platform/numbers.h"

namespace vantor {
namespace {

// How the pixel values come out.
//
// The spreadsheet's layouts were made with GDI at 96 pixels per inch. The metric-compatible
// families installed here (Carlito for Calibri, Liberation for Arial...) reproduce the
// originals' design metrics (advance widths, win ascent and descent) but not their hinting
// instructions or device-metric tables, so a hinted FreeType rendering does not give the
// originals' pixel values (Carlito 11 pt hinted at 15 pixels per em has 8-pixel digits where
// Excel measures 7 for Calibri 11). The design metrics scaled to the exact pixel size
// (points x 96 / 72, not rounded to a whole pixels-per-em) do reproduce the published values:
// - each character's advance is its design advance at that size rounded to the nearest whole
//   pixel, and a text's width is the sum of these, as text extents add up whole-pixel glyph
//   advances (Calibri 11 and Arial 10 digits: 7.43 and 7.42 -> 7 pixels);
// - ascent and descent are usWinAscent and usWinDescent (hhea when there is no OS/2 table)
//   at that size, each rounded up so that the line covers the font's whole extent (Calibri 11:
//   13.97 + 3.94 -> 14 + 4 = 18; Arial 10: 12.07 + 2.83 -> 13 + 3 = 16).
// Only the font's tables are read: no glyph is loaded or hinted, which also keeps measuring fast.

constexpr double kPixelsPerPoint = 96.0 / 72.0;
// Larger sizes are measured as this size; nothing displays beyond it and sums stay in range.
constexpr double kMaxSizePoints = 4096;
// A tiny allowance so that a product that is mathematically whole does not round up past it.
constexpr double kRoundingSlack = 1e-7;

// Without any usable font file, the measurements are estimated with the proportions of the
// workbook's default font (Calibri / Carlito, per 2048 units to the em): every character as wide
// as a digit.
constexpr double kEstimateAscent = 1950.0 / 2048;
constexpr double kEstimateDescent = 550.0 / 2048;
constexpr double kEstimateAdvance = 1038.0 / 2048;

// Characters the chosen font lacks are measured in this family (same weight and slant); when it
// lacks them too, the chosen font's missing-glyph box (.notdef) is measured.
constexpr const char* kFallbackFamily = "DejaVu Sans";

int RoundUp(double value) {
  return static_cast<int>(std::ceil(value - kRoundingSlack));
}

int RoundToNearest(double value) {
  return static_cast<int>(std::floor(value + 0.5));
}

bool IsControl(char32_t code) {
  return code < 0x20 || code == 0x7F;
}

// Decodes one character and advances `pos`; an invalid sequence gives U+FFFD for one byte.
char32_t NextCodePoint(std::string_view text, size_t& pos) {
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(pos);
  if (lead < 0x80) {
    ++pos;
    return lead;
  }
  size_t length = 0;
  char32_t code = 0, minimum = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, code = lead & 0x1Fu, minimum = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, code = lead & 0x0Fu, minimum = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, code = lead & 0x07u, minimum = 0x10000;
  }
  if (length == 0 || pos + length > text.size()) {
    ++pos;
    return 0xFFFD;
  }
  for (size_t i = 1; i < length; ++i) {
    const unsigned char next = byte(pos + i);
    if ((next & 0xC0u) != 0x80u) {
      ++pos;
      return 0xFFFD;
    }
    code = (code << 6) | (next & 0x3Fu);
  }
  if (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
    ++pos;
    return 0xFFFD;
  }
  pos += length;
  return code;
}

// One opened font file (or one face of a collection).
class TFace {
 public:
  TFace(FT_Face face, std::string file) : face_(face), file_(std::move(file)) {
    unitsPerEm_ = face->units_per_EM > 0 ? face->units_per_EM : 2048;
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    if (os2 && os2->version != 0xFFFF && os2->usWinAscent + os2->usWinDescent > 0) {
      ascent_ = os2->usWinAscent;
      descent_ = os2->usWinDescent;
    } else {
      // FreeType fills these from hhea, or from the font's bounding box for other formats.
      ascent_ = face->ascender;
      descent_ = -face->descender;
    }
    if (descent_ < 0) descent_ = 0;
    if (ascent_ < 0) ascent_ = 0;
    // Symbol fonts map their characters into U+F000..U+F0FF of a symbol table instead of
    // Unicode; FreeType leaves them without a selected table.
    if (face->charmap && face->charmap->encoding == FT_ENCODING_MS_SYMBOL)
      symbol_ = true;
    else if (!face->charmap && FT_Select_Charmap(face, FT_ENCODING_MS_SYMBOL) == 0)
      symbol_ = true;
    advances_.assign(static_cast<size_t>(face->num_glyphs > 0 ? face->num_glyphs : 0), -1);
  }
  ~TFace() { FT_Done_Face(face_); }
  TFace(const TFace&) = delete;
  TFace& operator=(const TFace&) = delete;

  const std::string& File() const noexcept { return file_; }
  double UnitsPerEm() const noexcept { return unitsPerEm_; }
  double Ascent() const noexcept { return ascent_; }
  double Descent() const noexcept { return descent_; }

  // 0 when the font has no glyph for the character.
  FT_UInt GlyphIndex(char32_t code) const {
    if (symbol_) return code < 0x100 ? FT_Get_Char_Index(face_, code | 0xF000u) : 0;
    return face_->charmap ? FT_Get_Char_Index(face_, code) : 0;
  }

  // The glyph's advance in font units.
  double AdvanceUnits(FT_UInt glyph) {
    if (glyph >= advances_.size()) return 0;
    int32_t& cached = advances_[glyph];
    if (cached < 0) {
      FT_Fixed advance = 0;
      if (FT_Get_Advance(face_, glyph, FT_LOAD_NO_SCALE, &advance) != 0 || advance < 0) advance = 0;
      cached =
          static_cast<int32_t>(std::min<FT_Fixed>(advance, std::numeric_limits<int32_t>::max()));
    }
    return cached;
  }

 private:
  FT_Face face_;
  std::string file_;
  double unitsPerEm_ = 2048;
  double ascent_ = 0;
  double descent_ = 0;
  bool symbol_ = false;
  std::vector<int32_t> advances_;
};

// A family's match for a weight and slant: the face to use, whether fontconfig asks for the bold
// to be synthesized (the family has no bold face), and the fallback face for missing characters.
struct TResolved {
  TFace* Face = nullptr;
  bool Embolden = false;
};

// A face at one pixel size, with every measurement made at that size.
struct TSizedFont {
  TResolved Primary;
  TResolved Fallback;  // Face is null when there is none besides the primary
  double PixelSize = 0;
  TFontMetricsInfo Metrics;
  int MaxDigitWidth = -1;
  std::array<int32_t, 128> Ascii{};
  std::unordered_map<char32_t, int32_t> Others;

  TSizedFont() { Ascii.fill(-1); }

  int ScaledAdvance(const TResolved& resolved, FT_UInt glyph) const {
    const int advance = RoundToNearest(resolved.Face->AdvanceUnits(glyph) * PixelSize /
                                       resolved.Face->UnitsPerEm());
    // A synthesized bold is one pixel wider per drawn character, as GDI emboldens.
    return resolved.Embolden && advance > 0 ? advance + 1 : advance;
  }

  int MeasureCharacter(char32_t code) const {
    if (IsControl(code) || PixelSize <= 0) return 0;
    if (!Primary.Face) return RoundToNearest(kEstimateAdvance * PixelSize);
    const FT_UInt glyph = Primary.Face->GlyphIndex(code);
    if (glyph == 0 && Fallback.Face) {
      if (const FT_UInt other = Fallback.Face->GlyphIndex(code))
        return ScaledAdvance(Fallback, other);
    }
    return ScaledAdvance(Primary, glyph);
  }

  int Advance(char32_t code) {
    if (code < Ascii.size()) {
      int32_t& cached = Ascii[code];
      if (cached < 0) cached = MeasureCharacter(code);
      return cached;
    }
    const auto found = Others.find(code);
    if (found != Others.end()) return found->second;
    const int advance = MeasureCharacter(code);
    Others.emplace(code, advance);
    return advance;
  }
};

struct TSizedKey {
  const TFace* Primary;
  const TFace* Fallback;
  double PixelSize;
  bool EmboldenPrimary;
  bool EmboldenFallback;
  bool operator==(const TSizedKey&) const = default;
};

struct TSizedKeyHash {
  size_t operator()(const TSizedKey& key) const noexcept {
    size_t hash = std::hash<const void*>()(key.Primary);
    hash = hash * 31 + std::hash<const void*>()(key.Fallback);
    hash = hash * 31 + std::hash<double>()(key.PixelSize);
    return hash * 4 + (key.EmboldenPrimary ? 2u : 0u) + (key.EmboldenFallback ? 1u : 0u);
  }
};

struct TDescriptionHash {
  size_t operator()(const TFontDescription& font) const noexcept {
    size_t hash = std::hash<std::string>()(font.Family);
    hash = hash * 31 + std::hash<double>()(font.SizePoints);
    return hash * 4 + (font.Bold ? 2u : 0u) + (font.Italic ? 1u : 0u);
  }
};

double NormalizedSize(double points) {
  if (!(points > 0)) return 0;  // also NaN
  return std::min(points, kMaxSizePoints);
}

}  // namespace

#if defined(__SANITIZE_ADDRESS__)
#define VANTOR_FONTS_UNDER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VANTOR_FONTS_UNDER_ASAN 1
#endif
#endif
#ifdef VANTOR_FONTS_UNDER_ASAN
// fontconfig 2.14 loses a few hundred bytes while parsing its configuration files
// (FcInitLoadConfigAndFonts), once per process, and the sanitizer builds make leaks fatal. The
// library has no frame pointers, so the sanitizer's fast unwinding stops inside it and only the
// library itself can name the leak.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\n";
}
#endif

struct TFontMetricsService::TImpl {
  FT_Library library = nullptr;
  bool started = false;
  // Faces by file and face index; a file that cannot be used stays here as null.
  std::unordered_map<std::string, std::unique_ptr<TFace>> faces;
  // Matches by family name, weight and slant.
  std::unordered_map<std::string, TResolved> matches;
  std::unordered_map<TSizedKey, std::unique_ptr<TSizedFont>, TSizedKeyHash> sized;
  std::unordered_map<TFontDescription, TSizedFont*, TDescriptionHash> descriptions;
  // Layouts measure long runs of cells in one font.
  TFontDescription lastDescription;
  TSizedFont* lastSized = nullptr;

  ~TImpl() {
    sized.clear();
    faces.clear();
    if (library) FT_Done_FreeType(library);
  }

  void Start() {
    if (started) return;
    started = true;
    if (FT_Init_FreeType(&library) != 0) library = nullptr;
    FcInit();
  }

  TFace* OpenFace(const std::string& file, int index) {
    std::string key = file;
    key += '\0';
    key += FormatInt(index);
    const auto found = faces.find(key);
    if (found != faces.end()) return found->second.get();
    std::unique_ptr<TFace> face;
    FT_Face ftFace = nullptr;
    if (library && FT_New_Face(library, file.c_str(), index, &ftFace) == 0) {
      if (FT_IS_SCALABLE(ftFace))
        face = std::make_unique<TFace>(ftFace, file);
      else
        FT_Done_Face(ftFace);
    }
    return faces.emplace(std::move(key), std::move(face)).first->second.get();
  }

  // The best usable match fontconfig offers; the fallback family when that file cannot be
  // used; a null face (estimates) when neither can.
  TResolved Resolve(const std::string& family, bool bold, bool italic) {
    std::string key = family;
    key += '\0';
    key += bold ? 'b' : '-';
    key += italic ? 'i' : '-';
    const auto found = matches.find(key);
    if (found != matches.end()) return found->second;
    TResolved resolved = Match(family, bold, italic);
    if (!resolved.Face && family != kFallbackFamily)
      resolved = Resolve(kFallbackFamily, bold, italic);
    matches.emplace(std::move(key), resolved);
    return resolved;
  }

  TResolved Match(const std::string& family, bool bold, bool italic) {
    TResolved resolved;
    FcPattern* pattern = FcPatternCreate();
    if (!pattern) return resolved;
    if (!family.empty())
      FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    // Outline fonts only: a bitmap font has no design metrics to scale.
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (!match) return resolved;
    FcChar8* file = nullptr;
    int index = 0;
    FcBool embolden = FcFalse;
    if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file) {
      if (FcPatternGetInteger(match, FC_INDEX, 0, &index) != FcResultMatch) index = 0;
      if (FcPatternGetBool(match, FC_EMBOLDEN, 0, &embolden) != FcResultMatch) embolden = FcFalse;
      resolved.Face = OpenFace(reinterpret_cast<const char*>(file), index);
      resolved.Embolden = resolved.Face && embolden == FcTrue;
    }
    FcPatternDestroy(match);
    return resolved;
  }

  TSizedFont& Sized(const TFontDescription& font) {
    if (std::isnan(font.SizePoints)) {
      // NaN equals nothing, not even itself: it would never be found again.
      TFontDescription sizeless = font;
      sizeless.SizePoints = 0;
      return Sized(sizeless);
    }
    if (lastSized && font == lastDescription) return *lastSized;
    TSizedFont*& slot = descriptions[font];
    if (!slot) slot = &Create(font);
    lastDescription = font;
    lastSized = slot;
    return *slot;
  }

  TSizedFont& Create(const TFontDescription& font) {
    Start();
    TSizedKey key{};
    const TResolved primary = Resolve(font.Family, font.Bold, font.Italic);
    TResolved fallback = Resolve(kFallbackFamily, font.Bold, font.Italic);
    if (fallback.Face == primary.Face) fallback = TResolved{};
    key.Primary = primary.Face;
    key.Fallback = fallback.Face;
    key.PixelSize = NormalizedSize(font.SizePoints) * kPixelsPerPoint;
    key.EmboldenPrimary = primary.Embolden;
    key.EmboldenFallback = fallback.Embolden;
    std::unique_ptr<TSizedFont>& slot = sized[key];
    if (!slot) {
      slot = std::make_unique<TSizedFont>();
      slot->Primary = primary;
      slot->Fallback = fallback;
      slot->PixelSize = key.PixelSize;
      if (primary.Face) {
        const double scale = key.PixelSize / primary.Face->UnitsPerEm();
        slot->Metrics.Ascent = RoundUp(primary.Face->Ascent() * scale);
        slot->Metrics.Descent = RoundUp(primary.Face->Descent() * scale);
      } else {
        slot->Metrics.Ascent = RoundUp(kEstimateAscent * key.PixelSize);
        slot->Metrics.Descent = RoundUp(kEstimateDescent * key.PixelSize);
      }
    }
    return *slot;
  }
};

TFontMetricsService& TFontMetricsService::Default() {
  static TFontMetricsService service;
  return service;
}

TFontMetricsService::TFontMetricsService() : impl_(std::make_unique<TImpl>()) {}

TFontMetricsService::~TFontMetricsService() = default;

TFontMetricsInfo TFontMetricsService::Metrics(const TFontDescription& font) {
  return impl_->Sized(font).Metrics;
}

int TFontMetricsService::TextWidth(const TFontDescription& font, std::string_view utf8) {
  if (utf8.empty()) return 0;
  TSizedFont& sized = impl_->Sized(font);
  int64_t width = 0;
  for (size_t pos = 0; pos < utf8.size();) {
    const auto lead = static_cast<unsigned char>(utf8[pos]);
    if (lead < 0x80) {
      ++pos;
      width += sized.Advance(lead);
    } else {
      width += sized.Advance(NextCodePoint(utf8, pos));
    }
  }
  return static_cast<int>(std::min<int64_t>(width, std::numeric_limits<int>::max()));
}

int TFontMetricsService::MaxDigitWidth(const TFontDescription& font) {
  TSizedFont& sized = impl_->Sized(font);
  if (sized.MaxDigitWidth < 0) {
    int widest = 0;
    for (char32_t digit = U'0'; digit <= U'9'; ++digit)
      widest = std::max(widest, sized.Advance(digit));
    sized.MaxDigitWidth = widest;
  }
  return sized.MaxDigitWidth;
}

std::string TFontMetricsService::FontFile(const TFontDescription& font) {
  const TSizedFont& sized = impl_->Sized(font);
  return sized.Primary.Face ? sized.Primary.Face->File() : std::string();
}

}  // namespace vantor
