// The mouse, keyboard and in-place editor part of the grid view.
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollBar>
#include <algorithm>

#include "app/exception_guard.h"
#include "app/grid/grid_navigation.h"
#include "app/grid/grid_pixels.h"
#include "app/grid/spreadsheet_grid_view.h"
#include "model/merged_cells.h"
#include "model/spreadsheet.h"
#include "model/table_view.h"

namespace vantor {

using grid_pixels::Contains;
using grid_pixels::Normalized;

// Mouse ----------------------------------------------------------------------------------------

void TSpreadSheetGridView::mousePressEvent(QMouseEvent* event) {
  // Only the left button selects or drags. Other buttons go straight to the base class, so they
  // neither commit an open edit nor move the focus.
  if (event->button() != Qt::LeftButton) return QAbstractScrollArea::mousePressEvent(event);
  Guarded([&] {
    TSpreadSheetTableView* view = View();
    if (!view) return;
    // An open edit is written back before the click acts. If the commit fails, the whole click is
    // dropped, so the editor and its text stay where they are.
    if (editing_ && !CommitEditing()) return;
    setFocus(Qt::MouseFocusReason);
    // The hit is taken after the commit. Writing a value can change a row's fitted height and so
    // move what lies under the pointer.
    const THit hit = HitTest(event->position().toPoint());
    const bool shift = event->modifiers() & Qt::ShiftModifier;
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    const TSpreadSheetTableViewSelection& selection = view->Selection();
    // The focus is read before the switch changes anything. A Shift-click on a heading spans from
    // the focus held before the click, not from the heading just clicked.
    const int focusRow = selection.FocusedRow(), focusColumn = selection.FocusedColumn();
    switch (hit.Zone) {
      case THitZone::None:
        return;
      case THitZone::Corner:
        // The corner between the two heading bands selects the whole sheet.
        SelectAll();
        return;
      case THitZone::Cell:
        dragMode_ = TDragMode::Cells;
        // With Shift the focus stays fixed and the area from it to the clicked cell replaces the
        // last selected area.
        if (shift) {
          MoveFocus(hit.Row, hit.Column, true);
        } else if (ctrl) {
          // With Ctrl the clicked cell, grown to its merged area by CheckCell, becomes a new area
          // beside the old ones. The extent is set to the clicked cell, so a drag that follows
          // grows this new area and not an earlier one.
          SetFocusedCell(hit.Row, hit.Column);
          SetLastArea(view->MergedCells().CheckCell(hit.Row, hit.Column), true);
          extentRow_ = hit.Row;
          extentColumn_ = hit.Column;
        } else {
          // A plain click collapses the selection onto the clicked cell.
          SelectCell(hit.Row, hit.Column);
        }
        // dragMode_ stays set until the button is released, and mouseMoveEvent keeps extending the
        // selection while it is set.
        break;
      case THitZone::ColumnHeader: {
        dragMode_ = TDragMode::Columns;
        // A column heading click puts the focus on the first row shown in the first row pane, or
        // on row 0 when that pane shows none.
        const std::vector<int> rows = VisibleIndexes(rows_, Panes(true).front());
        const int topRow = rows.empty() ? 0 : rows.front();
        if (shift) {
          // Shift spans whole columns between the focused column and the clicked one. For example,
          // focus in column 2 and a click on column 5 give columns 2..5 over rows 0..kMaxRowIndex,
          // which replace the last area.
          SetLastArea(TRect{std::min(focusColumn, hit.Column), 0, std::max(focusColumn, hit.Column),
                            kMaxRowIndex},
                      false);
        } else {
          SetFocusedCell(topRow, hit.Column);
          // Without Ctrl the earlier areas are dropped first. With Ctrl the column is added to
          // them.
          if (!ctrl) view->Selection().Clear();
          SetLastArea(TRect{hit.Column, 0, hit.Column, kMaxRowIndex}, true);
        }
        // Only the column extent is kept. A column drag ignores the row under the pointer.
        extentColumn_ = hit.Column;
        break;
      }
      case THitZone::RowHeader: {
        dragMode_ = TDragMode::Rows;
        // The row case mirrors the column case: the focus goes to the first column shown in the
        // first column pane, or column 0.
        const std::vector<int> columns = VisibleIndexes(columns_, Panes(false).front());
        const int leftColumn = columns.empty() ? 0 : columns.front();
        if (shift) {
          // Shift spans whole rows between the focused row and the clicked one. For example, rows
          // 7 and 3 give rows 3..7 over every column.
          SetLastArea(
              TRect{0, std::min(focusRow, hit.Row), kMaxColumnIndex, std::max(focusRow, hit.Row)},
              false);
        } else {
          SetFocusedCell(hit.Row, leftColumn);
          if (!ctrl) view->Selection().Clear();
          SetLastArea(TRect{0, hit.Row, kMaxColumnIndex, hit.Row}, true);
        }
        extentRow_ = hit.Row;
        break;
      }
    }
    // Every branch that selects something repaints the viewport.
    viewport()->update();
  });
}

void TSpreadSheetGridView::DragTo(const QPoint& point) {
  TSpreadSheetTableView* view = View();
  if (!view || dragMode_ == TDragMode::None) return;
  // Outside the viewport the sheet scrolls towards the pointer.
  if (point.y() >= viewport()->height())
    verticalScrollBar()->setValue(verticalScrollBar()->value() + verticalScrollBar()->singleStep());
  else if (point.y() < headerHeight_ && dragMode_ != TDragMode::Columns)
    verticalScrollBar()->setValue(verticalScrollBar()->value() - verticalScrollBar()->singleStep());
  if (point.x() >= viewport()->width())
    horizontalScrollBar()->setValue(horizontalScrollBar()->value() +
                                    horizontalScrollBar()->singleStep());
  else if (point.x() < headerWidth_ && dragMode_ != TDragMode::Rows)
    horizontalScrollBar()->setValue(horizontalScrollBar()->value() -
                                    horizontalScrollBar()->singleStep());
  // The pointer is clamped into the cell area, so a pointer past an edge picks the row or column
  // at that edge. For example, y = -20 is read as y = headerHeight_.
  const int row = IndexAtPixel(true, std::clamp(point.y(), headerHeight_, viewport()->height()));
  const int column = IndexAtPixel(false, std::clamp(point.x(), headerWidth_, viewport()->width()));
  const TSpreadSheetTableViewSelection& selection = view->Selection();
  switch (dragMode_) {
    case TDragMode::Cells:
      // The selection changes only when the pointer enters another cell. Moves within one cell do
      // no work.
      if (row == extentRow_ && column == extentColumn_) return;
      extentRow_ = row;
      extentColumn_ = column;
      // Normalized orders the two corners so that a drag up or left from the focus still gives Top
      // <= Bottom and Left <= Right. The result is then passed through the merged cells'
      // ExpandArea.
      SetLastArea(view->MergedCells().ExpandArea(
                      Normalized(selection.FocusedRow(), selection.FocusedColumn(), row, column)),
                  false);
      break;
    case TDragMode::Columns:
      extentColumn_ = column;
      // A column drag always spans whole columns, from the focused column to the pointer's column,
      // on either side of it.
      SetLastArea(TRect{std::min(selection.FocusedColumn(), column), 0,
                        std::max(selection.FocusedColumn(), column), kMaxRowIndex},
                  false);
      break;
    case TDragMode::Rows:
      extentRow_ = row;
      SetLastArea(TRect{0, std::min(selection.FocusedRow(), row), kMaxColumnIndex,
                        std::max(selection.FocusedRow(), row)},
                  false);
      break;
    case TDragMode::None:
      break;
  }
}

void TSpreadSheetGridView::mouseMoveEvent(QMouseEvent* event) {
  // A move without the left button held is only passed on. There is no hover behaviour.
  if (!(event->buttons() & Qt::LeftButton)) return QAbstractScrollArea::mouseMoveEvent(event);
  Guarded([&] { DragTo(event->position().toPoint()); });
}

void TSpreadSheetGridView::mouseReleaseEvent(QMouseEvent* event) {
  // Any button release ends a drag, whichever button started it.
  dragMode_ = TDragMode::None;
  QAbstractScrollArea::mouseReleaseEvent(event);
}

void TSpreadSheetGridView::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  Guarded([&] {
    // The press before the double-click has already made the hit cell the focused one.
    // StartEditing edits the focused cell, with the cell's own text.
    if (HitTest(event->position().toPoint()).Zone == THitZone::Cell) StartEditing({}, false);
  });
}

