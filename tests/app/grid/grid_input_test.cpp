// Selection and editing through mouse and keyboard, as the sheet's model records them.
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTabBar>
#include <QTest>

#include "app/exception_guard.h"
#include "app/grid/grid_test_support.h"

namespace vantor {

using testing_grid::TGridFixture;

class GridInputTest : public QObject {
  Q_OBJECT

 private slots:
  // Runs once, before any test slot, and installs the reporter for the whole run.
  void initTestCase() {
    // A failure must show up in the test, not in a message box.
    SetExceptionReporter([](const std::string& message) { QFAIL(message.c_str()); });
  }

  // Enter moves like Down and Tab like Right when the selection is a single cell.
  void ArrowsMoveTheFocusedCell_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    // From C5 (row 4, column 2).
    QTest::newRow("down") << int(Qt::Key_Down) << 5 << 2;
    QTest::newRow("up") << int(Qt::Key_Up) << 3 << 2;
    QTest::newRow("right") << int(Qt::Key_Right) << 4 << 3;
    QTest::newRow("left") << int(Qt::Key_Left) << 4 << 1;
    QTest::newRow("enter") << int(Qt::Key_Return) << 5 << 2;
    QTest::newRow("tab") << int(Qt::Key_Tab) << 4 << 3;
  }
  void ArrowsMoveTheFocusedCell() {
    QFETCH(int, key);
    QFETCH(int, row);
    QFETCH(int, column);
    TGridFixture f;
    f.Show();
    f.Click(4, 2);
    QCOMPARE(f.FocusedRow(), 4);
    QCOMPARE(f.FocusedColumn(), 2);
    f.Key(key);
    QCOMPARE(f.FocusedRow(), row);
    QCOMPARE(f.FocusedColumn(), column);
    QCOMPARE(f.Areas().size(), size_t(1));
    // After a plain move the selection is just the focused cell, as TRect{left, top, right,
    // bottom}, column first.
    QCOMPARE(f.Areas()[0], (TRect{column, row, column, row}));
  }

  // Row 1 is hidden and row 2 has size 0, so Down from row 0 skips both and lands on row 3. Column
  // 1 is hidden, so Right from column 0 lands on column 2.
  void ArrowsSkipHiddenRowsAndColumns() {
    TGridFixture f;
    f.View().Rows().CreateItem(1).SetVisible(false);
    f.View().Rows().CreateItem(2).SetSize(0);
    f.View().Columns().CreateItem(1).SetVisible(false);
    f.Show();
    f.Key(Qt::Key_Down);
    QCOMPARE(f.FocusedRow(), 3);
    f.Key(Qt::Key_Up);
    QCOMPARE(f.FocusedRow(), 0);
    f.Key(Qt::Key_Right);
    QCOMPARE(f.FocusedColumn(), 2);
    f.Key(Qt::Key_Left);
    QCOMPARE(f.FocusedColumn(), 0);
    f.Key(Qt::Key_Left);  // already at the edge
    QCOMPARE(f.FocusedColumn(), 0);
  }

  // The anchor stays at (2, 2) and the far corner moves. Right and two Downs bring it to column 3,
  // row 4, and two Lefts take its column to 1. That gives columns 1 to 2 and rows 2 to 4, that is
  // TRect{1, 2, 2, 4}.
  void ShiftArrowsExtendFromTheFocusedCell() {
    TGridFixture f;
    f.Show();
    f.Click(2, 2);
    f.Key(Qt::Key_Right, Qt::ShiftModifier);
    f.Key(Qt::Key_Down, Qt::ShiftModifier);
    f.Key(Qt::Key_Down, Qt::ShiftModifier);
    f.Key(Qt::Key_Left, Qt::ShiftModifier);
    f.Key(Qt::Key_Left, Qt::ShiftModifier);
    QCOMPARE(f.FocusedRow(), 2);  // the focused cell stays where the selection began
    QCOMPARE(f.FocusedColumn(), 2);
    QCOMPARE(f.Areas().size(), size_t(1));
    QCOMPARE(f.Areas()[0], (TRect{1, 2, 2, 4}));
    f.Key(Qt::Key_Down);  // a plain arrow collapses the selection
    QCOMPARE(f.Areas()[0], (TRect{2, 3, 2, 3}));
  }

