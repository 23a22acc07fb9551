// A cell: one value of one of the kinds below, a style and a cached display text.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "model/cell_style.h"
#include "model/dynamic_item_list.h"
#include "model/formula.h"
#include "model/number_format.h"
#include "model/shared_string.h"
#include "model/types.h"
#include "model/variant.h"

namespace vantor {

class TSpreadSheetTableRow;
class TSpreadSheetTableView;
class TCustomSpreadSheet;
class TSpreadSheetCell;

// The owner side of a cell's style wrapper. It lives beside the wrapper, outside the cell, so
// that a cell that is only read keeps nothing but its handle.
class TSpreadSheetCellStyleOwner final : public ISpreadSheetCellStyleOwner {
 public:
  explicit TSpreadSheetCellStyleOwner(TSpreadSheetCell& cell) : cell_(cell) {}
  void Bind(TSpreadSheetCellStyle& style) noexcept { style_ = &style; }
  const TSpreadSheetCustomFormatSettings& QueryFormatSettings() override;
  void CellStyleChanged() override;
  void CellStyleChanging() override {}
  void ProcessStyleChanges(TSpreadSheetCellStyleHandle* prevStyle,
                           TSpreadSheetCellStyleHandle* newStyle) override;
  TSpreadSheetCellStyles& QueryCellStyles() override;

 private:
  TSpreadSheetCell& cell_;
  TSpreadSheetCellStyle* style_ = nullptr;
};

// A cell's style wrapper with its owner adapter.
struct TSpreadSheetCellStyleSlot {
  explicit TSpreadSheetCellStyleSlot(TSpreadSheetCell& cell);
  TSpreadSheetCellStyleOwner Owner;
  TSpreadSheetCellStyle Style;
};

// The display text cache: the value and format it was made from, and the result.
struct TSpreadSheetCellDisplayValue {
  TVariant Value;
  const TSpreadSheetFormatHandle* Format = nullptr;
  TSpreadSheetNumberFormatResult Result;
};

class TSpreadSheetCell : public TDynamicListItem {
 public:
  // Cells are made by their row (TSpreadSheetTableView::CreateCell).
  TSpreadSheetCell(TSpreadSheetTableRow& row, int column);
  ~TSpreadSheetCell();
  TSpreadSheetCell(const TSpreadSheetCell&) = delete;
  TSpreadSheetCell& operator=(const TSpreadSheetCell&) = delete;

  // Where it lives
  TSpreadSheetTableRow& Row() const noexcept { return *row_; }
  int RowIndex() const noexcept;
  int ColumnIndex() const noexcept { return Index(); }
  TSpreadSheetTableView& View() const noexcept;
  TCustomSpreadSheet& SpreadSheet() const noexcept;

  // Value readers
  TSpreadSheetCellDataType DataType() const noexcept { return dataType_; }
  bool AsBoolean() const;
  TVarCurrency AsCurrency() const;
  // The stored serial, as AsFloat (writing takes a platform date-time, see SetAsDateTime).
  double AsDateTime() const { return AsFloat(); }
  TSpreadSheetFormulaErrorCode AsError() const;
  double AsFloat() const;
  TSpreadSheetCustomFormula* AsFormula() const noexcept;
  int32_t AsInteger() const;
  TSpreadSheetSharedString* AsSharedString() const noexcept;
  std::string AsString() const;
  TVariant AsVariant() const;

  // Value writers
  void SetAsBoolean(bool value);
  void SetAsCurrency(TVarCurrency value);
  // Takes a platform date-time (day 0 = 30 December 1899) and stores the serial of the
  // workbook's date system; a cell without a date format gets one.
  void SetAsDateTime(double platformDateTime);
  // Stores a serial of the workbook's date system as it is.
  void SetAsSerialDateTime(double serial);
  void SetAsError(TSpreadSheetFormulaErrorCode value);
  void SetAsFloat(double value);
  void SetAsFormula(std::unique_ptr<TSpreadSheetCustomFormula> formula);
  void SetAsInteger(int32_t value);
  void SetAsSharedString(TSpreadSheetSharedString* value);
  void SetAsString(std::string_view value);
  void SetAsVariant(const TVariant& value);

  // The cell's address: "B3", or "R3C2" in the R1C1 style.
  std::string GetReference(bool r1c1ReferenceStyle = false) const;

