// The spreadsheet control: the grid view of the workbook's active sheet with its sheet tabs.
#pragma once

#include <QWidget>
#include <memory>

class QTabBar;

namespace vantor {

class TCustomSpreadSheet;
class TSpreadSheetGridView;

class TSpreadSheetControl : public QWidget {
  Q_OBJECT

 public:
  // The workbook must outlive the control.
  explicit TSpreadSheetControl(TCustomSpreadSheet& spreadSheet, QWidget* parent = nullptr);
  ~TSpreadSheetControl() override;

  TCustomSpreadSheet& SpreadSheet() const noexcept { return spreadSheet_; }
  // The workbook's content was replaced (a load): start over on the active sheet.
  void DocumentChanged();

  TSpreadSheetGridView& GridView() const noexcept { return *grid_; }
  QTabBar& SheetTabs() const noexcept { return *tabs_; }
  // The cells whose content the last paint of the grid drew.
  int PaintedCellCount() const noexcept;

 signals:
  // The focused cell of the active sheet is about to become (column, row): also sent when the
  // active sheet changes and after DocumentChanged. Never vetoed.
  void activeCellChanging(int column, int row);
  // The grid's viewport finished a paint.
  void painted();

 private:
  void RebuildTabs();
  void ActiveSheetChanged();
  void TabSelected(int index);

  TCustomSpreadSheet& spreadSheet_;
  TSpreadSheetGridView* grid_;
  QTabBar* tabs_;
  bool rebuildingTabs_ = false;
  // The workbook's notifications outlive the control: they hold only a weak reference to this.
  std::shared_ptr<TSpreadSheetControl*> self_;
};

}  // namespace vantor
