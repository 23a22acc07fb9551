/*
 * Links the edit box to one cell of the active sheet. ActiveCellChanging ends any run of edits,
 * records the cell and returns its text. EditChanged writes every new text into that cell, and
 * EndEdit closes the run. The only state a run keeps is the style the cell had at its first
 * change.
 */
#include "app/cell_edit_box.h"

#include "model/formula.h"
#include "model/spreadsheet.h"
#include "model/table_view.h"

namespace vantor {

TSpreadSheetTableView* TCellEditBoxLogic::ActiveTable() const {
  return spreadSheet_.ActiveSheetAsTable();
}

std::string TCellEditBoxLogic::ActiveCellChanging(int column, int row) {
  EndEdit();
  column_ = column;
  row_ = row;
  const TSpreadSheetTableView* table = ActiveTable();
  const TSpreadSheetCell* cell = table ? table->GetCell(row, column) : nullptr;
  if (!cell) return {};
  if (cell->IsFormula()) return cell->AsFormula()->SourceText();
  return cell->AsString();
}

void TCellEditBoxLogic::EditChanged(const std::string& text) {
  TSpreadSheetTableView* table = ActiveTable();
  if (!table) return;
  if (column_ < 0 || row_ < 0) {
    // Nothing told the box which cell it shows yet: the sheet's focused cell.
    column_ = table->Selection().FocusedColumn();
    row_ = table->Selection().FocusedRow();
  }
  TSpreadSheetCell& cell = table->CreateCell(row_, column_);
  if (!editing_) {
    editing_ = true;
    styleBeforeEdit_ = THashRef<TSpreadSheetCellStyleHandle>(cell.StyleHandle());
  } else if (styleBeforeEdit_) {
    cell.SetStyleHandle(styleBeforeEdit_.get());
  }
  cell.SetText(text, true);
}

void TCellEditBoxLogic::EndEdit() noexcept {
  editing_ = false;
  styleBeforeEdit_ = THashRef<TSpreadSheetCellStyleHandle>();
}

}  // namespace vantor