  // Shift+click from (1, 1) to (3, 4) gives columns 1 to 4 and rows 1 to 3, and the focus stays
  // where the click began.
  void MouseSelection() {
    TGridFixture f;
    f.Show();
    f.Click(1, 1);
    f.Click(3, 4, Qt::ShiftModifier);
    QCOMPARE(f.Areas().size(), size_t(1));
    QCOMPARE(f.Areas()[0], (TRect{1, 1, 4, 3}));
    QCOMPARE(f.FocusedRow(), 1);
    // Ctrl+drag adds a second area and focuses where it began.
    QTest::mousePress(f.Viewport(), Qt::LeftButton, Qt::ControlModifier, f.CellCentre(6, 0));
    QTest::mouseMove(f.Viewport(), f.CellCentre(8, 2));
    QTest::mouseRelease(f.Viewport(), Qt::LeftButton, Qt::ControlModifier, f.CellCentre(8, 2));
    QCOMPARE(f.Areas().size(), size_t(2));
    QCOMPARE(f.Areas()[0], (TRect{1, 1, 4, 3}));
    QCOMPARE(f.Areas()[1], (TRect{0, 6, 2, 8}));
    QCOMPARE(f.FocusedRow(), 6);
    QCOMPARE(f.FocusedColumn(), 0);
    // A plain drag starts over.
    QTest::mousePress(f.Viewport(), Qt::LeftButton, {}, f.CellCentre(5, 5));
    QTest::mouseMove(f.Viewport(), f.CellCentre(2, 3));
    QTest::mouseRelease(f.Viewport(), Qt::LeftButton, {}, f.CellCentre(2, 3));
    QCOMPARE(f.Areas().size(), size_t(1));
    // Dragging up-left from (5, 5) to (2, 3) is stored normalized as columns 3 to 5 and rows 2 to
    // 5, while the focus stays on the pressed cell.
    QCOMPARE(f.Areas()[0], (TRect{3, 2, 5, 5}));
    QCOMPARE(f.FocusedRow(), 5);
    QCOMPARE(f.FocusedColumn(), 5);
  }

  void HeadingsSelectWholeColumnsAndRows() {
    TGridFixture f;
    f.Show();
    TSpreadSheetGridView& grid = f.Grid();
    // Half the header size hits the headings: a column heading at its cell's x, a row heading at
    // its cell's y, and the corner where both meet.
    const int headerX = grid.HeaderWidth() / 2;
    const int headerY = grid.HeaderHeight() / 2;
    QVERIFY(headerX > 0 && headerY > 0);
    // Column C.
    QTest::mouseClick(f.Viewport(), Qt::LeftButton, {}, QPoint(f.CellCentre(0, 2).x(), headerY));
    QCOMPARE(f.Areas().size(), size_t(1));
    QCOMPARE(f.Areas()[0], (TRect{2, 0, 2, kMaxRowIndex}));
    QCOMPARE(f.FocusedColumn(), 2);
    QCOMPARE(f.FocusedRow(), 0);
    // Shift+click on E extends to C:E.
    QTest::mouseClick(f.Viewport(), Qt::LeftButton, Qt::ShiftModifier,
                      QPoint(f.CellCentre(0, 4).x(), headerY));
    QCOMPARE(f.Areas()[0], (TRect{2, 0, 4, kMaxRowIndex}));
    // Ctrl+click on row 4 adds the row.
    QTest::mouseClick(f.Viewport(), Qt::LeftButton, Qt::ControlModifier,
                      QPoint(headerX, f.CellCentre(3, 0).y()));
    QCOMPARE(f.Areas().size(), size_t(2));
    // Row 4 is index 3 and spans every column.
    QCOMPARE(f.Areas()[1], (TRect{0, 3, kMaxColumnIndex, 3}));
    QCOMPARE(f.FocusedRow(), 3);
    // The corner selects everything.
    QTest::mouseClick(f.Viewport(), Qt::LeftButton, {}, QPoint(headerX, headerY));
    QCOMPARE(f.Areas().size(), size_t(1));
    QCOMPARE(f.Areas()[0], (TRect{0, 0, kMaxColumnIndex, kMaxRowIndex}));
  }