// Keyboard --------------------------------------------------------------------------------------

bool TSpreadSheetGridView::focusNextPrevChild(bool) {
  // Returning false keeps the focus on the grid. The Tab press then reaches keyPressEvent and
  // HandleKey instead of the next widget.
  return false;
}

void TSpreadSheetGridView::keyPressEvent(QKeyEvent* event) {
  bool handled = false;
  Guarded([&] { handled = HandleKey(event); });
  // Keys that HandleKey does not take go on to the base class.
  if (handled)
    event->accept();
  else
    QAbstractScrollArea::keyPressEvent(event);
}

bool TSpreadSheetGridView::HandleKey(QKeyEvent* event) {
  TSpreadSheetTableView* view = View();
  if (!view) return false;
  const bool ctrl = event->modifiers() & Qt::ControlModifier;
  const bool shift = event->modifiers() & Qt::ShiftModifier;
  const TSpreadSheetTableViewSelection& selection = view->Selection();
  switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
      MoveByKey(event->key(), ctrl, shift);
      return true;
    case Qt::Key_Home: {
      EnsureAxes();
      // Ctrl+Home goes to the first visible row and column. Plain Home keeps the row and goes to
      // the first visible column after the frozen ones. With Shift the extent's row is kept, so
      // the moving corner stays on its row.
      const int row =
          ctrl ? rows_.VisibleAtOrNear(0) : (shift ? extentRow_ : selection.FocusedRow());
      const int column = columns_.VisibleAtOrNear(ctrl ? 0 : FrozenCount(false));
      MoveFocus(row, column, shift);
      return true;
    }
    case Qt::Key_End:
      // End alone is left to the base class. Ctrl+End goes to the bottom right of
      // view->Dimensions(); std::max keeps a negative bound at index 0.
      if (!ctrl) return false;
      {
        const TRect used = view->Dimensions();
        MoveFocus(rows_.VisibleAtOrNear(std::max(0, used.Bottom)),
                  columns_.VisibleAtOrNear(std::max(0, used.Right)), shift);
      }
      return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      // Enter and Tab go through Advance, so inside a selected area they walk it instead of
      // leaving it.
      Advance(shift ? Qt::Key_Up : Qt::Key_Down);
      return true;
    case Qt::Key_Tab:
      Advance(shift ? Qt::Key_Left : Qt::Key_Right);
      return true;
    case Qt::Key_Backtab:
      // Qt reports Shift+Tab as Backtab, so Backtab moves left just as Shift+Tab does.
      Advance(Qt::Key_Left);
      return true;
    case Qt::Key_Delete:
      ClearSelectedValues();
      return true;
    case Qt::Key_F2:
      StartEditing({}, false);
      return true;
    case Qt::Key_A:
      // Only Ctrl+A selects all. A plain A falls through and starts typing.
      if (ctrl) {
        SelectAll();
        return true;
      }
      break;
    case Qt::Key_Space:
      // Ctrl+Space takes the whole columns of the selection, Shift+Space the whole rows.
      if (ctrl || shift) {
        // The area to widen is the last selected one, or the focused cell's merged area when
        // nothing is selected. Ctrl+Shift+Space widens it both ways, to the whole sheet.
        TRect area =
            view->MergedCells().CheckCell(selection.FocusedRow(), selection.FocusedColumn());
        if (!selection.Items().empty()) area = selection.Items().back();
        if (ctrl) {
          area.Top = 0;
          area.Bottom = kMaxRowIndex;
        }
        if (shift) {
          area.Left = 0;
          area.Right = kMaxColumnIndex;
        }
        SetLastArea(area, false);
        return true;
      }
      break;
    default:
      break;
  }
  // Any other printable key starts the editor with that character. Shift is allowed so that
  // capitals can be typed; Ctrl, Alt and Meta are not.
  const QString text = event->text();
  if (!text.isEmpty() && text.at(0).isPrint() &&
      !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
    StartEditing(text, true);
    return true;
  }
  return false;
}

