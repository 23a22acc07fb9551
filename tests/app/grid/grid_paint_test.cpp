// What the grid draws: only the cells in sight, frozen panes in place, grid lines and headings
// as the options say, and styled cells with their fill, borders and text.
#include <QImage>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTabBar>
#include <QTemporaryDir>
#include <fstream>

#include "app/exception_guard.h"
#include "app/grid/grid_test_support.h"
#include "formats/document_io.h"
#include "model/merged_cells.h"

namespace vantor {

using testing_grid::TGridFixture;

namespace {

QImage Grab(const TGridFixture& f) {
  return f.Viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

int DarkPixels(const QImage& image, const QRect& rect) {
  int count = 0;
  const QRect inside = rect.intersected(image.rect());
  for (int y = inside.top(); y <= inside.bottom(); ++y)
    for (int x = inside.left(); x <= inside.right(); ++x)
      if (qGray(image.pixel(x, y)) < 110) ++count;
  return count;
}

// The horizontal extent of the dark pixels in a rectangle; an empty range when there are none.
std::pair<int, int> DarkColumns(const QImage& image, const QRect& rect) {
  int first = INT_MAX, last = INT_MIN;
  for (int y = rect.top(); y <= rect.bottom(); ++y)
    for (int x = rect.left(); x <= rect.right(); ++x)
      if (qGray(image.pixel(x, y)) < 110) {
        first = std::min(first, x);
        last = std::max(last, x);
      }
  return {first, last};
}

// The bounding box of the dark pixels in a rectangle.
QRect DarkBox(const QImage& image, const QRect& rect) {
  QRect box;
  for (int y = rect.top(); y <= rect.bottom(); ++y)
    for (int x = rect.left(); x <= rect.right(); ++x)
      if (qGray(image.pixel(x, y)) < 110) box |= QRect(x, y, 1, 1);
  return box;
}

QColor PixelAt(const QImage& image, QPoint point) {
  return QColor(image.pixel(point));
}

}  // namespace

class GridPaintTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    SetExceptionReporter([](const std::string& message) { QFAIL(message.c_str()); });
    RegisterDocumentFormats();
  }

  void LargeSheetPaintsOnlyWhatIsInSight() {
    QTemporaryDir folder;
    const QString file = folder.filePath("large.csv");
    constexpr int kRows = 200000;
    {
      std::ofstream out(file.toStdString());
      for (int row = 0; row < kRows; ++row)
        out << row << ",item " << row << "," << (row % 97) * 1.5 << "\n";
    }
    TGridFixture f;
    f.Show(1000, 700);
    f.Book->LoadFromFile(file.toStdString());
    QCOMPARE(f.View().Dimensions().Bottom, kRows - 1);

    QSignalSpy painted(f.Control.get(), &TSpreadSheetControl::painted);
    f.Control->DocumentChanged();
    QVERIFY(painted.wait(5000));
    // Three columns of data: at most one screen of rows of them is drawn, whatever the sheet holds.
    const int visibleRows = f.Viewport()->height() / 20 + 1;
    auto paintedOneScreen = [&] {
      const int count = f.Control->PaintedCellCount();
      return count > 0 && count <= visibleRows * 3;
    };
    QVERIFY2(paintedOneScreen(), qPrintable(QString::number(f.Control->PaintedCellCount())));

    // To the last row of the data and back, one paint each.
    f.Key(Qt::Key_Down, Qt::ControlModifier);
    f.Repaint();
    QCOMPARE(f.FocusedRow(), kRows - 1);
    QVERIFY(f.Viewport()->rect().contains(f.Grid().CellRect(kRows - 1, 0)));
    QVERIFY(paintedOneScreen());
    f.Key(Qt::Key_Home, Qt::ControlModifier);
    f.Repaint();
    QCOMPARE(f.Grid().verticalScrollBar()->value(), 0);
    QVERIFY(paintedOneScreen());

    // Scrolling through the middle, a screen at a time.
    for (int i = 1; i < 50; ++i) {
      f.Grid().verticalScrollBar()->setValue(i * 80000);
      f.Repaint();
      QVERIFY(paintedOneScreen());
    }
  }

