/*
 * Stores a cell's value in a union tagged by dataType_, reads it back as any kind, and ties the
 * cell to its style. The writers share one order: return early when the same value is already
 * stored, then ReleaseValue drops a string reference or deletes an owned formula, then the new
 * kind and value are stored, then ValueChanged clears the cached display text, marks the row's
 * best fit dirty unless the row has a custom size, and reports the change to the view. The cell
 * holds one reference on its style handle. Style edits go through a wrapper kept in the workbook's
 * side table, or a passing slot, and come back to the cell through StyleObjectChanged.
 */
#include "model/cell.h"

#include <cmath>

#include "model/cell_style_helper.h"
#include "model/serial_date.h"
#include "model/spreadsheet.h"
#include "model/table_view.h"
#include "platform/numbers.h"

namespace vantor {

TSpreadSheetCell::TSpreadSheetCell(TSpreadSheetTableRow& row, int column)
    : TDynamicListItem(column), row_(&row) {
  static_assert(sizeof(TSpreadSheetCell) <= 40,
                "a cell must stay small: millions of them live in memory");
  // Every cell starts with the workbook's default style and takes its own reference, which the
  // destructor gives back.
  style_ = row.View().SpreadSheet().CellStyles().DefaultStyle();
  style_->AddRef();
}

TSpreadSheetCell::~TSpreadSheetCell() {
  // The value is released first, then any side-table wrapper, and the handle reference last.
  ReleaseValue();
  if (hasStyleObject_) SpreadSheet().ReleaseCellStyleObject(this);
  style_->Release();
}

int TSpreadSheetCell::RowIndex() const noexcept {
  return row_->Index();
}

TSpreadSheetTableView& TSpreadSheetCell::View() const noexcept {
  return row_->View();
}

TCustomSpreadSheet& TSpreadSheetCell::SpreadSheet() const noexcept {
  return row_->View().SpreadSheet();
}

std::string TSpreadSheetCell::GetReference(bool r1c1ReferenceStyle) const {
  if (r1c1ReferenceStyle)
    return "R" + FormatInt(RowIndex() + 1) + "C" + FormatInt(ColumnIndex() + 1);
  return ColumnName(ColumnIndex()) + FormatInt(RowIndex() + 1);
}

// Readers ---------------------------------------------------------------------------------------

double TSpreadSheetCell::AsFloat() const {
  switch (dataType_) {
    case cdtBoolean:
      return data_.Boolean ? 1 : 0;
    case cdtCurrency:
      // Currency is stored scaled by 10000, so 12345 reads as 1.2345.
      return static_cast<double>(data_.Currency) / 10000.0;
    case cdtFloat:
    case cdtDateTime:
      return data_.Float;
    case cdtInteger:
      return data_.Integer;
    case cdtFormula:
      return data_.Formula->Value().AsNumber();
    default:
      // Blank, error and string cells read as 0.
      return 0;
  }
}

bool TSpreadSheetCell::AsBoolean() const {
  // Any nonzero number counts as true, so 0.4 gives true.
  return dataType_ == cdtBoolean ? data_.Boolean : AsFloat() != 0;
}

TVarCurrency TSpreadSheetCell::AsCurrency() const {
  if (dataType_ == cdtCurrency) return {data_.Currency};
  // Scales to ten-thousandths before converting, so 1.5 becomes 15000.
  return {SaturatingRoundToInt64(AsFloat() * 10000.0)};
}

int32_t TSpreadSheetCell::AsInteger() const {
  return dataType_ == cdtInteger ? data_.Integer : SaturatingTruncToInt32(AsFloat());
}

TSpreadSheetFormulaErrorCode TSpreadSheetCell::AsError() const {
  if (dataType_ == cdtError) return data_.Error;
  if (dataType_ == cdtFormula && data_.Formula->ErrorCode() != ecNone)
    return data_.Formula->ErrorCode();
  // Only real codes come out: anything else is no error.
  const auto low = static_cast<uint32_t>(AsInteger()) & 0xFF;
  return low < kErrorCodeCount ? static_cast<TSpreadSheetFormulaErrorCode>(low) : ecNone;
}

TSpreadSheetCustomFormula* TSpreadSheetCell::AsFormula() const noexcept {
  return dataType_ == cdtFormula ? data_.Formula : nullptr;
}

TSpreadSheetSharedString* TSpreadSheetCell::AsSharedString() const noexcept {
  return dataType_ == cdtString ? data_.String : nullptr;
}

bool TSpreadSheetCell::HasValue() const {
  switch (dataType_) {
    case cdtBlank:
    // An error is not a value, and a string is one only when it is not empty.
    case cdtError:
      return false;
    case cdtString:
      return !data_.String->Value().empty();
    default:
      return true;
  }
}

TVariant TSpreadSheetCell::AsVariant() const {
  switch (dataType_) {
    case cdtBoolean:
      return TVariant(data_.Boolean);
    case cdtError:
      return TVariant(static_cast<uint8_t>(data_.Error));
    case cdtCurrency:
      return TVariant(TVarCurrency{data_.Currency});
    case cdtFloat: {
      const double v = data_.Float;
      // A number shown as a date is a date value; one outside the calendar stays a number so
      // that reading a cell never fails.
      if (DataFormat().IsDateTime() && v >= -657434.0 && v <= kMaxSerialDate)
        return TVariant(TVarDate{std::round(v * 1e9) / 1e9});
      return TVariant(v);
    }
    case cdtDateTime:
      return TVariant(TVarDate{data_.Float});
    case cdtInteger:
      return TVariant(data_.Integer);
    case cdtString:
      return TVariant(data_.String->Value());
    case cdtFormula:
      return data_.Formula->Value();
    default:
      return TVariant();
  }
}

// Writers ---------------------------------------------------------------------------------------

void TSpreadSheetCell::ReleaseValue() noexcept {
  if (dataType_ == cdtString) {
    data_.String->Release();
  } else if (dataType_ == cdtFormula) {
    delete data_.Formula;
  }
  dataType_ = cdtBlank;
  // The union is zeroed so no released pointer stays behind in it.
  data_ = Data{};
}

void TSpreadSheetCell::Changed(TSpreadSheetChanges changes) {
  displayValue_.reset();
  if (!row_->IsCustomSize()) row_->SetBestFitDirty();
  // The dependent cells of an array formula are written by their formula, which records the
  // change itself.
  if (dataType_ == cdtFormula || !SpreadSheet().FormulaController().IsUpdatingArrayDependents())
    View().AddChanges(changes);
}

void TSpreadSheetCell::ValueChanged() {
  Changed({sscData, sscModified});
}

void TSpreadSheetCell::SetAsBoolean(bool value) {
  if (dataType_ == cdtBoolean && data_.Boolean == value) return;
  ReleaseValue();
  dataType_ = cdtBoolean;
  data_.Boolean = value;
  ValueChanged();
}

void TSpreadSheetCell::SetAsCurrency(TVarCurrency value) {
  if (dataType_ == cdtCurrency && data_.Currency == value.Scaled) return;
  ReleaseValue();
  dataType_ = cdtCurrency;
  data_.Currency = value.Scaled;
  // A currency write also puts the built-in currency format on the cell.
  SetDataFormat(SpreadSheet().CellStyles().Formats().AddBuiltIn(kCurrencyFormatId,
                                                                SpreadSheet().FormatSettings()));
  ValueChanged();
}

void TSpreadSheetCell::SetAsDateTime(double platformDateTime) {
  SetAsSerialDateTime(
      PlatformToSerial(platformDateTime, SpreadSheet().OptionsView().ActualDateTimeSystem()));
}

void TSpreadSheetCell::SetAsSerialDateTime(double serial) {
  if (dataType_ == cdtDateTime && data_.Float == serial) return;
  ReleaseValue();
  dataType_ = cdtDateTime;
  data_.Float = serial;
  ApplyAutomaticDateTimeFormat(serial);
  ValueChanged();
}

void TSpreadSheetCell::ApplyAutomaticDateTimeFormat(double serial) {
  // A cell that already has a date or time format keeps it.
  if (DataFormat().IsDateTime()) return;
  TCustomSpreadSheet& book = SpreadSheet();
  TSpreadSheetFormats& formats = book.CellStyles().Formats();
  // A nonzero whole serial, such as 45000, gets the short date format. Zero or a fractional serial
  // gets the code DefaultDateTimeCode picks for that serial.
  if (serial == 0 || serial != std::trunc(serial)) {
    SetDataFormat(
        formats.Add(NumberFormatServices().DefaultDateTimeCode(serial, book.FormatSettings()), -1));
  } else {
    SetDataFormat(formats.AddBuiltIn(kShortDateFormatId, book.FormatSettings()));
  }
}

void TSpreadSheetCell::SetAsError(TSpreadSheetFormulaErrorCode value) {
  // A code outside the known range is stored as ecNone.
  if (static_cast<unsigned>(value) >= kErrorCodeCount) value = ecNone;
  if (dataType_ == cdtError && data_.Error == value) return;
  ReleaseValue();
  dataType_ = cdtError;
  data_.Error = value;
  ValueChanged();
}

void TSpreadSheetCell::SetAsFloat(double value) {
  if (dataType_ == cdtFloat && data_.Float == value) return;
  ReleaseValue();
  dataType_ = cdtFloat;
  data_.Float = value;
  ValueChanged();
}

void TSpreadSheetCell::SetAsFormula(std::unique_ptr<TSpreadSheetCustomFormula> formula) {
  if (!formula) {
    Clear();
    return;
  }
  // If the same formula object is passed back, the unique_ptr gives up ownership so the stored
  // formula is not deleted while still in use.
  if (dataType_ == cdtFormula && data_.Formula == formula.get()) {
    (void)formula.release();  // already owned
    return;
  }
  ReleaseValue();
  dataType_ = cdtFormula;
  data_.Formula = formula.release();
  // The formula learns its owner only after it has been stored in the cell.
  data_.Formula->SetOwner(this);
  ValueChanged();
}

void TSpreadSheetCell::SetAsInteger(int32_t value) {
  if (dataType_ == cdtInteger && data_.Integer == value) return;
  ReleaseValue();
  dataType_ = cdtInteger;
  data_.Integer = value;
  ValueChanged();
}

void TSpreadSheetCell::SetAsSharedString(TSpreadSheetSharedString* value) {
  if (!value) {
    Clear();
    return;
  }
  if (dataType_ == cdtString && data_.String == value) return;
  value->AddRef();  // before releasing: the old value may be the last holder of a relative
  ReleaseValue();
  dataType_ = cdtString;
  data_.String = value;
  ValueChanged();
}

void TSpreadSheetCell::SetAsString(std::string_view value) {
  SetAsSharedString(SpreadSheet().StringTable().Add(value));
}

void TSpreadSheetCell::SetAsVariant(const TVariant& value) {
  struct Visitor {
    TSpreadSheetCell& cell;
    void operator()(std::monostate) const { cell.Clear(); }
    void operator()(TVarNull) const { cell.Clear(); }
    void operator()(bool v) const { cell.SetAsBoolean(v); }
    void operator()(uint8_t v) const { cell.SetAsInteger(v); }
    void operator()(int32_t v) const { cell.SetAsInteger(v); }
    // A 64-bit integer becomes a double, so values beyond 2^53 can lose precision.
    void operator()(int64_t v) const { cell.SetAsFloat(static_cast<double>(v)); }
    void operator()(double v) const { cell.SetAsFloat(v); }
    void operator()(TVarCurrency v) const { cell.SetAsCurrency(v); }
    void operator()(TVarDate v) const { cell.SetAsSerialDateTime(v.Serial); }
    // Strings go through SetText with formula checking turned on, rather than being stored as they
    // are.
    void operator()(const std::string& v) const { cell.SetText(v, true); }
  };
  std::visit(Visitor{*this}, value.Value());
}

void TSpreadSheetCell::Clear() {
  if (dataType_ == cdtBlank) {
    // Clearing a cell that is already blank still reports sscData, but without sscModified.
    Changed({sscData});
    return;
  }
  ReleaseValue();
  ValueChanged();
}

void TSpreadSheetCell::Assign(const TSpreadSheetCell& source) {
  if (&source == this) return;
  switch (source.dataType_) {
    case cdtString:
      // The shared string gets an extra reference; its text is not copied.
      SetAsSharedString(source.data_.String);
      break;
    case cdtFormula:
      // Each cell owns its own formula, so the source's formula is cloned.
      SetAsFormula(source.data_.Formula->Clone());
      break;
    // Plain values are copied as stored: going through a variant would turn an error into a
    // number and move dates by the serial rule.
    case cdtBlank:
      Clear();
      break;
    case cdtBoolean:
      SetAsBoolean(source.data_.Boolean);
      break;
    case cdtError:
      SetAsError(source.data_.Error);
      break;
    case cdtFloat:
      SetAsFloat(source.data_.Float);
      break;
    case cdtInteger:
      SetAsInteger(source.data_.Integer);
      break;
    case cdtCurrency:
    case cdtDateTime:
      // Without the automatic number format of the writers: the source's style comes next.
      ReleaseValue();
      dataType_ = source.dataType_;
      data_ = source.data_;
      ValueChanged();
      break;
  }
  // The style comes last so that it replaces any format a writer set above; a null or identical
  // handle leaves the style alone.
  SetStyleHandle(source.style_);
}

// Style -----------------------------------------------------------------------------------------

void TSpreadSheetCell::SetStyleHandle(TSpreadSheetCellStyleHandle* handle) {
  if (!handle || handle == style_) return;
  // With a kept wrapper, the wrapper is changed first so it stays in step; the cell's handle is
  // then updated through the owner's CellStyleChanged.
  if (hasStyleObject_) {
    Style().SetHandle(handle);  // tells the cell back through its owner
    return;
  }
  StyleObjectChanged(handle);
}

void TSpreadSheetCell::StyleObjectChanged(TSpreadSheetCellStyleHandle* handle) {
  if (!handle || handle == style_) return;
  // The new reference is taken before the old one is dropped.
  handle->AddRef();
  style_->Release();
  style_ = handle;
  Changed({sscLayout, sscStyle});
}

TSpreadSheetCellStyle& TSpreadSheetCell::Style() {
  TSpreadSheetCellStyle& style = SpreadSheet().CellStyleObject(*this);
  // The flag tells the destructor and ReleaseStyle that a wrapper is waiting in the side table.
  hasStyleObject_ = true;
  return style;
}

void TSpreadSheetCell::ReleaseStyle() {
  if (!hasStyleObject_) return;
  hasStyleObject_ = false;
  SpreadSheet().ReleaseCellStyleObject(this);
}

void TSpreadSheetCell::SetDataFormat(TSpreadSheetFormatHandle* format) {
  // Writing the format the style already has does nothing, and creates no wrapper.
  if (format == style_->DataFormat()) return;
  EditStyle([&](TSpreadSheetCellStyle& style) { style.DataFormat().SetHandle(format); });
}

// The cell's style owner ------------------------------------------------------------------------

TSpreadSheetCellStyleSlot::TSpreadSheetCellStyleSlot(TSpreadSheetCell& cell)
    : Owner(cell), Style(Owner, cell.StyleHandle()) {
  // Binding lets CellStyleChanged read the handle the wrapper ends up with.
  Owner.Bind(Style);
}

const TSpreadSheetCustomFormatSettings& TSpreadSheetCellStyleOwner::QueryFormatSettings() {
  return cell_.SpreadSheet().FormatSettings();
}

void TSpreadSheetCellStyleOwner::CellStyleChanged() {
  // style_ stays null until Bind, so a change reported earlier is ignored.
  if (style_) cell_.StyleObjectChanged(style_->Handle());
}

void TSpreadSheetCellStyleOwner::ProcessStyleChanges(TSpreadSheetCellStyleHandle* prevStyle,
                                                     TSpreadSheetCellStyleHandle* newStyle) {
  TSpreadSheetCellStyleHelper::ProcessCellStyleChanges(cell_, prevStyle, newStyle);
}

TSpreadSheetCellStyles& TSpreadSheetCellStyleOwner::QueryCellStyles() {
  return cell_.SpreadSheet().CellStyles();
}

void TSpreadSheetCell::SetShowFormula(TDefaultBoolean value) {
  if (showFormula_ == value) return;
  showFormula_ = value;
  Changed({sscLayout});
}

bool TSpreadSheetCell::IsFormulaShown() const {
  if (dataType_ != cdtFormula) return false;
  // The cell's own setting overrides the view's; bDefault defers to the view.
  if (showFormula_ != bDefault) return showFormula_ == bTrue;
  return View().Options().ActualShowFormulas();
}

}  // namespace vantor