void TSpreadSheetGridView::Advance(int key) {
  // Enter gives Key_Down (vertical, forward) and Shift+Tab gives Key_Left (horizontal, backward).
  const bool vertical = key == Qt::Key_Up || key == Qt::Key_Down;
  const bool forward = key == Qt::Key_Down || key == Qt::Key_Right;
  if (!MoveInsideSelection(vertical, forward)) MoveByKey(key, false, false);
}

bool TSpreadSheetGridView::MoveInsideSelection(bool vertical, bool forward) {
  TSpreadSheetTableView* view = View();
  if (!view) return false;
  const TSpreadSheetTableViewSelection& selection = view->Selection();
  // Only one selected area is walked, and only when it holds the focus and is larger than the
  // focused merged cell.
  if (selection.Items().size() != 1) return false;
  const TRect area = selection.Items().front();
  const int row = selection.FocusedRow(), column = selection.FocusedColumn();
  const TRect cell = view->MergedCells().CheckCell(row, column);
  if (area == cell || !Contains(area, row, column)) return false;
  EnsureAxes();
  const int step = forward ? 1 : -1;
  // The major index moves first (rows for Enter, columns for Tab); at the end of the area it
  // starts over and the minor index moves on, wrapping around too.
  const TGridAxis& majorAxis = vertical ? rows_ : columns_;
  const TGridAxis& minorAxis = vertical ? columns_ : rows_;
  const int majorFirst = vertical ? area.Top : area.Left;
  const int majorLast = vertical ? area.Bottom : area.Right;
  const int minorFirst = vertical ? area.Left : area.Top;
  const int minorLast = vertical ? area.Right : area.Bottom;
  // The step starts from the far edge of the focused merged area, so a merged cell is passed as a
  // whole. For example, a focus merged over rows 3..4 steps on from row 4 with Enter.
  const int from =
      vertical ? (forward ? cell.Bottom : cell.Top) : (forward ? cell.Right : cell.Left);
  int minor = vertical ? column : row;
  int major = majorAxis.NextVisible(from, step);
  // A result equal to `from` is taken as no visible step left. Worked example: area rows 2..4,
  // columns 1..2, focus (4,1), Enter. Row 5 lies past the area, so the major index wraps to row 2
  // and the column moves to 2, giving (2,2). From (4,2) the column would be 3, so it wraps to 1,
  // giving (2,1).
  if (major == from || major < majorFirst || major > majorLast) {
    major = forward ? majorFirst : majorLast;
    const int nextMinor = minorAxis.NextVisible(minor, step);
    minor = nextMinor == minor || nextMinor < minorFirst || nextMinor > minorLast
                ? (forward ? minorFirst : minorLast)
                : nextMinor;
  }
  // The target is snapped to its merged area's top-left cell, which is the cell that holds the
  // focus.
  const TRect target =
      view->MergedCells().CheckCell(vertical ? major : minor, vertical ? minor : major);
  // SetFocusedCell, not SelectCell, so the selected area stays while the focus walks through it.
  SetFocusedCell(target.Top, target.Left);
  EnsureVisible(target.Top, target.Left);
  viewport()->update();
  return true;
}

