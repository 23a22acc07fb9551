/*
 * Moves copied cells between the active sheet and the system clipboard. Cut and Copy build a
 * payload from the selection's area and put both its text and its native bytes on the clipboard.
 * Paste reads a payload back and pastes it at the area's top-left cell. When reading, native bytes
 * win, and text is taken only when no native bytes were found.
 */
#include "app/clipboard/system_clipboard.h"

#include <QByteArray>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QString>

#include "annotations/clipboard_cells.h"
#include "app/clipboard/clipboard_mime_types.h"
#include "model/table_view.h"

namespace vantor {
namespace {

void PutOnClipboard(const TClipboardPayload& payload) {
  auto* mime = new QMimeData;  // the clipboard takes ownership
  mime->setText(
      QString::fromUtf8(payload.text.data(), static_cast<qsizetype>(payload.text.size())));
  mime->setData(kCellsMimeType, QByteArray(reinterpret_cast<const char*>(payload.native.data()),
                                           static_cast<qsizetype>(payload.native.size())));
  QGuiApplication::clipboard()->setMimeData(mime);
}

TClipboardPayload TakeFromClipboard() {
  TClipboardPayload payload;
  const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
  // No clipboard data yields an empty payload, with neither text nor native bytes.
  if (!mime) return payload;
  if (mime->hasFormat(kCellsMimeType)) {
    const QByteArray bytes = mime->data(kCellsMimeType);
    payload.native.assign(reinterpret_cast<const uint8_t*>(bytes.constData()),
                          reinterpret_cast<const uint8_t*>(bytes.constData()) + bytes.size());
  }
  // Another program's data is only reached through its text.
  if (payload.native.empty() && mime->hasText()) payload.text = mime->text().toStdString();
  return payload;
}

}  // namespace

void CutToClipboard(TSpreadSheetTableView& view) {
  PutOnClipboard(CutCells(view, view.Selection().Area()));
}

void CopyToClipboard(TSpreadSheetTableView& view) {
  PutOnClipboard(CopyCells(view, view.Selection().Area()));
}

void PasteFromClipboard(TSpreadSheetTableView& view) {
  const TClipboardPayload payload = TakeFromClipboard();
  const TRect area = view.Selection().Area();
  // Only the selection's top-left corner is passed on to PasteCells, not its size.
  PasteCells(view, area.Top, area.Left, payload);
}

}  // namespace vantor
