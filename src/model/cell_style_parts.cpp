/*
 * Supplies the border-style weight and thickness tables, a rounded multiply-divide, and, for each
 * interned part (font, brush, borders, number format), its copy, clone, hash key, equality test
 * and stream reading and writing. Each part's key and its equality test must agree, so that equal
 * parts land in the same bucket and the table finds the stored one. Reading passes every
 * enumeration byte through EnumFromByte, so out-of-range values become defaults. Fields that only
 * later stream versions carry are written and read only when the stream version allows them.
 */
#include "model/cell_style_parts.h"

#include <cstdlib>

#include "model/lookup3.h"
#include "platform/text.h"

namespace vantor {
namespace {

// Weight decides which of two touching borders wins; thickness is the drawn line width in pixels.
struct TBorderStyleInfo {
  int weight;
  int thickness;
};

// Indexed by the enumeration value, so the rows must stay in enumeration order. sscbsNone weighs
// 1, which beats sscbsDefault at 0 but loses to every drawn style; its thickness is 0.
constexpr std::array<TBorderStyleInfo, kCellBorderStyleCount> kBorderStyleInfo = {{
    {0, 1},   // sscbsDefault
    {2, 1},   // sscbsHair
    {3, 1},   // sscbsDotted
    {4, 1},   // sscbsDashDotDot
    {5, 1},   // sscbsDashDot
    {6, 1},   // sscbsDashed
    {7, 1},   // sscbsThin
    {8, 2},   // sscbsMediumDashDotDot
    {9, 2},   // sscbsSlantedDashDot
    {10, 2},  // sscbsMediumDashDot
    {11, 2},  // sscbsMediumDashed
    {12, 2},  // sscbsMedium
    {13, 3},  // sscbsThick
    {14, 3},  // sscbsDouble
    {1, 0},   // sscbsNone
}};

// Goes through EnumFromByte, so a value outside the enumeration reads the sscbsDefault row rather
// than indexing past the table.
const TBorderStyleInfo& Info(TSpreadSheetCellBorderStyle style) noexcept {
  return kBorderStyleInfo[EnumFromByte(style, kCellBorderStyleCount, sscbsDefault)];
}

}  // namespace

int BorderStyleWeight(TSpreadSheetCellBorderStyle style) noexcept {
  return Info(style).weight;
}

int BorderStyleThickness(TSpreadSheetCellBorderStyle style) noexcept {
  return Info(style).thickness;
}

// The product is formed in 64 bits, so a * b cannot overflow int. Example: 11 * 96 / 72 gives n =
// 1056, q = 14 and r = 48; since 2 * 48 >= 72 the result is 15. With a negative product, -1056 /
// 72 gives q = -14 and r = -48, so it steps to -15, away from zero.
int MulDiv(int a, int b, int c) noexcept {
  if (c == 0) return -1;
  const long long n = static_cast<long long>(a) * b;
  const long long q = n / c, r = n % c;
  long long result = q;
  if (2 * std::llabs(r) >= std::llabs(static_cast<long long>(c)))
    result += ((n < 0) != (c < 0)) ? -1 : 1;
  return static_cast<int>(result);
}

// Hashes only the size_ bytes filled so far, so the unused tail of the array never affects the
// key.
uint32_t TStyleKeyBuilder::Hash(uint32_t seed) const {
  return HashLittle(bytes_.data(), size_, seed);
}

// Font -----------------------------------------------------------------------------------------

void TSpreadSheetFontHandle::Assign(const TSpreadSheetFontHandle& source) {
  charset_ = source.charset_;
  color_ = source.color_;
  size_ = source.size_;
  name_ = source.name_;
  pitch_ = source.pitch_;
  style_ = source.style_;
  script_ = source.script_;
}

std::unique_ptr<TSpreadSheetFontHandle> TSpreadSheetFontHandle::Clone() const {
  auto clone = std::make_unique<TSpreadSheetFontHandle>();
  clone->Assign(*this);
  return clone;
}

uint32_t TSpreadSheetFontHandle::CalculateKey() const {
  // The case-folded name, so that names equal ignoring case meet in one bucket run.
  TStyleKeyBuilder key;
  key.Byte(charset_);
  key.UInt32(color_);
  key.Int32(size_);
  key.Byte(pitch_);
  key.Byte(static_cast<uint8_t>(style_.Bits()));
  key.Byte(script_);
  // The case-folded name's hash is the seed, so fonts whose names differ only in case get one key,
  // matching the case-insensitive name test in DoIsEqual.
  return key.Hash(HashUtf16(FoldCase(name_), 0));
}

bool TSpreadSheetFontHandle::DoIsEqual(const THashTableItem& other) const {
  // A part of another type casts to null and compares unequal instead of being read as a font.
  const auto* o = dynamic_cast<const TSpreadSheetFontHandle*>(&other);
  return o && o->charset_ == charset_ && o->color_ == color_ && o->size_ == size_ &&
         o->pitch_ == pitch_ && o->style_ == style_ && o->script_ == script_ &&
         SameTextIgnoreCase(o->name_, name_);
}

// The write order is the stream layout; LoadFromStream must read the fields in the same order.
void TSpreadSheetFontHandle::SaveToStream(TBinaryStreamWriter& writer) const {
  writer.WriteByte(charset_);
  writer.WriteUInt32(color_);
  writer.WriteInt32(size_);
  writer.WriteWideString(name_);
  writer.WriteByte(pitch_);
  writer.WriteByte(static_cast<uint8_t>(style_.Bits()));
  // The script byte exists only in streams above version 9; LoadFromStream applies the same test
  // and uses fsNone otherwise.
  if (writer.Version() > 9) writer.WriteByte(script_);
}

void TSpreadSheetFontHandle::LoadFromStream(TBinaryStreamReader& reader) {
  charset_ = reader.ReadByte();
  color_ = reader.ReadUInt32();
  size_ = reader.ReadInt32();
  name_ = reader.ReadWideString();
  pitch_ = EnumFromByte(reader.ReadByte(), kFontPitchCount, fpDefault);
  style_ = EnumSetFromByte<TFontStyle>(reader.ReadByte(), kFontStyleCount);
  script_ =
      reader.Version() > 9 ? EnumFromByte(reader.ReadByte(), kFontScriptCount, fsNone) : fsNone;
}

// Brush ----------------------------------------------------------------------------------------

void TSpreadSheetBrushHandle::Assign(const TSpreadSheetBrushHandle& source) {
  backgroundColor_ = source.backgroundColor_;
  foregroundColor_ = source.foregroundColor_;
  style_ = source.style_;
}

std::unique_ptr<TSpreadSheetBrushHandle> TSpreadSheetBrushHandle::Clone() const {
  auto clone = std::make_unique<TSpreadSheetBrushHandle>();
  clone->Assign(*this);
  return clone;
}

uint32_t TSpreadSheetBrushHandle::CalculateKey() const {
  TStyleKeyBuilder key;
  key.UInt32(foregroundColor_);
  key.UInt32(backgroundColor_);
  key.Byte(style_);
  return key.Hash(0);
}

bool TSpreadSheetBrushHandle::DoIsEqual(const THashTableItem& other) const {
  const auto* o = dynamic_cast<const TSpreadSheetBrushHandle*>(&other);
  return o && o->foregroundColor_ == foregroundColor_ && o->backgroundColor_ == backgroundColor_ &&
         o->style_ == style_;
}

// The stream holds background before foreground, while the key takes them the other way round;
// that only changes the hash value, not which brushes match.
void TSpreadSheetBrushHandle::SaveToStream(TBinaryStreamWriter& writer) const {
  writer.WriteUInt32(backgroundColor_);
  writer.WriteUInt32(foregroundColor_);
  writer.WriteByte(style_);
}

void TSpreadSheetBrushHandle::LoadFromStream(TBinaryStreamReader& reader) {
  backgroundColor_ = reader.ReadUInt32();
  foregroundColor_ = reader.ReadUInt32();
  // An unknown fill byte becomes sscfsSolid.
  style_ = EnumFromByte(reader.ReadByte(), kCellFillStyleCount, sscfsSolid);
}

// Borders --------------------------------------------------------------------------------------

void TSpreadSheetBordersHandle::Assign(const TSpreadSheetBordersHandle& source) {
  color_ = source.color_;
  isAuto_ = source.isAuto_;
  style_ = source.style_;
}

// Copies a single side, so merging can take over a neighbour's side and leave the other three
// untouched.
void TSpreadSheetBordersHandle::Assign(const TSpreadSheetBordersHandle& source, TcxBorder side) {
  color_[side] = source.color_[side];
  isAuto_[side] = source.isAuto_[side];
  style_[side] = source.style_[side];
}

std::unique_ptr<TSpreadSheetBordersHandle> TSpreadSheetBordersHandle::Clone() const {
  auto clone = std::make_unique<TSpreadSheetBordersHandle>();
  clone->Assign(*this);
  return clone;
}

// The auto flag is part of the key, so parts differing only in it intern separately, as DoIsEqual
// also requires.
uint32_t TSpreadSheetBordersHandle::CalculateKey() const {
  TStyleKeyBuilder key;
  for (TcxBorder side : kAllBorders) {
    key.Byte(isAuto_[side] ? 1 : 0);
    key.UInt32(color_[side]);
    key.Byte(style_[side]);
  }
  return key.Hash(0);
}

bool TSpreadSheetBordersHandle::DoIsEqual(const THashTableItem& other) const {
  const auto* o = dynamic_cast<const TSpreadSheetBordersHandle*>(&other);
  return o && o->color_ == color_ && o->isAuto_ == isAuto_ && o->style_ == style_;
}

void TSpreadSheetBordersHandle::SaveToStream(TBinaryStreamWriter& writer) const {
  for (TcxBorder side : kAllBorders) {
    writer.WriteUInt32(color_[side]);
    writer.WriteByte(style_[side]);
    // The auto flag is written only for versions above 15.
    if (writer.Version() > 15) writer.WriteBoolean(isAuto_[side]);
  }
}

void TSpreadSheetBordersHandle::LoadFromStream(TBinaryStreamReader& reader) {
  for (TcxBorder side : kAllBorders) {
    color_[side] = reader.ReadUInt32();
    style_[side] = EnumFromByte(reader.ReadByte(), kCellBorderStyleCount, sscbsDefault);
    // Because of the short-circuit, ReadBoolean runs only above version 15, so older streams
    // consume no extra byte and the side reads as not auto.
    isAuto_[side] = reader.Version() > 15 && reader.ReadBoolean();
  }
}

// Format ---------------------------------------------------------------------------------------

uint32_t TSpreadSheetFormatHandle::CalculateKey() const {
  // Only the code is hashed; the id is checked in DoIsEqual, so one code with two ids shares a
  // bucket but stays two parts.
  return HashUtf16(code_, 0);
}

bool TSpreadSheetFormatHandle::DoIsEqual(const THashTableItem& other) const {
  const auto* o = dynamic_cast<const TSpreadSheetFormatHandle*>(&other);
  return o && o->id_ == id_ && o->code_ == code_;
}

const TSpreadSheetCustomNumberFormat& TSpreadSheetFormatHandle::Formatter() const {
  // Compiled on the first query and cached in the mutable member; Assign and LoadFromStream reset
  // it, so a changed code is compiled again.
  if (!formatter_) formatter_ = NumberFormatServices().Compile(code_, id_);
  return *formatter_;
}

void TSpreadSheetFormatHandle::Assign(const TSpreadSheetFormatHandle& source) {
  code_ = source.code_;
  id_ = source.id_;
  formatter_.reset();
}

std::unique_ptr<TSpreadSheetFormatHandle> TSpreadSheetFormatHandle::Clone() const {
  // The clone starts without a compiled formatter and compiles its own on first use.
  return std::make_unique<TSpreadSheetFormatHandle>(code_, id_);
}

void TSpreadSheetFormatHandle::SaveToStream(TBinaryStreamWriter& writer) const {
  writer.WriteWideString(code_);
  writer.WriteInt32(id_);
}

void TSpreadSheetFormatHandle::LoadFromStream(TBinaryStreamReader& reader) {
  code_ = reader.ReadWideString();
  const int id = reader.ReadInt32();
  // Only the built-in range or a user code: anything else read from a file is a user code.
  id_ = id >= 0 && id <= 49 ? id : -1;
  formatter_.reset();
}

TSpreadSheetFormats::TSpreadSheetFormats() {
  // The table holds one reference to this General part for its lifetime.
  SetDefaultPart(std::make_unique<TSpreadSheetFormatHandle>("General", kGeneralFormatId));
}

TSpreadSheetFormatHandle* TSpreadSheetFormats::Add(const std::string& code, int id) {
  // Returns the already stored equal handle if there is one; the new handle is then destroyed.
  return Add(std::make_unique<TSpreadSheetFormatHandle>(code, id));
}

TSpreadSheetFormatHandle* TSpreadSheetFormats::AddBuiltIn(
    int id, const TSpreadSheetCustomFormatSettings& settings) {
  // The code text depends on the settings, so one built-in id under different regional settings
  // can intern as different parts.
  return Add(NumberFormatServices().BuiltInCode(id, settings), id);
}

}  // namespace vantor
