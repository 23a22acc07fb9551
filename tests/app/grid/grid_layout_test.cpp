// Row and column positions the grid keeps for itself, and where Ctrl+arrow keys land.
#include <QTest>

#include "app/grid/grid_axis.h"
#include "app/grid/grid_navigation.h"
#include "app/grid/grid_test_support.h"

namespace vantor {

using testing_grid::NewBook;

class GridLayoutTest : public QObject {
  Q_OBJECT

 private:
  // Rows: 2 is 50 high, 4 hidden, 100000 is 5 high, the rest 20.
  static void Shape(TSpreadSheetTableView& view) {
    // Row 2 at 50 instead of 20 pushes every later row down by 30.
    view.Rows().CreateItem(2).SetSize(50);
    // A hidden row takes no height, so every row after 4 moves up by 20.
    view.Rows().CreateItem(4).SetVisible(false);
    // A far row of 5, 15 less than the default, checks that a lone item far past the others shifts
    // only what follows it.
    view.Rows().CreateItem(100000).SetSize(5);
    view.Rows().CreateItem(7);  // an item of default size changes nothing
  }

 private slots:
  void PositionsAddUpSizes_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<qint64>("position");
    QTest::newRow("first") << 0 << qint64(0);
    QTest::newRow("before tall row") << 2 << qint64(40);
    QTest::newRow("after tall row") << 3 << qint64(90);
    QTest::newRow("hidden row starts") << 4 << qint64(110);
    QTest::newRow("hidden row takes nothing") << 5 << qint64(110);
    // Every row before 100000 is 20 high, plus 30 for row 2, minus 20 for hidden row 4: 2000000 +
    // 30 - 20 = 2000010.
    QTest::newRow("far row") << 100000 << qint64(100000LL * 20 + 30 - 20);
    QTest::newRow("after small far row") << 100001 << qint64(100001LL * 20 + 30 - 20 - 15);
    // The position one past the last row is the height of the whole sheet, with all three size
    // changes applied.
    QTest::newRow("end of sheet") << kMaxRowIndex + 1
                                  << qint64((kMaxRowIndex + 1LL) * 20 + 30 - 20 - 15);
  }
  void PositionsAddUpSizes() {
    QFETCH(int, index);
    QFETCH(qint64, position);
    auto book = NewBook();
    TSpreadSheetTableView& view = *book->ActiveSheetAsTable();
    Shape(view);
    TGridAxis axis;
    // Rebuild takes the model's items, the size of every item without one, and the last index the
    // axis covers.
    axis.Rebuild(view.Rows(), view.Rows().DefaultSize(), kMaxRowIndex);
    QCOMPARE(axis.Position(index), position);
    // The model sums the same sizes its own way.
    QCOMPARE(axis.Position(index), view.Rows().GetPosition(index));
  }

  void PixelsFindTheirItem_data() {
    QTest::addColumn<qint64>("pixel");
    QTest::addColumn<int>("index");
    QTest::newRow("top") << qint64(0) << 0;
    QTest::newRow("last pixel of row 0") << qint64(19) << 0;
    QTest::newRow("first pixel of row 1") << qint64(20) << 1;
    QTest::newRow("inside tall row") << qint64(89) << 2;
    QTest::newRow("after tall row") << qint64(90) << 3;
    // Pixel 110 starts hidden row 4, which is zero high, so the lookup lands on row 5.
    QTest::newRow("hidden row never hit") << qint64(110) << 5;
    // Pixels above the sheet clamp to the first row.
    QTest::newRow("before the sheet") << qint64(-5) << 0;
    // A pixel far beyond the total height clamps to the last row.
    QTest::newRow("past the sheet") << qint64(1LL << 40) << kMaxRowIndex;
  }
  void PixelsFindTheirItem() {
    QFETCH(qint64, pixel);
    QFETCH(int, index);
    auto book = NewBook();
    TSpreadSheetTableView& view = *book->ActiveSheetAsTable();
    Shape(view);
    TGridAxis axis;
    axis.Rebuild(view.Rows(), view.Rows().DefaultSize(), kMaxRowIndex);
    QCOMPARE(axis.IndexAt(pixel), index);
  }

