/*
 * WriteData creates the buffered stream writer, runs the header, body and footer steps, then
 * flushes and drops the writer, so StreamWriter() is usable only inside those steps. The default
 * body writes the active sheet, when it is a table, through the format's WriteTable. The table
 * writer counts rows first so progress has a total. It then walks the existing rows in the area,
 * filling gaps with empty lines and blank cells.
 */
#include "formats/text_writer.h"

#include "model/cell.h"
#include "model/spreadsheet.h"
#include "model/table_view.h"

namespace vantor {

// TSpreadSheetCustomTextFormatWriter --------------------------------------------------------------

TSpreadSheetCustomTextFormatWriter::TSpreadSheetCustomTextFormatWriter(TCustomSpreadSheet& owner,
                                                                       TStream& stream)
    : TSpreadSheetCustomWriter(owner, stream) {}

void TSpreadSheetCustomTextFormatWriter::WriteData() {
  streamWriter_ =
      std::make_unique<TSpreadSheetStreamWriter>(Stream(), Encoding(), WriteEncodingPreamble);
  WriteHeader();
  WriteBody();
  WriteFooter();
  // Flushed here because the destructor swallows errors of its own flush.
  streamWriter_->Flush();
  // After this, StreamWriter() has nothing to return until the next WriteData.
  streamWriter_.reset();
}

void TSpreadSheetCustomTextFormatWriter::WriteBody() {
  TSpreadSheetTableView* view = SpreadSheet().ActiveSheetAsTable();
  if (!view) return;
  const TRect used = view->Dimensions();
  // The area starts at row and column 0, so blank rows and columns before the used range are
  // written too.
  WriteTable(*view, TRect{0, 0, used.Right, used.Bottom});
}

// TSpreadSheetCustomTextFormatTableViewWriter -----------------------------------------------------

TSpreadSheetCustomTextFormatTableViewWriter::TSpreadSheetCustomTextFormatTableViewWriter(
    TSpreadSheetCustomTextFormatWriter& owner, TSpreadSheetTableView& view, const TRect& area)
    : TSpreadSheetCustomFilerSubTask(owner),
      streamWriter_(owner.StreamWriter()),
      view_(view),
      area_(area),
      memorySavingMode_(owner.SpreadSheet().State().Contains(sssExporting)) {}

void TSpreadSheetCustomTextFormatTableViewWriter::Execute() {
  const TSpreadSheetTableRows& rows = view_.Rows();
  int64_t rowCount = 0;
  // A first pass only counts existing rows, because the progress stage needs a total.
  rows.ForEachItem(area_.Top, area_.Bottom, [&](const TSpreadSheetTableRow&) {
    ++rowCount;
    return true;
  });
  TSpreadSheetCustomFilerProgressHelper& progress = Owner().ProgressHelper();
  progress.BeginStage(rowCount);

  int nextRow = area_.Top;
  rows.ForEachItem(area_.Top, area_.Bottom, [&](const TSpreadSheetTableRow& row) {
    // Rows without an item are written empty.
    for (; nextRow < row.Index(); ++nextRow)
      if (nextRow > area_.Top) streamWriter_.WriteLine();
    // With the area's top at 0 and rows 0 and 3, row 0 writes no break. Row 3 writes two breaks
    // for rows 1 and 2 plus one here, so it starts the fourth line.
    if (nextRow > area_.Top) streamWriter_.WriteLine();
    nextRow = row.Index() + 1;

    int column = area_.Left;
    row.Cells().ForEachItem(area_.Left, area_.Right, [&](TSpreadSheetCell& cell) {
      // Columns without a cell reach WriteCell as blanks, so every cell keeps its column's place.
      for (; column < cell.ColumnIndex(); ++column) WriteCell(row.Index(), column, nullptr);
      WriteCell(row.Index(), column, &cell);
      ++column;
      // While exporting, each cell's display value and style are released once the cell is
      // written.
      if (memorySavingMode_) {
        cell.ReleaseDisplayValue();
        cell.ReleaseStyle();
      }
      return true;
    });
    // Blanks after a row's last cell, up to the area's right edge, are written only when the
    // format asks for them.
    if (enumBlankCellsInTheEndOfLine_)
      for (; column <= area_.Right; ++column) WriteCell(row.Index(), column, nullptr);
    // Progress moves on once per existing row, matching the count taken above.
    progress.NextTask();
    return true;
  });
  progress.EndStage();
}

}  // namespace vantor
