// The cell edit box above the grid: it shows the text of the cell the grid moves to, and writes
// every change of its text into that cell.
#pragma once

#include <optional>
#include <string>

#include "model/cell_style_handle.h"
#include "model/hash_table.h"

namespace vantor {

class TCustomSpreadSheet;
class TSpreadSheetTableView;

class TCellEditBoxLogic {
 public:
  explicit TCellEditBoxLogic(TCustomSpreadSheet& spreadSheet) : spreadSheet_(spreadSheet) {}

  // The grid's focused cell is about to become (column, row) of the active sheet: returns the
  // text the box shows (empty for no cell, the formula text for a formula, else the cell's
  // text). The box now edits that cell.
  std::string ActiveCellChanging(int column, int row);

  // The box's text changed while it has the input focus: the text goes into the cell the box
  // shows (created when missing) with formula checking. After any number of changes the cell
  // is as if only the last text had been typed into it: a number format that an intermediate
  // text brought along (a date, a percentage) does not stay.
  void EditChanged(const std::string& text);

  // The box lost the focus, or the document changed: the next change starts from the cell as
  // it is then.
  void EndEdit() noexcept;

  // The cell the box shows: (column, row) on the active sheet.
  int Column() const noexcept { return column_; }
  int Row() const noexcept { return row_; }

 private:
  TSpreadSheetTableView* ActiveTable() const;

  TCustomSpreadSheet& spreadSheet_;
  int column_ = -1, row_ = -1;
  // What the cell looked like when the current run of changes began.
  bool editing_ = false;
  THashRef<TSpreadSheetCellStyleHandle> styleBeforeEdit_;
};

}  // namespace vantor