  void EnterAndTabWalkThroughASelectedArea() {
    TGridFixture f;
    f.Show();
    f.Click(1, 1);
    f.Click(2, 2, Qt::ShiftModifier);  // B2:C3
    const TRect area{1, 1, 2, 2};
    // focused() returns (row, column) so that steps within B2:C3 compare as pairs.
    auto focused = [&] { return std::pair{f.FocusedRow(), f.FocusedColumn()}; };
    // Trace from B2 (1, 1): Enter goes to (2, 1), and a second Enter passes the bottom and wraps
    // to (1, 2). Tab passes the right edge and wraps to (2, 1). Shift+Enter goes back to (1, 1),
    // and a second one wraps to the bottom of the previous column, which from the first column is
    // the last one, (2, 2).
    f.Key(Qt::Key_Return);
    QCOMPARE(focused(), (std::pair{2, 1}));
    f.Key(Qt::Key_Return);  // past the bottom: top of the next column
    QCOMPARE(focused(), (std::pair{1, 2}));
    f.Key(Qt::Key_Tab);  // past the right edge: left of the next row
    QCOMPARE(focused(), (std::pair{2, 1}));
    f.Key(Qt::Key_Return, Qt::ShiftModifier);
    QCOMPARE(focused(), (std::pair{1, 1}));
    f.Key(Qt::Key_Return, Qt::ShiftModifier);  // before the top: bottom of the previous column
    QCOMPARE(focused(), (std::pair{2, 2}));
    // Typing and Enter write into the focused cell and walk on.
    QTest::keyClicks(&f.Grid(), "5");
    QTest::keyClick(f.Grid().Editor(), Qt::Key_Return);
    QVERIFY(f.View().GetCell(2, 2));
    QCOMPARE(focused(), (std::pair{1, 1}));
    QCOMPARE(f.Areas().size(), size_t(1));
    QCOMPARE(f.Areas()[0], area);
  }