  void EmptySheetScrollsToTheLastRowPaintingNothing() {
    TGridFixture f;
    f.Show();
    f.Key(Qt::Key_Down, Qt::ControlModifier);
    f.Key(Qt::Key_Right, Qt::ControlModifier);
    f.Repaint();
    QCOMPARE(f.Control->PaintedCellCount(), 0);
    const QImage image = Grab(f);
    // The headings show the last row's number and XFD: something is drawn in them.
    const QRect last = f.Grid().CellRect(kMaxRowIndex, kMaxColumnIndex);
    QVERIFY(DarkPixels(image, QRect(0, last.top(), f.Grid().HeaderWidth(), last.height())) > 0);
    QVERIFY(DarkPixels(image, QRect(last.left(), 0, last.width(), f.Grid().HeaderHeight())) > 0);
  }

  void FrozenPanesStayWhileScrolling() {
    TGridFixture f;
    f.View().CreateCell(0, 0).Style().Brush().SetBackgroundColor(0x000000FF);  // red
    f.View().SetFrozenPanes(0, 1);  // column A and rows 1:2 stay
    f.Show();
    const QRect corner = f.Grid().CellRect(0, 0);
    const QRect frozenRow = f.Grid().CellRect(1, 5);
    const QRect frozenColumn = f.Grid().CellRect(7, 0);
    const QRect scrolled = f.Grid().CellRect(7, 5);
    f.Grid().verticalScrollBar()->setValue(20 * 300);
    f.Grid().horizontalScrollBar()->setValue(85 * 3);
    QCOMPARE(f.Grid().CellRect(0, 0), corner);
    QCOMPARE(f.Grid().CellRect(1, 5).top(), frozenRow.top());
    QCOMPARE(f.Grid().CellRect(7, 0).left(), frozenColumn.left());
    QCOMPARE(f.Grid().CellRect(7, 5).top(), scrolled.top() - 20 * 300);
    QCOMPARE(f.Grid().CellRect(7, 5).left(), scrolled.left() - 85 * 3);
    // The frozen cell is still painted red, and a scrolled-away row is not drawn over it.
    const QImage image = Grab(f);
    QCOMPARE(PixelAt(image, corner.center() + QPoint(0, -4)), QColor(Qt::red));
    // The separator below the frozen rows.
    const int separatorY = f.Grid().CellRect(1, 5).bottom();
    QVERIFY(qGray(image.pixel(f.Grid().CellRect(1, 5).center().x(), separatorY)) < 128);
    // Clicking in the frozen column after scrolling selects the frozen cell there.
    f.Click(0, 0);
    QCOMPARE(f.FocusedRow(), 0);
    QCOMPARE(f.FocusedColumn(), 0);
  }

  void GridLinesFollowTheOptions() {
    TGridFixture f;
    f.Show();
    const QRect cell = f.Grid().CellRect(3, 3);
    const QPoint onLine(cell.right(), cell.center().y());
    QCOMPARE(PixelAt(Grab(f), onLine), QColor(0xD4, 0xD4, 0xD4));
    f.Book->OptionsView().GridLineColor = 0x00FF0000;  // blue in BGR
    f.Grid().LayoutChanged();
    QCOMPARE(PixelAt(Grab(f), onLine), QColor(Qt::blue));
    f.Book->OptionsView().GridLines = false;
    f.Grid().LayoutChanged();
    QCOMPARE(PixelAt(Grab(f), onLine), QColor(Qt::white));
    // The sheet's own switch wins over the workbook's.
    f.View().Options().GridLines = bTrue;
    f.Grid().LayoutChanged();
    QCOMPARE(PixelAt(Grab(f), onLine), QColor(Qt::blue));
  }