  // Typed or imported text into a typed value.
  void SetText(std::string_view text, bool formulaChecking = false);

  bool IsEmpty() const noexcept { return dataType_ == cdtBlank; }
  void SetIsEmpty(bool value) {
    if (value) Clear();
  }
  bool IsFormula() const noexcept { return dataType_ == cdtFormula; }
  bool HasValue() const;
  bool IsNumericValue() const;
  void Clear();
  // Copies value and style; strings are shared, formulas cloned.
  void Assign(const TSpreadSheetCell& source);

  // Display
  TDefaultBoolean ShowFormula() const noexcept { return showFormula_; }
  void SetShowFormula(TDefaultBoolean value);
  bool IsFormulaShown() const;
  TSpreadSheetNumberFormatResult DisplayValue() const;
  std::string DisplayText() const { return DisplayValue().Text; }
  // The shown text as a text export writes it: a text value keeps its line breaks, which the
  // display drops when the cell does not wrap (an export must not lose them).
  TSpreadSheetNumberFormatResult ExportValue() const;
  // Drops the cached display text (exports that visit every cell once keep memory flat).
  void ReleaseDisplayValue() const noexcept { displayValue_.reset(); }

  // Style
  TSpreadSheetCellStyleHandle* StyleHandle() const noexcept { return style_; }
  // Sets the handle as it is (readers, border merging): no further style processing.
  void SetStyleHandle(TSpreadSheetCellStyleHandle* handle);
  TSpreadSheetFormatHandle& DataFormat() const noexcept { return *style_->DataFormat(); }
  // The editable style, created on first use and kept until the cell is destroyed or gives it
  // up with ReleaseStyle.
  TSpreadSheetCellStyle& Style();
  bool HasStyleObject() const noexcept { return hasStyleObject_; }
  void ReleaseStyle();
  // Runs `edit` on the cell's style wrapper: the kept one, or a passing one when the cell has
  // none (so editing a style leaves no wrapper behind).
  template <class Edit>
  void EditStyle(Edit&& edit) {
    if (hasStyleObject_) {
      edit(Style());
    } else {
      TSpreadSheetCellStyleSlot slot(*this);
      edit(slot.Style);
    }
  }

 private:
  union Data {
    bool Boolean;
    TSpreadSheetFormulaErrorCode Error;
    int64_t Currency;
    double Float;
    int32_t Integer;
    TSpreadSheetSharedString* String;
    TSpreadSheetCustomFormula* Formula;
  };

  // Value-writer pattern: release the old value, store the new one, record the change.
  void ReleaseValue() noexcept;
  void ValueChanged();
  void Changed(TSpreadSheetChanges changes);
  void ApplyAutomaticDateTimeFormat(double serial);
  void SetDataFormat(TSpreadSheetFormatHandle* format);
  TVariant DisplayVariant() const;

  friend class TSpreadSheetTableRow;
  friend class TSpreadSheetTableView;
  friend class TSpreadSheetCellStyleOwner;
  // Takes the wrapper's (interned) handle over after the wrapper changed it.
  void StyleObjectChanged(TSpreadSheetCellStyleHandle* handle);
  // Only rows and the sheet move cells, keeping their lists in order.
  void MoveToRow(TSpreadSheetTableRow& row) noexcept { row_ = &row; }
  void SetColumnIndex(int column) noexcept { SetIndexUnchecked(column); }

  // Kind and switch first: they fill the space after the index, so a cell takes 40 bytes.
  TSpreadSheetCellDataType dataType_ = cdtBlank;
  TDefaultBoolean showFormula_ = bDefault;
  bool hasStyleObject_ = false;  // a wrapper waits in the workbook's side table
  TSpreadSheetTableRow* row_;
  Data data_{};
  TSpreadSheetCellStyleHandle* style_;  // one reference held
  mutable std::unique_ptr<TSpreadSheetCellDisplayValue> displayValue_;
};

// The value typed text stands for under the given settings; none when it is plain text.
// `regional` is the user's own settings, tried when the workbook's separators do not fit.
std::optional<TVariant> TryTextToCellValue(std::string_view text,
                                           const TSpreadSheetFormatSettings& settings,
                                           const TLocaleFormatData& regional);

}  // namespace vantor
