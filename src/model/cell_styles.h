// The style repository of a workbook: the part tables, the default style and the interned
// styles.
#pragma once

#include <memory>
#include <vector>

#include "model/cell_style_handle.h"

namespace vantor {

class TSpreadSheetCellStyles : public THashTable {
 public:
  TSpreadSheetCellStyles();
  ~TSpreadSheetCellStyles() override;

  // The interned style equal to `style` (the default style when it equals the default); no
  // reference taken.
  TSpreadSheetCellStyleHandle* AddStyle(std::unique_ptr<TSpreadSheetCellStyleHandle> style);
  // A new, unstored style with these parts (the tables' default part for each one not given)
  // and default attributes.
  std::unique_ptr<TSpreadSheetCellStyleHandle> CreateStyle(
      TSpreadSheetFontHandle* font = nullptr, TSpreadSheetFormatHandle* format = nullptr,
      TSpreadSheetBrushHandle* brush = nullptr, TSpreadSheetBordersHandle* borders = nullptr);
  // The equal style in this repository for a style of another workbook's repository.
  TSpreadSheetCellStyleHandle* AddClone(const TSpreadSheetCellStyleHandle* style);
  // A style read from the native stream form, interned.
  TSpreadSheetCellStyleHandle* CreateStyleFromStream(TBinaryStreamReader& reader);

  TSpreadSheetCellStyleHandle* DefaultStyle() const noexcept { return defaultStyle_; }
  // Called after the default style object was changed in place: its key follows its value, so
  // a style equal to the default is always the default object.
  void DefaultStyleChanged() { defaultStyle_->UpdateKey(); }

  TSpreadSheetFonts& Fonts() noexcept { return fonts_; }
  TSpreadSheetBrushes& Brushes() noexcept { return brushes_; }
  TSpreadSheetBorders& Borders() noexcept { return borders_; }
  TSpreadSheetFormats& Formats() noexcept { return formats_; }
  // The document's colour palette (filled by readers that carry one).
  std::vector<TColor>& Palette() noexcept { return palette_; }
  const std::vector<TColor>& Palette() const noexcept { return palette_; }

  // A style like `style` but with another number format / word wrap; no reference taken.
  TSpreadSheetCellStyleHandle* WithDataFormat(const TSpreadSheetCellStyleHandle& style,
                                              TSpreadSheetFormatHandle* format);
  TSpreadSheetCellStyleHandle* WithWordWrap(const TSpreadSheetCellStyleHandle& style, bool on);

 private:
  // Declared first: destroyed after the styles that hold their parts.
  TSpreadSheetBorders borders_;
  TSpreadSheetBrushes brushes_;
  TSpreadSheetFormats formats_;
  TSpreadSheetFonts fonts_;
  TSpreadSheetCellStyleHandle* defaultStyle_ = nullptr;  // one reference held, not in the table
  std::vector<TColor> palette_;
};

}  // namespace vantor
