/*
 * Puts a grid view and a tab bar in one layout and keeps both in step with the workbook. Model
 * notifications reach the control through closures that hold a weak pointer to self_, so they do
 * nothing once the destructor resets it. A tab click first commits any edit and then makes that
 * sheet active; the workbook's active-sheet notification then rebuilds the tabs and resets the
 * grid.
 */
#include "app/grid/spreadsheet_control.h"

#include <QStringList>
#include <QTabBar>
#include <QVBoxLayout>

#include "app/exception_guard.h"
#include "app/grid/spreadsheet_grid_view.h"
#include "model/sheet.h"
#include "model/spreadsheet.h"

namespace vantor {

TSpreadSheetControl::TSpreadSheetControl(TCustomSpreadSheet& spreadSheet, QWidget* parent)
    : QWidget(parent),
      spreadSheet_(spreadSheet),
      grid_(new TSpreadSheetGridView(spreadSheet, this)),
      tabs_(new QTabBar(this)),
      self_(std::make_shared<TSpreadSheetControl*>(this)) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(grid_, 1);
  layout->addWidget(tabs_, 0);
  tabs_->setShape(QTabBar::RoundedSouth);
  tabs_->setExpanding(false);
  tabs_->setDrawBase(false);
  // Focus given to the control goes to the grid.
  setFocusProxy(grid_);

  connect(grid_, &TSpreadSheetGridView::activeCellChanging, this,
          &TSpreadSheetControl::activeCellChanging);
  connect(grid_, &TSpreadSheetGridView::painted, this, &TSpreadSheetControl::painted);
  connect(tabs_, &QTabBar::currentChanged, this, [this](int index) { TabSelected(index); });

  // The workbook has one slot per notification: whoever set one before is still told.
  std::weak_ptr<TSpreadSheetControl*> weak = self_;
  // Each new closure first runs the handler it replaced. A destroyed control's closure stays
  // installed and only skips its own part, so the chain keeps working.
  auto previousActive = std::move(spreadSheet_.OnActiveSheetChanged);
  spreadSheet_.OnActiveSheetChanged = [weak, previousActive] {
    if (previousActive) previousActive();
    if (auto self = weak.lock()) (*self)->ActiveSheetChanged();
  };
  auto previousLayout = std::move(spreadSheet_.OnLayoutChanged);
  spreadSheet_.OnLayoutChanged = [weak, previousLayout] {
    if (previousLayout) previousLayout();
    // Layout changes go through DataChanged, which marks the axes dirty and defers the geometry
    // update.
    if (auto self = weak.lock()) Guarded([&] { (*self)->grid_->DataChanged(); });
  };
  // Data listeners are added rather than replaced, so nothing has to be chained.
  spreadSheet_.AddDataListener([weak] {
    if (auto self = weak.lock()) Guarded([&] { (*self)->grid_->DataChanged(); });
  });

  RebuildTabs();
  grid_->Reset();
}

TSpreadSheetControl::~TSpreadSheetControl() {
  // Resetting self_ expires every weak copy the workbook holds before the members are torn down.
  self_.reset();
}

int TSpreadSheetControl::PaintedCellCount() const noexcept {
  return grid_->PaintedCellCount();
}

void TSpreadSheetControl::DocumentChanged() {
  Guarded([&] {
    RebuildTabs();
    grid_->Reset();
  });
}

void TSpreadSheetControl::RebuildTabs() {
  // While the flag is set, TabSelected ignores the currentChanged signals that removeTab, addTab
  // and setCurrentIndex emit, so a rebuild never changes the active sheet.
  rebuildingTabs_ = true;
  QStringList captions;
  int current = -1;
  for (int i = 0; i < spreadSheet_.VisibleSheetCount(); ++i) {
    const TSpreadSheetCustomView* sheet = spreadSheet_.GetVisibleSheet(i);
    captions << QString::fromStdString(sheet->Caption());
    // `current` is the active sheet's position among visible sheets; it stays -1 when the active
    // sheet is hidden, and the tab bar keeps whatever it selected.
    if (spreadSheet_.IndexOfSheet(sheet) == spreadSheet_.ActiveSheetIndex()) current = i;
  }
  // Tabs are only rebuilt when the sheets changed: a click on a tab lands here too.
  bool same = tabs_->count() == captions.size();
  for (int i = 0; same && i < tabs_->count(); ++i) same = tabs_->tabText(i) == captions[i];
  if (!same) {
    while (tabs_->count() > 0) tabs_->removeTab(tabs_->count() - 1);
    for (const QString& caption : captions) tabs_->addTab(caption);
  }
  if (current >= 0) tabs_->setCurrentIndex(current);
  rebuildingTabs_ = false;
}

void TSpreadSheetControl::ActiveSheetChanged() {
  Guarded([&] {
    RebuildTabs();
    grid_->Reset();
  });
}

void TSpreadSheetControl::TabSelected(int index) {
  if (rebuildingTabs_ || index < 0) return;
  Guarded([&] {
    // If the edit cannot be committed, the sheet stays as it is, while the tab bar already shows
    // the clicked tab until the next rebuild.
    if (!grid_->CommitEditing()) return;
    // The visible tab position maps back to the sheet's index among all sheets, hidden ones
    // included.
    const int sheet = spreadSheet_.IndexOfSheet(spreadSheet_.GetVisibleSheet(index));
    if (sheet >= 0) spreadSheet_.SetActiveSheetIndex(sheet);
  });
}

}  // namespace vantor
