/*
 * Draws and drives the active sheet's grid in a scroll area. Row and column axes are rebuilt
 * lazily from the model, split into a frozen pane and a scrolling pane, and turned into pixel
 * rectangles, hit tests and scroll ranges. Model notifications only mark the axes dirty and
 * schedule geometry. Key moves go through MoveByKey, MoveFocus and SelectCell, which update the
 * model's selection and scroll the target into view. extentRow_ and extentColumn_ track the moving
 * corner of a shift-extended selection, while the model keeps the focused one.
 */
#include "app/grid/spreadsheet_grid_view.h"

#include <QFontMetrics>
#include <QLineEdit>
#include <QScrollBar>
#include <QTimer>
#include <algorithm>

#include "app/exception_guard.h"
#include "app/grid/grid_navigation.h"
#include "app/grid/grid_pixels.h"
#include "model/merged_cells.h"
#include "model/spreadsheet.h"
#include "model/table_view.h"

namespace vantor {

using grid_pixels::Normalized;
using grid_pixels::ToPixel;
using grid_pixels::ToScrollValue;

TSpreadSheetGridView::TSpreadSheetGridView(TCustomSpreadSheet& spreadSheet, QWidget* parent)
    : QAbstractScrollArea(parent), spreadSheet_(spreadSheet) {
  setFocusPolicy(Qt::StrongFocus);
  // The viewport paints every pixel itself, so Qt skips erasing it first.
  viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
  viewport()->setMouseTracking(false);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  // The in-place editor is a hidden child of the viewport, and the event filter routes its events
  // through this view.
  editor_ = new QLineEdit(viewport());
  editor_->setFrame(false);
  editor_->hide();
  editor_->installEventFilter(this);
}

TSpreadSheetGridView::~TSpreadSheetGridView() = default;

TSpreadSheetTableView* TSpreadSheetGridView::View() const {
  // Null when there is no active sheet or when it is another kind of view.
  return dynamic_cast<TSpreadSheetTableView*>(spreadSheet_.ActiveSheet());
}

const TGridAxis& TSpreadSheetGridView::RowAxis() const {
  EnsureAxes();
  return rows_;
}

const TGridAxis& TSpreadSheetGridView::ColumnAxis() const {
  EnsureAxes();
  return columns_;
}

// Rebuilds the cached axes only when they are marked dirty or the active sheet differs from the
// one last built, with zoom clamped to 10..400 percent; without a table view the axes get fixed
// default sizes.
void TSpreadSheetGridView::EnsureAxes() const {
  const TSpreadSheetTableView* view = View();
  if (!axesDirty_ && axesView_ == view) return;
  if (view) {
    const int zoom = std::clamp(view->Options().ZoomFactor, 10, 400);
    rows_.Rebuild(view->Rows(), view->Rows().DefaultSize(), kMaxRowIndex, zoom);
    columns_.Rebuild(view->Columns(), view->Columns().DefaultSize(), kMaxColumnIndex, zoom);
    // A zoom change also empties the painter's font cache, since font pixel sizes depend on it.
    cellPainter_.SetZoom(zoom);
  } else {
    rows_.Reset(20, kMaxRowIndex);
    columns_.Reset(85, kMaxColumnIndex);
  }
  axesView_ = view;
  axesDirty_ = false;
}

// Layout -----------------------------------------------------------------------------------------

int TSpreadSheetGridView::FrozenCount(bool rows) const {
  const TSpreadSheetTableView* view = View();
  if (!view) return 0;
  const int frozen = rows ? view->FrozenRow() : view->FrozenColumn();
  // FrozenRow and FrozenColumn are last frozen indexes, so the count is one more: -1 gives 0, and
  // 2 freezes items 0..2, a count of 3.
  return std::clamp(frozen + 1, 0, rows ? kMaxRowIndex : kMaxColumnIndex);
}

int TSpreadSheetGridView::ScrollPaneExtent(bool rows) const {
  EnsureAxes();
  const TGridAxis& axis = rows ? rows_ : columns_;
  const int frozen = ToPixel(axis.Position(FrozenCount(rows)));
  const int total = rows ? viewport()->height() : viewport()->width();
  // The pixels left for the scrolling pane: the viewport minus the header and the frozen items,
  // never negative.
  return std::max(0, total - (rows ? headerHeight_ : headerWidth_) - frozen);
}

void TSpreadSheetGridView::UpdateGeometry() {
  EnsureAxes();
  const TSpreadSheetTableView* view = View();
  const bool headers = view && view->Options().ActualHeaders();
  // Setting a policy lays the scroll area out again: only when it changes.
  const Qt::ScrollBarPolicy vertical = !view || view->Options().ActualVerticalScrollBar()
                                           ? Qt::ScrollBarAlwaysOn
                                           : Qt::ScrollBarAlwaysOff;
  const Qt::ScrollBarPolicy horizontal = !view || view->Options().ActualHorizontalScrollBar()
                                             ? Qt::ScrollBarAlwaysOn
                                             : Qt::ScrollBarAlwaysOff;
  if (verticalScrollBarPolicy() != vertical) setVerticalScrollBarPolicy(vertical);
  if (horizontalScrollBarPolicy() != horizontal) setHorizontalScrollBarPolicy(horizontal);
  // The column header is at least one default row high and at least the font's line height plus a
  // margin.
  headerHeight_ = headers ? std::max(rows_.DefaultSize(), QFontMetrics(font()).height() + 4) : 0;
  if (headers) {
    // Wide enough for the numbers of the rows in sight (at least three digits).
    const int64_t bottom =
        rows_.Position(FrozenCount(true)) + verticalScrollBar()->value() + viewport()->height();
    const int lastRow = rows_.IndexAt(bottom) + 1;
    const int digits = std::max(3, static_cast<int>(QString::number(lastRow).size()));
    headerWidth_ = QFontMetrics(font()).horizontalAdvance(QString(digits, QLatin1Char('0'))) + 10;
  } else {
    headerWidth_ = 0;
  }
  for (const bool rows : {true, false}) {
    const TGridAxis& axis = rows ? rows_ : columns_;
    QScrollBar* bar = rows ? verticalScrollBar() : horizontalScrollBar();
    const int64_t scrollable = axis.Total() - axis.Position(FrozenCount(rows));
    const int page = ScrollPaneExtent(rows);
    // The range leaves out the frozen part and one page, so the maximum shows the last pixels at
    // the far edge; e.g. 5000 scrollable pixels with a 600-pixel page give 0..4400.
    bar->setRange(0, ToScrollValue(scrollable - page));
    bar->setPageStep(std::max(1, page));
    bar->setSingleStep(std::max(1, axis.DefaultSize()));
  }
}

// At most two panes: a frozen one that shows items 0..frozen-1 from the header edge, cut at the
// viewport edge, and a scrolling one after it. The scrolling pane's Origin is the sheet position
// at its Start, which is the frozen total plus the scroll value.
std::vector<TSpreadSheetGridView::TPane> TSpreadSheetGridView::Panes(bool rows) const {
  EnsureAxes();
  const TGridAxis& axis = rows ? rows_ : columns_;
  const int frozen = FrozenCount(rows);
  const int header = rows ? headerHeight_ : headerWidth_;
  const int extent = rows ? viewport()->height() : viewport()->width();
  std::vector<TPane> panes;
  int start = header;
  if (frozen > 0) {
    TPane pane;
    pane.First = 0;
    pane.Last = frozen - 1;
    pane.Origin = 0;
    pane.Start = start;
    pane.End = std::min(extent, start + ToPixel(axis.Position(frozen)));
    panes.push_back(pane);
    start = pane.End;
  }
  TPane pane;
  pane.First = frozen;
  pane.Last = axis.MaxIndex();
  pane.Origin =
      axis.Position(frozen) + (rows ? verticalScrollBar() : horizontalScrollBar())->value();
  pane.Start = start;
  pane.End = std::max(start, extent);
  panes.push_back(pane);
  return panes;
}

std::vector<int> TSpreadSheetGridView::VisibleIndexes(const TGridAxis& axis,
                                                      const TPane& pane) const {
  std::vector<int> indexes;
  if (pane.End <= pane.Start || pane.Last < pane.First) return indexes;
  // The walk starts at the item under the pane's origin and stops at the first item that begins at
  // or past the pane's end; hidden items are skipped without ending the walk.
  int index = std::max(pane.First, axis.IndexAt(pane.Origin));
  while (index <= pane.Last) {
    if (pane.Start + axis.Position(index) - pane.Origin >= pane.End) break;
    if (axis.Size(index) > 0) indexes.push_back(index);
    const int next = axis.NextVisible(index, 1);
    if (next == index) break;
    index = next;
  }
  return indexes;
}

int TSpreadSheetGridView::ItemStart(const TGridAxis& axis, const std::vector<TPane>& panes,
                                    int index) const {
  // Frozen indexes use the frozen pane and all others use the scrolling pane, so a cell scrolled
  // out of sight gets a position before that pane's Start.
  const TPane& pane =
      panes.size() > 1 && index <= panes.front().Last ? panes.front() : panes.back();
  return ToPixel(pane.Start + axis.Position(index) - pane.Origin);
}

QRect TSpreadSheetGridView::CellRect(int row, int column) const {
  EnsureAxes();
  return QRect(ItemStart(columns_, Panes(false), column), ItemStart(rows_, Panes(true), row),
               columns_.Size(column), rows_.Size(row));
}

int TSpreadSheetGridView::IndexAtPixel(bool rows, int pixel) const {
  const TGridAxis& axis = rows ? rows_ : columns_;
  const std::vector<TPane> panes = Panes(rows);
  const TPane* pane = &panes.back();
  if (panes.size() > 1 && pixel < panes.front().End) pane = &panes.front();
  // Pixels before the pane start, such as in the header, count as its first pixel. The index is
  // clamped to the pane, so a point in the frozen pane never resolves to a scrolled item.
  const int index = axis.IndexAt(pane->Origin + std::max(0, pixel - pane->Start));
  return std::clamp(index, pane->First, pane->Last);
}

TSpreadSheetGridView::THit TSpreadSheetGridView::HitTest(const QPoint& point) const {
  THit hit;
  if (!View()) return hit;
  EnsureAxes();
  const bool inRowHeader = point.x() < headerWidth_;
  const bool inColumnHeader = point.y() < headerHeight_;
  // A point in both headers is the corner; a point in one header still gets the row and column
  // under it.
  if (inRowHeader && inColumnHeader) {
    hit.Zone = THitZone::Corner;
    return hit;
  }
  hit.Column = IndexAtPixel(false, point.x());
  hit.Row = IndexAtPixel(true, point.y());
  hit.Zone = inColumnHeader ? THitZone::ColumnHeader
                            : (inRowHeader ? THitZone::RowHeader : THitZone::Cell);
  return hit;
}

// Model notifications -------------------------------------------------------------------------

void TSpreadSheetGridView::Reset() {
  // The edit, font cache and scroll position are dropped and the geometry rebuilt before the
  // selection is read, so EnsureVisible works on fresh axes.
  CancelEditing();
  axesDirty_ = true;
  cellPainter_.ClearCache();
  horizontalScrollBar()->setValue(0);
  verticalScrollBar()->setValue(0);
  UpdateGeometry();
  dragMode_ = TDragMode::None;
  if (TSpreadSheetTableView* view = View()) {
    const int row = view->Selection().FocusedRow();
    const int column = view->Selection().FocusedColumn();
    extentRow_ = row;
    extentColumn_ = column;
    // Sent even when the focused coordinates are unchanged, because the sheet or document behind
    // them changed.
    emit activeCellChanging(column, row);
    EnsureVisible(row, column);
  }
  viewport()->update();
}

void TSpreadSheetGridView::LayoutChanged() {
  axesDirty_ = true;
  // A freed font handle's address may come back with another font.
  cellPainter_.ClearCache();
  UpdateGeometry();
  PlaceEditor();
  viewport()->update();
}

void TSpreadSheetGridView::DataChanged() {
  // The model tells after every single change: a paste of many cells outside an update lock
  // must not read the whole sheet's sizes again each time. Positions asked for meanwhile are
  // read on demand; the scroll bars follow once the changes are over.
  axesDirty_ = true;
  cellPainter_.ClearCache();
  viewport()->update();
  // Changes within one event-loop turn share one timer: only the first schedules it, and the
  // zero-delay timer fires once control returns to the event loop.
  if (geometryPending_) return;
  geometryPending_ = true;
  // With this widget as the timer's context, the callback is dropped if the view is destroyed
  // first.
  QTimer::singleShot(0, this, [this] {
    geometryPending_ = false;
    Guarded([&] {
      UpdateGeometry();
      PlaceEditor();
    });
    viewport()->update();
  });
}

// Geometry events ------------------------------------------------------------------------------

void TSpreadSheetGridView::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  Guarded([&] {
    UpdateGeometry();
    PlaceEditor();
  });
}

