// A worksheet: rows holding cells, columns, merged areas, options, selection and frozen panes,
// and the operations that insert, delete, clear and pack cells.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/cell.h"
#include "model/dynamic_item_list.h"
#include "model/options.h"
#include "model/sheet.h"
#include "model/table_items.h"

namespace vantor {

class TSpreadSheetMergedCellList;

class TSpreadSheetTableViewSelection {
 public:
  const std::vector<TRect>& Items() const noexcept { return items_; }
  void Clear() { items_.clear(); }
  void Add(const TRect& area) { items_.push_back(area); }
  int FocusedRow() const noexcept { return focusedRow_; }
  int FocusedColumn() const noexcept { return focusedColumn_; }
  void SetFocused(int row, int column) {
    focusedRow_ = row;
    focusedColumn_ = column;
  }
  // The focused cell when nothing is selected, the area when there is one, else the bounding
  // rectangle of all areas.
  TRect Area() const;

 private:
  std::vector<TRect> items_;
  int focusedRow_ = 0, focusedColumn_ = 0;
};

enum TSpreadSheetCellsModification : uint8_t {
  cmShiftCellsHorizontally,
  cmShiftCellsVertically,
  cmShiftColumns,
  cmShiftRows
};

enum TSpreadSheetTableViewMergedCellsConflictResolution : uint8_t {
  mccrShowConfirmation,
  mccrUnmergeAllAffectedCells,
  mccrRaiseException
};

enum TSpreadSheetTableViewClearCellsOption : uint8_t {
  ccoValues,
  ccoHyperlinks,
  ccoComments,
  ccoStyles,
  ccoFreeCellInstances
};
using TSpreadSheetTableViewClearCellsOptions = TEnumSet<TSpreadSheetTableViewClearCellsOption>;

// Anything that lives on an area of the sheet (print areas, conditional formats, hyperlinks)
// and moves when cells are inserted or deleted.
class ISpreadSheetAreaHolder {
 public:
  virtual ~ISpreadSheetAreaHolder() = default;
  // `movable` is the area that moves by (dx, dy); for a deletion the deleted block is the
  // first |dx| columns or |dy| rows of it.
  virtual void AdjustAreas(const TRect& movable, int dx, int dy, bool deletion) = 0;
};

class TSpreadSheetTableView : public TSpreadSheetCustomView {
 public:
  explicit TSpreadSheetTableView(TCustomSpreadSheet& spreadSheet);
  ~TSpreadSheetTableView() override;

  // Cells ---------------------------------------------------------------------------------------
  // The cell at a position, created (with its row and column items) when missing. Positions
  // outside the sheet raise ESpreadSheetError.
  TSpreadSheetCell& CreateCell(int row, int column);
  // The same for a reference text such as "B3".
  TSpreadSheetCell& CreateCell(std::string_view cellReference);
  TSpreadSheetCell* GetCell(int row, int column) const;
  // A cell's value as the formula engine sees it.
  void GetCellValue(int row, int column, TVariant& value,
                    TSpreadSheetFormulaErrorCode& errorCode) const;
  // Moves a cell to another position; an occupied target raises ESpreadSheetError.
  void MoveCell(TSpreadSheetCell& cell, int row, int column);

  // Visits every existing cell row by row, left to right.
  template <class Visit>
  void ForEachCell(Visit&& visit) const {
    for (const auto& row : rows_)
      for (const auto& cell : row->Cells()) visit(*cell);
  }
  // Visits the existing cells of an area: rows ascending (descending when `goForward` is
  // false), cells of a row in column order.
  template <class Visit>
  void ForEachCell(const TRect& area, Visit&& visit, bool goForward = true) const {
    rows_.ForEachItem(
        area.Top, area.Bottom,
        [&](const TSpreadSheetTableRow& row) {
          row.Cells().ForEachItem(area.Left, area.Right, [&](TSpreadSheetCell& cell) {
            visit(cell);
            return true;
          });
          return true;
        },
        goForward);
  }
  size_t CellCount() const;

  TSpreadSheetTableRows& Rows() noexcept { return rows_; }
  const TSpreadSheetTableRows& Rows() const noexcept { return rows_; }
  TSpreadSheetTableColumns& Columns() noexcept { return columns_; }
  const TSpreadSheetTableColumns& Columns() const noexcept { return columns_; }
  TSpreadSheetMergedCellList& MergedCells() noexcept { return *mergedCells_; }
  const TSpreadSheetMergedCellList& MergedCells() const noexcept { return *mergedCells_; }

  // The used range: from cell (0, 0) to the last row item and the rightmost cell, grown by the
  // merged areas.
  TRect Dimensions() const;

