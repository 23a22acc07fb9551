// Pastes arbitrary bytes as the private clipboard form into a fresh workbook, then copies the
// result back and pastes that again: whatever a paste accepts must copy to a payload that is
// accepted in turn.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "annotations/clipboard_cells.h"
#include "model/exceptions.h"
#include "model/spreadsheet.h"
#include "model/table_view.h"
#include "numfmt/spreadsheet_number_format.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace vantor;
  RegisterNumberFormats();
  TSpreadSheet book(TLocaleFormatData::EnUS());
  TSpreadSheetTableView& view = *book.ActiveSheetAsTable();
  TClipboardPayload payload;
  payload.native.assign(data, data + size);
  try {
    PasteCells(view, 1, 1, payload);
  } catch (const ESpreadSheetError&) {
    return 0;
  }
  for (const auto& row : view.Rows())
    for (const auto& cell : row->Cells()) (void)cell->DisplayText();
  const TClipboardPayload copy = CopyCells(view, TRect{0, 0, kMaxColumnIndex, kMaxRowIndex});
  TSpreadSheet other(TLocaleFormatData::EnUS());
  PasteCells(*other.ActiveSheetAsTable(), 0, 0, copy);  // must not throw
  if (other.ActiveSheetAsTable()->CellCount() != view.CellCount()) std::abort();
  return 0;
}