// Scroll bar moves land here; the offsets are ignored because painting reads the scroll values. A
// changed header width alters the scrolling pane's extent and so the scroll ranges, hence the
// second UpdateGeometry.
void TSpreadSheetGridView::scrollContentsBy(int, int) {
  Guarded([&] {
    const int oldHeaderWidth = headerWidth_;
    UpdateGeometry();
    if (oldHeaderWidth != headerWidth_) UpdateGeometry();
    PlaceEditor();
  });
  viewport()->update();
}

// Selection ---------------------------------------------------------------------------------------

void TSpreadSheetGridView::SetFocusedCell(int row, int column) {
  TSpreadSheetTableView* view = View();
  if (!view) return;
  TSpreadSheetTableViewSelection& selection = view->Selection();
  // No signal for a cell that is already focused.
  if (selection.FocusedRow() == row && selection.FocusedColumn() == column) return;
  emit activeCellChanging(column, row);
  selection.SetFocused(row, column);
}

// Replaces the last area, or appends one when `add` is set or the list is empty; the selection is
// then rewritten through Clear and Add.
void TSpreadSheetGridView::SetLastArea(const TRect& area, bool add) {
  TSpreadSheetTableView* view = View();
  if (!view) return;
  TSpreadSheetTableViewSelection& selection = view->Selection();
  std::vector<TRect> items = selection.Items();
  if (add || items.empty())
    items.push_back(area);
  else
    items.back() = area;
  selection.Clear();
  for (const TRect& item : items) selection.Add(item);
  viewport()->update();
}