  // Insert and delete ---------------------------------------------------------------------------
  void InsertCells(
      const TRect& area, TSpreadSheetCellsModification modification,
      TSpreadSheetTableViewMergedCellsConflictResolution resolution = mccrShowConfirmation);
  void DeleteCells(
      const TRect& area, TSpreadSheetCellsModification modification,
      TSpreadSheetTableViewMergedCellsConflictResolution resolution = mccrShowConfirmation);
  void InsertCells(
      std::string_view area, TSpreadSheetCellsModification modification,
      TSpreadSheetTableViewMergedCellsConflictResolution resolution = mccrShowConfirmation);
  void DeleteCells(
      std::string_view area, TSpreadSheetCellsModification modification,
      TSpreadSheetTableViewMergedCellsConflictResolution resolution = mccrShowConfirmation);
  void InsertColumns(int column, int count);
  void DeleteColumns(int startColumn, int count);
  void InsertRows(int row, int count);
  void DeleteRows(int startRow, int count);
  // The selection forms: one selected area, the modification chosen by OnQueryCellsModification.
  void InsertCells();
  void DeleteCells();

  // Asks the user how to shift cells (the shell's dialog); none cancels.
  std::function<std::optional<TSpreadSheetCellsModification>(bool deleting)>
      OnQueryCellsModification;
  // Asks the user to confirm a text; false cancels. Without a handler the answer is yes.
  std::function<bool(const std::string& text)> OnConfirm;

  void RegisterAreaHolder(ISpreadSheetAreaHolder* holder);
  void UnregisterAreaHolder(ISpreadSheetAreaHolder* holder);

  // Clear and pack -----------------------------------------------------------------------------
  void ClearCells(const TRect& area, TSpreadSheetTableViewClearCellsOptions options);
  void ClearCells(const TRect& area, bool clearValues, bool clearFormats);
  // Drops what carries nothing: cells without a value whose style is what they would inherit
  // anyway, and plain row and column items without cells.
  void Pack();

  // Options and view state ----------------------------------------------------------------------
  TSpreadSheetTableViewOptions& Options() noexcept { return options_; }
  const TSpreadSheetTableViewOptions& Options() const noexcept { return options_; }
  TSpreadSheetTableViewSelection& Selection() noexcept { return selection_; }
  int FrozenColumn() const noexcept { return frozenColumn_; }
  int FrozenRow() const noexcept { return frozenRow_; }
  void SetFrozenPanes(int column, int row);
  const std::string& GUID() const noexcept { return guid_; }
  void SetGUID(std::string guid) { guid_ = std::move(guid); }

  // While set, a row's or column's style change is not carried to the cells: the sheet applies
  // one style to whole rows and columns and then to the cells itself.
  void BeginMergeCellStyles() noexcept { ++mergeCellStylesLockCount_; }
  void EndMergeCellStyles() noexcept {
    if (mergeCellStylesLockCount_ > 0) --mergeCellStylesLockCount_;
  }
  bool IsMergeCellStylesLocked() const noexcept { return mergeCellStylesLockCount_ > 0; }

  // Told by rows about their cells.
  void CellAdded(TSpreadSheetCell& cell);
  void CellRemoving(TSpreadSheetCell& cell);
  void ProcessChanges() override;
  // Rows waiting for their height to be refitted.
  void RowBestFitDirty(TSpreadSheetTableRow& row);
  void RowBestFitSettled(TSpreadSheetTableRow& row);

 private:
  struct TShift;
  void ModifyCells(const TRect& area, TSpreadSheetCellsModification modification,
                   TSpreadSheetTableViewMergedCellsConflictResolution resolution, bool inserting);
  void CheckArrayFormulas(const TShift& shift) const;
  void CheckDataLoss(const TShift& shift) const;
  void ResolveMergedConflicts(const TShift& shift,
                              TSpreadSheetTableViewMergedCellsConflictResolution resolution);
  void MoveContent(const TShift& shift);
  void FormatInsertedCells(const TShift& shift);
  void SelectionModify(bool inserting);

  TSpreadSheetTableRows rows_;
  TSpreadSheetTableColumns columns_;
  std::unique_ptr<TSpreadSheetMergedCellList> mergedCells_;
  TSpreadSheetTableViewOptions options_;
  TSpreadSheetTableViewSelection selection_;
  std::vector<ISpreadSheetAreaHolder*> areaHolders_;
  std::vector<TSpreadSheetTableRow*> rowsToFit_;
  int frozenColumn_ = -1, frozenRow_ = -1;
  int mergeCellStylesLockCount_ = 0;
  std::string guid_;
  mutable TRect dimensions_{0, 0, 0, 0};
  mutable bool dimensionsDirty_ = false;
  bool destroying_ = false;
};

// "B3" -> row 2, column 1; none for anything else. Accepts "$" markers and any case.
std::optional<std::pair<int, int>> ParseA1CellReference(std::string_view text);

}  // namespace vantor
