// The clipboard commands of the active sheet over the system clipboard: tab-separated text for
// other programs, plus a lossless private format for our own cells and styles.
#pragma once

namespace vantor {

class TSpreadSheetTableView;

void CutToClipboard(TSpreadSheetTableView& view);
void CopyToClipboard(TSpreadSheetTableView& view);
void PasteFromClipboard(TSpreadSheetTableView& view);

}  // namespace vantor