  void HeadingsFollowTheOptions() {
    TGridFixture f;
    f.Show();
    QVERIFY(f.Grid().HeaderWidth() > 0);
    QVERIFY(f.Grid().HeaderHeight() > 0);
    const QRect a1 = f.Grid().CellRect(0, 0);
    QCOMPARE(a1.topLeft(), QPoint(f.Grid().HeaderWidth(), f.Grid().HeaderHeight()));
    // The "B" above column B.
    const QRect bHeading(f.Grid().CellRect(0, 1).left(), 0, 85, f.Grid().HeaderHeight());
    QVERIFY(DarkPixels(Grab(f), bHeading) > 0);
    f.View().Options().Headers = bFalse;
    f.Grid().LayoutChanged();
    QCOMPARE(f.Grid().HeaderWidth(), 0);
    QCOMPARE(f.Grid().HeaderHeight(), 0);
    QCOMPARE(f.Grid().CellRect(0, 0).topLeft(), QPoint(0, 0));
    // Clicking the former heading strip now selects cells.
    QTest::mouseClick(f.Viewport(), Qt::LeftButton, {}, QPoint(100, 5));
    QCOMPARE(f.Areas()[0], (TRect{1, 0, 1, 0}));
  }

  void StyledCellShowsFillBorderAndText() {
    TGridFixture f;
    f.View().Rows().CreateItem(1).SetSize(40);
    TSpreadSheetCell& cell = f.View().CreateCell(1, 1);
    cell.SetText("MMMM");
    cell.Style().Brush().SetBackgroundColor(0x00FFCC99);  // R 99, G CC, B FF
    cell.Style().GetBorder(bBottom).SetStyle(sscbsThick);
    cell.Style().GetBorder(bBottom).SetColor(0x000000FF);  // red
    cell.Style().GetBorder(bLeft).SetStyle(sscbsThin);
    cell.Style().Font().SetStyle({fsBold});
    f.Show();
    const QImage image = Grab(f);
    const QRect rect = f.Grid().CellRect(1, 1);
    // Bottom-aligned text leaves the top of the cell to the fill.
    QCOMPARE(PixelAt(image, rect.topLeft() + QPoint(rect.width() - 6, 3)),
             QColor(0x99, 0xCC, 0xFF));
    // The thick line lies on the bottom grid line, a pixel either side.
    for (int dy : {-1, 0, 1})
      QCOMPARE(PixelAt(image, QPoint(rect.center().x(), rect.bottom() + dy)), QColor(Qt::red));
    // The thin left line is black, on the grid line left of the cell.
    QCOMPARE(PixelAt(image, QPoint(rect.left() - 1, rect.center().y())), QColor(Qt::black));
    // Text pixels, darker than the fill, in the lower half.
    QVERIFY(DarkPixels(image, rect.adjusted(2, rect.height() / 2, -2, -3)) > 10);
    QCOMPARE(DarkPixels(image, rect.adjusted(2, 2, -2, -rect.height() / 2 - 2)), 0);
  }

