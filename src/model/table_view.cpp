#include "model/table_view.h"

#include <algorithm>

#include "model/exceptions.h"
#include "model/resources.h"
#include "model/spreadsheet.h"

namespace vantor {

TSpreadSheetTableRow::~TSpreadSheetTableRow() = default;

TSpreadSheetCell& TSpreadSheetTableRow::CreateCell(int column) {
  bool added = false;
  TSpreadSheetCell& cell = cells_.GetOrCreate(column, [&](int index) {
    added = true;
    return std::make_unique<TSpreadSheetCell>(*this, index);
  });
  if (added) view_.CellAdded(cell);
  return cell;
}

void TSpreadSheetTableRow::DeleteCell(int column) {
  if (TSpreadSheetCell* cell = cells_.GetItem(column)) {
    view_.CellRemoving(*cell);
    cells_.Delete(column);
  }
}

TRect TSpreadSheetTableViewSelection::Area() const {
  if (items_.empty()) return {focusedColumn_, focusedRow_, focusedColumn_, focusedRow_};
  TRect r = items_.front();
  for (const TRect& a : items_) {
    r.Left = std::min(r.Left, a.Left);
    r.Top = std::min(r.Top, a.Top);
    r.Right = std::max(r.Right, a.Right);
    r.Bottom = std::max(r.Bottom, a.Bottom);
  }
  return r;
}

TSpreadSheetTableView::TSpreadSheetTableView(TCustomSpreadSheet& spreadSheet)
    : TSpreadSheetCustomView(spreadSheet), options_(&spreadSheet.OptionsView()) {}

TSpreadSheetTableView::~TSpreadSheetTableView() {
  destroying_ = true;
  rows_.Clear();
  columns_.Clear();
}

TSpreadSheetCell& TSpreadSheetTableView::CreateCell(int row, int column) {
  if (row < 0 || row > kMaxRowIndex)
    throw ESpreadSheetError(GetResString(TResourceKey::sRowIndexOutOfRange));
  if (column < 0 || column > kMaxColumnIndex)
    throw ESpreadSheetError(GetResString(TResourceKey::sColumnIndexOutOfRange));
  TSpreadSheetTableRow& r = rows_.GetOrCreate(
      row, [&](int index) { return std::make_unique<TSpreadSheetTableRow>(*this, index); });
  return r.CreateCell(column);
}

TSpreadSheetCell& TSpreadSheetTableView::CreateCell(std::string_view cellReference) {
  std::optional<std::pair<int, int>> position = ParseA1CellReference(cellReference);
  if (!position) throw ESpreadSheetError(GetResString(TResourceKey::sRowIndexOutOfRange));
  return CreateCell(position->first, position->second);
}

TSpreadSheetCell* TSpreadSheetTableView::GetCell(int row, int column) const {
  const TSpreadSheetTableRow* r = rows_.GetItem(row);
  return r ? r->GetCell(column) : nullptr;
}

void TSpreadSheetTableView::GetCellValue(int row, int column, TVariant& value,
                                         TSpreadSheetFormulaErrorCode& errorCode) const {
  value = TVariant();
  errorCode = ecNone;
  if (const TSpreadSheetCell* cell = GetCell(row, column)) {
    value = cell->AsVariant();
    if (cell->DataType() == cdtError || cell->DataType() == cdtFormula) errorCode = cell->AsError();
  }
}

size_t TSpreadSheetTableView::CellCount() const {
  size_t n = 0;
  for (const auto& row : rows_) n += row->Cells().ItemCount();
  return n;
}

void TSpreadSheetTableView::SetFrozenPanes(int column, int row) {
  frozenColumn_ = column;
  frozenRow_ = row;
  AddChanges({sscLayout, sscModified});
}

void TSpreadSheetTableView::CellAdded(TSpreadSheetCell&) {
  if (!destroying_) AddChanges({sscDimension});
}

void TSpreadSheetTableView::CellRemoving(TSpreadSheetCell&) {
  if (!destroying_) AddChanges({sscDimension});
}

std::string ColumnName(int column) {
  std::string name;
  for (long long n = static_cast<long long>(column) + 1; n > 0; n = (n - 1) / 26)
    name.insert(name.begin(), static_cast<char>('A' + (n - 1) % 26));
  return name;
}

std::optional<std::pair<int, int>> ParseA1CellReference(std::string_view text) {
  size_t i = 0;
  if (i < text.size() && text[i] == '$') ++i;
  long long column = 0;
  size_t letters = 0;
  while (i < text.size() && letters < 4) {
    char c = text[i];
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (c < 'A' || c > 'Z') break;
    column = column * 26 + (c - 'A' + 1);
    ++i;
    ++letters;
  }
  if (letters == 0) return std::nullopt;
  if (i < text.size() && text[i] == '$') ++i;
  long long row = 0;
  size_t digits = 0;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9' && digits < 8) {
    row = row * 10 + (text[i] - '0');
    ++i;
    ++digits;
  }
  if (digits == 0 || i != text.size() || row < 1 || row > kMaxRowIndex + 1 ||
      column > kMaxColumnIndex + 1)
    return std::nullopt;
  return std::make_pair(static_cast<int>(row - 1), static_cast<int>(column - 1));
}

}  // namespace vantor