void TSpreadSheetGridView::SelectCell(int row, int column) {
  TSpreadSheetTableView* view = View();
  if (!view) return;
  row = std::clamp(row, 0, kMaxRowIndex);
  column = std::clamp(column, 0, kMaxColumnIndex);
  SetFocusedCell(row, column);
  view->Selection().Clear();
  // A merged cell selects its whole merged area.
  view->Selection().Add(view->MergedCells().CheckCell(row, column));
  extentRow_ = row;
  extentColumn_ = column;
  viewport()->update();
}

void TSpreadSheetGridView::MoveFocus(int row, int column, bool extend) {
  TSpreadSheetTableView* view = View();
  if (!view) return;
  row = std::clamp(row, 0, kMaxRowIndex);
  column = std::clamp(column, 0, kMaxColumnIndex);
  if (extend) {
    extentRow_ = row;
    extentColumn_ = column;
    const TSpreadSheetTableViewSelection& selection = view->Selection();
    // The area spans the focused cell and the new corner, widened to whole merged areas; the
    // focused cell stays and only the extent moves.
    SetLastArea(view->MergedCells().ExpandArea(
                    Normalized(selection.FocusedRow(), selection.FocusedColumn(), row, column)),
                false);
  } else {
    // Entering a merged area focuses its top-left cell.
    const TRect cell = view->MergedCells().CheckCell(row, column);
    SelectCell(cell.Top, cell.Left);
  }
  EnsureVisible(row, column);
}

