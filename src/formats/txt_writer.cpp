/*
 * Writes a table area as plain text in columns. The book-level writer hands each table to a
 * per-table writer, run as a subtask, which measures every column before the base text writer
 * walks the cells. A cell is written as BeginString, its display text, EndString and, except in
 * the area's last column, the separator. With an empty separator, the text is instead padded with
 * spaces to its column's measured width plus two. Widths are counted in UTF-16 code units.
 */
#include "formats/txt_writer.h"

#include <algorithm>

#include "model/cell.h"
#include "model/merged_cells.h"
#include "model/table_view.h"
#include "platform/text.h"

namespace vantor {

TSpreadSheetTXTWriter::TSpreadSheetTXTWriter(TCustomSpreadSheet& owner, TStream& stream)
    : TSpreadSheetCustomTextFormatWriter(owner, stream),
      settings_(TSpreadSheetTXTFormatSettings::Instance()) {}

void TSpreadSheetTXTWriter::WriteTable(TSpreadSheetTableView& view, const TRect& area) {
  ExecuteSubTask<TSpreadSheetTXTTableViewWriter>(*this, view, area);
}

TSpreadSheetTXTTableViewWriter::TSpreadSheetTXTTableViewWriter(TSpreadSheetTXTWriter& owner,
                                                               TSpreadSheetTableView& view,
                                                               const TRect& area)
    : TSpreadSheetCustomTextFormatTableViewWriter(owner, view, area), settings_(owner.Settings()) {
  enumBlankCellsInTheEndOfLine_ = true;
}

void TSpreadSheetTXTTableViewWriter::MeasureColumns() {
  const TRect& area = Area();
  // The width is clamped at 0 so an inverted area gives an empty vector rather than a huge size
  // from casting a negative count.
  columnWidths_.assign(static_cast<size_t>(std::max(area.Right - area.Left + 1, 0)), 0);
  const TSpreadSheetMergedCellList& merged = View().MergedCells();
  View().ForEachCell(area, [&](const TSpreadSheetCell& cell) {
    const int row = cell.RowIndex(), column = cell.ColumnIndex();
    int length = static_cast<int>(Utf16Length(cell.DisplayText()));
    int first = column, last = column;
    if (const TSpreadSheetMergedCell* mergedCell = merged.FindCell(row, column)) {
      const TRect& cells = mergedCell->Area();
      // Only the top-left cell of a merged area is measured; the other cells inside it return
      // without widening anything.
      if (cells.Left != column || cells.Top != row) return;
      // The text of a merged area is shared out over its columns.
      first = cells.Left;
      last = cells.Right;
      // Integer division: 10 units over 3 columns asks for 3 in each of them.
      length /= cells.Right - cells.Left + 1;
    }
    // Clamping to the area keeps a merged range that sticks out of it from indexing outside
    // columnWidths_.
    for (int c = std::max(first, area.Left); c <= std::min(last, area.Right); ++c) {
      int& width = columnWidths_[static_cast<size_t>(c - area.Left)];
      width = std::max(width, length);
    }
  });
}

void TSpreadSheetTXTTableViewWriter::Execute() {
  // WriteCell reads columnWidths_, so measuring must finish before the base writer starts calling
  // it.
  MeasureColumns();
  TSpreadSheetCustomTextFormatTableViewWriter::Execute();
}

void TSpreadSheetTXTTableViewWriter::WriteCell(int, int column, TSpreadSheetCell* cell) {
  TSpreadSheetStreamWriter& out = StreamWriter();
  if (!settings_.BeginString.empty()) out.Write(settings_.BeginString);
  std::string text;
  if (cell) {
    text = cell->DisplayText();
    out.Write(text);
  }
  if (!settings_.EndString.empty()) out.Write(settings_.EndString);
  if (column != Area().Right) out.Write(settings_.Separator);
  if (settings_.Separator.empty()) {
    const int width = columnWidths_[static_cast<size_t>(column - Area().Left)];
    // A null cell leaves text empty and gets the full width plus two. For example, width 7 with
    // text of 4 gives 2 + 3 = 5 spaces, and text wider than its column still gets 2.
    const int pad = 2 + std::max(width - static_cast<int>(Utf16Length(text)), 0);
    out.Write(std::string(static_cast<size_t>(pad), ' '));
  }
}

}  // namespace vantor
