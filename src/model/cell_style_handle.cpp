/*
 * Implements the interned style value. The constructor takes one reference on each of the four
 * parts and the destructor drops them, while the part setters move references through SwapPart.
 * Clone and Assign copy the own attributes and share the same part objects. CalculateKey,
 * IsSameValue and DoIsEqual give the hash table the key and equality it uses to find an existing
 * equal style. SaveToStream writes the parts and then the own fields; LoadFieldsFromStream reads
 * only the own fields, in the same order they were written.
 */
#include "model/cell_style_handle.h"

#include <algorithm>

namespace vantor {
namespace {

template <class T>
void SwapPart(T*& slot, T* value) {
  // A null value is ignored, so a slot never becomes null. The part already held skips AddRef and
  // Release, so its count stays as it was.
  if (!value || value == slot) return;
  value->AddRef();  // first: the old part may be the last holder of something the new one needs
  T* old = slot;
  slot = value;
  old->Release();
}

}  // namespace

TSpreadSheetCellStyleHandle::TSpreadSheetCellStyleHandle(TSpreadSheetFontHandle* font,
                                                         TSpreadSheetFormatHandle* format,
                                                         TSpreadSheetBrushHandle* brush,
                                                         TSpreadSheetBordersHandle* borders)
    : borders_(borders), brush_(brush), dataFormat_(format), font_(font) {
  // Every part pointer is dereferenced here, so none of the four may be null.
  borders_->AddRef();
  brush_->AddRef();
  dataFormat_->AddRef();
  font_->AddRef();
}

TSpreadSheetCellStyleHandle::~TSpreadSheetCellStyleHandle() {
  borders_->Release();
  brush_->Release();
  dataFormat_->Release();
  font_->Release();
}

void TSpreadSheetCellStyleHandle::SetAlignHorzIndent(int value) {
  // For example, 300 is stored as 250 and -5 is stored as 0.
  alignHorzIndent_ = std::clamp(value, 0, kMaxAlignHorzIndent);
}

void TSpreadSheetCellStyleHandle::SetBorders(TSpreadSheetBordersHandle* value) {
  SwapPart(borders_, value);
}

void TSpreadSheetCellStyleHandle::SetBrush(TSpreadSheetBrushHandle* value) {
  SwapPart(brush_, value);
}

void TSpreadSheetCellStyleHandle::SetDataFormat(TSpreadSheetFormatHandle* value) {
  SwapPart(dataFormat_, value);
}

void TSpreadSheetCellStyleHandle::SetFont(TSpreadSheetFontHandle* value) {
  SwapPart(font_, value);
}

void TSpreadSheetCellStyleHandle::Assign(const TSpreadSheetCellStyleHandle& source) {
  if (&source == this) return;
  alignHorz_ = source.alignHorz_;
  alignHorzIndent_ = source.alignHorzIndent_;
  alignVert_ = source.alignVert_;
  rotation_ = source.rotation_;
  states_ = source.states_;
  // Parts go through the setters so each reference moves with its pointer. A part this style
  // already holds is left untouched.
  SetBorders(source.borders_);
  SetBrush(source.brush_);
  SetDataFormat(source.dataFormat_);
  SetFont(source.font_);
}

std::unique_ptr<TSpreadSheetCellStyleHandle> TSpreadSheetCellStyleHandle::Clone() const {
  // The clone's constructor takes its own reference on each shared part. Its default mark keeps
  // the false it was built with.
  auto clone = std::make_unique<TSpreadSheetCellStyleHandle>(font_, dataFormat_, brush_, borders_);
  clone->alignHorz_ = alignHorz_;
  clone->alignHorzIndent_ = alignHorzIndent_;
  clone->alignVert_ = alignVert_;
  clone->rotation_ = rotation_;
  clone->states_ = states_;
  return clone;
}

uint32_t TSpreadSheetCellStyleHandle::CalculateKey() const {
  // The parts' own keys stand for the parts: keys never depend on where objects live.
  TStyleKeyBuilder key;
  key.Byte(alignHorz_);
  key.Int32(alignHorzIndent_);
  key.Byte(alignVert_);
  key.UInt32(font_->Key());
  key.UInt32(dataFormat_->Key());
  key.UInt32(brush_->Key());
  key.UInt32(borders_->Key());
  key.Int32(rotation_);
  // One byte per possible state, in state order, so two styles whose state sets differ give
  // different key input.
  for (uint8_t state = 0; state < kCellStateCount; ++state)
    key.Byte(states_.Contains(static_cast<TSpreadSheetCellState>(state)) ? 1 : 0);
  return key.Hash(0);
}

// Parts are compared with their own IsEqual, not by pointer.
bool TSpreadSheetCellStyleHandle::IsSameValue(const TSpreadSheetCellStyleHandle& o) const {
  return o.alignHorz_ == alignHorz_ && o.alignHorzIndent_ == alignHorzIndent_ &&
         o.alignVert_ == alignVert_ && o.rotation_ == rotation_ && o.states_ == states_ &&
         o.font_->IsEqual(*font_) && o.dataFormat_->IsEqual(*dataFormat_) &&
         o.brush_->IsEqual(*brush_) && o.borders_->IsEqual(*borders_);
}

bool TSpreadSheetCellStyleHandle::DoIsEqual(const THashTableItem& other) const {
  // An item of another type in the table compares unequal instead of being read as a style.
  const auto* o = dynamic_cast<const TSpreadSheetCellStyleHandle*>(&other);
  return o && IsSameValue(*o);
}

void TSpreadSheetCellStyleHandle::SaveToStream(TBinaryStreamWriter& writer) const {
  font_->SaveToStream(writer);
  brush_->SaveToStream(writer);
  borders_->SaveToStream(writer);
  dataFormat_->SaveToStream(writer);
  writer.WriteByte(alignHorz_);
  writer.WriteByte(alignVert_);
  writer.WriteInt32(alignHorzIndent_);
  writer.WriteInt32(rotation_);
  // The whole state set is written as a single byte.
  writer.WriteByte(static_cast<uint8_t>(states_.Bits()));
}

void TSpreadSheetCellStyleHandle::LoadFieldsFromStream(TBinaryStreamReader& reader) {
  alignHorz_ = EnumFromByte(reader.ReadByte(), kDataAlignHorzCount, ssahGeneral);
  alignVert_ = EnumFromByte(reader.ReadByte(), kDataAlignVertCount, ssavBottom);
  // Going through the setter clamps a stored indent to 0..250 on load as well.
  SetAlignHorzIndent(reader.ReadInt32());
  rotation_ = reader.ReadInt32();
  states_ = EnumSetFromByte<TSpreadSheetCellState>(reader.ReadByte(), kCellStateCount);
}

}  // namespace vantor
