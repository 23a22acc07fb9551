// Copy, cut and paste of sheet cells through a clipboard payload (the shell moves the payload
// to and from the system clipboard).
#pragma once

#include "annotations/clipboard_payload.h"
#include "model/types.h"

namespace vantor {

class TSpreadSheetTableView;

// The text and private forms of an area. Only existing cells are visited.
TClipboardPayload CopyCells(const TSpreadSheetTableView& view, const TRect& area);

// Copies, then clears the area's values and styles and unmerges the merged areas inside it, in
// one update of the workbook.
TClipboardPayload CutCells(TSpreadSheetTableView& view, const TRect& area);

// Pastes with (row, column) as the top-left corner: the private form when there is one (a
// damaged one raises before the sheet changes), else the text. Whatever falls beyond the last
// row or column of the sheet is dropped.
void PasteCells(TSpreadSheetTableView& view, int row, int column, const TClipboardPayload& payload);

}  // namespace vantor
