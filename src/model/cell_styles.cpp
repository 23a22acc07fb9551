/*
 * Builds and interns the cell styles of one repository. Each style joins a font, number format,
 * brush and borders from the four part tables with its own alignment, states and rotation. Cloning
 * a style from another repository, reading one from a stream, and changing a style's format or
 * word wrap each build an unstored style, fill it, and hand it to AddStyle. AddStyle returns the
 * default style when the value equals it, and otherwise the table's stored item. The default style
 * is made at construction, is kept outside the table, and holds one reference until destruction.
 */
#include "model/cell_styles.h"

namespace vantor {

TSpreadSheetCellStyles::TSpreadSheetCellStyles() {
  // Each part table gets its back pointer to this repository before the default style is built
  // below.
  borders_.styles_ = this;
  brushes_.styles_ = this;
  formats_.styles_ = this;
  fonts_.styles_ = this;
  // release() takes the style out of the unique_ptr without passing it to AddItem, so the table
  // never owns it; the AddRef below is the single reference dropped in the destructor.
  defaultStyle_ = CreateStyle().release();
  defaultStyle_->isDefault_ = true;
  defaultStyle_->UpdateKey();
  defaultStyle_->AddRef();
}

TSpreadSheetCellStyles::~TSpreadSheetCellStyles() {
  // The default's reference is dropped first; Clear then empties the table of interned styles.
  defaultStyle_->Release();
  Clear();
}

std::unique_ptr<TSpreadSheetCellStyleHandle> TSpreadSheetCellStyles::CreateStyle(
    TSpreadSheetFontHandle* font, TSpreadSheetFormatHandle* format, TSpreadSheetBrushHandle* brush,
    TSpreadSheetBordersHandle* borders) {
  return std::make_unique<TSpreadSheetCellStyleHandle>(
      font ? font : fonts_.DefaultFont(), format ? format : formats_.DefaultFormat(),
      brush ? brush : brushes_.DefaultBrush(), borders ? borders : borders_.DefaultBorders());
}

TSpreadSheetCellStyleHandle* TSpreadSheetCellStyles::AddStyle(
    std::unique_ptr<TSpreadSheetCellStyleHandle> style) {
  style->UpdateKey();
  // The key comparison is cheap and screens out most styles before the full value comparison; a
  // style equal to the default maps to the default object, so no copy of the default is ever
  // stored in the table.
  if (style->Key() == defaultStyle_->Key() && defaultStyle_->IsSameValue(*style))
    return defaultStyle_;
  return static_cast<TSpreadSheetCellStyleHandle*>(AddItem(std::move(style)));
}

TSpreadSheetCellStyleHandle* TSpreadSheetCellStyles::AddClone(
    const TSpreadSheetCellStyleHandle* style) {
  if (!style) return nullptr;
  // Held while the style is built: a new part has no holder until the style takes it.
  THashRef<TSpreadSheetFontHandle> font(fonts_.AddClone(style->Font()));
  THashRef<TSpreadSheetFormatHandle> format(formats_.AddClone(style->DataFormat()));
  THashRef<TSpreadSheetBrushHandle> brush(brushes_.AddClone(style->Brush()));
  THashRef<TSpreadSheetBordersHandle> borders(borders_.AddClone(style->Borders()));
  auto clone = CreateStyle(font.get(), format.get(), brush.get(), borders.get());
  clone->SetAlignHorz(style->AlignHorz());
  clone->SetAlignHorzIndent(style->AlignHorzIndent());
  clone->SetAlignVert(style->AlignVert());
  clone->SetStates(style->States());
  clone->SetRotation(style->Rotation());
  return AddStyle(std::move(clone));
}

TSpreadSheetCellStyleHandle* TSpreadSheetCellStyles::CreateStyleFromStream(
    TBinaryStreamReader& reader) {
  // Parts are read as font, brush, borders, format, which is not CreateStyle's parameter order;
  // reading must follow the stream form, and the style's own fields come after the four parts.
  THashRef<TSpreadSheetFontHandle> font(fonts_.CreateFromStream(reader));
  THashRef<TSpreadSheetBrushHandle> brush(brushes_.CreateFromStream(reader));
  THashRef<TSpreadSheetBordersHandle> borders(borders_.CreateFromStream(reader));
  THashRef<TSpreadSheetFormatHandle> format(formats_.CreateFromStream(reader));
  auto style = CreateStyle(font.get(), format.get(), brush.get(), borders.get());
  style->LoadFieldsFromStream(reader);
  return AddStyle(std::move(style));
}

TSpreadSheetCellStyleHandle* TSpreadSheetCellStyles::WithDataFormat(
    const TSpreadSheetCellStyleHandle& style, TSpreadSheetFormatHandle* format) {
  // Keeps `format` referenced while the clone is built and interned, like the parts held in
  // AddClone.
  THashRef<TSpreadSheetFormatHandle> hold(format);
  auto clone = style.Clone();
  clone->SetDataFormat(format);
  return AddStyle(std::move(clone));
}

TSpreadSheetCellStyleHandle* TSpreadSheetCellStyles::WithWordWrap(
    const TSpreadSheetCellStyleHandle& style, bool on) {
  auto clone = style.Clone();
  clone->SetState(csWordWrap, on);
  return AddStyle(std::move(clone));
}

}  // namespace vantor