  // Ctrl+Space widens the selected columns 1 to 2 to every row. Shift+Space widens row 4 to every
  // column. Ctrl+A takes the whole sheet without moving the focus.
  void SpaceWithModifiersTakesWholeColumnsOrRows() {
    TGridFixture f;
    f.Show();
    f.Click(2, 1);
    f.Click(3, 2, Qt::ShiftModifier);
    f.Key(Qt::Key_Space, Qt::ControlModifier);
    QCOMPARE(f.Areas()[0], (TRect{1, 0, 2, kMaxRowIndex}));
    f.Click(4, 4);
    f.Key(Qt::Key_Space, Qt::ShiftModifier);
    QCOMPARE(f.Areas()[0], (TRect{0, 4, kMaxColumnIndex, 4}));
    // Space with a modifier selects and must not start an edit the way a typed character does.
    QVERIFY(!f.Grid().IsEditing());
    f.Key(Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(f.Areas()[0], (TRect{0, 0, kMaxColumnIndex, kMaxRowIndex}));
    QCOMPARE(f.FocusedRow(), 4);  // selecting everything keeps the focused cell
  }

  // The signal fires before the focus moves, so the recorded focus is still the old cell. Down
  // from (0, 0) announces column 0, row 1 while the focus is (0, 0). Right then announces column
  // 1, row 1 from (1, 0). The click announces column 3, row 7 from (1, 1).
  void ActiveCellChangingComesBeforeTheMove() {
    TGridFixture f;
    f.Show();
    std::vector<std::array<int, 4>> seen;  // column, row announced; focus at that moment
    QObject::connect(f.Control.get(), &TSpreadSheetControl::activeCellChanging,
                     [&](int column, int row) {
                       seen.push_back({column, row, f.FocusedColumn(), f.FocusedRow()});
                     });
    f.Key(Qt::Key_Down);
    f.Key(Qt::Key_Right);
    f.Click(7, 3);
    QCOMPARE(seen.size(), size_t(3));
    QCOMPARE(seen[0], (std::array<int, 4>{0, 1, 0, 0}));
    QCOMPARE(seen[1], (std::array<int, 4>{1, 1, 0, 1}));
    QCOMPARE(seen[2], (std::array<int, 4>{3, 7, 1, 1}));
    // Extending a selection keeps the focused cell: nothing to announce.
    f.Key(Qt::Key_Down, Qt::ShiftModifier);
    QCOMPARE(seen.size(), size_t(3));
  }

  void ActiveSheetChangeAndDocumentChangeAnnounceTheFocusedCell() {
    TGridFixture f;
    // The second sheet's focus is set to row 9, column 4 before showing, so switching to it must
    // announce column 4, row 9.
    auto* second = static_cast<TSpreadSheetTableView*>(f.Book->AddSheet("Second"));
    second->Selection().SetFocused(9, 4);
    f.Show();
    QSignalSpy spy(f.Control.get(), &TSpreadSheetControl::activeCellChanging);
    QCOMPARE(f.Control->SheetTabs().count(), 2);
    f.Control->SheetTabs().setCurrentIndex(1);  // as a click on the tab does
    QCOMPARE(f.Book->ActiveSheetIndex(), 1);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toInt(), 4);
    QCOMPARE(spy.at(0).at(1).toInt(), 9);
    // Changing the active sheet through the model also moves the tab bar and announces once more.
    f.Book->SetActiveSheetIndex(0);
    QCOMPARE(f.Control->SheetTabs().currentIndex(), 0);
    QCOMPARE(spy.count(), 2);
    // DocumentChanged announces the active sheet's focus again, here A1 as (0, 0).
    f.Control->DocumentChanged();
    QCOMPARE(spy.count(), 3);
    QCOMPARE(spy.at(2).at(0).toInt(), 0);
    QCOMPARE(spy.at(2).at(1).toInt(), 0);
  }