void TSpreadSheetGridView::MoveByKey(int key, bool ctrl, bool shift) {
  TSpreadSheetTableView* view = View();
  if (!view) return;
  EnsureAxes();
  const TSpreadSheetTableViewSelection& selection = view->Selection();
  // With Shift the move continues from the selection's moving corner, otherwise from the focused
  // cell.
  int row = shift ? extentRow_ : selection.FocusedRow();
  int column = shift ? extentColumn_ : selection.FocusedColumn();
  // Leaving a merged area starts from its far side.
  const TRect cell = view->MergedCells().CheckCell(row, column);
  switch (key) {
    case Qt::Key_Down:
      row = ctrl ? DataEdgeRow(*view, rows_, row, column, 1)
                 : rows_.NextVisible(shift ? row : cell.Bottom, 1);
      break;
    case Qt::Key_Up:
      row = ctrl ? DataEdgeRow(*view, rows_, row, column, -1)
                 : rows_.NextVisible(shift ? row : cell.Top, -1);
      break;
    case Qt::Key_Right:
      column = ctrl ? DataEdgeColumn(*view, columns_, row, column, 1)
                    : columns_.NextVisible(shift ? column : cell.Right, 1);
      break;
    case Qt::Key_Left:
      column = ctrl ? DataEdgeColumn(*view, columns_, row, column, -1)
                    : columns_.NextVisible(shift ? column : cell.Left, -1);
      break;
    case Qt::Key_PageDown:
    case Qt::Key_PageUp: {
      // A page is the scrolling pane's height. The target row lies that many pixels away, and the
      // scroll bar moves by the same amount so the row keeps its place on screen.
      const int page = std::max(1, ScrollPaneExtent(true));
      const int delta = key == Qt::Key_PageDown ? page : -page;
      row = rows_.IndexAt(rows_.Position(row) + delta);
      // Paging up into the frozen rows lands on the visible row at or near row 0.
      if (row < FrozenCount(true) && key == Qt::Key_PageUp)
        row = rows_.VisibleAtOrNear(FrozenCount(true) > 0 ? 0 : row);
      verticalScrollBar()->setValue(verticalScrollBar()->value() + delta);
      break;
    }
    default:
      return;
  }
  MoveFocus(row, column, shift);
}

