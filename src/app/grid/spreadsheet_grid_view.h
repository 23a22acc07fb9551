// The grid of the workbook's active sheet: a scroll area whose viewport draws only the rows and
// columns in sight (with frozen panes kept in place and headings around them), and turns mouse
// and keyboard input into the sheet's selection and into cell edits.
#pragma once

#include <QAbstractScrollArea>
#include <QRect>
#include <QString>
#include <cstdint>
#include <string>
#include <vector>

#include "app/grid/grid_axis.h"
#include "app/grid/grid_cell_painter.h"
#include "model/types.h"

class QLineEdit;
class QPainter;

namespace vantor {

class TCustomSpreadSheet;
class TSpreadSheetTableView;

class TSpreadSheetGridView : public QAbstractScrollArea {
  Q_OBJECT

 public:
  // The workbook must outlive the view.
  explicit TSpreadSheetGridView(TCustomSpreadSheet& spreadSheet, QWidget* parent = nullptr);
  ~TSpreadSheetGridView() override;

  // The active sheet when it is a table sheet, else none.
  TSpreadSheetTableView* View() const;

  // Starts over on the active sheet: the editor goes, the layout is read again, the view
  // scrolls to the top left and then to the focused cell, which is announced.
  void Reset();
  // Sizes, frozen panes or view options changed: everything is laid out again at once.
  void LayoutChanged();
  // The model changed values, styles or sizes (a value can change a row's fitted height).
  void DataChanged();

  // Where a cell lies in viewport coordinates (hidden cells are empty rectangles).
  QRect CellRect(int row, int column) const;
  // The cells whose content was drawn by the last paint.
  int PaintedCellCount() const noexcept { return paintedCellCount_; }
  int HeaderWidth() const noexcept { return headerWidth_; }
  int HeaderHeight() const noexcept { return headerHeight_; }
  const TGridAxis& RowAxis() const;
  const TGridAxis& ColumnAxis() const;

  bool IsEditing() const noexcept { return editing_; }
  QLineEdit* Editor() const noexcept { return editor_; }
  // Starts the in-place editor on the focused cell; `typed` is the text a key press began it
  // with (arrow keys then finish the edit), otherwise the cell's own text is edited.
  void StartEditing(const QString& text, bool typed);
  // Writes the editor's text into its cell; false when the model refused it (the editor stays).
  bool CommitEditing();
  void CancelEditing();

  // Collapses the selection onto one cell and makes it the focused one.
  void SelectCell(int row, int column);

 signals:
  void activeCellChanging(int column, int row);
  void painted();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  // Tab moves between cells, not between widgets.
  bool focusNextPrevChild(bool next) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The text of the last failed paint already reported.
  std::string lastPaintFailure_;
  // One stretch of an axis on screen: the frozen part or the scrolled part. Item i starts at
  // pixel Start + Position(i) - Origin.
  struct TPane {
    int First = 0, Last = -1;  // the items the pane may show
    int64_t Origin = 0;
    int Start = 0, End = 0;  // pixels [Start, End)
  };
  enum class THitZone { None, Corner, ColumnHeader, RowHeader, Cell };
  struct THit {
    THitZone Zone = THitZone::None;
    int Row = -1, Column = -1;
  };
  enum class TDragMode { None, Cells, Columns, Rows };

  void EnsureAxes() const;
  void UpdateGeometry();
  std::vector<TPane> Panes(bool rows) const;
  std::vector<int> VisibleIndexes(const TGridAxis& axis, const TPane& pane) const;
  int FrozenCount(bool rows) const;
  int ScrollPaneExtent(bool rows) const;
  int ItemStart(const TGridAxis& axis, const std::vector<TPane>& panes, int index) const;
  THit HitTest(const QPoint& point) const;
  int IndexAtPixel(bool rows, int pixel) const;

  // Painting.
  void PaintGrid(QPainter& painter);
  void PaintPane(QPainter& painter, TSpreadSheetTableView& view, const TPane& rowPane,
                 const TPane& columnPane, const std::vector<int>& rows,
                 const std::vector<int>& columns);
  void PaintSelection(QPainter& painter, TSpreadSheetTableView& view, const TPane& rowPane,
                      const TPane& columnPane);
  void PaintHeaders(QPainter& painter, TSpreadSheetTableView& view,
                    const std::vector<TPane>& rowPanes, const std::vector<TPane>& columnPanes);
  QRect PaneRect(const TPane& rowPane, const TPane& columnPane, const TRect& area) const;

  // Selection.
  void SetFocusedCell(int row, int column);
  // Replaces the last selected area (or adds one) with the area between focus and extent.
  void SetLastArea(const TRect& area, bool add);
  void MoveFocus(int row, int column, bool extend);
  void MoveByKey(int key, bool ctrl, bool shift);
  // Enter and Tab (as arrow keys): inside a selected area they walk through it, else they move.
  void Advance(int key);
  bool MoveInsideSelection(bool vertical, bool forward);
  void EnsureVisible(int row, int column);
  void SelectAll();
  void ClearSelectedValues();
  void DragTo(const QPoint& point);
  bool HandleKey(QKeyEvent* event);
  bool HandleEditorKey(QKeyEvent* event);
  void PlaceEditor();
  QRect FocusedRect() const;

  TCustomSpreadSheet& spreadSheet_;
  mutable TGridAxis rows_, columns_;
  mutable bool axesDirty_ = true;
  bool geometryPending_ = false;
  mutable const TSpreadSheetTableView* axesView_ = nullptr;
  mutable TGridCellPainter cellPainter_;
  int headerWidth_ = 0, headerHeight_ = 0;
  int paintedCellCount_ = 0;
  // The moving corner of a Shift-extended selection; the focused cell is the fixed one.
  int extentRow_ = 0, extentColumn_ = 0;
  TDragMode dragMode_ = TDragMode::None;

  QLineEdit* editor_ = nullptr;
  bool editing_ = false;
  bool editTyped_ = false;
  int editRow_ = 0, editColumn_ = 0;
};

}  // namespace vantor