  void GeneralAlignmentFollowsTheValue_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("align");  // TSpreadSheetDataAlignHorz
    QTest::addColumn<QString>("side");
    QTest::newRow("number right") << "12" << int(ssahGeneral) << "right";
    QTest::newRow("text left") << "ab" << int(ssahGeneral) << "left";
    QTest::newRow("boolean centre") << "TRUE" << int(ssahGeneral) << "centre";
    QTest::newRow("error centre") << "#N/A" << int(ssahGeneral) << "centre";
    QTest::newRow("text made right") << "ab" << int(ssahRight) << "right";
    QTest::newRow("number made left") << "12" << int(ssahLeft) << "left";
    QTest::newRow("number made centre") << "12" << int(ssahCenter) << "centre";
  }
  void GeneralAlignmentFollowsTheValue() {
    QFETCH(QString, text);
    QFETCH(int, align);
    QFETCH(QString, side);
    TGridFixture f;
    f.View().Columns().CreateItem(1).SetSize(200);
    TSpreadSheetCell& cell = f.View().CreateCell(1, 1);
    cell.SetText(text.toStdString());
    if (align != ssahGeneral)
      cell.Style().SetAlignHorz(static_cast<TSpreadSheetDataAlignHorz>(align));
    f.Show();
    const QRect rect = f.Grid().CellRect(1, 1);
    const auto [first, last] = DarkColumns(Grab(f), rect.adjusted(1, 1, -2, -2));
    QVERIFY(first <= last);
    const int middle = rect.center().x();
    if (side == "right") QVERIFY(first > middle);
    if (side == "left") QVERIFY(last < middle);
    if (side == "centre") QVERIFY(first < middle && last > middle);
  }

  void WrappedTextTakesSeveralLines() {
    TGridFixture f;
    f.View().Rows().CreateItem(1).SetSize(80);
    f.View().Rows().CreateItem(2).SetSize(80);
    const std::string text = "several words that cannot fit on one line";
    f.View().CreateCell(1, 1).SetText(text);
    f.View().CreateCell(2, 1).SetText(text);
    f.View().CreateCell(2, 1).Style().SetWordWrap(true);
    f.View().CreateCell(1, 2).SetText("x");  // keeps the unwrapped text in its cell
    f.View().CreateCell(2, 2).SetText("x");
    f.Show();
    const QImage image = Grab(f);
    // Bottom-aligned: one line at the bottom, or lines reaching up into the upper half.
    const QRect plain = f.Grid().CellRect(1, 1);
    const QRect wrapped = f.Grid().CellRect(2, 1);
    auto upperHalf = [](const QRect& rect) { return rect.adjusted(1, 1, -2, -rect.height() / 2); };
    QCOMPARE(DarkPixels(image, upperHalf(plain)), 0);
    QVERIFY(DarkPixels(image, upperHalf(wrapped)) > 0);
  }

  void NumberFormatColourWinsOverTheFont() {
    TGridFixture f;
    TSpreadSheetCell& cell = f.View().CreateCell(1, 1);
    cell.Style().DataFormat().SetFormatCode("[Blue]0");
    cell.Style().Font().SetColor(0x000000FF);  // red, which the format overrides
    cell.Style().Font().SetSize(20);
    cell.SetAsFloat(888);
    f.Show();
    const QImage image = Grab(f);
    const QRect rect = f.Grid().CellRect(1, 1);
    int blue = 0, red = 0;
    for (int y = rect.top(); y < rect.bottom(); ++y)
      for (int x = rect.left(); x < rect.right(); ++x) {
        const QColor pixel(image.pixel(x, y));
        if (pixel.blue() > 150 && pixel.red() < 100 && pixel.green() < 100) ++blue;
        if (pixel.red() > 150 && pixel.blue() < 100 && pixel.green() < 100) ++red;
      }
    QVERIFY(blue > 10);
    QCOMPARE(red, 0);
  }

  void PatternFillMixesBothColours() {
    TGridFixture f;
    TSpreadSheetCell& cell = f.View().CreateCell(1, 1);
    cell.Style().Brush().SetStyle(sscfsGray50);
    cell.Style().Brush().SetForegroundColor(0x00FF0000);  // blue pattern
    cell.Style().Brush().SetBackgroundColor(0x0000FFFF);  // on yellow
    f.Show();
    const QImage image = Grab(f);
    const QRect rect = f.Grid().CellRect(1, 1).adjusted(2, 2, -3, -3);
    int blue = 0, yellow = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
      for (int x = rect.left(); x <= rect.right(); ++x) {
        const QColor pixel(image.pixel(x, y));
        if (pixel == QColor(Qt::blue)) ++blue;
        if (pixel == QColor(Qt::yellow)) ++yellow;
      }
    const int area = rect.width() * rect.height();
    QVERIFY(blue > area / 4 && yellow > area / 4);
  }

  void ModelChangesRepaint() {
    TGridFixture f;
    f.Show();
    f.Repaint();
    QCOMPARE(f.Control->PaintedCellCount(), 0);
    QSignalSpy painted(f.Control.get(), &TSpreadSheetControl::painted);
    f.View().CreateCell(2, 2).SetText("new");
    QVERIFY(painted.wait(2000));
    QCOMPARE(f.Control->PaintedCellCount(), 1);
    // A taller row moves the rows below it.
    const int before = f.Grid().CellRect(5, 0).top();
    f.View().Rows().CreateItem(3).SetSize(50);
    QCOMPARE(f.Grid().CellRect(5, 0).top(), before + 30);
    // Hidden rows shorten the scroll range once the changes are processed.
    QApplication::processEvents();
    const int maximum = f.Grid().verticalScrollBar()->maximum();
    for (int row = 100; row < 200; ++row) f.View().Rows().CreateItem(row).SetVisible(false);
    QApplication::processEvents();
    QCOMPARE(f.Grid().verticalScrollBar()->maximum(), maximum - 100 * 20);
  }

  void RotatedText_data() {
    QTest::addColumn<int>("rotation");
    QTest::addColumn<bool>("upright");
    QTest::newRow("horizontal") << 0 << false;
    QTest::newRow("counter-clockwise 90") << 90 << true;
    QTest::newRow("clockwise 90") << 180 << true;
    QTest::newRow("stacked") << 255 << true;
  }
  void RotatedText() {
    QFETCH(int, rotation);
    QFETCH(bool, upright);
    TGridFixture f;
    f.View().Rows().CreateItem(1).SetSize(120);
    f.View().Columns().CreateItem(1).SetSize(120);
    TSpreadSheetCell& cell = f.View().CreateCell(1, 1);
    cell.SetText("WWWW");
    cell.Style().SetRotation(rotation);
    f.Show();
    const QRect box = DarkBox(Grab(f), f.Grid().CellRect(1, 1).adjusted(1, 1, -2, -2));
    QVERIFY(!box.isEmpty());
    QCOMPARE(box.height() > box.width(), upright);
  }

  void ShrinkToFitKeepsTheTextInsideItsCell() {
    TGridFixture f;
    const QString text = QStringLiteral("Shrink to fit me");
    f.View().CreateCell(2, 0).SetText(text.toStdString());
    TSpreadSheetCell& shrunk = f.View().CreateCell(4, 0);
    shrunk.SetText(text.toStdString());
    shrunk.Style().SetShrinkToFit(true);
    f.Show();
    const QImage image = Grab(f);
    const QRect cell = f.Grid().CellRect(4, 0);
    // Nothing spills into the empty neighbour, and the text is drawn, smaller, inside the cell.
    QCOMPARE(DarkPixels(image, f.Grid().CellRect(4, 1).adjusted(1, 1, -1, -2)), 0);
    QVERIFY(DarkPixels(image, cell.adjusted(1, 1, -2, -2)) > 0);
    QVERIFY(DarkPixels(image, f.Grid().CellRect(2, 1).adjusted(1, 1, -1, -2)) > 0);
    const auto [first, last] = DarkColumns(image, cell.adjusted(1, 1, -2, -2));
    QVERIFY(last - first > cell.width() / 2);  // shrunk to the width, not to nothing
    const QRect normalGlyphs = DarkBox(image, f.Grid().CellRect(2, 0).adjusted(1, 1, -2, -2));
    QVERIFY(DarkBox(image, cell.adjusted(1, 1, -2, -2)).height() < normalGlyphs.height());
  }

  void LongTextRunsIntoEmptyNeighbours() {
    TGridFixture f;
    f.View().CreateCell(2, 0).SetText("a rather long text that goes on and on");
    f.View().CreateCell(3, 0).SetText("a rather long text that goes on and on");
    f.View().CreateCell(3, 1).SetText(".");
    f.Show();
    const QImage image = Grab(f);
    const QRect free = f.Grid().CellRect(2, 1).adjusted(20, 1, -1, -2);
    const QRect taken = f.Grid().CellRect(3, 1).adjusted(20, 1, -1, -2);
    QVERIFY(DarkPixels(image, free) > 0);
    QCOMPARE(DarkPixels(image, taken), 0);
    // Scrolled so that the text's own cell is out of sight, the text still shows.
    f.Grid().horizontalScrollBar()->setValue(85);
    const QImage scrolled = Grab(f);
    QVERIFY(DarkPixels(scrolled, f.Grid().CellRect(2, 1).adjusted(1, 1, -1, -2)) > 0);
    QCOMPARE(DarkPixels(scrolled, f.Grid().CellRect(3, 1).adjusted(8, 1, -1, -2)), 0);
  }

  void MergedAreaIsOneCell() {
    TGridFixture f;
    f.View().CreateCell(1, 1).SetText("merged");
    f.View().MergedCells().Add(TRect{1, 1, 3, 2});
    f.Show();
    const QImage image = Grab(f);
    const QRect b2 = f.Grid().CellRect(1, 1);
    // No grid line between B and C or between rows 2 and 3 inside the area.
    QCOMPARE(PixelAt(image, QPoint(b2.right(), b2.top() + 3)), QColor(Qt::white));
    QCOMPARE(PixelAt(image, QPoint(b2.left() + 3, b2.bottom())), QColor(Qt::white));
    // Its own outline keeps the grid lines.
    const QRect d3 = f.Grid().CellRect(2, 3);
    QCOMPARE(PixelAt(image, QPoint(d3.right(), d3.top() + 3)), QColor(0xD4, 0xD4, 0xD4));
    QCOMPARE(PixelAt(image, QPoint(d3.left() + 3, d3.bottom())), QColor(0xD4, 0xD4, 0xD4));
    // Clicking inside focuses the top-left cell and selects the whole area.
    f.Click(2, 3);
    QCOMPARE(f.Areas()[0], (TRect{1, 1, 3, 2}));
    f.Key(Qt::Key_Down);
    QCOMPARE(f.FocusedRow(), 3);
  }

  void HiddenColumnsTakeNoSpace() {
    TGridFixture f;
    f.View().Columns().CreateItem(1).SetVisible(false);
    f.Show();
    QCOMPARE(f.Grid().CellRect(0, 1).width(), 0);
    QCOMPARE(f.Grid().CellRect(0, 2).left(), f.Grid().CellRect(0, 0).right() + 1);
  }

  void ZoomScalesSizes() {
    TGridFixture f;
    f.View().Columns().CreateItem(2).SetSize(40);
    f.View().Options().ZoomFactor = 200;
    f.Show();
    QCOMPARE(f.Grid().CellRect(0, 0).size(), QSize(170, 40));
    QCOMPARE(f.Grid().CellRect(0, 2).width(), 80);
    QCOMPARE(f.Grid().CellRect(0, 3).left() - f.Grid().CellRect(0, 0).left(), 170 * 2 + 80);
  }

  void TabsShowVisibleSheetsAndSwitch() {
    TGridFixture f;
    f.Book->AddSheet("Hidden")->SetVisible(false);
    auto* third = static_cast<TSpreadSheetTableView*>(f.Book->AddSheet("Third"));
    third->CreateCell(0, 0).SetText("on the third sheet");
    f.Show();
    QTabBar& tabs = f.Control->SheetTabs();
    QCOMPARE(tabs.count(), 2);
    QCOMPARE(tabs.tabText(1), QString("Third"));
    QTest::mouseClick(&tabs, Qt::LeftButton, {}, tabs.tabRect(1).center());
    QCOMPARE(f.Book->ActiveSheetIndex(), 2);
    f.Repaint();
    QCOMPARE(f.Control->PaintedCellCount(), 1);
  }
};

}  // namespace vantor

QTEST_MAIN(vantor::GridPaintTest)
#include "grid_paint_test.moc"
