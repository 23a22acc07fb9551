// What the grid tests share: a workbook with fixed regional settings and the number formats
// registered, and a control of a known size on the offscreen platform.
#pragma once

#include <QApplication>
#include <QTest>
#include <memory>

#include "app/grid/spreadsheet_control.h"
#include "app/grid/spreadsheet_grid_view.h"
#include "model/spreadsheet.h"
#include "model/table_view.h"
#include "numfmt/spreadsheet_number_format.h"
#include "support/test_locales.h"

namespace vantor::testing_grid {

inline std::unique_ptr<TSpreadSheet> NewBook() {
  RegisterNumberFormats();
  return std::make_unique<TSpreadSheet>(testing_locales::EnUS());
}

// A workbook with a shown control on it.
struct TGridFixture {
  std::unique_ptr<TSpreadSheet> Book = NewBook();
  std::unique_ptr<TSpreadSheetControl> Control;

  TSpreadSheetTableView& View() const { return *Book->ActiveSheetAsTable(); }
  TSpreadSheetGridView& Grid() const { return Control->GridView(); }
  QWidget* Viewport() const { return Grid().viewport(); }

  void Show(int width = 800, int height = 600) {
    Control = std::make_unique<TSpreadSheetControl>(*Book);
    Control->resize(width, height);
    Control->show();
    QVERIFY(QTest::qWaitForWindowExposed(Control.get()));
    Grid().setFocus();
    QApplication::processEvents();
  }
  // The centre of a cell in viewport coordinates.
  QPoint CellCentre(int row, int column) const { return Grid().CellRect(row, column).center(); }
  void Click(int row, int column, Qt::KeyboardModifiers modifiers = {}) const {
    QTest::mouseClick(Viewport(), Qt::LeftButton, modifiers, CellCentre(row, column));
  }
  void Key(int key, Qt::KeyboardModifiers modifiers = {}) const {
    QTest::keyClick(&Grid(), static_cast<Qt::Key>(key), modifiers);
  }
  int FocusedRow() const { return View().Selection().FocusedRow(); }
  int FocusedColumn() const { return View().Selection().FocusedColumn(); }
  const std::vector<TRect>& Areas() const { return View().Selection().Items(); }
  // Paints now and waits for it.
  void Repaint() const {
    Viewport()->repaint();
    QApplication::processEvents();
  }
};

inline char* ToString(const TRect& area) {
  return QTest::toString(QStringLiteral("{L%1 T%2 R%3 B%4}")
                             .arg(area.Left)
                             .arg(area.Top)
                             .arg(area.Right)
                             .arg(area.Bottom));
}

}  // namespace vantor::testing_grid

namespace vantor {
// QCOMPARE prints areas with this.
inline char* toString(const TRect& area) {
  return testing_grid::ToString(area);
}
}  // namespace vantor