  void NextVisibleSkipsHiddenRuns() {
    TGridAxis axis;
    axis.Reset(20, 99);
    // A size of 0 acts as hidden here: rows 10 to 60, and below, the last row 99.
    for (int i = 10; i <= 60; ++i) axis.SetSize(i, 0);
    axis.SetSize(99, 0);
    // From 9 downwards, the 51 hidden rows are skipped in one step to 61, and going up from 61
    // lands back on 9.
    QCOMPARE(axis.NextVisible(9, 1), 61);
    QCOMPARE(axis.NextVisible(61, -1), 9);
    QCOMPARE(axis.NextVisible(98, 1), 98);  // only a hidden item follows
    QCOMPARE(axis.NextVisible(0, -1), 0);
    // Row 30 is hidden, so the search looks forward first and finds 61; for 99 nothing follows, so
    // it falls back to 98.
    QCOMPARE(axis.VisibleAtOrNear(30), 61);
    QCOMPARE(axis.VisibleAtOrNear(99), 98);
    // Below the sheet, the lookup gives the last visible row, 98, and not hidden row 99.
    QCOMPARE(axis.IndexAt(axis.Total() + 100), 98);
  }

  void DataEdges_data() {
    QTest::addColumn<bool>("vertical");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("expected");
    // Column A holds rows 0-4, 10-12 (11 hidden: the run goes on), 20; row 0 holds columns
    // 0-2 and 5.
    QTest::newRow("down through a run") << true << 0 << 1 << 4;
    // From the end of a run, the jump goes to the first filled cell of the next block.
    QTest::newRow("down from run end to next block") << true << 4 << 1 << 10;
    // Row 11 is hidden but holds data, so the run 10 to 12 is not broken there.
    QTest::newRow("down over a hidden row") << true << 10 << 1 << 12;
    QTest::newRow("down to a lone cell") << true << 12 << 1 << 20;
    // With no data below row 20, the jump goes to the sheet's last row.
    QTest::newRow("down past the data to the edge") << true << 20 << 1 << kMaxRowIndex;
    QTest::newRow("up from the edge to the data") << true << kMaxRowIndex << -1 << 20;
    // Row 6 has a cell with no value, so it counts as a gap and the jump goes on to 10.
    QTest::newRow("down from an empty cell") << true << 6 << 1 << 10;
    QTest::newRow("up inside a run") << true << 3 << -1 << 0;
    QTest::newRow("up at the top") << true << 0 << -1 << 0;
    QTest::newRow("right through a run") << false << 0 << 1 << 2;
    QTest::newRow("right to the next block") << false << 2 << 1 << 5;
    QTest::newRow("right to the edge") << false << 5 << 1 << kMaxColumnIndex;
    QTest::newRow("left from the edge") << false << kMaxColumnIndex << -1 << 5;
    // From an empty column, moving left stops at the nearest filled cell, column 2.
    QTest::newRow("left from a gap") << false << 4 << -1 << 2;
  }
  void DataEdges() {
    QFETCH(bool, vertical);
    QFETCH(int, from);
    QFETCH(int, step);
    QFETCH(int, expected);
    auto book = NewBook();
    TSpreadSheetTableView& view = *book->ActiveSheetAsTable();
    for (int row : {0, 1, 2, 3, 4, 10, 11, 12, 20}) view.CreateCell(row, 0).SetText("x");
    for (int column : {1, 2, 5}) view.CreateCell(0, column).SetText("1");
    // Row 6 of column A gets a cell with no text, so the search must look at values, not at
    // whether a cell exists.
    view.CreateCell(6, 0);  // an empty cell is no data
    view.Rows().CreateItem(11).SetVisible(false);
    TGridAxis rows, columns;
    rows.Rebuild(view.Rows(), view.Rows().DefaultSize(), kMaxRowIndex);
    columns.Rebuild(view.Columns(), view.Columns().DefaultSize(), kMaxColumnIndex);
    // The row search runs in column 0 and the column search in row 0, which are the only lines
    // that hold data.
    const int reached = vertical ? DataEdgeRow(view, rows, from, 0, step)
                                 : DataEdgeColumn(view, columns, 0, from, step);
    QCOMPARE(reached, expected);
  }
};

}  // namespace vantor

QTEST_MAIN(vantor::GridLayoutTest)
#include "grid_layout_test.moc"
