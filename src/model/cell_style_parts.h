// The interned parts a cell style is made of (font, fill, borders, number format), the
// enumerations they use and the tables that intern them. A stored part is never changed: an
// edit clones it, changes the clone and interns the clone.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/hash_table.h"
#include "model/number_format.h"
#include "model/style_stream.h"
#include "model/types.h"

namespace vantor {

class TSpreadSheetCellStyles;

// Enumerations (one byte each; the order is the stored value) ---------------------------------

enum TSpreadSheetDataAlignHorz : uint8_t {
  ssahGeneral,
  ssahLeft,
  ssahCenter,
  ssahRight,
  ssahFill,
  ssahJustify,
  ssahDistributed
};
constexpr uint8_t kDataAlignHorzCount = 7;

enum TSpreadSheetDataAlignVert : uint8_t {
  ssavTop,
  ssavCenter,
  ssavBottom,
  ssavJustify,
  ssavDistributed
};
constexpr uint8_t kDataAlignVertCount = 5;

enum TSpreadSheetCellState : uint8_t { csLocked, csHidden, csShrinkToFit, csWordWrap };
using TSpreadSheetCellStates = TEnumSet<TSpreadSheetCellState>;
constexpr uint8_t kCellStateCount = 4;

enum TSpreadSheetFontScript : uint8_t { fsNone, fsSuperscript, fsSubscript };
constexpr uint8_t kFontScriptCount = 3;

enum TFontPitch : uint8_t { fpDefault, fpVariable, fpFixed };
constexpr uint8_t kFontPitchCount = 3;

enum TFontStyle : uint8_t { fsBold, fsItalic, fsUnderline, fsStrikeOut };
using TFontStyles = TEnumSet<TFontStyle>;
constexpr uint8_t kFontStyleCount = 4;

// The four sides of a cell.
enum TcxBorder : uint8_t { bLeft, bTop, bRight, bBottom };
constexpr uint8_t kBorderCount = 4;
constexpr std::array<TcxBorder, 4> kAllBorders = {bLeft, bTop, bRight, bBottom};
// Left faces right and top faces bottom.
constexpr TcxBorder OppositeBorder(TcxBorder side) {
  return static_cast<TcxBorder>((side + 2) % 4);
}

enum TSpreadSheetCellFillStyle : uint8_t {
  sscfsSolid,
  sscfsGray75,
  sscfsGray50,
  sscfsGray25,
  sscfsGray12,
  sscfsGray6,
  sscfsHorzStrip,
  sscfsVertStrip,
  sscfsRevDiagonalStrip,
  sscfsDiagonalStrip,
  sscfsDiagCrossHatch,
  sscfsThickCrossHatch,
  sscfsThinHorzStrip,
  sscfsThinVertStrip,
  sscfsThinRevDiagonalStrip,
  sscfsThinDiagonalStrip,
  sscfsThinDiagCrossHatch,
  sscfsThinThickCrossHatch
};
constexpr uint8_t kCellFillStyleCount = 18;

enum TSpreadSheetCellBorderStyle : uint8_t {
  sscbsDefault,  // no border set
  sscbsHair,
  sscbsDotted,
  sscbsDashDotDot,
  sscbsDashDot,
  sscbsDashed,
  sscbsThin,
  sscbsMediumDashDotDot,
  sscbsSlantedDashDot,
  sscbsMediumDashDot,
  sscbsMediumDashed,
  sscbsMedium,
  sscbsThick,
  sscbsDouble,
  sscbsNone  // explicitly no border
};
constexpr uint8_t kCellBorderStyleCount = 15;

// Which of two touching borders wins (the heavier), and the drawn line thickness in pixels.
int BorderStyleWeight(TSpreadSheetCellBorderStyle style) noexcept;
int BorderStyleThickness(TSpreadSheetCellBorderStyle style) noexcept;

// A byte from a stream or file as a member of an enumeration with `count` members; anything
// outside the range is the default, so no table is ever indexed past its end.
template <class E>
constexpr E EnumFromByte(uint32_t value, uint8_t count, E fallback) noexcept {
  return value < count ? static_cast<E>(value) : fallback;
}
// The bits of a set that name members; unknown bits are dropped.
template <class E>
TEnumSet<E> EnumSetFromByte(uint32_t bits, uint8_t count) noexcept {
  TEnumSet<E> set;
  for (uint8_t i = 0; i < count; ++i)
    if (bits & (1u << i)) set.Include(static_cast<E>(i));
  return set;
}

// a * b / c rounded to the nearest integer, halves away from zero; -1 when c is 0.
int MulDiv(int a, int b, int c) noexcept;

// Collects the bytes of a key in the documented order, little-endian, and hashes them.
class TStyleKeyBuilder {
 public:
  void Byte(uint8_t value) noexcept {
    if (size_ < bytes_.size()) bytes_[size_++] = value;
  }
  void UInt32(uint32_t value) noexcept {
    for (int shift = 0; shift < 32; shift += 8) Byte(static_cast<uint8_t>(value >> shift));
  }
  void Int32(int32_t value) noexcept { UInt32(static_cast<uint32_t>(value)); }
  uint32_t Hash(uint32_t seed) const;