void TSpreadSheetGridView::EnsureVisible(int row, int column) {
  EnsureAxes();
  // Geometry is refreshed first so the page size and scroll ranges match the current axes before
  // setValue clamps to them.
  UpdateGeometry();
  for (const bool rows : {true, false}) {
    const int frozen = FrozenCount(rows);
    const int index = rows ? row : column;
    if (index < frozen) continue;
    const TGridAxis& axis = rows ? rows_ : columns_;
    QScrollBar* bar = rows ? verticalScrollBar() : horizontalScrollBar();
    const int64_t start = axis.Position(index) - axis.Position(frozen);
    const int64_t end = start + axis.Size(index);
    const int64_t page = ScrollPaneExtent(rows);
    int64_t value = bar->value();
    // Items in the frozen pane are always in sight. Otherwise the scroll moves as little as
    // possible; e.g. start 1000, size 20, page 600 and value 300 give 420.
    if (start < value || end - start > page)
      value = start;
    else if (end > value + page)
      value = end - page;
    bar->setValue(ToScrollValue(value));
  }
}

void TSpreadSheetGridView::SelectAll() {
  TSpreadSheetTableView* view = View();
  if (!view) return;
  view->Selection().Clear();
  // One area covering every row and column of the sheet.
  view->Selection().Add(TRect{0, 0, kMaxColumnIndex, kMaxRowIndex});
  viewport()->update();
}

void TSpreadSheetGridView::ClearSelectedValues() {
  TSpreadSheetTableView* view = View();
  if (!view) return;
  std::vector<TRect> areas = view->Selection().Items();
  // With nothing selected, the focused cell or its merged area is cleared.
  if (areas.empty())
    areas.push_back(view->MergedCells().CheckCell(view->Selection().FocusedRow(),
                                                  view->Selection().FocusedColumn()));
  // All areas are cleared inside one update bracket, and EndUpdate also runs on the error path
  // before the exception is rethrown.
  spreadSheet_.BeginUpdate();
  try {
    for (const TRect& area : areas) view->ClearCells(area, true, false);
  } catch (...) {
    spreadSheet_.EndUpdate();
    throw;
  }
  spreadSheet_.EndUpdate();
}
}  // namespace vantor
