/*
 * Changes cell styles by replacing shared handles instead of editing them. The font, brush, border
 * and data format wrappers each clone the current part handle and apply the new values. They pass
 * the clone to the owning collection's Add method and give the handle it returns to the style. The
 * style puts that handle into a private clone of its own style handle. Every change sits between
 * BeginUpdate and EndUpdate. The outermost BeginUpdate saves the handle and swaps in a clone, and
 * the outermost EndUpdate either restores the saved handle or registers the edited one and reports
 * both to the owner. The default cell style edits its handle in place.
 */
#include "model/cell_style.h"

#include <algorithm>

#include "model/exceptions.h"
#include "model/resources.h"

namespace vantor {

// Font -----------------------------------------------------------------------------------------

void TSpreadSheetCustomFont::Change(uint8_t charset, TColor color, const std::string& name,
                                    TFontPitch pitch, int size, TFontStyles style) {
  // Passing every current value is a no-op, so a setter that changes nothing creates no handle.
  const TSpreadSheetFontHandle& current = *Handle();
  if (current.Charset() == charset && current.Color() == color && current.Name() == name &&
      current.Pitch() == pitch && current.Size() == size && current.Style() == style)
    return;
  std::unique_ptr<TSpreadSheetFontHandle> font = current.Clone();  // keeps the script
  font->SetCharset(charset);
  font->SetColor(color);
  font->SetName(name);
  font->SetPitch(pitch);
  font->SetSize(size);
  font->SetStyle(style);
  // The handle returned by the collection, not necessarily the clone, goes into the style through
  // ReplaceFont.
  SetFontHandle(Fonts().AddFont(std::move(font)));
}

// Each setter passes the five other current values, so one property changes per call through
// Change.
void TSpreadSheetCustomFont::SetCharset(uint8_t value) {
  Change(value, Color(), Name(), Pitch(), Size(), Style());
}
void TSpreadSheetCustomFont::SetColor(TColor value) {
  Change(Charset(), value, Name(), Pitch(), Size(), Style());
}
void TSpreadSheetCustomFont::SetName(const std::string& value) {
  Change(Charset(), Color(), value, Pitch(), Size(), Style());
}
void TSpreadSheetCustomFont::SetPitch(TFontPitch value) {
  Change(Charset(), Color(), Name(), value, Size(), Style());
}
void TSpreadSheetCustomFont::SetSize(int value) {
  Change(Charset(), Color(), Name(), Pitch(), value, Style());
}
void TSpreadSheetCustomFont::SetStyle(TFontStyles value) {
  Change(Charset(), Color(), Name(), Pitch(), Size(), value);
}

// Values are copied, not the handle; the result is built from this font's own clone.
void TSpreadSheetCustomFont::Assign(const TSpreadSheetCustomFont& source) {
  Change(source.Charset(), source.Color(), source.Name(), source.Pitch(), source.Size(),
         source.Style());
}

// Compared by pointer with the collection's default font handle.
bool TSpreadSheetCustomFont::IsDefault() const {
  return Handle() == Fonts().DefaultFont();
}

// Read through the owning style's current handle on every call, so the wrapper follows any handle
// swap.
TSpreadSheetFontHandle* TSpreadSheetCellFont::Handle() const {
  return owner_.Handle()->Font();
}
TSpreadSheetFonts& TSpreadSheetCellFont::Fonts() const {
  return owner_.CellStyles().Fonts();
}
void TSpreadSheetCellFont::SetFontHandle(TSpreadSheetFontHandle* font) {
  owner_.ReplaceFont(font);
}

// Brush ----------------------------------------------------------------------------------------

void TSpreadSheetCustomBrush::Change(TSpreadSheetCellFillStyle style, TColor background,
                                     TColor foreground) {
  const TSpreadSheetBrushHandle& current = *Handle();
  if (current.Style() == style && current.BackgroundColor() == background &&
      current.ForegroundColor() == foreground)
    return;
  std::unique_ptr<TSpreadSheetBrushHandle> brush = current.Clone();
  brush->SetStyle(style);
  brush->SetBackgroundColor(background);
  brush->SetForegroundColor(foreground);
  SetBrushHandle(Brushes().AddBrush(std::move(brush)));
}

bool TSpreadSheetCustomBrush::IsDefault() const {
  return Handle() == Brushes().DefaultBrush();
}

TSpreadSheetBrushHandle* TSpreadSheetCellBrush::Handle() const {
  return owner_.Handle()->Brush();
}
TSpreadSheetBrushes& TSpreadSheetCellBrush::Brushes() const {
  return owner_.CellStyles().Brushes();
}
void TSpreadSheetCellBrush::SetBrushHandle(TSpreadSheetBrushHandle* brush) {
  owner_.ReplaceBrush(brush);
}

// Border ---------------------------------------------------------------------------------------

TColor TSpreadSheetCellBorder::Color() const {
  return owner_.Handle()->Borders()->BorderColor(kind_);
}

TSpreadSheetCellBorderStyle TSpreadSheetCellBorder::Style() const {
  return owner_.Handle()->Borders()->BorderStyle(kind_);
}

void TSpreadSheetCellBorder::Change(TSpreadSheetCellBorderStyle style, TColor color) {
  // Only when style or color actually differ does the side lose its auto flag; an unchanged side
  // keeps it.
  const TSpreadSheetBordersHandle& current = *owner_.Handle()->Borders();
  if (current.BorderStyle(kind_) == style && current.BorderColor(kind_) == color) return;
  std::unique_ptr<TSpreadSheetBordersHandle> borders = current.Clone();
  borders->SetBorderIsAuto(kind_, false);
  borders->SetBorderColor(kind_, color);
  borders->SetBorderStyle(kind_, style);
  owner_.ReplaceBorders(owner_.CellStyles().Borders().AddBorders(std::move(borders)));
}

// Data format ----------------------------------------------------------------------------------

void TSpreadSheetCustomDataFormat::SetFormatCode(const std::string& code) {
  // A code that is exactly a built-in one takes its id, so writers store the built-in number.
  int id = -1;
  // The search covers built-in ids 0 to 49 under the current settings and stops at the first
  // match. A code that matches no built-in code keeps id -1.
  for (int builtIn = 0; builtIn <= 49 && id < 0; ++builtIn)
    if (NumberFormatServices().BuiltInCode(builtIn, Settings()) == code) id = builtIn;
  if (FormatCode() == code && FormatCodeID() == id) return;
  SetHandle(Formats().AddFormat(code, id));
}

void TSpreadSheetCustomDataFormat::SetFormatCodeID(int id) {
  // An id outside 0 to 49, or one with no built-in code under the current settings, throws
  // ESpreadSheetError.
  std::string code =
      id >= 0 && id <= 49 ? NumberFormatServices().BuiltInCode(id, Settings()) : std::string();
  if (code.empty())
    throw ESpreadSheetError(FormatResString(TResourceKey::sInvalidFormatCodeID, id));
  if (FormatCodeID() == id && FormatCode() == code) return;
  SetHandle(Formats().AddFormat(code, id));
}

void TSpreadSheetCellDataFormat::Format(const TVariant& value, TSpreadSheetCellDataType kind,
                                        TSpreadSheetNumberFormatResult& result) const {
  Handle()->Format(value, kind, Settings(), result);
}

TSpreadSheetFormatHandle* TSpreadSheetCellDataFormat::Handle() const {
  return owner_.Handle()->DataFormat();
}
void TSpreadSheetCellDataFormat::SetHandle(TSpreadSheetFormatHandle* format) {
  owner_.ReplaceDataFormat(format);
}
TSpreadSheetFormats& TSpreadSheetCellDataFormat::Formats() const {
  return owner_.CellStyles().Formats();
}
const TSpreadSheetCustomFormatSettings& TSpreadSheetCellDataFormat::Settings() const {
  return owner_.Owner().QueryFormatSettings();
}

// Style wrapper --------------------------------------------------------------------------------

TSpreadSheetCellStyle::TSpreadSheetCellStyle(ISpreadSheetCellStyleOwner& owner)
    : TSpreadSheetCellStyle(owner, owner.QueryCellStyles().DefaultStyle()) {}

// A null handle falls back to the collection's default style, so handle_ is set from construction
// on.
TSpreadSheetCellStyle::TSpreadSheetCellStyle(ISpreadSheetCellStyleOwner& owner,
                                             TSpreadSheetCellStyleHandle* handle)
    : owner_(&owner), handle_(handle ? handle : owner.QueryCellStyles().DefaultStyle()) {}

TSpreadSheetCellStyle::~TSpreadSheetCellStyle() = default;

void TSpreadSheetCellStyle::SwapHandle(TSpreadSheetCellStyleHandle* value) {
  // A null handle or the same handle is ignored. CellStyleChanging is sent on every swap, but
  // CellStyleChanged only when no update is open; the outermost EndUpdate swaps after the count
  // reaches zero, and that swap reports the change.
  if (!value || value == handle_.get()) return;
  owner_->CellStyleChanging();
  handle_ = THashRef<TSpreadSheetCellStyleHandle>(value);
  if (updateLockCount_ == 0) owner_->CellStyleChanged();
}

void TSpreadSheetCellStyle::SetHandle(TSpreadSheetCellStyleHandle* value) {
  SwapHandle(value);
}

void TSpreadSheetCellStyle::BeginUpdate() {
  // Only the outermost call saves the handle and swaps in a clone. The count is raised first, so
  // the CellStyleChanged of this swap is held back. release() passes the clone from unique_ptr to
  // THashRef.
  if (updateLockCount_++ > 0) return;
  prevHandle_ = handle_;
  SwapHandle(handle_->Clone().release());
}

void TSpreadSheetCellStyle::EndUpdate() {
  // An EndUpdate without a matching BeginUpdate does nothing. If the edited clone equals the saved
  // handle, the saved handle is put back and ProcessStyleChanges is skipped. Otherwise a clone of
  // the edit goes to AddStyle, and the handle that comes back replaces it. prev keeps the old
  // handle alive for the report.
  if (updateLockCount_ == 0 || --updateLockCount_ > 0) return;
  THashRef<TSpreadSheetCellStyleHandle> prev = std::move(prevHandle_);
  prevHandle_ = {};
  if (!prev) return;
  if (handle_->IsSameValue(*prev)) {
    SwapHandle(prev.get());
    return;
  }
  THashRef<TSpreadSheetCellStyleHandle> next(CellStyles().AddStyle(handle_->Clone()));
  SwapHandle(next.get());
  owner_->ProcessStyleChanges(prev.get(), next.get());
}

void TSpreadSheetCellStyle::SetAlignHorz(TSpreadSheetDataAlignHorz value) {
  if (AlignHorz() == value) return;
  BeginUpdate();
  handle_->SetAlignHorz(value);
  EndUpdate();
}

void TSpreadSheetCellStyle::SetAlignHorzIndent(int value) {
  if (AlignHorzIndent() == std::clamp(value, 0, kMaxAlignHorzIndent)) return;
  BeginUpdate();
  handle_->SetAlignHorzIndent(value);
  EndUpdate();
}

void TSpreadSheetCellStyle::SetRotation(int value) {
  if (Rotation() == value) return;
  BeginUpdate();
  handle_->SetRotation(value);
  EndUpdate();
}

void TSpreadSheetCellStyle::SetAlignVert(TSpreadSheetDataAlignVert value) {
  if (AlignVert() == value) return;
  BeginUpdate();
  handle_->SetAlignVert(value);
  EndUpdate();
}

void TSpreadSheetCellStyle::SetState(TSpreadSheetCellState state, bool value) {
  // A no-op when the state's membership already equals value.
  if (Handle()->States().Contains(state) == value) return;
  BeginUpdate();
  handle_->SetState(state, value);
  EndUpdate();
}

TSpreadSheetCellFont& TSpreadSheetCellStyle::Font() {
  // Wrappers are created on first use and owned by the style. They refer back to it and read
  // through its current handle.
  if (!font_) font_ = std::make_unique<TSpreadSheetCellFont>(*this);
  return *font_;
}

TSpreadSheetCellBrush& TSpreadSheetCellStyle::Brush() {
  if (!brush_) brush_ = std::make_unique<TSpreadSheetCellBrush>(*this);
  return *brush_;
}

TSpreadSheetCellDataFormat& TSpreadSheetCellStyle::DataFormat() {
  if (!dataFormat_) dataFormat_ = std::make_unique<TSpreadSheetCellDataFormat>(*this);
  return *dataFormat_;
}

TSpreadSheetCellBorder& TSpreadSheetCellStyle::GetBorder(TcxBorder side) {
  auto& border = borders_[side];
  if (!border) border = std::make_unique<TSpreadSheetCellBorder>(*this, side);
  return *border;
}

void TSpreadSheetCellStyle::SetIsDefault(bool value) {
  // False does nothing; this setter can only switch a style to the default.
  if (value) SetHandle(CellStyles().DefaultStyle());
}

void TSpreadSheetCellStyle::ReplaceFont(TSpreadSheetFontHandle* font) {
  // hold keeps the incoming handle referenced while the update clones and registers the style.
  THashRef<TSpreadSheetFontHandle> hold(font);
  BeginUpdate();
  handle_->SetFont(font);
  EndUpdate();
}

void TSpreadSheetCellStyle::ReplaceBrush(TSpreadSheetBrushHandle* brush) {
  THashRef<TSpreadSheetBrushHandle> hold(brush);
  BeginUpdate();
  handle_->SetBrush(brush);
  EndUpdate();
}

void TSpreadSheetCellStyle::ReplaceBorders(TSpreadSheetBordersHandle* borders) {
  THashRef<TSpreadSheetBordersHandle> hold(borders);
  BeginUpdate();
  handle_->SetBorders(borders);
  EndUpdate();
}

void TSpreadSheetCellStyle::ReplaceDataFormat(TSpreadSheetFormatHandle* format) {
  THashRef<TSpreadSheetFormatHandle> hold(format);
  BeginUpdate();
  handle_->SetDataFormat(format);
  EndUpdate();
}

void TSpreadSheetCellStyle::Assign(const TSpreadSheetCellStyleHandle& source) {
  // Assigning a style its own handle does nothing.
  if (&source == Handle()) return;
  // Held: the source may lose its last holder while this style changes.
  THashRef<TSpreadSheetCellStyleHandle> hold(const_cast<TSpreadSheetCellStyleHandle*>(&source));
  // The outer BeginUpdate makes each setter's own update pair a nested one. All copied properties
  // then land in one clone, and EndUpdate registers it once.
  BeginUpdate();
  SetAlignHorz(source.AlignHorz());
  SetAlignHorzIndent(source.AlignHorzIndent());
  SetAlignVert(source.AlignVert());
  ReplaceBrush(source.Brush());
  ReplaceDataFormat(source.DataFormat());
  ReplaceFont(source.Font());
  // States are written straight into the update clone, so this call has to stay inside the
  // BeginUpdate/EndUpdate pair.
  handle_->SetStates(source.States());
  for (TcxBorder side : kAllBorders) GetBorder(side).Assign(*source.Borders(), side);
  EndUpdate();
}

void TSpreadSheetCellStyle::Merge(const TSpreadSheetCellStyleHandle& columnStyle,
                                  const TSpreadSheetCellStyleHandle& rowStyle) {
  // The row style is the base unless it is the default; then the column style is. For example, a
  // default row style and a bold column style give a bold base.
  const TSpreadSheetCellStyleHandle& base = rowStyle.IsDefault() ? columnStyle : rowStyle;
  // With a single style object there are no borders to mix. A plain SetHandle shares the handle,
  // but during an update handle_ is a private clone, so the values are copied into it.
  if (&columnStyle == &rowStyle) {
    if (IsUpdating())
      Assign(base);
    else
      SetHandle(const_cast<TSpreadSheetCellStyleHandle*>(&base));
    return;
  }
  BeginUpdate();
  Assign(base);
  // Whatever the base, top and bottom borders come from the row style and left and right borders
  // from the column style.
  std::unique_ptr<TSpreadSheetBordersHandle> borders = handle_->Borders()->Clone();
  borders->Assign(*rowStyle.Borders(), bTop);
  borders->Assign(*rowStyle.Borders(), bBottom);
  borders->Assign(*columnStyle.Borders(), bLeft);
  borders->Assign(*columnStyle.Borders(), bRight);
  ReplaceBorders(CellStyles().Borders().AddBorders(std::move(borders)));
  EndUpdate();
}

// Default cell style ---------------------------------------------------------------------------

void TSpreadSheetDefaultCellStyle::EndUpdate() {
  // Nothing is restored or registered here. When the outermost update ends, the collection learns
  // that the default changed, and then the owner is told.
  if (updateLockCount_ == 0 || --updateLockCount_ > 0) return;
  CellStyles().DefaultStyleChanged();
  owner_->CellStyleChanged();
}

void TSpreadSheetDefaultCellStyle::SetHandle(TSpreadSheetCellStyleHandle* value) {
  // The current default handle takes value's contents in place, so everything that refers to that
  // handle sees the change without a swap.
  TSpreadSheetCellStyleHandle* object = Handle();
  if (!value || value == object) return;
  THashRef<TSpreadSheetCellStyleHandle> hold(value);
  owner_->CellStyleChanging();
  object->Assign(*value);
  CellStyles().DefaultStyleChanged();
  if (updateLockCount_ == 0) owner_->CellStyleChanged();
}

void TSpreadSheetDefaultCellStyle::Reset() {
  TSpreadSheetCellStyles& styles = CellStyles();
  // A fresh style from CreateStyle is added, and its values are copied into the default handle;
  // defaults keeps it referenced during the copy.
  THashRef<TSpreadSheetCellStyleHandle> defaults(styles.AddStyle(styles.CreateStyle()));
  SetHandle(defaults.get());
}

}  // namespace vantor