 private:
  std::array<uint8_t, 64> bytes_{};  // the longest key (a style's) takes 30 bytes
  size_t size_ = 0;
};

// Parts ----------------------------------------------------------------------------------------

class TSpreadSheetFontHandle : public THashTableItem {
 public:
  TSpreadSheetFontHandle() = default;

  uint8_t Charset() const noexcept { return charset_; }
  TColor Color() const noexcept { return color_; }
  const std::string& Name() const noexcept { return name_; }
  TFontPitch Pitch() const noexcept { return pitch_; }
  TSpreadSheetFontScript Script() const noexcept { return script_; }
  // Whole points.
  int Size() const noexcept { return size_; }
  TFontStyles Style() const noexcept { return style_; }
  // The pixel height at 96 pixels per inch (negative: a character height).
  int Height() const noexcept { return -MulDiv(size_, 96, 72); }

  // Only on a part that is not stored yet.
  void SetCharset(uint8_t value) { charset_ = value; }
  void SetColor(TColor value) { color_ = value; }
  void SetName(std::string value) { name_ = std::move(value); }
  void SetPitch(TFontPitch value) { pitch_ = value; }
  void SetScript(TSpreadSheetFontScript value) { script_ = value; }
  void SetSize(int value) { size_ = value; }
  void SetStyle(TFontStyles value) { style_ = value; }

  void Assign(const TSpreadSheetFontHandle& source);
  std::unique_ptr<TSpreadSheetFontHandle> Clone() const;
  void SaveToStream(TBinaryStreamWriter& writer) const;
  void LoadFromStream(TBinaryStreamReader& reader);

 protected:
  uint32_t CalculateKey() const override;
  bool DoIsEqual(const THashTableItem& other) const override;

 private:
  uint8_t charset_ = 1;
  TColor color_ = clDefault;
  std::string name_ = "Calibri";
  TFontPitch pitch_ = fpDefault;
  TSpreadSheetFontScript script_ = fsNone;
  int size_ = 11;
  TFontStyles style_;
};

class TSpreadSheetBrushHandle : public THashTableItem {
 public:
  TColor BackgroundColor() const noexcept { return backgroundColor_; }
  TColor ForegroundColor() const noexcept { return foregroundColor_; }
  TSpreadSheetCellFillStyle Style() const noexcept { return style_; }
  void SetBackgroundColor(TColor value) { backgroundColor_ = value; }
  void SetForegroundColor(TColor value) { foregroundColor_ = value; }
  void SetStyle(TSpreadSheetCellFillStyle value) { style_ = value; }

  void Assign(const TSpreadSheetBrushHandle& source);
  std::unique_ptr<TSpreadSheetBrushHandle> Clone() const;
  void SaveToStream(TBinaryStreamWriter& writer) const;
  void LoadFromStream(TBinaryStreamReader& reader);

 protected:
  uint32_t CalculateKey() const override;
  bool DoIsEqual(const THashTableItem& other) const override;

