// Paint costs of the grid on a large sheet, offscreen: the first paint after a load, a jump to
// the last row and back, and paging through the middle. Prints one line per figure (medians of
// the runs). Usage: grid_scroll_bench [ROWS] [RUNS]; QT_QPA_PLATFORM=offscreen is set for it.
#include <QApplication>
#include <QElapsedTimer>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "app/grid/spreadsheet_control.h"
#include "app/grid/spreadsheet_grid_view.h"
#include "formats/document_io.h"
#include "model/spreadsheet.h"
#include "model/table_view.h"
#include "numfmt/spreadsheet_number_format.h"

namespace {

// Sorts its own copy of the vector. With an even count it returns the upper of the two middle
// values, so four runs give the third smallest. runs is at least 1, so the vector is never empty
// here.
double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// repaint() paints the viewport at once, and processEvents then runs whatever the key press or the
// paint posted, so the timer covers both.
void Paint(vantor::TSpreadSheetControl& control) {
  control.GridView().viewport()->repaint();
  QApplication::processEvents();
}

double Milliseconds(QElapsedTimer& timer) {
  return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
  // Set before QApplication is constructed, because the platform plugin is chosen at construction.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  const int rows = argc > 1 ? std::atoi(argv[1]) : 200000;
  const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
  vantor::RegisterNumberFormats();
  vantor::RegisterDocumentFormats();

  QTemporaryDir folder;
  const std::string file = folder.filePath(QStringLiteral("large.csv")).toStdString();
  {
    // Writes a number, a string and a repeating decimal per row. Closing the scope flushes and
    // closes the stream, so the file is complete before any load.
    std::ofstream out(file);
    for (int row = 0; row < rows; ++row)
      out << row << ",item " << row << "," << (row % 97) * 1.5 << "\n";
  }

  std::vector<double> load, first, down, home, page;
  for (int run = 0; run < runs; ++run) {
    // A fresh workbook and control for each run, so every run starts from an empty sheet.
    vantor::TSpreadSheet book;
    vantor::TSpreadSheetControl control(book);
    control.resize(1000, 700);
    control.show();
    if (!QTest::qWaitForWindowExposed(&control)) return 1;
    QElapsedTimer timer;
    timer.start();
    book.LoadFromFile(file);
    load.push_back(Milliseconds(timer));
    timer.restart();
    control.DocumentChanged();
    Paint(control);
    first.push_back(Milliseconds(timer));
    control.GridView().setFocus();
    timer.restart();
    QTest::keyClick(&control.GridView(), Qt::Key_Down, Qt::ControlModifier);
    Paint(control);
    down.push_back(Milliseconds(timer));
    timer.restart();
    QTest::keyClick(&control.GridView(), Qt::Key_Home, Qt::ControlModifier);
    Paint(control);
    home.push_back(Milliseconds(timer));
    timer.restart();
    constexpr int kPages = 50;
    for (int i = 1; i <= kPages; ++i) {
      // Fifty evenly spaced scroll bar values. With 200,000 rows the step is 4,000,000 / 51 =
      // 78,431 in integer arithmetic, and the 50th value is 3,921,550.
      control.GridView().verticalScrollBar()->setValue(i * (rows * 20 / (kPages + 1)));
      Paint(control);
    }
    // Divided by the fifty steps, so the figure is the cost of one step.
    page.push_back(Milliseconds(timer) / kPages);
  }
  std::printf("rows %d, median of %d runs\n", rows, runs);
  std::printf("load                      %8.1f ms\n", Median(load));
  std::printf("first paint after load    %8.1f ms\n", Median(first));
  std::printf("Ctrl+Down to last + paint %8.1f ms\n", Median(down));
  std::printf("Ctrl+Home back + paint    %8.1f ms\n", Median(home));
  std::printf("one scroll step + paint   %8.1f ms\n", Median(page));
  return 0;
}