// Editing ----------------------------------------------------------------------------------------

QRect TSpreadSheetGridView::FocusedRect() const {
  // The rectangle uses the edited cell, not the current focus, so the editor stays on its cell. It
  // spans the merged area from its top-left cell to its bottom-right one.
  const TSpreadSheetTableView* view = View();
  if (!view) return {};
  const TRect area = view->MergedCells().CheckCell(editRow_, editColumn_);
  const QRect topLeft = CellRect(area.Top, area.Left);
  const QRect bottomRight = CellRect(area.Bottom, area.Right);
  return QRect(topLeft.topLeft(), bottomRight.bottomRight());
}

void TSpreadSheetGridView::PlaceEditor() {
  if (!editing_) return;
  const QRect rect = FocusedRect();
  // The one pixel taken off keeps the cell's right and bottom grid lines visible. The minimums, 40
  // pixels wide and half the editor's preferred height, keep an editor usable over a narrow or
  // hidden cell.
  editor_->setGeometry(rect.left(), rect.top(), std::max(rect.width() - 1, 40),
                       std::max(rect.height() - 1, editor_->sizeHint().height() / 2));
}

void TSpreadSheetGridView::StartEditing(const QString& text, bool typed) {
  TSpreadSheetTableView* view = View();
  if (!view) return;
  const TSpreadSheetTableViewSelection& selection = view->Selection();
  // The edited cell is fixed here. Later focus changes do not move the editor or the cell its text
  // is written to.
  editRow_ = selection.FocusedRow();
  editColumn_ = selection.FocusedColumn();
  EnsureVisible(editRow_, editColumn_);
  QString initial = text;
  const TSpreadSheetCell* cell = view->GetCell(editRow_, editColumn_);
  // When editing begins with a typed key, that key's text replaces the content. Otherwise a
  // formula shows its source text rather than its value.
  if (!typed && cell)
    initial = QString::fromStdString(cell->IsFormula() && cell->AsFormula()
                                         ? cell->AsFormula()->SourceText()
                                         : cell->AsString());
  QFont editorFont = font();
  // The editor takes the cell's font. A cell that does not exist uses the widget's font.
  if (cell) editorFont = cellPainter_.FontOf(*cell->StyleHandle()->Font());
  editor_->setFont(editorFont);
  editor_->setText(initial);
  editor_->setCursorPosition(static_cast<int>(initial.size()));
  editing_ = true;
  editTyped_ = typed;
  PlaceEditor();
  editor_->show();
  // eventFilter acts on the editor only while editing_ is set, so the flag must be set before the
  // editor gets the focus.
  editor_->setFocus(Qt::OtherFocusReason);
}