 private:
  TColor backgroundColor_ = clDefault;
  TColor foregroundColor_ = clDefault;
  TSpreadSheetCellFillStyle style_ = sscfsSolid;
};

class TSpreadSheetBordersHandle : public THashTableItem {
 public:
  TColor BorderColor(TcxBorder side) const noexcept { return color_[side]; }
  // The side was taken over from the neighbouring cell by border merging.
  bool BorderIsAuto(TcxBorder side) const noexcept { return isAuto_[side]; }
  TSpreadSheetCellBorderStyle BorderStyle(TcxBorder side) const noexcept { return style_[side]; }
  void SetBorderColor(TcxBorder side, TColor value) { color_[side] = value; }
  void SetBorderIsAuto(TcxBorder side, bool value) { isAuto_[side] = value; }
  void SetBorderStyle(TcxBorder side, TSpreadSheetCellBorderStyle value) { style_[side] = value; }

  void Assign(const TSpreadSheetBordersHandle& source);
  // One side: colour, auto flag and style.
  void Assign(const TSpreadSheetBordersHandle& source, TcxBorder side);
  // Colour and style of a side against the source's same side or given side (auto not compared).
  bool IsEqual(const TSpreadSheetBordersHandle& source, TcxBorder side) const {
    return IsEqual(source, side, side);
  }
  bool IsEqual(const TSpreadSheetBordersHandle& source, TcxBorder side,
               TcxBorder sourceSide) const {
    return color_[side] == source.color_[sourceSide] && style_[side] == source.style_[sourceSide];
  }
  using THashTableItem::IsEqual;
  std::unique_ptr<TSpreadSheetBordersHandle> Clone() const;
  void SaveToStream(TBinaryStreamWriter& writer) const;
  void LoadFromStream(TBinaryStreamReader& reader);

 protected:
  uint32_t CalculateKey() const override;
  bool DoIsEqual(const THashTableItem& other) const override;

 private:
  std::array<TColor, 4> color_{clDefault, clDefault, clDefault, clDefault};
  std::array<bool, 4> isAuto_{};
  std::array<TSpreadSheetCellBorderStyle, 4> style_{};
};

// A number format: code text and built-in id (-1 for a user code), compiled on first use.
class TSpreadSheetFormatHandle : public THashTableItem {
 public:
  TSpreadSheetFormatHandle(std::string code, int id) : code_(std::move(code)), id_(id) {}

  const std::string& FormatCode() const noexcept { return code_; }
  int FormatCodeID() const noexcept { return id_; }

  bool IsDateTime() const { return Formatter().IsDateTime(); }
  bool IsText() const { return Formatter().IsText(); }
  bool IsTime() const { return Formatter().IsTime(); }
  void Format(const TVariant& value, TSpreadSheetCellDataType kind,
              const TSpreadSheetCustomFormatSettings& settings,
              TSpreadSheetNumberFormatResult& result) const {
    Formatter().Format(value, kind, settings, result);
  }

  void Assign(const TSpreadSheetFormatHandle& source);
  std::unique_ptr<TSpreadSheetFormatHandle> Clone() const;
  void SaveToStream(TBinaryStreamWriter& writer) const;
  void LoadFromStream(TBinaryStreamReader& reader);

 protected:
  uint32_t CalculateKey() const override;
  bool DoIsEqual(const THashTableItem& other) const override;

 private:
  const TSpreadSheetCustomNumberFormat& Formatter() const;

  std::string code_;
  int id_;
  mutable std::unique_ptr<TSpreadSheetCustomNumberFormat> formatter_;
};

// Tables ---------------------------------------------------------------------------------------

// A table of one kind of part with its default part (one reference held by the table).
template <class T>
class TSpreadSheetPartTable : public THashTable {
 public:
  ~TSpreadSheetPartTable() override {
    if (defaultPart_) defaultPart_->Release();
    defaultPart_ = nullptr;
    Clear();
  }