  // Column A holds rows 0 to 4 and D10 holds text. Ctrl+Down from A1 stops at the last filled row,
  // 4. Ctrl+Shift+Down from there finds nothing below, so the selection runs to the last row while
  // the focus stays. Ctrl+End goes to (9, 3), Home to column 0 of that row, and Ctrl+Home to A1.
  void CtrlArrowsAndHomeEnd() {
    TGridFixture f;
    for (int row = 0; row < 5; ++row) f.View().CreateCell(row, 0).SetAsFloat(row);
    f.View().CreateCell(9, 3).SetText("end");
    f.Show();
    f.Key(Qt::Key_Down, Qt::ControlModifier);
    QCOMPARE(f.FocusedRow(), 4);
    f.Key(Qt::Key_Down, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(f.FocusedRow(), 4);
    QCOMPARE(f.Areas()[0], (TRect{0, 4, 0, kMaxRowIndex}));
    f.Key(Qt::Key_End, Qt::ControlModifier);
    QCOMPARE(f.FocusedRow(), 9);
    QCOMPARE(f.FocusedColumn(), 3);
    f.Key(Qt::Key_Home);
    QCOMPARE(f.FocusedRow(), 9);
    QCOMPARE(f.FocusedColumn(), 0);
    f.Key(Qt::Key_Right);
    f.Key(Qt::Key_Home, Qt::ControlModifier);
    QCOMPARE(f.FocusedRow(), 0);
    QCOMPARE(f.FocusedColumn(), 0);
  }

  // Home from G6 stops at C, the first column after the frozen ones, not at A.
  void HomeStopsAtFrozenColumns() {
    TGridFixture f;
    f.View().SetFrozenPanes(1, 2);  // columns A:B and rows 1:3 stay
    f.Show();
    f.Click(5, 6);
    f.Key(Qt::Key_Home);
    QCOMPARE(f.FocusedColumn(), 2);
    QCOMPARE(f.FocusedRow(), 5);
  }

  // In an empty sheet Ctrl+Down runs to kMaxRowIndex and scrolls the bar to its maximum. The range
  // check takes the bar's range as pixels with rows about 20 high, so it covers nearly all rows.
  void CtrlDownOnAnEmptyColumnReachesTheLastRow() {
    TGridFixture f;
    f.Show();
    QScrollBar* bar = f.Grid().verticalScrollBar();
    f.Key(Qt::Key_Down, Qt::ControlModifier);
    QCOMPARE(f.FocusedRow(), kMaxRowIndex);
    QCOMPARE(bar->value(), bar->maximum());
    QVERIFY(bar->maximum() > 20 * (kMaxRowIndex - 100));
    // The focused cell is on screen.
    QVERIFY(f.Viewport()->rect().contains(f.Grid().CellRect(kMaxRowIndex, 0)));
    f.Key(Qt::Key_Right, Qt::ControlModifier);
    QCOMPARE(f.FocusedColumn(), kMaxColumnIndex);
    QVERIFY(f.Viewport()->rect().contains(f.Grid().CellRect(kMaxRowIndex, kMaxColumnIndex)));
    f.Key(Qt::Key_Home, Qt::ControlModifier);
    QCOMPARE(bar->value(), 0);
    QCOMPARE(f.Grid().horizontalScrollBar()->value(), 0);
  }

  void PageDownMovesByAScreen() {
    TGridFixture f;
    f.Show();
    const QRect first = f.Grid().CellRect(0, 0);
    // This is how many 20-pixel rows fit below the top of the first row, that is, one screenful.
    const int rowsOnScreen = (f.Viewport()->height() - first.top()) / 20;
    f.Key(Qt::Key_PageDown);
    // Within one row of a screenful (a partly shown row may or may not count).
    QVERIFY2(std::abs(f.FocusedRow() - rowsOnScreen) <= 1,
             qPrintable(QString::number(f.FocusedRow())));
    QVERIFY(f.Grid().verticalScrollBar()->value() > 0);
    f.Key(Qt::Key_PageUp);
    QCOMPARE(f.FocusedRow(), 0);
  }

  // A printable key opens the editor with that character, and later keys go to the editor. Return
  // commits "12" as the number 12.0 and moves down.
  void TypingStartsAnEditorAndEnterCommits() {
    TGridFixture f;
    f.Show();
    f.Click(1, 1);
    QTest::keyClicks(&f.Grid(), "1");
    QVERIFY(f.Grid().IsEditing());
    QCOMPARE(f.Grid().Editor()->text(), QString("1"));
    QTest::keyClicks(f.Grid().Editor(), "2");
    QTest::keyClick(f.Grid().Editor(), Qt::Key_Return);
    QVERIFY(!f.Grid().IsEditing());
    const TSpreadSheetCell* cell = f.View().GetCell(1, 1);
    QVERIFY(cell);
    QVERIFY(cell->IsNumericValue());
    QCOMPARE(cell->AsFloat(), 12.0);
    QCOMPARE(f.FocusedRow(), 2);  // Enter moves down
    QCOMPARE(f.FocusedColumn(), 1);
  }

  // Typing a, then bc, then Tab commits the string "abc" to A1 and moves right, not down.
  void TabCommitsAndMovesRight() {
    TGridFixture f;
    f.Show();
    QTest::keyClicks(&f.Grid(), "a");
    QTest::keyClicks(f.Grid().Editor(), "bc");
    QTest::keyClick(f.Grid().Editor(), Qt::Key_Tab);
    QVERIFY(f.View().GetCell(0, 0));
    QCOMPARE(f.View().GetCell(0, 0)->AsString(), std::string("abc"));
    QCOMPARE(f.FocusedRow(), 0);
    QCOMPARE(f.FocusedColumn(), 1);
  }

  void FormulaTextGoesToTheModel() {
    TGridFixture f;
    f.Show();
    QTest::keyClicks(&f.Grid(), "=");
    QTest::keyClicks(f.Grid().Editor(), "1+2");
    // Key_Enter, the keypad key, commits the same way as Return.
    QTest::keyClick(f.Grid().Editor(), Qt::Key_Enter);
    const TSpreadSheetCell* cell = f.View().GetCell(0, 0);
    QVERIFY(cell);
    // The model decides what "=" means; F2 shows what was typed either way.
    f.Key(Qt::Key_Up);
    f.Key(Qt::Key_F2);
    QCOMPARE(f.Grid().Editor()->text(), QString("=1+2"));
    QTest::keyClick(f.Grid().Editor(), Qt::Key_Escape);
  }

  // F2 opens the editor on the existing text with the caret at the end, so one Left and then X
  // give "hellXo". Escape drops the edit and the cell keeps "hello".
  void F2EditsTheCurrentTextAndEscapeCancels() {
    TGridFixture f;
    f.View().CreateCell(2, 1).SetText("hello");
    f.Show();
    f.Click(2, 1);
    f.Key(Qt::Key_F2);
    QVERIFY(f.Grid().IsEditing());
    QCOMPARE(f.Grid().Editor()->text(), QString("hello"));
    // In this mode the arrows move the caret, not the focused cell.
    QTest::keyClick(f.Grid().Editor(), Qt::Key_Left);
    QVERIFY(f.Grid().IsEditing());
    QTest::keyClicks(f.Grid().Editor(), "X");
    QCOMPARE(f.Grid().Editor()->text(), QString("hellXo"));
    QTest::keyClick(f.Grid().Editor(), Qt::Key_Escape);
    QVERIFY(!f.Grid().IsEditing());
    QCOMPARE(f.View().GetCell(2, 1)->AsString(), std::string("hello"));
    QCOMPARE(f.FocusedRow(), 2);
    // An empty text on a cell that does not exist creates nothing.
    f.Key(Qt::Key_Down);
    f.Key(Qt::Key_F2);
    // Committing an empty editor on (3, 1), where no cell exists, must not create one.
    QTest::keyClick(f.Grid().Editor(), Qt::Key_Return);
    QVERIFY(!f.View().GetCell(3, 1));
  }

  // After typing opens an edit, an arrow key commits the value and moves the focus, unlike an F2
  // edit, where arrows move the caret.
  void TypedEditLeavesWithArrows() {
    TGridFixture f;
    f.Show();
    f.Click(3, 3);
    QTest::keyClicks(&f.Grid(), "7");
    QTest::keyClick(f.Grid().Editor(), Qt::Key_Right);
    QVERIFY(!f.Grid().IsEditing());
    QVERIFY(f.View().GetCell(3, 3));
    QCOMPARE(f.View().GetCell(3, 3)->AsFloat(), 7.0);
    QCOMPARE(f.FocusedColumn(), 4);
  }

  // Every cell of A1:C4 holds 1. The selection A2:B3, rows 1 to 2 and columns 0 to 1, must be
  // cleared, by removing the cells or leaving them empty, and every other cell keeps its value.
  void DeleteClearsTheSelectedValues() {
    TGridFixture f;
    for (int row = 0; row < 4; ++row)
      for (int column = 0; column < 3; ++column) f.View().CreateCell(row, column).SetAsFloat(1);
    f.Show();
    f.Click(1, 0);
    f.Click(2, 1, Qt::ShiftModifier);
    f.Key(Qt::Key_Delete);
    for (int row = 0; row < 4; ++row)
      for (int column = 0; column < 3; ++column) {
        const TSpreadSheetCell* cell = f.View().GetCell(row, column);
        const bool cleared = row >= 1 && row <= 2 && column <= 1;
        QCOMPARE(!cell || cell->IsEmpty(), cleared);
      }
  }
};

}  // namespace vantor

// Runs every private slot. Each test builds its own fixture, so no state carries over between
// tests.
QTEST_MAIN(vantor::GridInputTest)
#include "grid_input_test.moc"
