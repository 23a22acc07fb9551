// A worksheet: rows holding cells, columns, options, selection and frozen panes.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/cell.h"
#include "model/dynamic_item_list.h"
#include "model/options.h"
#include "model/sheet.h"

namespace vantor {

class TSpreadSheetTableView;

class TSpreadSheetTableRow : public TDynamicListItem {
 public:
  TSpreadSheetTableRow(TSpreadSheetTableView& view, int index)
      : TDynamicListItem(index), view_(view) {}
  ~TSpreadSheetTableRow();

  TSpreadSheetTableView& View() const noexcept { return view_; }
  TDynamicItemList<TSpreadSheetCell>& Cells() noexcept { return cells_; }
  const TDynamicItemList<TSpreadSheetCell>& Cells() const noexcept { return cells_; }
  TSpreadSheetCell* GetCell(int column) const { return cells_.GetItem(column); }
  TSpreadSheetCell& CreateCell(int column);
  // Destroys the cell at `column` when there is one.
  void DeleteCell(int column);

 private:
  TSpreadSheetTableView& view_;
  TDynamicItemList<TSpreadSheetCell> cells_;
};

class TSpreadSheetTableColumn : public TDynamicListItem {
 public:
  TSpreadSheetTableColumn(TSpreadSheetTableView& view, int index)
      : TDynamicListItem(index), view_(view) {}
  TSpreadSheetTableView& View() const noexcept { return view_; }

 private:
  TSpreadSheetTableView& view_;
};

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

class TSpreadSheetTableView : public TSpreadSheetCustomView {
 public:
  explicit TSpreadSheetTableView(TCustomSpreadSheet& spreadSheet);
  ~TSpreadSheetTableView() override;

  // The cell at a position, created (with its row) when missing. Positions outside the sheet
  // raise ESpreadSheetError.
  TSpreadSheetCell& CreateCell(int row, int column);
  // The same for a reference text such as "B3".
  TSpreadSheetCell& CreateCell(std::string_view cellReference);
  TSpreadSheetCell* GetCell(int row, int column) const;
  // A cell's value as the formula engine sees it.
  void GetCellValue(int row, int column, TVariant& value,
                    TSpreadSheetFormulaErrorCode& errorCode) const;

  TDynamicItemList<TSpreadSheetTableRow>& Rows() noexcept { return rows_; }
  const TDynamicItemList<TSpreadSheetTableRow>& Rows() const noexcept { return rows_; }
  TDynamicItemList<TSpreadSheetTableColumn>& Columns() noexcept { return columns_; }

  // Visits every existing cell row by row, left to right.
  template <class Visit>
  void ForEachCell(Visit&& visit) const {
    for (const auto& row : rows_)
      for (const auto& cell : row->Cells()) visit(*cell);
  }
  size_t CellCount() const;

  TSpreadSheetTableViewOptions& Options() noexcept { return options_; }
  const TSpreadSheetTableViewOptions& Options() const noexcept { return options_; }
  TSpreadSheetTableViewSelection& Selection() noexcept { return selection_; }
  int FrozenColumn() const noexcept { return frozenColumn_; }
  int FrozenRow() const noexcept { return frozenRow_; }
  void SetFrozenPanes(int column, int row);
  const std::string& GUID() const noexcept { return guid_; }
  void SetGUID(std::string guid) { guid_ = std::move(guid); }

  // Told by cells; keeps the bookkeeping that cells appearing and disappearing need.
  void CellAdded(TSpreadSheetCell& cell);
  void CellRemoving(TSpreadSheetCell& cell);

 private:
  TDynamicItemList<TSpreadSheetTableRow> rows_;
  TDynamicItemList<TSpreadSheetTableColumn> columns_;
  TSpreadSheetTableViewOptions options_;
  TSpreadSheetTableViewSelection selection_;
  int frozenColumn_ = -1, frozenRow_ = -1;
  std::string guid_;
  bool destroying_ = false;
};

// The letters of a column: 0 -> "A", 26 -> "AA", 16383 -> "XFD".
std::string ColumnName(int column);

// "B3" -> row 2, column 1; none for anything else. Accepts "$" markers and any case.
std::optional<std::pair<int, int>> ParseA1CellReference(std::string_view text);

}  // namespace vantor
