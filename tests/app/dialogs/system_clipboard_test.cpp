/*
 * Tests copy, cut and paste between a table view and the system clipboard. Each test gets a fresh
 * en-US book and an empty clipboard. Select makes one area the selection with its top-left cell
 * focused, and the clipboard functions act on that selection. A copy carries tab-separated text
 * plus a private cells format that brings back values, styles and merges, while plain text from
 * elsewhere is parsed into values.
 */
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QtTest>

#include <memory>

#include "app/clipboard/clipboard_mime_types.h"
#include "app/clipboard/system_clipboard.h"
#include "model/merged_cells.h"
#include "model/spreadsheet.h"
#include "model/table_view.h"
#include "numfmt/spreadsheet_number_format.h"
#include "support/test_locales.h"

namespace vantor {

class SystemClipboardTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<TSpreadSheet> book_;
  TSpreadSheetTableView* view_ = nullptr;

  // TRect is left, top, right, bottom, and SetFocused takes the row first, so the focus lands on
  // the area's top-left cell.
  void Select(const TRect& area) {
    view_->Selection().Clear();
    view_->Selection().Add(area);
    view_->Selection().SetFocused(area.Top, area.Left);
  }

 private slots:
  void init() {
    RegisterNumberFormats();
    book_ = std::make_unique<TSpreadSheet>(testing_locales::EnUS());
    view_ = book_->ActiveSheetAsTable();
    // Clearing here keeps earlier tests from leaking clipboard content into the next one.
    QGuiApplication::clipboard()->clear();
  }
  void cleanup() { book_.reset(); }

  void CopyThenPasteElsewhereInTheSameSheet() {
    view_->CreateCell(0, 0).SetAsInteger(1);
    TSpreadSheetCell& text = view_->CreateCell(0, 1);
    text.SetAsString("x");
    text.EditStyle([](TSpreadSheetCellStyle& s) { s.Font().SetStyle({fsBold}); });
    view_->MergedCells().Add(TRect{0, 1, 1, 1});
    Select(TRect{0, 0, 1, 1});
    CopyToClipboard(*view_);

    const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
    QVERIFY(mime);
    // Cells are split by tabs and rows end with CRLF. A2 is empty and B2 lies under the B1:B2
    // merge, so the second row is two empty fields.
    QCOMPARE(mime->text(), QString("1\tx\r\n\t\r\n"));
    QVERIFY(mime->hasFormat(kCellsMimeType));

    Select(TRect{3, 4, 3, 4});  // D5
    PasteFromClipboard(*view_);
    QCOMPARE(view_->GetCell(4, 3)->AsInteger(), 1);
    QCOMPARE(view_->GetCell(4, 4)->AsString(), std::string("x"));
    QVERIFY(view_->GetCell(4, 4)->StyleHandle()->Font()->Style().Contains(fsBold));
    // The merge is rebuilt at the target: row 5, column 4 is inside the pasted E5:E6.
    QVERIFY(view_->MergedCells().FindCell(5, 4) != nullptr);
    QCOMPARE(view_->GetCell(0, 0)->AsInteger(), 1);  // copying leaves the source
  }

  void PasteGoesToTheTopLeftOfTheSelection() {
    view_->CreateCell(0, 0).SetAsString("a");
    Select(TRect{0, 0, 0, 0});
    CopyToClipboard(*view_);
    Select(TRect{5, 7, 8, 9});
    view_->Selection().SetFocused(9, 8);  // the focus is not where a paste goes
    PasteFromClipboard(*view_);
    QVERIFY(view_->GetCell(7, 5));
    QCOMPARE(view_->GetCell(7, 5)->AsString(), std::string("a"));
  }

  void TextFromAnotherProgramPastesAsValues() {
    auto* mime = new QMimeData;
    // Numbers become float cells and other text becomes strings. The trailing newline adds no row,
    // so exactly four cells exist.
    mime->setText("10\t20\n30\thello\n");
    QGuiApplication::clipboard()->setMimeData(mime);
    Select(TRect{0, 9, 0, 9});
    PasteFromClipboard(*view_);
    QCOMPARE(view_->GetCell(9, 0)->DataType(), cdtFloat);
    QCOMPARE(view_->GetCell(9, 0)->AsFloat(), 10.0);
    QCOMPARE(view_->GetCell(9, 1)->AsFloat(), 20.0);
    QCOMPARE(view_->GetCell(10, 0)->AsFloat(), 30.0);
    QCOMPARE(view_->GetCell(10, 1)->AsString(), std::string("hello"));
    QCOMPARE(view_->CellCount(), size_t{4});
  }

  void CutMovesTheCells() {
    view_->CreateCell(1, 1).SetAsString("move me");
    Select(TRect{1, 1, 1, 1});
    CutToClipboard(*view_);
    // Cut either removes the source cell or leaves it empty, while the clipboard keeps the value
    // for the later paste.
    QVERIFY(!view_->GetCell(1, 1) || view_->GetCell(1, 1)->IsEmpty());
    Select(TRect{2, 2, 2, 2});
    PasteFromClipboard(*view_);
    QCOMPARE(view_->GetCell(2, 2)->AsString(), std::string("move me"));
  }

  void EmptyClipboardPastesNothing() {
    Select(TRect{0, 0, 0, 0});
    // init emptied the clipboard, so pasting must create no cell.
    PasteFromClipboard(*view_);
    QCOMPARE(view_->CellCount(), size_t{0});
  }
};

}  // namespace vantor

QTEST_MAIN(vantor::SystemClipboardTest)
#include "system_clipboard_test.moc"
