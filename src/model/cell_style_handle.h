// The interned cell style: alignment, indent, rotation, states and the four interned parts. A
// style is an immutable value shared by every cell that looks the same; a change makes a new
// (or finds an existing equal) style and swaps the reference.
#pragma once

#include <memory>

#include "model/cell_style_parts.h"

namespace vantor {

constexpr int kMaxAlignHorzIndent = 250;

class TSpreadSheetCellStyleHandle : public THashTableItem {
 public:
  // Holds one reference on each part.
  TSpreadSheetCellStyleHandle(TSpreadSheetFontHandle* font, TSpreadSheetFormatHandle* format,
                              TSpreadSheetBrushHandle* brush, TSpreadSheetBordersHandle* borders);
  ~TSpreadSheetCellStyleHandle() override;

  TSpreadSheetDataAlignHorz AlignHorz() const noexcept { return alignHorz_; }
  // Pixels, always within 0..250.
  int AlignHorzIndent() const noexcept { return alignHorzIndent_; }
  TSpreadSheetDataAlignVert AlignVert() const noexcept { return alignVert_; }
  TSpreadSheetBordersHandle* Borders() const noexcept { return borders_; }
  TSpreadSheetBrushHandle* Brush() const noexcept { return brush_; }
  TSpreadSheetFormatHandle* DataFormat() const noexcept { return dataFormat_; }
  TSpreadSheetFontHandle* Font() const noexcept { return font_; }
  int Rotation() const noexcept { return rotation_; }
  TSpreadSheetCellStates States() const noexcept { return states_; }
  bool WordWrap() const noexcept { return states_.Contains(csWordWrap); }
  bool IsDefault() const noexcept { return isDefault_; }

  // Only on a style that is not stored (or on the repository's default style, which is kept
  // outside the table). Assigning a part swaps references; the same part does nothing.
  void SetAlignHorz(TSpreadSheetDataAlignHorz value) { alignHorz_ = value; }
  void SetAlignHorzIndent(int value);
  void SetAlignVert(TSpreadSheetDataAlignVert value) { alignVert_ = value; }
  void SetBorders(TSpreadSheetBordersHandle* value);
  void SetBrush(TSpreadSheetBrushHandle* value);
  void SetDataFormat(TSpreadSheetFormatHandle* value);
  void SetFont(TSpreadSheetFontHandle* value);
  void SetRotation(int value) { rotation_ = value; }
  void SetStates(TSpreadSheetCellStates value) { states_ = value; }
  void SetState(TSpreadSheetCellState state, bool on) {
    on ? states_.Include(state) : states_.Exclude(state);
  }

  // Copies the attributes and the four parts (never the default mark).
  void Assign(const TSpreadSheetCellStyleHandle& source);
  // A new, unstored style with the same value.
  std::unique_ptr<TSpreadSheetCellStyleHandle> Clone() const;
  // The same value: attributes equal and the same parts (parts are interned).
  bool IsSameValue(const TSpreadSheetCellStyleHandle& other) const;

  // The four parts (font, brush, borders, format) and then the own fields.
  void SaveToStream(TBinaryStreamWriter& writer) const;
  // Reads the own fields (the parts are read by the repository).
  void LoadFieldsFromStream(TBinaryStreamReader& reader);

 protected:
  uint32_t CalculateKey() const override;
  bool DoIsEqual(const THashTableItem& other) const override;

 private:
  friend class TSpreadSheetCellStyles;
  TSpreadSheetDataAlignHorz alignHorz_ = ssahGeneral;
  int alignHorzIndent_ = 0;
  TSpreadSheetDataAlignVert alignVert_ = ssavBottom;
  TSpreadSheetBordersHandle* borders_;    // one reference held
  TSpreadSheetBrushHandle* brush_;        // one reference held
  TSpreadSheetFormatHandle* dataFormat_;  // one reference held
  TSpreadSheetFontHandle* font_;          // one reference held
  int rotation_ = 0;
  TSpreadSheetCellStates states_{csLocked};
  bool isDefault_ = false;
};

}  // namespace vantor
