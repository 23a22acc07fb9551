/*
 * Copies, cuts and pastes sheet cells through a clipboard payload that holds a tab-separated text
 * form and a private binary form. Copy builds both forms, and cut copies first and then clears the
 * area. Paste uses the private form when there is one, decoding it in full before the sheet
 * changes, and otherwise parses the text. Every change runs inside WithinUpdate, which pairs
 * BeginUpdate with EndUpdate even when the work throws. A private paste also sets the clipboard
 * reading state, and anything past the sheet's last row or column is dropped.
 */
#include "annotations/clipboard_cells.h"

#include <algorithm>

#include "annotations/clipboard_limits.h"
#include "annotations/clipboard_native.h"
#include "annotations/clipboard_text.h"
#include "model/cell_area.h"
#include "model/exceptions.h"
#include "model/merged_cells.h"
#include "model/resources.h"
#include "model/spreadsheet.h"
#include "model/table_view.h"

namespace vantor {
namespace {

// Runs `work` inside one update of the workbook; with `fromClipboard` also in the clipboard
// reading state, which keeps merging from moving values around.
template <class Work>
void WithinUpdate(TCustomSpreadSheet& book, bool fromClipboard, Work&& work) {
  // The state is set here, and later cleared here, only when the caller has not already set it, so
  // a nested call never clears an outer call's state.
  const bool setState = fromClipboard && !book.State().Contains(sssReadingFromClipboard);
  if (setState) book.State().Include(sssReadingFromClipboard);
  book.BeginUpdate();
  try {
    work();
  } catch (...) {
    if (setState) book.State().Exclude(sssReadingFromClipboard);
    book.EndUpdate();
    throw;
  }
  if (setState) book.State().Exclude(sssReadingFromClipboard);
  book.EndUpdate();
}

std::string CopyText(const TSpreadSheetTableView& view, const TRect& a) {
  // The rectangle ends at the last row and column holding a copied cell: a whole-column copy
  // stops at the data like Excel's does, and an area past the data adds no empty lines.
  int lastRow = -1, lastColumn = -1;
  view.ForEachCell(a, [&](const TSpreadSheetCell& cell) {
    lastRow = std::max(lastRow, cell.RowIndex());
    lastColumn = std::max(lastColumn, cell.ColumnIndex());
  });
  const bool wholeRows = IsWholeRows(a), wholeColumns = IsWholeColumns(a);
  const int bottom = wholeColumns ? lastRow : a.Bottom;
  const int right = wholeRows ? lastColumn : a.Right;
  // This also covers an area with no cells: for whole columns lastRow stays -1, which is above
  // Top, so the copy is an empty string.
  if (bottom < a.Top || right < a.Left) return {};
  // Counted in 64 bits because the product of a tall area and a wide one can exceed what an int
  // holds.
  const uint64_t positions =
      static_cast<uint64_t>(bottom - a.Top + 1) * static_cast<uint64_t>(right - a.Left + 1);
  const bool rectangle = positions <= kMaxClipboardTextPositions;

  std::string text;
  int row = a.Top, column = a.Left;
  // Closes each row before nextRow. When the rectangle is walked in full, the row is padded with
  // tabs up to the right edge; then it ends with CRLF, and a row with no cells becomes a bare
  // CRLF. column holds the last column written, so a field at Left in a three-column area is
  // followed by two tabs.
  auto finishRowsUpTo = [&](int nextRow) {
    while (row < nextRow) {
      if (rectangle)
        for (; column < right; ++column) text += '\t';
      text += "\r\n";
      ++row;
      column = a.Left;
    }
  };
  // Expects cells in row-major order. For cells (0,0)=v and (1,2)=w in a 3x2 area, this gives v,
  // two tabs, CRLF, two tabs, w, CRLF.
  view.ForEachCell(TRect{a.Left, a.Top, right, bottom}, [&](const TSpreadSheetCell& cell) {
    finishRowsUpTo(cell.RowIndex());
    for (; column < cell.ColumnIndex(); ++column) text += '\t';
    text += QuoteClipboardField(cell.ExportValue().Text);
  });
  finishRowsUpTo(bottom + 1);
  return text;
}

void WriteValue(TSpreadSheetCell& cell, const TClipboardNativeCell& source) {
  switch (source.DataType) {
    case cdtBlank:
      cell.Clear();
      break;
    case cdtBoolean:
      cell.SetAsBoolean(source.Boolean);
      break;
    case cdtError:
      cell.SetAsError(source.Error);
      break;
    case cdtCurrency:
      cell.SetAsCurrency(TVarCurrency{source.Currency});
      break;
    case cdtFloat:
      cell.SetAsFloat(source.Number);
      break;
    case cdtDateTime:
      cell.SetAsSerialDateTime(source.Number);
      break;
    case cdtInteger:
      cell.SetAsInteger(source.Integer);
      break;
    case cdtString:
      cell.SetAsString(source.Text);
      break;
    case cdtFormula:
      cell.SetText(source.Text, true);
      break;
  }
}

void PasteNative(TSpreadSheetTableView& view, int row, int column,
                 const TClipboardNativeCells& cells) {
  // Clipped at the sheet's edge. For example, three columns pasted at kMaxColumnIndex - 1 get a
  // target that ends at kMaxColumnIndex, and the source's third column is skipped below.
  const TRect target{column, row, std::min(kMaxColumnIndex, column + cells.ColumnCount - 1),
                     std::min(kMaxRowIndex, row + cells.RowCount - 1)};
  TCustomSpreadSheet& book = view.SpreadSheet();
  TSpreadSheetCellStyles& styles = book.CellStyles();
  TSpreadSheetCellStyleHandle* defaultStyle = styles.DefaultStyle();
  std::vector<THashRef<TSpreadSheetCellStyleHandle>> interned(cells.StyleList.size());

  WithinUpdate(book, true, [&] {
    view.MergedCells().DeleteItemsInArea(target);
    // Clones a source style into the workbook the first time its index is used and reuses that
    // handle afterwards, so a style shared by many cells is added only once.
    auto intern = [&](uint32_t index) {
      THashRef<TSpreadSheetCellStyleHandle>& style = interned[index];
      if (!style) style = THashRef(styles.AddClone(cells.StyleList[index].get()));
      return style.get();
    };
    // A RowCount above kMaxRowIndex means the source spanned every row, and it counts as whole
    // columns only when pasted at the first row.
    const bool wholeColumns = row == 0 && cells.RowCount > kMaxRowIndex;
    const bool wholeRows = column == 0 && cells.ColumnCount > kMaxColumnIndex;
    if (wholeColumns || wholeRows) {
      // Cells that were missing in the source show the pasted item styles once they go.
      view.ClearCells(target, TSpreadSheetTableViewClearCellsOptions{ccoFreeCellInstances});
      // Set as they are: the items' cells are written below with their own styles.
      if (wholeColumns) {
        // Existing column items in the target go back to the default style before the carried
        // styles are applied. A column that was styled here but is plain in the source therefore
        // ends up plain.
        view.Columns().ForEachItem(target.Left, target.Right, [&](TSpreadSheetTableColumn& item) {
          item.SetStyleHandle(defaultStyle);
          return true;
        });
        for (const TClipboardNativeItemStyle& item : cells.ColumnStyles)
          if (item.Index <= target.Right - column)
            view.Columns().CreateItem(column + item.Index).SetStyleHandle(intern(item.Style));
      }
      if (wholeRows) {
        view.Rows().ForEachItem(target.Top, target.Bottom, [&](TSpreadSheetTableRow& item) {
          item.SetStyleHandle(defaultStyle);
          return true;
        });
        for (const TClipboardNativeItemStyle& item : cells.RowStyles)
          if (item.Index <= target.Bottom - row)
            view.Rows().CreateItem(row + item.Index).SetStyleHandle(intern(item.Style));
      }
    } else {
      // The pasted area replaces what was there, blanks included, as in Excel.
      view.ForEachCell(target, [&](TSpreadSheetCell& cell) {
        cell.Clear();
        cell.SetStyleHandle(defaultStyle);
      });
    }
    for (const TClipboardNativeCell& source : cells.Cells) {
      // Offsets are relative to the top-left corner; cells past the clipped edge are skipped.
      if (source.Row > target.Bottom - row || source.Column > target.Right - column) continue;
      TSpreadSheetCell& cell = view.CreateCell(row + source.Row, column + source.Column);
      WriteValue(cell, source);
      // After the value: writing dates and currency picks a number format of its own.
      cell.SetStyleHandle(intern(source.Style));
    }
    for (const TRect& r : cells.MergedAreas) {
      // Moved to the paste position and cut to the target; an area that shrinks to one cell or to
      // nothing is not merged.
      const TRect placed = AreaIntersection(
          TRect{r.Left + column, r.Top + row, r.Right + column, r.Bottom + row}, target);
      if (IsAreaValid(placed) && !IsSingleCell(placed)) view.MergedCells().Add(placed);
    }
  });
}

void PasteText(TSpreadSheetTableView& view, int row, int column, std::string_view text) {
  const std::vector<std::vector<std::string>> rows = ParseClipboardText(text);
  WithinUpdate(view.SpreadSheet(), false, [&] {
    for (size_t r = 0; r < rows.size(); ++r) {
      // Computed in 64 bits so that the sum cannot overflow near the last row. A row past the last
      // one stops the loop, and a column past the last one ends its row.
      const int64_t targetRow = row + static_cast<int64_t>(r);
      if (targetRow > kMaxRowIndex) break;
      for (size_t c = 0; c < rows[r].size(); ++c) {
        const int64_t targetColumn = column + static_cast<int64_t>(c);
        if (targetColumn > kMaxColumnIndex) break;
        // Empty fields are skipped, so the cells under them are left as they were.
        if (rows[r][c].empty()) continue;
        view.CreateCell(static_cast<int>(targetRow), static_cast<int>(targetColumn))
            .SetText(rows[r][c], true);
      }
    }
  });
}

}  // namespace

TClipboardPayload CopyCells(const TSpreadSheetTableView& view, const TRect& area) {
  const TRect a = NormalizeArea(area);
  TClipboardPayload payload;
  if (!IsAreaValid(a)) return payload;
  payload.text = CopyText(view, a);
  payload.native = WriteClipboardNative(view, a);
  return payload;
}

TClipboardPayload CutCells(TSpreadSheetTableView& view, const TRect& area) {
  TClipboardPayload payload = CopyCells(view, area);
  const TRect a = NormalizeArea(area);
  if (!IsAreaValid(a)) return payload;
  WithinUpdate(view.SpreadSheet(), false, [&] {
    view.MergedCells().DeleteItemsInArea(a, true);
    view.ClearCells(a, true, true);
  });
  return payload;
}

void PasteCells(TSpreadSheetTableView& view, int row, int column,
                const TClipboardPayload& payload) {
  // The corner is checked first, so an out-of-range paste throws before the sheet changes.
  if (row < 0 || row > kMaxRowIndex)
    throw ESpreadSheetError(GetResString(TResourceKey::sRowIndexOutOfRange));
  if (column < 0 || column > kMaxColumnIndex)
    throw ESpreadSheetError(GetResString(TResourceKey::sColumnIndexOutOfRange));
  if (!payload.native.empty()) {
    // Decoded and checked in full before the sheet is touched.
    const TClipboardNativeCells cells = ReadClipboardNative(payload.native);
    PasteNative(view, row, column, cells);
    return;
  }
  PasteText(view, row, column, payload.text);
}

}  // namespace vantor