bool TSpreadSheetGridView::CommitEditing() {
  if (!editing_) return true;
  bool done = false;
  Guarded([&] {
    TSpreadSheetTableView* view = View();
    if (view) {
      const std::string text = editor_->text().toStdString();
      // Empty text creates no cell where none exists, but it is still written into an existing
      // cell.
      if (!text.empty() || view->GetCell(editRow_, editColumn_))
        view->CreateCell(editRow_, editColumn_).SetText(text, true);
    }
    done = true;
  });
  // done stays false when the body did not run to its end. The editor then stays open with its
  // text, and callers drop the key or click that asked for the commit.
  if (!done) return false;
  CancelEditing();
  return true;
}

void TSpreadSheetGridView::CancelEditing() {
  if (!editing_) return;
  // The flag is cleared before hide(). Hiding the focused editor sends it a FocusOut, and
  // eventFilter ignores that once editing_ is false, so no second commit follows.
  editing_ = false;
  const bool hadFocus = editor_->hasFocus();
  editor_->hide();
  // The focus comes back only when the editor had it. After a commit caused by the editor losing
  // focus, the widget that took the focus keeps it.
  if (hadFocus) setFocus(Qt::OtherFocusReason);
  viewport()->update();
}

bool TSpreadSheetGridView::HandleEditorKey(QKeyEvent* event) {
  const bool shift = event->modifiers() & Qt::ShiftModifier;
  // move holds the direction key to apply once the commit has succeeded.
  int move = 0;
  switch (event->key()) {
    case Qt::Key_Escape:
      CancelEditing();
      return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      move = shift ? Qt::Key_Up : Qt::Key_Down;
      break;
    case Qt::Key_Tab:
      move = shift ? Qt::Key_Left : Qt::Key_Right;
      break;
    case Qt::Key_Backtab:
      move = Qt::Key_Left;
      break;
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Right:
      // Typing over a cell leaves it with the arrows; editing its text moves the caret.
      if (!editTyped_) return false;
      move = event->key();
      break;
    default:
      return false;
  }
  // A failed commit still swallows the key, so the editor keeps the focus and its text.
  if (!CommitEditing()) return true;
  // Arrow keys move plainly. Enter and Tab go through Advance, so they walk a selected area just
  // as they do outside the editor.
  if (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down || event->key() == Qt::Key_Left ||
      event->key() == Qt::Key_Right)
    MoveByKey(move, false, false);
  else
    Advance(move);
  return true;
}

bool TSpreadSheetGridView::eventFilter(QObject* watched, QEvent* event) {
  // Only the editor's events are looked at, and only while an edit is open.
  if (watched == editor_ && editing_) {
    if (event->type() == QEvent::KeyPress) {
      bool handled = false;
      // Returning true stops a key HandleEditorKey took from reaching the line edit.
      Guarded([&] { handled = HandleEditorKey(static_cast<QKeyEvent*>(event)); });
      return handled;
    }
    if (event->type() == QEvent::FocusOut) {
      const auto reason = static_cast<QFocusEvent*>(event)->reason();
      // Losing the focus commits the edit, except to a popup or when the window itself loses
      // activation. Switching to another window leaves the edit open. A failed commit is not acted
      // on here.
      if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason)
        Guarded([&] { CommitEditing(); });
    }
  }
  return QAbstractScrollArea::eventFilter(watched, event);
}
}  // namespace vantor
