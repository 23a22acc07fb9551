/*
 * Tests the Format Cells dialog against a fresh en-US spreadsheet that init builds and cleanup
 * drops for each test. Each test prepares cells and a selection on the active table view, then
 * builds the dialog over that view and changes widgets found by object name. It then accepts or
 * cancels and reads the styles back. Together the tests show that the dialog displays the focused
 * cell's style and writes only the attributes the user changed, to every selected area. When whole
 * rows, columns or the sheet are selected, it styles row and column items and existing cells
 * rather than creating new cells.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QtTest>

#include <memory>

#include "app/dialogs/color_button.h"
#include "app/dialogs/format_cells_dialog.h"
#include "model/cell_area.h"
#include "model/spreadsheet.h"
#include "model/table_view.h"
#include "numfmt/spreadsheet_number_format.h"
#include "support/test_locales.h"

namespace vantor {

class FormatCellsDialogTest : public QObject {
  Q_OBJECT

 private:
  // Owns the workbook. view_ points into it and is valid only between init and cleanup.
  std::unique_ptr<TSpreadSheet> book_;
  TSpreadSheetTableView* view_ = nullptr;

  // Finds a widget by object name and aborts the run with qFatal when it is absent, so callers
  // never dereference null.
  template <class T>
  static T* Child(const QObject& parent, const char* name) {
    T* child = parent.findChild<T*>(name);
    if (!child) qFatal("no widget %s", name);
    return child;
  }
  // Replaces the selection with the given areas and focuses (row, column). An empty list leaves
  // only the focused cell, which the dialog still reads. TRect is left, top, right, bottom, so
  // TRect{3, 3, 4, 4} covers rows and columns 3 to 4.
  void Select(std::initializer_list<TRect> areas, int row, int column) {
    view_->Selection().Clear();
    for (const TRect& area : areas) view_->Selection().Add(area);
    view_->Selection().SetFocused(row, column);
  }
  // Sets the category first, then selects the row of the format list as it stands after the switch
  // whose Qt::UserRole data equals id. If no row matches, the current row is left unchanged.
  static void ChooseFormat(const QObject& dialog, const QString& category, int id) {
    Child<QComboBox>(dialog, "category")->setCurrentText(category);
    auto* list = Child<QListWidget>(dialog, "formats");
    for (int row = 0; row < list->count(); ++row)
      if (list->item(row)->data(Qt::UserRole).toInt() == id) list->setCurrentRow(row);
  }
  // Returns an existing cell's style handle and aborts when there is no cell, so tests also use it
  // to prove that a cell was created.
  const TSpreadSheetCellStyleHandle& StyleAt(int row, int column) const {
    const TSpreadSheetCell* cell = view_->GetCell(row, column);
    if (!cell) qFatal("no cell at %d, %d", row, column);
    return *cell->StyleHandle();
  }

 private slots:
  // Runs before each test slot, so every test starts from an empty en-US book with the number
  // formats registered.
  void init() {
    RegisterNumberFormats();
    book_ = std::make_unique<TSpreadSheet>(testing_locales::EnUS());
    view_ = book_->ActiveSheetAsTable();
  }
  void cleanup() { book_.reset(); }

  void ShowsTheFocusedCellsStyle() {
    TSpreadSheetCell& cell = view_->CreateCell(1, 1);
    cell.SetAsFloat(3.14159);
    TSpreadSheetCellStyle& style = cell.Style();
    style.BeginUpdate();
    style.DataFormat().SetFormatCodeID(2);  // 0.00
    style.SetAlignHorz(ssahCenter);
    style.SetAlignVert(ssavTop);
    style.SetAlignHorzIndent(3);
    style.SetWordWrap(true);
    style.Font().SetName("Liberation Serif");
    style.Font().SetSize(14);
    style.Font().SetStyle({fsBold, fsUnderline});
    style.Font().SetColor(0x0000FF);
    style.GetBorder(bLeft).SetStyle(sscbsThick);
    style.GetBorder(bLeft).SetColor(0x00FF00);
    style.Brush().SetStyle(sscfsGray50);
    style.Brush().SetBackgroundColor(0xFFFF00);
    style.SetLocked(false);
    style.SetHidden(true);
    style.EndUpdate();
    Select({}, 1, 1);

    TFormatCellsDialog dialog(nullptr, *view_);
    QCOMPARE(dialog.windowTitle(), QString("Format Cells"));
    QCOMPARE(Child<QComboBox>(dialog, "category")->currentText(), QString("Number"));
    QCOMPARE(Child<QLineEdit>(dialog, "formatCode")->text(), QString("0.00"));
    // The sample renders the focused cell's value in the shown format: 3.14159 with 0.00 gives
    // 3.14.
    QCOMPARE(Child<QLabel>(dialog, "sample")->text(), QString("3.14"));
    QCOMPARE(Child<QComboBox>(dialog, "alignHorz")->currentText(), QString("Center"));
    QCOMPARE(Child<QComboBox>(dialog, "alignVert")->currentText(), QString("Top"));
    QCOMPARE(Child<QSpinBox>(dialog, "indent")->value(), 3);
    QVERIFY(Child<QCheckBox>(dialog, "wordWrap")->isChecked());
    QVERIFY(!Child<QCheckBox>(dialog, "shrinkToFit")->isChecked());
    QCOMPARE(Child<QComboBox>(dialog, "fontName")->currentText(), QString("Liberation Serif"));
    QCOMPARE(Child<QSpinBox>(dialog, "fontSize")->value(), 14);
    QVERIFY(Child<QCheckBox>(dialog, "bold")->isChecked());
    QVERIFY(!Child<QCheckBox>(dialog, "italic")->isChecked());
    QVERIFY(Child<QCheckBox>(dialog, "underline")->isChecked());
    QCOMPARE(Child<TColorButton>(dialog, "fontColor")->Color(), TColor{0x0000FF});
    QCOMPARE(Child<QComboBox>(dialog, "borderStyleLeft")->currentText(), QString("Thick"));
    QCOMPARE(Child<TColorButton>(dialog, "borderColorLeft")->Color(), TColor{0x00FF00});
    // Sides that were never set show the sscbsDefault entry, matched by index, and a clDefault
    // colour.
    QCOMPARE(Child<QComboBox>(dialog, "borderStyleTop")->currentIndex(), int{sscbsDefault});
    QCOMPARE(Child<TColorButton>(dialog, "borderColorTop")->Color(), clDefault);
    QCOMPARE(Child<QComboBox>(dialog, "fillStyle")->currentText(), QString("50% Gray"));
    QCOMPARE(Child<TColorButton>(dialog, "backgroundColor")->Color(), TColor{0xFFFF00});
    QVERIFY(!Child<QCheckBox>(dialog, "locked")->isChecked());
    QVERIFY(Child<QCheckBox>(dialog, "hidden")->isChecked());
    // Showing values is no change.
    QVERIFY(dialog.Changes().Empty());
  }

  // With no cell at the focused position, the dialog shows the default style: General, Calibri 11,
  // locked, with an empty sample. Opening it creates no cell.
  void WithoutACellShowsTheDefaultStyle() {
    Select({}, 7, 7);
    TFormatCellsDialog dialog(nullptr, *view_);
    QCOMPARE(Child<QLineEdit>(dialog, "formatCode")->text(), QString("General"));
    QCOMPARE(Child<QComboBox>(dialog, "fontName")->currentText(), QString("Calibri"));
    QCOMPARE(Child<QSpinBox>(dialog, "fontSize")->value(), 11);
    QVERIFY(Child<QCheckBox>(dialog, "locked")->isChecked());  // cells start locked
    QCOMPARE(Child<QLabel>(dialog, "sample")->text(), QString());
    QCOMPARE(view_->CellCount(), size_t{0});
  }

  // The two areas are A1:B2 and D4:E5, each holding one prepared cell. The test checks that the
  // changes reach all eight positions, and that what each cell had before survives where the user
  // touched nothing.
  void WritesOnlyTheChangedAttributesToEverySelectedArea() {
    TSpreadSheetCell& focused = view_->CreateCell(0, 0);
    focused.SetAsFloat(0.5);
    focused.EditStyle([](TSpreadSheetCellStyle& s) {
      s.BeginUpdate();
      s.Font().SetStyle({fsItalic});
      s.Font().SetColor(0x0000FF);
      s.SetAlignHorz(ssahRight);
      s.EndUpdate();
    });
    view_->CreateCell(4, 4).EditStyle(
        [](TSpreadSheetCellStyle& s) { s.GetBorder(bTop).SetStyle(sscbsDouble); });
    Select({TRect{0, 0, 1, 1}, TRect{3, 3, 4, 4}}, 0, 0);

    TFormatCellsDialog dialog(nullptr, *view_);
    Child<QCheckBox>(dialog, "bold")->setChecked(true);
    Child<TColorButton>(dialog, "backgroundColor")->SetColor(0x00FFFF);
    // Percentage id 10 has code 0.00%, and the sample applies it to the focused cell's 0.5 to give
    // 50.00%.
    ChooseFormat(dialog, "Percentage", 10);
    QCOMPARE(Child<QLineEdit>(dialog, "formatCode")->text(), QString("0.00%"));
    QCOMPARE(Child<QLabel>(dialog, "sample")->text(), QString("50.00%"));
    Child<QDialogButtonBox>(dialog, "buttons")->button(QDialogButtonBox::Ok)->click();
    QCOMPARE(dialog.result(), int{QDialog::Accepted});

    // Positions are {row, column} pairs. Cells that did not exist before are created and carry the
    // bold, the fill colour and the format like the prepared ones. The row * 10 + column label
    // names the failing position.
    const int positions[][2] = {{0, 0}, {0, 1}, {1, 0}, {1, 1}, {3, 3}, {3, 4}, {4, 3}, {4, 4}};
    for (const auto& p : positions) {
      const TSpreadSheetCellStyleHandle& s = StyleAt(p[0], p[1]);
      QVERIFY2(s.Font()->Style().Contains(fsBold), qPrintable(QString::number(p[0] * 10 + p[1])));
      QCOMPARE(s.Brush()->BackgroundColor(), TColor{0x00FFFF});
      QCOMPARE(s.Brush()->Style(), sscfsSolid);
      QCOMPARE(s.DataFormat()->FormatCodeID(), 10);
      QCOMPARE(s.DataFormat()->FormatCode(), std::string("0.00%"));
    }
    // What the user did not touch stays as each cell had it.
    QCOMPARE(StyleAt(0, 0).Font()->Style(), (TFontStyles{fsBold, fsItalic}));
    QCOMPARE(StyleAt(0, 0).Font()->Color(), TColor{0x0000FF});
    QCOMPARE(StyleAt(0, 0).AlignHorz(), ssahRight);
    // Attributes the dialog only showed from the focused cell, such as italic and right alignment,
    // must not spread to the other cells.
    QVERIFY(!StyleAt(0, 1).Font()->Style().Contains(fsItalic));
    QCOMPARE(StyleAt(0, 1).AlignHorz(), ssahGeneral);
    // E5 keeps its double top border, and D4, which never had one, gets none.
    QCOMPARE(StyleAt(4, 4).Borders()->BorderStyle(bTop), sscbsDouble);
    QCOMPARE(StyleAt(3, 3).Borders()->BorderStyle(bTop), sscbsDefault);
    QCOMPARE(view_->CellCount(), size_t{8});  // nothing outside the areas
    QCOMPARE(view_->GetCell(0, 0)->DisplayText(), std::string("50.00%"));
  }

  // A selection of columns B:C down to kMaxRowIndex styles the column items. Only cells that
  // already exist in those columns change, including the one at row 70000. No cell is created, and
  // column A keeps its default style.
  void WholeColumnsStyleTheColumnItems() {
    view_->CreateCell(0, 0).SetAsInteger(1);
    view_->CreateCell(70000, 1).SetAsInteger(2);
    Select({TRect{1, 0, 2, kMaxRowIndex}}, 0, 1);

    TFormatCellsDialog dialog(nullptr, *view_);
    Child<QCheckBox>(dialog, "bold")->setChecked(true);
    // accept() applies the changes just as the OK button does.
    dialog.accept();

    QCOMPARE(view_->CellCount(), size_t{2});
    for (int column : {1, 2}) {
      const TSpreadSheetTableColumn* item = view_->Columns().GetItem(column);
      QVERIFY(item);
      QVERIFY(item->StyleHandle()->Font()->Style().Contains(fsBold));
    }
    QVERIFY(StyleAt(70000, 1).Font()->Style().Contains(fsBold));
    QVERIFY(!StyleAt(0, 0).Font()->Style().Contains(fsBold));
    QVERIFY(!view_->Columns().GetItem(0) || view_->Columns().GetItem(0)->HasDefaultStyle());
  }

  // A full-width selection of row 3 styles the row item and the existing cell F3. F4 in the next
  // row keeps the solid default fill, and no cell is added.
  void WholeRowsStyleTheRowItemsAndTheirCells() {
    view_->CreateCell(2, 5).SetAsInteger(1);
    view_->CreateCell(3, 5).SetAsInteger(2);
    Select({TRect{0, 2, kMaxColumnIndex, 2}}, 2, 0);

    TFormatCellsDialog dialog(nullptr, *view_);
    Child<QComboBox>(dialog, "fillStyle")->setCurrentText("Thin Diagonal Stripe");
    dialog.accept();

    // The combo text "Thin Diagonal Stripe" maps to sscfsThinDiagonalStrip.
    QCOMPARE(view_->Rows().GetItem(2)->StyleHandle()->Brush()->Style(), sscfsThinDiagonalStrip);
    QCOMPARE(StyleAt(2, 5).Brush()->Style(), sscfsThinDiagonalStrip);
    QCOMPARE(StyleAt(3, 5).Brush()->Style(), sscfsSolid);
    QCOMPARE(view_->CellCount(), size_t{2});
  }

  // Selecting the whole sheet puts the change on column items from the first to the last column.
  // It also merges into the existing row 6 item, which keeps its own size 16, and into both
  // existing cells, however far out, without creating any cell.
  void TheWholeSheetStylesItemsAndExistingCellsOnly() {
    view_->CreateCell(3, 3).SetAsInteger(1);
    view_->CreateCell(900000, 16000).SetAsInteger(2);
    view_->Rows().CreateItem(5).Style().Font().SetSize(16);
    Select({TRect{0, 0, kMaxColumnIndex, kMaxRowIndex}}, 0, 0);

    TFormatCellsDialog dialog(nullptr, *view_);
    Child<QCheckBox>(dialog, "italic")->setChecked(true);
    dialog.accept();

    QCOMPARE(view_->CellCount(), size_t{2});
    for (int column : {0, 3, kMaxColumnIndex})
      QVERIFY(view_->Columns().GetItem(column)->StyleHandle()->Font()->Style().Contains(fsItalic));
    const TSpreadSheetFontHandle& rowFont = *view_->Rows().GetItem(5)->StyleHandle()->Font();
    QVERIFY(rowFont.Style().Contains(fsItalic));
    QCOMPARE(rowFont.Size(), 16);
    QVERIFY(StyleAt(3, 3).Font()->Style().Contains(fsItalic));
    QVERIFY(StyleAt(900000, 16000).Font()->Style().Contains(fsItalic));
  }

  // Outline puts a thin border on every side with the default colour, and a colour picked
  // afterwards affects only its own side. None in a second dialog resets every side to
  // sscbsDefault.
  void BorderShortcutsSetEverySide() {
    Select({TRect{0, 0, 0, 0}}, 0, 0);
    TFormatCellsDialog dialog(nullptr, *view_);
    Child<QPushButton>(dialog, "borderOutline")->click();
    Child<TColorButton>(dialog, "borderColorRight")->SetColor(0x123456);
    dialog.accept();
    for (TcxBorder side : kAllBorders)
      QCOMPARE(StyleAt(0, 0).Borders()->BorderStyle(side), sscbsThin);
    QCOMPARE(StyleAt(0, 0).Borders()->BorderColor(bRight), TColor{0x123456});
    QCOMPARE(StyleAt(0, 0).Borders()->BorderColor(bLeft), clDefault);

    TFormatCellsDialog again(nullptr, *view_);
    Child<QPushButton>(again, "borderNone")->click();
    again.accept();
    for (TcxBorder side : kAllBorders)
      QCOMPARE(StyleAt(0, 0).Borders()->BorderStyle(side), sscbsDefault);
  }

  // A code typed by hand is stored with FormatCodeID -1 instead of a registered id. The horizontal
  // alignment, which was not touched, stays ssahGeneral.
  void AlignmentAndProtectionAreWritten() {
    Select({TRect{0, 0, 0, 0}}, 0, 0);
    TFormatCellsDialog dialog(nullptr, *view_);
    Child<QComboBox>(dialog, "alignVert")->setCurrentText("Center");
    Child<QSpinBox>(dialog, "rotation")->setValue(45);
    Child<QCheckBox>(dialog, "shrinkToFit")->setChecked(true);
    Child<QCheckBox>(dialog, "locked")->setChecked(false);
    Child<QLineEdit>(dialog, "formatCode")->setText("#,##0.000");
    dialog.accept();
    const TSpreadSheetCellStyleHandle& s = StyleAt(0, 0);
    QCOMPARE(s.AlignVert(), ssavCenter);
    QCOMPARE(s.Rotation(), 45);
    QVERIFY(s.States().Contains(csShrinkToFit));
    QVERIFY(!s.States().Contains(csLocked));
    QCOMPARE(s.DataFormat()->FormatCode(), std::string("#,##0.000"));
    QCOMPARE(s.DataFormat()->FormatCodeID(), -1);
    QCOMPARE(s.AlignHorz(), ssahGeneral);
  }

  // Rejecting the dialog after changing widgets must create no cell in A1:C3 and must not replace
  // the existing cell's style handle. The pointer comparison shows the handle is the same object.
  void CancelChangesNothing() {
    TSpreadSheetCell& cell = view_->CreateCell(0, 0);
    cell.EditStyle([](TSpreadSheetCellStyle& s) { s.Font().SetSize(20); });
    const TSpreadSheetCellStyleHandle* before = cell.StyleHandle();
    Select({TRect{0, 0, 2, 2}}, 0, 0);
    TFormatCellsDialog dialog(nullptr, *view_);
    Child<QCheckBox>(dialog, "bold")->setChecked(true);
    Child<QSpinBox>(dialog, "fontSize")->setValue(8);
    Child<QDialogButtonBox>(dialog, "buttons")->button(QDialogButtonBox::Cancel)->click();
    QCOMPARE(dialog.result(), int{QDialog::Rejected});
    QCOMPARE(cell.StyleHandle(), before);
    QCOMPARE(view_->CellCount(), size_t{1});
  }
};

}  // namespace vantor

// Runs every private slot, calling init and cleanup around each one.
QTEST_MAIN(vantor::FormatCellsDialogTest)
#include "format_cells_dialog_test.moc"