  // The stored part equal to `part` (destroying `part`), or `part` now stored; no reference
  // taken.
  T* Add(std::unique_ptr<T> part) {
    part->UpdateKey();
    return static_cast<T*>(AddItem(std::move(part)));
  }
  // A new, unstored copy of the default part, to be filled and added.
  std::unique_ptr<T> Create() const { return defaultPart_->Clone(); }
  // A part of another table interned here; none gives none.
  T* AddClone(const T* part) { return part ? Add(part->Clone()) : nullptr; }
  T* CreateFromStream(TBinaryStreamReader& reader) {
    std::unique_ptr<T> part = Create();
    part->LoadFromStream(reader);
    return Add(std::move(part));
  }
  T* DefaultPart() const noexcept { return defaultPart_; }
  TSpreadSheetCellStyles* Styles() const noexcept { return styles_; }

 protected:
  void SetDefaultPart(std::unique_ptr<T> part) {
    defaultPart_ = Add(std::move(part));
    defaultPart_->AddRef();
  }

 private:
  friend class TSpreadSheetCellStyles;
  T* defaultPart_ = nullptr;
  TSpreadSheetCellStyles* styles_ = nullptr;
};

class TSpreadSheetFonts : public TSpreadSheetPartTable<TSpreadSheetFontHandle> {
 public:
  TSpreadSheetFonts() { SetDefaultPart(std::make_unique<TSpreadSheetFontHandle>()); }
  TSpreadSheetFontHandle* AddFont(std::unique_ptr<TSpreadSheetFontHandle> font) {
    return Add(std::move(font));
  }
  std::unique_ptr<TSpreadSheetFontHandle> CreateFont() const {
    auto font = Create();
    font->SetCharset(1);
    return font;
  }
  TSpreadSheetFontHandle* DefaultFont() const noexcept { return DefaultPart(); }
};

class TSpreadSheetBrushes : public TSpreadSheetPartTable<TSpreadSheetBrushHandle> {
 public:
  TSpreadSheetBrushes() { SetDefaultPart(std::make_unique<TSpreadSheetBrushHandle>()); }
  TSpreadSheetBrushHandle* AddBrush(std::unique_ptr<TSpreadSheetBrushHandle> brush) {
    return Add(std::move(brush));
  }
  std::unique_ptr<TSpreadSheetBrushHandle> CreateBrush() const { return Create(); }
  TSpreadSheetBrushHandle* DefaultBrush() const noexcept { return DefaultPart(); }
};

class TSpreadSheetBorders : public TSpreadSheetPartTable<TSpreadSheetBordersHandle> {
 public:
  TSpreadSheetBorders() { SetDefaultPart(std::make_unique<TSpreadSheetBordersHandle>()); }
  TSpreadSheetBordersHandle* AddBorders(std::unique_ptr<TSpreadSheetBordersHandle> borders) {
    return Add(std::move(borders));
  }
  std::unique_ptr<TSpreadSheetBordersHandle> CreateBorders() const { return Create(); }
  TSpreadSheetBordersHandle* DefaultBorders() const noexcept { return DefaultPart(); }
};

// Number formats. The built-in formats come from the number-format services; the default format
// is General (built-in 0).
class TSpreadSheetFormats : public TSpreadSheetPartTable<TSpreadSheetFormatHandle> {
 public:
  TSpreadSheetFormats();
  // The interned handle for a code and id; no reference taken.
  TSpreadSheetFormatHandle* Add(const std::string& code, int id);
  TSpreadSheetFormatHandle* AddFormat(const std::string& code, int id) { return Add(code, id); }
  using TSpreadSheetPartTable::Add;
  // The handle of a built-in id with the given regional settings.
  TSpreadSheetFormatHandle* AddBuiltIn(int id, const TSpreadSheetCustomFormatSettings& settings);
  TSpreadSheetFormatHandle* DefaultFormat() const noexcept { return DefaultPart(); }
  // A user code rather than a built-in one.
  static bool IsCustom(const TSpreadSheetFormatHandle& format) noexcept {
    return format.FormatCodeID() < 0;
  }
};

}  // namespace vantor
