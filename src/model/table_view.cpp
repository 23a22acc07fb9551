/*
 * Holds a worksheet's cells in row items keyed by index, creating column items alongside so every
 * column holding a cell has an item. Insert and delete all go through ModifyCells, which describes
 * the operation as a TShift. It then runs the array-formula, data-loss and merged-cell checks
 * before changing anything. Inside paired book and view update brackets it rewrites formula
 * references, removes deleted cells, moves content, shifts outline groups, merged areas and
 * registered area holders, and styles the new cells. Edits report through AddChanges;
 * ProcessChanges marks the cached Dimensions stale and drains the row best-fit queue.
 */
#include "model/table_view.h"

#include <algorithm>

#include "model/cell_area.h"
#include "model/cell_style_helper.h"
#include "model/exceptions.h"
#include "model/merged_cells.h"
#include "model/resources.h"
#include "model/spreadsheet.h"

namespace vantor {

// With no areas the focused cell comes back as a one-cell rectangle; TRect is ordered column
// first, so focusedColumn_ is Left and Right. Otherwise the first area seeds the union, and
// uniting it with itself again changes nothing.
TRect TSpreadSheetTableViewSelection::Area() const {
  if (items_.empty()) return {focusedColumn_, focusedRow_, focusedColumn_, focusedRow_};
  TRect r = items_.front();
  for (const TRect& a : items_) r = AreaUnion(r, a);
  return r;
}

TSpreadSheetTableView::TSpreadSheetTableView(TCustomSpreadSheet& spreadSheet)
    : TSpreadSheetCustomView(spreadSheet),
      rows_(*this),
      columns_(*this),
      mergedCells_(std::make_unique<TSpreadSheetMergedCellList>(*this)),
      options_(&spreadSheet.OptionsView()) {}

// destroying_ is set first so CellAdded and CellRemoving, reached while rows are cleared, neither
// create column items nor queue changes.
TSpreadSheetTableView::~TSpreadSheetTableView() {
  destroying_ = true;
  // Clearing each row's queue position makes a later RowBestFitSettled on that row return at once
  // instead of touching the emptied queue.
  for (TSpreadSheetTableRow* row : rowsToFit_) row->fitQueuePos_ = -1;
  rowsToFit_.clear();
  rows_.Clear();
  columns_.Clear();
}

// Cells -----------------------------------------------------------------------------------------

TSpreadSheetCell& TSpreadSheetTableView::CreateCell(int row, int column) {
  // Both bounds are checked before CreateItem, so an out-of-range position never leaves a new row
  // item behind.
  if (row < 0 || row > kMaxRowIndex)
    throw ESpreadSheetError(GetResString(TResourceKey::sRowIndexOutOfRange));
  if (column < 0 || column > kMaxColumnIndex)
    throw ESpreadSheetError(GetResString(TResourceKey::sColumnIndexOutOfRange));
  return rows_.CreateItem(row).CreateCell(column);
}

TSpreadSheetCell& TSpreadSheetTableView::CreateCell(std::string_view cellReference) {
  std::optional<std::pair<int, int>> position = ParseA1CellReference(cellReference);
  // Any parse failure is reported with the row-out-of-range message, whether the letters or the
  // digits were wrong.
  if (!position) throw ESpreadSheetError(GetResString(TResourceKey::sRowIndexOutOfRange));
  return CreateCell(position->first, position->second);
}

TSpreadSheetCell* TSpreadSheetTableView::GetCell(int row, int column) const {
  // A missing row item means no cell; nothing is created by a lookup.
  const TSpreadSheetTableRow* r = rows_.GetItem(row);
  return r ? r->GetCell(column) : nullptr;
}

void TSpreadSheetTableView::GetCellValue(int row, int column, TVariant& value,
                                         TSpreadSheetFormulaErrorCode& errorCode) const {
  // Outputs are reset first, so a missing cell reads as an empty variant with ecNone.
  value = TVariant();
  errorCode = ecNone;
  if (const TSpreadSheetCell* cell = GetCell(row, column)) {
    value = cell->AsVariant();
    // Only error and formula cells supply an error code; other types keep ecNone.
    if (cell->DataType() == cdtError || cell->DataType() == cdtFormula) errorCode = cell->AsError();
  }
}

void TSpreadSheetTableView::MoveCell(TSpreadSheetCell& cell, int row, int column) {
  if (row < 0 || row > kMaxRowIndex)
    throw ESpreadSheetError(GetResString(TResourceKey::sRowIndexOutOfRange));
  if (column < 0 || column > kMaxColumnIndex)
    throw ESpreadSheetError(GetResString(TResourceKey::sColumnIndexOutOfRange));
  // Moving onto its own position is checked before the occupancy test, which would otherwise find
  // the cell itself and throw.
  if (cell.RowIndex() == row && cell.ColumnIndex() == column) return;
  if (GetCell(row, column))
    throw ESpreadSheetError(FormatResString(TResourceKey::sCellIndexAlreadyExists, column));
  // Target row and column items exist before the cell is extracted, so the adoption has a row to
  // go to.
  TSpreadSheetTableRow& target = rows_.CreateItem(row);
  columns_.CreateItem(column);
  std::unique_ptr<TSpreadSheetCell> moving = cell.Row().Cells().Extract(cell.ColumnIndex());
  moving->SetColumnIndex(column);
  target.AdoptCell(std::move(moving));
  // Notified after adoption, so the change reports the cell at its new position.
  cell.Changed({sscData, sscLayout, sscDimension, sscModified});
}

size_t TSpreadSheetTableView::CellCount() const {
  size_t n = 0;
  // One pass over the row items, adding each row's cell count.
  for (const auto& row : rows_) n += row->Cells().ItemCount();
  return n;
}

void TSpreadSheetTableView::CellAdded(TSpreadSheetCell& cell) {
  if (destroying_) return;
  // Keeps a column item for every column that holds a cell.
  columns_.CreateItem(cell.ColumnIndex());
  // A new cell looks like the row or column it appears in.
  if (!SpreadSheet().State().Contains(sssReadingCells))
    TSpreadSheetCellStyleHelper::Calculate(cell);
  AddChanges({sscLayout, sscDimension, sscModified});
}

void TSpreadSheetTableView::CellRemoving(TSpreadSheetCell&) {
  // A removal only affects the used range, so only sscDimension is queued.
  if (!destroying_) AddChanges({sscDimension});
}

// A queue with O(1) removal: a row knows its place, the last entry fills a gap.
void TSpreadSheetTableView::RowBestFitDirty(TSpreadSheetTableRow& row) {
  // A row already queued keeps its place; the queue never holds a row twice.
  if (row.fitQueuePos_ >= 0) return;
  // The position is the size before push_back, which is the index the row gets.
  row.fitQueuePos_ = static_cast<int>(rowsToFit_.size());
  rowsToFit_.push_back(&row);
}

// Swap-remove: with queue [A, B, C], settling A moves C into slot 0, sets C's position to 0 and
// pops, leaving [C, B].
void TSpreadSheetTableView::RowBestFitSettled(TSpreadSheetTableRow& row) {
  if (row.fitQueuePos_ < 0) return;
  const auto pos = static_cast<size_t>(row.fitQueuePos_);
  // The slot must still point at this row before anything is moved; a stale position only resets
  // the row's own field.
  if (pos < rowsToFit_.size() && rowsToFit_[pos] == &row) {
    rowsToFit_[pos] = rowsToFit_.back();
    rowsToFit_[pos]->fitQueuePos_ = row.fitQueuePos_;
    rowsToFit_.pop_back();
  }
  row.fitQueuePos_ = -1;
}

// Used range ------------------------------------------------------------------------------------

void TSpreadSheetTableView::ProcessChanges() {
  // Captured before the base class processes the batch, so the checks below see this batch's
  // flags.
  const TSpreadSheetChanges changes = PendingChanges();
  if (changes.Contains(sscDimension)) dimensionsDirty_ = true;
  TSpreadSheetCustomView::ProcessChanges();
  // Rows follow the height their cells need unless the user or the file fixed it.
  if ((changes.Contains(sscData) || changes.Contains(sscLayout)) &&
      SpreadSheet().OptionsView().CellAutoHeight && !SpreadSheet().State().Contains(sssReading)) {
    // Settling takes a row out of the queue.
    while (!rowsToFit_.empty()) rowsToFit_.back()->SettleBestFit();
  }
}

TRect TSpreadSheetTableView::Dimensions() const {
  // Recomputed lazily, only when a dimension change is flagged or still pending.
  if (dimensionsDirty_ || PendingChanges().Contains(sscDimension)) {
    // Starts at (0, 0), so the used range always includes the first cell.
    TRect r{0, 0, 0, 0};
    for (const auto& row : rows_) {
      r.Right = std::max(r.Right, row->Cells().LastIndex());
      // Bottom is assigned rather than maximised, so the last row visited wins. A row item without
      // cells still counts for Bottom, while Right comes from cells only: rows 0 and 5, with cells
      // only in row 0 at columns 0..3, give {0, 0, 3, 5}.
      r.Bottom = row->Index();
    }
    // Merged areas can reach past any stored cell, so their union widens the result.
    if (mergedCells_->Count() > 0) r = AreaUnion(r, mergedCells_->UnionArea());
    dimensions_ = r;
    dimensionsDirty_ = false;
  }
  return dimensions_;
}

void TSpreadSheetTableView::SetFrozenPanes(int column, int row) {
  frozenColumn_ = column;
  frozenRow_ = row;
  // Both item lists are told their sizes changed so layout is recomputed for the new panes.
  columns_.ItemSizeChanged();
  rows_.ItemSizeChanged();
  AddChanges({sscLayout, sscModified});
}

void TSpreadSheetTableView::RegisterAreaHolder(ISpreadSheetAreaHolder* holder) {
  // Registering a holder twice keeps one entry; holders are raw pointers the view does not own.
  if (std::find(areaHolders_.begin(), areaHolders_.end(), holder) == areaHolders_.end())
    areaHolders_.push_back(holder);
}

void TSpreadSheetTableView::UnregisterAreaHolder(ISpreadSheetAreaHolder* holder) {
  // Removes every matching entry; an unregistered holder is a no-op.
  std::erase(areaHolders_, holder);
}

// Insert and delete -----------------------------------------------------------------------------

struct TSpreadSheetTableView::TShift {
  TRect area;  // the processed area, normalized
  TSpreadSheetCellsModification mode;
  bool inserting;
  bool horizontal;
  TRect movable;  // from the area's top-left corner to the sheet's edge in the shift direction
  int count;      // columns (horizontal) or rows (vertical) of the area
  // Signed shift along the shift axis only: +count when inserting, -count when deleting, 0 on the
  // other axis.
  int dx, dy;
};

void TSpreadSheetTableView::InsertCells(
    const TRect& area, TSpreadSheetCellsModification modification,
    TSpreadSheetTableViewMergedCellsConflictResolution resolution) {
  ModifyCells(area, modification, resolution, true);
}

void TSpreadSheetTableView::DeleteCells(
    const TRect& area, TSpreadSheetCellsModification modification,
    TSpreadSheetTableViewMergedCellsConflictResolution resolution) {
  ModifyCells(area, modification, resolution, false);
}

void TSpreadSheetTableView::InsertCells(
    std::string_view area, TSpreadSheetCellsModification modification,
    TSpreadSheetTableViewMergedCellsConflictResolution resolution) {
  // An unparsable area text raises the row-out-of-range message.
  std::optional<TRect> r = TryTextToArea(area);
  if (!r) throw ESpreadSheetError(GetResString(TResourceKey::sRowIndexOutOfRange));
  InsertCells(*r, modification, resolution);
}

void TSpreadSheetTableView::DeleteCells(
    std::string_view area, TSpreadSheetCellsModification modification,
    TSpreadSheetTableViewMergedCellsConflictResolution resolution) {
  std::optional<TRect> r = TryTextToArea(area);
  if (!r) throw ESpreadSheetError(GetResString(TResourceKey::sRowIndexOutOfRange));
  DeleteCells(*r, modification, resolution);
}

void TSpreadSheetTableView::InsertColumns(int column, int count) {
  // A non-positive count does nothing. InsertColumns(2, 3) becomes the full-height area {2, 0, 4,
  // kMaxRowIndex}.
  if (count > 0)
    InsertCells(TRect{column, 0, column + count - 1, kMaxRowIndex}, cmShiftColumns,
                mccrRaiseException);
}

void TSpreadSheetTableView::DeleteColumns(int startColumn, int count) {
  if (count > 0)
    DeleteCells(TRect{startColumn, 0, startColumn + count - 1, kMaxRowIndex}, cmShiftColumns,
                mccrRaiseException);
}

void TSpreadSheetTableView::InsertRows(int row, int count) {
  if (count > 0)
    InsertCells(TRect{0, row, kMaxColumnIndex, row + count - 1}, cmShiftRows, mccrRaiseException);
}

void TSpreadSheetTableView::DeleteRows(int startRow, int count) {
  if (count > 0)
    DeleteCells(TRect{0, startRow, kMaxColumnIndex, startRow + count - 1}, cmShiftRows,
                mccrRaiseException);
}

void TSpreadSheetTableView::InsertCells() {
  SelectionModify(true);
}

void TSpreadSheetTableView::DeleteCells() {
  SelectionModify(false);
}

void TSpreadSheetTableView::SelectionModify(bool inserting) {
  // A protected sheet ignores the request silently, without raising.
  if (SpreadSheet().OptionsProtection().Protected) return;
  // Exactly one selected area is required; none and several both raise.
  if (selection_.Items().size() != 1)
    throw ESpreadSheetError(GetResString(TResourceKey::sMultipleSelections));
  // Without a dialog, cells shift down on insert and up on delete.
  std::optional<TSpreadSheetCellsModification> modification = cmShiftCellsVertically;
  // The handler is asked about deleting, so the inserting flag is negated.
  if (OnQueryCellsModification) modification = OnQueryCellsModification(!inserting);
  // An empty answer from the handler cancels without any change.
  if (!modification) return;
  try {
    // Selection edits ask for confirmation, whose refusal arrives as EAbort.
    ModifyCells(selection_.Items().front(), *modification, mccrShowConfirmation, inserting);
  } catch (const EAbort&) {
    // The user cancelled: nothing was changed.
  }
}

void TSpreadSheetTableView::ModifyCells(
    const TRect& area, TSpreadSheetCellsModification modification,
    TSpreadSheetTableViewMergedCellsConflictResolution resolution, bool inserting) {
  if (SpreadSheet().OptionsProtection().Protected) return;
  TShift s;
  // Normalizing first lets callers pass corners in either order.
  TRect a = NormalizeArea(area);
  // Shifting whole columns sideways is the same as a column shift; likewise for whole rows shifted
  // vertically.
  if (IsWholeColumns(a) && modification == cmShiftCellsHorizontally) modification = cmShiftColumns;
  if (IsWholeRows(a) && modification == cmShiftCellsVertically) modification = cmShiftRows;
  // Row and column shifts always act on full columns or rows, whatever area was given.
  if (modification == cmShiftColumns) a = {a.Left, 0, a.Right, kMaxRowIndex};
  if (modification == cmShiftRows) a = {0, a.Top, kMaxColumnIndex, a.Bottom};
  s.area = a;
  s.mode = modification;
  s.inserting = inserting;
  s.horizontal = modification == cmShiftCellsHorizontally || modification == cmShiftColumns;
  // Deleting B2:C3 vertically gives area {1, 1, 2, 2}, movable {1, 1, 2, kMaxRowIndex}, count 2,
  // dx 0, dy -2.
  s.movable = s.horizontal ? TRect{a.Left, a.Top, kMaxColumnIndex, a.Bottom}
                           : TRect{a.Left, a.Top, a.Right, kMaxRowIndex};
  s.count = s.horizontal ? a.Right - a.Left + 1 : a.Bottom - a.Top + 1;
  const int delta = inserting ? s.count : -s.count;
  s.dx = s.horizontal ? delta : 0;
  s.dy = s.horizontal ? 0 : delta;

  // Every check comes before the first change, so a refused operation changes nothing.
  CheckArrayFormulas(s);
  if (inserting) CheckDataLoss(s);
  ResolveMergedConflicts(s, resolution);

  TCustomSpreadSheet& book = SpreadSheet();
  // The book's bracket opens outside the view's and closes after it, on both the normal and the
  // exception path.
  book.BeginUpdate();
  BeginUpdate();
  try {
    // When inserting, the last two arguments are where the area's top-left corner moves: inserting
    // C1:D1 horizontally passes (4, 0). When deleting, -1 goes on the shift axis.
    book.FormulaController().UpdateReferences(
        *this, inserting, s.area,
        inserting ? (s.horizontal ? a.Left + s.count : a.Left) : (s.horizontal ? -1 : a.Left),
        inserting ? (s.horizontal ? a.Top : a.Top + s.count) : (s.horizontal ? a.Top : -1));
    if (!inserting) {
      // The deleted block is emptied before MoveContent, so cells shifted into it find no
      // occupants.
      mergedCells_->DeleteItemsInArea(s.area, true);
      rows_.ForEachItem(s.area.Top, s.area.Bottom, [&](TSpreadSheetTableRow& row) {
        row.Cells().DeleteRange(s.area.Left, s.area.Right);
        return true;
      });
    }
    MoveContent(s);
    // Outline groups follow whole rows and columns only; shifted cell ranges leave them be.
    if (s.mode == cmShiftRows || s.mode == cmShiftColumns) {
      TSpreadSheetTableItemGroups& groups =
          s.mode == cmShiftRows ? rows_.Groups() : columns_.Groups();
      const int first = s.mode == cmShiftRows ? a.Top : a.Left;
      if (inserting) {
        groups.InsertItems(first, s.count);
      } else {
        groups.DeleteItems(first, s.count);
      }
    }
    // Merged areas and area holders use the movable rectangle and deltas from the TShift.
    mergedCells_->AdjustAreas(s.movable, s.dx, s.dy, !inserting);
    for (ISpreadSheetAreaHolder* holder : areaHolders_)
      holder->AdjustAreas(s.movable, s.dx, s.dy, !inserting);
    // Styling runs after the move, so the neighbour before the area is already at its final place.
    if (inserting) FormatInsertedCells(s);
    rows_.ItemSizeChanged();
    columns_.ItemSizeChanged();
    AddChanges({sscData, sscLayout, sscDimension, sscModified});
  } catch (...) {
    EndUpdate();
    book.EndUpdate();
    throw;
  }
  EndUpdate();
  book.EndUpdate();
}

void TSpreadSheetTableView::CheckArrayFormulas(const TShift& s) const {
  // Inserting columns at C cuts an array B1:D3, since it starts left of column 2 and reaches it.
  // Deleting cuts an array partly inside the area; a cell shift cuts one partly inside the movable
  // rectangle.
  for (const TRect& f : SpreadSheet().FormulaController().ArrayFormulaAreas(*this)) {
    bool cut;
    if (!s.inserting) {
      cut = AreaIntersects(f, s.area) && !AreaContainsArea(s.area, f);
    } else if (s.mode == cmShiftColumns) {
      cut = f.Left < s.area.Left && f.Right >= s.area.Left;
    } else if (s.mode == cmShiftRows) {
      cut = f.Top < s.area.Top && f.Bottom >= s.area.Top;
    } else {
      cut = AreaIntersects(f, s.movable) && !AreaContainsArea(s.movable, f);
    }
    if (cut)
      throw ESpreadSheetCannotChangePartOfArrayError(
          GetResString(TResourceKey::sCannotChangePartOfArray));
  }
}

void TSpreadSheetTableView::CheckDataLoss(const TShift& s) const {
  bool loss = false;
  if (s.horizontal) {
    // Inserting pushes the last count columns off the sheet: inserting 3 columns checks columns
    // kMaxColumnIndex-2 to kMaxColumnIndex.
    const int first = kMaxColumnIndex - s.count + 1;
    rows_.ForEachItem(s.movable.Top, s.movable.Bottom, [&](const TSpreadSheetTableRow& row) {
      loss = row.Cells().LastIndex() >= first;
      // Returning false stops the walk as soon as a loss is found.
      return !loss;
    });
    // A whole-column shift also drops column items, so a styled column at the edge counts as loss.
    if (!loss && s.mode == cmShiftColumns)
      columns_.ForEachItem(first, kMaxColumnIndex, [&](const TSpreadSheetTableColumn& column) {
        loss = !column.HasDefaultStyle();
        return !loss;
      });
  } else {
    const int first = kMaxRowIndex - s.count + 1;
    // For a vertical shift the last count rows must hold no cell in the movable columns; row
    // styles matter only for whole-row shifts.
    rows_.ForEachItem(first, kMaxRowIndex, [&](const TSpreadSheetTableRow& row) {
      row.Cells().ForEachItem(s.movable.Left, s.movable.Right, [&](const TSpreadSheetCell&) {
        loss = true;
        return false;
      });
      if (s.mode == cmShiftRows && !row.HasDefaultStyle()) loss = true;
      return !loss;
    });
  }
  // Raised before any change, like every check ModifyCells runs first.
  if (loss) throw ESpreadSheetError(GetResString(TResourceKey::sDataLossOnShift));
}

void TSpreadSheetTableView::ResolveMergedConflicts(
    const TShift& s, TSpreadSheetTableViewMergedCellsConflictResolution resolution) {
  // Whole row and column shifts never cut a merged area; AdjustAreas moves those areas instead.
  if (s.mode == cmShiftColumns || s.mode == cmShiftRows) return;
  std::vector<TRect> affected;
  for (const TSpreadSheetMergedCell* merged : mergedCells_->Extract(s.movable))
    if (!AreaContainsArea(s.movable, merged->Area())) affected.push_back(merged->Area());
  if (affected.empty()) return;
  switch (resolution) {
    case mccrRaiseException:
      throw ESpreadSheetError(GetResString(TResourceKey::sMergedCellsWillUnmerge));
    case mccrShowConfirmation:
      // Without an OnConfirm handler the answer is yes. A refusal throws EAbort before ModifyCells
      // has changed anything.
      if (OnConfirm && !OnConfirm(GetResString(TResourceKey::sMergedCellsConfirmUnmerge)))
        throw EAbort();
      break;
    case mccrUnmergeAllAffectedCells:
      break;
  }
  // Every affected merged area is unmerged, whichever resolution let the operation continue.
  for (const TRect& area : affected) mergedCells_->DeleteItemsInArea(area, true);
}

void TSpreadSheetTableView::MoveContent(const TShift& s) {
  const TRect& a = s.area;
  const int delta = s.inserting ? s.count : -s.count;
  switch (s.mode) {
    case cmShiftCellsHorizontally: {
      // Deletion already removed the block, so cells from Right + 1 slide left: deleting columns
      // 1..2 moves the cell in column 3 to column 1.
      const int start = s.inserting ? a.Left : a.Right + 1;
      rows_.ForEachItem(a.Top, a.Bottom, [&](TSpreadSheetTableRow& row) {
        row.Cells().ShiftIndexes(start, delta);
        row.Cells().ForEachItem(a.Left, kMaxColumnIndex, [&](const TSpreadSheetCell& cell) {
          // Shifted cells may land in columns with no item yet.
          columns_.CreateItem(cell.ColumnIndex());
          return true;
        });
        return true;
      });
      break;
    }
    case cmShiftCellsVertically: {
      // Collect the rows first: moving cells creates target rows.
      std::vector<TSpreadSheetTableRow*> rows;
      rows_.ForEachItem(s.inserting ? a.Top : a.Bottom + 1, kMaxRowIndex,
                        [&](TSpreadSheetTableRow& row) {
                          rows.push_back(&row);
                          return true;
                        });
      // Inserting moves the bottom rows first so each target is already vacated. Inserting 2 rows
      // at 5 moves row 9 to 11 before row 7 goes to 9. Deleting walks upward into rows that were
      // emptied first.
      if (s.inserting) std::reverse(rows.begin(), rows.end());
      for (TSpreadSheetTableRow* row : rows) {
        std::vector<int> columns;
        row->Cells().ForEachItem(a.Left, a.Right, [&](const TSpreadSheetCell& cell) {
          columns.push_back(cell.ColumnIndex());
          return true;
        });
        // Rows with nothing in the area are skipped, so no empty target row is created.
        if (columns.empty()) continue;
        TSpreadSheetTableRow& target = rows_.CreateItem(row->Index() + delta);
        for (int column : columns) target.AdoptCell(row->Cells().Extract(column));
      }
      break;
    }
    case cmShiftColumns: {
      if (s.inserting) {
        // Column items in the last count columns are dropped to make room for the shifted ones.
        columns_.DeleteRange(kMaxColumnIndex - s.count + 1, kMaxColumnIndex);
      } else {
        columns_.DeleteRange(a.Left, a.Right);
      }
      columns_.ShiftIndexes(s.inserting ? a.Left : a.Right + 1, delta);
      for (const auto& row : rows_)
        row->Cells().ShiftIndexes(s.inserting ? a.Left : a.Right + 1, delta);
      // A frozen column inside the deleted range clamps to the column before it. Frozen 5 with
      // columns 2..3 deleted becomes 3; with 2..6 deleted it becomes 1.
      if (frozenColumn_ >= a.Left) frozenColumn_ = std::max(frozenColumn_ + delta, a.Left - 1);
      break;
    }
    case cmShiftRows: {
      if (s.inserting) {
        rows_.DeleteRange(kMaxRowIndex - s.count + 1, kMaxRowIndex);
      } else {
        rows_.DeleteRange(a.Top, a.Bottom);
      }
      rows_.ShiftIndexes(s.inserting ? a.Top : a.Bottom + 1, delta);
      if (frozenRow_ >= a.Top) frozenRow_ = std::max(frozenRow_ + delta, a.Top - 1);
      break;
    }
  }
}

void TSpreadSheetTableView::FormatInsertedCells(const TShift& s) {
  const TRect& a = s.area;
  std::vector<TSpreadSheetCell*> created;
  // Default-styled sources create no cells, so plain neighbours leave the inserted area empty.
  auto copyStyle = [&](const TSpreadSheetCell& source, int row, int column) {
    if (source.StyleHandle()->IsDefault()) return;
    TSpreadSheetCell& cell = CreateCell(row, column);
    cell.SetStyleHandle(source.StyleHandle());
    created.push_back(&cell);
  };
  switch (s.mode) {
    case cmShiftColumns:
      // There is no column before column 0 to copy from.
      if (a.Left == 0) break;
      if (const TSpreadSheetTableColumn* before = columns_.GetItem(a.Left - 1);
          before && !before->IsPlain())
        for (int c = a.Left; c <= a.Right; ++c) columns_.CreateItem(c).AssignFormat(*before);
      // A column insert also copies each row's cell style from the column before.
      [[fallthrough]];
    case cmShiftCellsHorizontally:
      if (a.Left == 0) break;
      rows_.ForEachItem(a.Top, a.Bottom, [&](TSpreadSheetTableRow& row) {
        if (const TSpreadSheetCell* before = row.GetCell(a.Left - 1))
          for (int c = a.Left; c <= a.Right; ++c) copyStyle(*before, row.Index(), c);
        return true;
      });
      break;
    case cmShiftRows:
      if (a.Top == 0) break;
      if (const TSpreadSheetTableRow* before = rows_.GetItem(a.Top - 1);
          before && !before->IsPlain())
        for (int r = a.Top; r <= a.Bottom; ++r) rows_.CreateItem(r).AssignFormat(*before);
      [[fallthrough]];
    case cmShiftCellsVertically:
      if (a.Top == 0) break;
      // Each cell of the row above within the area's columns lends its style to the whole inserted
      // block below it.
      if (const TSpreadSheetTableRow* before = rows_.GetItem(a.Top - 1)) {
        std::vector<const TSpreadSheetCell*> sources;
        before->Cells().ForEachItem(a.Left, a.Right, [&](const TSpreadSheetCell& cell) {
          sources.push_back(&cell);
          return true;
        });
        for (const TSpreadSheetCell* source : sources)
          for (int r = a.Top; r <= a.Bottom; ++r) copyStyle(*source, r, source->ColumnIndex());
      }
      break;
  }

  // The border between a new cell and its neighbours in the shift direction stays only when it
  // is set on both sides. Decided on the copied styles first, then applied, so the order of the
  // new cells does not matter.
  const TcxBorder beforeSide = s.horizontal ? bLeft : bTop;
  const TcxBorder afterSide = OppositeBorder(beforeSide);
  // Returns the adjacent cell on a side, or null at the sheet's top or left edge or where no cell
  // exists.
  auto neighbour = [&](const TSpreadSheetCell& cell, TcxBorder side) -> const TSpreadSheetCell* {
    const int r = cell.RowIndex() + (side == bTop ? -1 : side == bBottom ? 1 : 0);
    const int c = cell.ColumnIndex() + (side == bLeft ? -1 : side == bRight ? 1 : 0);
    return r < 0 || c < 0 ? nullptr : GetCell(r, c);
  };
  auto keeps = [&](const TSpreadSheetCell& cell, TcxBorder side) {
    // A side without a border is kept trivially. A bordered side survives only if the neighbour
    // has a border facing it: a new C2 copied from B2 loses its left border unless B2 has a right
    // one.
    if (cell.StyleHandle()->Borders()->BorderStyle(side) == sscbsDefault) return true;
    const TSpreadSheetCell* other = neighbour(cell, side);
    return other &&
           other->StyleHandle()->Borders()->BorderStyle(OppositeBorder(side)) != sscbsDefault;
  };
  // Per cell, which of the two shift-direction sides must lose their border.
  struct TDrop {
    TSpreadSheetCell* cell;
    bool before, after;
  };
  std::vector<TDrop> drops;
  for (TSpreadSheetCell* cell : created) {
    const bool before = !keeps(*cell, beforeSide), after = !keeps(*cell, afterSide);
    if (before || after) drops.push_back({cell, before, after});
  }
  TSpreadSheetCellStyles& styles = SpreadSheet().CellStyles();
  for (const TDrop& drop : drops) {
    // The cell's borders are cloned and the dropped sides reset to default style and colour, not
    // automatic. The result is registered in the book's tables and the cell points at that handle.
    auto borders = drop.cell->StyleHandle()->Borders()->Clone();
    for (TcxBorder side : {beforeSide, afterSide}) {
      if (!(side == beforeSide ? drop.before : drop.after)) continue;
      borders->SetBorderStyle(side, sscbsDefault);
      borders->SetBorderColor(side, clDefault);
      borders->SetBorderIsAuto(side, false);
    }
    THashRef<TSpreadSheetBordersHandle> part(styles.Borders().AddBorders(std::move(borders)));
    auto style = drop.cell->StyleHandle()->Clone();
    style->SetBorders(part.get());
    THashRef<TSpreadSheetCellStyleHandle> result(styles.AddStyle(std::move(style)));
    drop.cell->SetStyleHandle(result.get());
  }
}

// Clear and pack --------------------------------------------------------------------------------

void TSpreadSheetTableView::ClearCells(const TRect& area,
                                       TSpreadSheetTableViewClearCellsOptions options) {
  // An array formula partly inside the area refuses the whole clear.
  const TRect a = NormalizeArea(area);
  for (const TRect& f : SpreadSheet().FormulaController().ArrayFormulaAreas(*this))
    if (AreaIntersects(f, a) && !AreaContainsArea(a, f))
      throw ESpreadSheetCannotChangePartOfArrayError(
          GetResString(TResourceKey::sCannotChangePartOfArray));
  TCustomSpreadSheet& book = SpreadSheet();
  TSpreadSheetCellStyleHandle* defaultStyle = book.CellStyles().DefaultStyle();
  book.BeginUpdate();
  try {
    if (options.Contains(ccoStyles)) {
      // Row and column item styles are reset only when the area covers whole rows or columns.
      if (IsWholeRows(a))
        rows_.ForEachItem(a.Top, a.Bottom, [&](TSpreadSheetTableRow& row) {
          row.SetStyleHandle(defaultStyle);
          return true;
        });
      if (IsWholeColumns(a))
        columns_.ForEachItem(a.Left, a.Right, [&](TSpreadSheetTableColumn& column) {
          column.SetStyleHandle(defaultStyle);
          return true;
        });
    }
    rows_.ForEachItem(a.Top, a.Bottom, [&](TSpreadSheetTableRow& row) {
      // Freeing removes the cells outright, so the value and style options do not matter for them.
      if (options.Contains(ccoFreeCellInstances)) {
        // Columns are collected first so the row's cell list is not changed while it is walked.
        std::vector<int> doomed;
        row.Cells().ForEachItem(a.Left, a.Right, [&](TSpreadSheetCell& cell) {
          doomed.push_back(cell.ColumnIndex());
          return true;
        });
        for (int column : doomed) row.DeleteCell(column);
        return true;
      }
      row.Cells().ForEachItem(a.Left, a.Right, [&](TSpreadSheetCell& cell) {
        if (options.Contains(ccoValues)) cell.Clear();
        if (options.Contains(ccoStyles)) cell.SetStyleHandle(defaultStyle);
        return true;
      });
      return true;
    });
    AddChanges({sscData, sscLayout, sscDimension, sscModified});
  } catch (...) {
    // Only the book's update bracket is open here, so only it is closed before rethrowing.
    book.EndUpdate();
    throw;
  }
  book.EndUpdate();
}

void TSpreadSheetTableView::ClearCells(const TRect& area, bool clearValues, bool clearFormats) {
  TSpreadSheetTableViewClearCellsOptions options;
  // Hyperlinks and comments are never part of this form's options.
  if (clearValues) options.Include(ccoValues);
  if (clearFormats) options.Include(ccoStyles);
  ClearCells(area, options);
}

void TSpreadSheetTableView::Pack() {
  // The used range is always marked for recomputation, even when nothing is removed.
  AddChanges({sscDimension});
  bool destroyedCell = false;
  for (const auto& row : rows_) {
    std::vector<int> doomed;
    for (const auto& cell : row->Cells()) {
      // Cells with a value or inside a merged area are kept.
      if (!cell->IsEmpty() || mergedCells_->FindCell(cell->RowIndex(), cell->ColumnIndex()))
        continue;
      const TSpreadSheetTableColumn* column = columns_.GetItem(cell->ColumnIndex());
      const bool columnDefault = !column || column->HasDefaultStyle();
      // A styled row wins; otherwise an existing styled column supplies the style. With a default
      // row and a styled column C, a cell in C is dropped only if it carries C's style handle.
      const TSpreadSheetCellStyleHandle* inherited =
          (!row->HasDefaultStyle() || columnDefault) ? row->StyleHandle() : column->StyleHandle();
      if (cell->StyleHandle() == inherited) doomed.push_back(cell->ColumnIndex());
    }
    for (int column : doomed) row->DeleteCell(column);
    destroyedCell = destroyedCell || !doomed.empty();
  }
  std::vector<int> plainRows, plainColumns;
  // One flag per possible column, filled from the cells that survived the first pass.
  std::vector<bool> columnHasCell(kMaxColumnIndex + 1, false);
  for (const auto& row : rows_) {
    // A row counts only if it is plain and its cells were all dropped or absent.
    if (row->IsPlain() && row->Cells().Empty()) plainRows.push_back(row->Index());
    for (const auto& cell : row->Cells())
      columnHasCell[static_cast<size_t>(cell->ColumnIndex())] = true;
  }
  for (const auto& column : columns_)
    if (column->IsPlain() && !columnHasCell[static_cast<size_t>(column->Index())])
      plainColumns.push_back(column->Index());
  // Rows and columns are deleted from the highest index down.
  for (auto it = plainRows.rbegin(); it != plainRows.rend(); ++it) rows_.Delete(*it);
  for (auto it = plainColumns.rbegin(); it != plainColumns.rend(); ++it) columns_.Delete(*it);
  TSpreadSheetChanges changes{sscLayout};
  // sscData is added only when a cell was actually destroyed.
  if (destroyedCell) changes.Include(sscData);
  AddChanges(changes);
}

std::optional<std::pair<int, int>> ParseA1CellReference(std::string_view text) {
  size_t i = 0;
  // One optional "$" may precede the letters and one may precede the digits.
  if (i < text.size() && text[i] == '$') ++i;
  const size_t lettersStart = i;
  // At most 4 letters are read. "ABCDE1" stops after ABCD, finds no digit at E, and fails.
  while (i < text.size() && i - lettersStart < 4 &&
         ((text[i] >= 'A' && text[i] <= 'Z') || (text[i] >= 'a' && text[i] <= 'z')))
    ++i;
  std::optional<int> column = ColumnIndexFromName(text.substr(lettersStart, i - lettersStart));
  if (!column) return std::nullopt;
  if (i < text.size() && text[i] == '$') ++i;
  long long row = 0;
  size_t digits = 0;
  // At most 8 digits are read, so the value cannot overflow before the range check.
  while (i < text.size() && text[i] >= '0' && text[i] <= '9' && digits < 8) {
    row = row * 10 + (text[i] - '0');
    ++i;
    ++digits;
  }
  // Trailing text, a missing number, row 0 or a row past the sheet all fail. "B3" yields (2, 1):
  // the row is one-based in text and zero-based in the result.
  if (digits == 0 || i != text.size() || row < 1 || row > kMaxRowIndex + 1) return std::nullopt;
  return std::make_pair(static_cast<int>(row - 1), *column);
}

}  // namespace vantor
