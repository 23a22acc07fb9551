// The painting part of the grid view.
#include <QFontMetrics>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QTimer>
#include <algorithm>

#include "app/exception_guard.h"
#include "app/grid/grid_pixels.h"
#include "app/grid/spreadsheet_grid_view.h"
#include "model/merged_cells.h"
#include "model/spreadsheet.h"
#include "model/table_view.h"

namespace vantor {

using grid_pixels::Contains;
using grid_pixels::ToPixel;

namespace {

// kDefaultGridLineColor and kFrozenSeparator are passed to ToQColor as the second argument beside
// the sheet's option colors. The other colors here are used as they stand.
const QColor kDefaultGridLineColor(0xD4, 0xD4, 0xD4);
const QColor kHeaderBackground(0xF3, 0xF3, 0xF3);
const QColor kHeaderSelected(0xD2, 0xDF, 0xEE);
const QColor kHeaderLine(0xC0, 0xC0, 0xC0);
// The alpha of 0x38 keeps the selection fill translucent, so cell contents show through it.
const QColor kSelectionFill(0x21, 0x73, 0xD0, 0x38);
const QColor kSelectionFrame(0x1F, 0x5F, 0xB0);
const QColor kFrozenSeparator(0x60, 0x60, 0x60);

}  // namespace

// Painting ----------------------------------------------------------------------------------------

void TSpreadSheetGridView::paintEvent(QPaintEvent*) {
  // Any exception from painting is caught so that the painter can still be ended and painted()
  // still emitted.
  QPainter painter(viewport());
  std::exception_ptr failure;
  try {
    PaintGrid(painter);
    // A clean paint forgets the last failure. The same failure coming back later is then reported
    // again.
    lastPaintFailure_.clear();
  } catch (...) {
    failure = std::current_exception();
  }
  // The painter is ended before any report is scheduled.
  painter.end();
  if (failure) {
    // A message box inside a paint would nest an event loop in it, and the repaint after the box
    // closes would fail again: report later, and the same failure only once in a row.
    std::string message = "?";
    try {
      std::rethrow_exception(failure);
    } catch (const std::exception& e) {
      message = e.what();
    } catch (...) {
    }
    if (message != lastPaintFailure_) {
      lastPaintFailure_ = message;
      // A zero-delay single shot runs the handler from the event loop after this paint. Because
      // `this` is the context object, Qt drops the call if the view is destroyed first. The lambda
      // keeps its own copy of the exception_ptr.
      QTimer::singleShot(0, this, [failure] { HandleException(failure); });
    }
  }
  // painted() is emitted after every paint, whether it failed or not.
  emit painted();
}

void TSpreadSheetGridView::PaintGrid(QPainter& painter) {
  // The count and the white background are reset before the view check, so a view without a table
  // sheet paints blank with a count of 0.
  paintedCellCount_ = 0;
  painter.fillRect(viewport()->rect(), Qt::white);
  TSpreadSheetTableView* view = View();
  if (!view) return;
  // The axes must be current before Panes and VisibleIndexes read them.
  EnsureAxes();
  const std::vector<TPane> rowPanes = Panes(true);
  const std::vector<TPane> columnPanes = Panes(false);
  std::vector<std::vector<int>> visibleRows, visibleColumns;
  // Each pane's visible indexes are worked out once and then reused for every pane they are paired
  // with.
  for (const TPane& pane : rowPanes) visibleRows.push_back(VisibleIndexes(rows_, pane));
  for (const TPane& pane : columnPanes) visibleColumns.push_back(VisibleIndexes(columns_, pane));
  for (size_t r = 0; r < rowPanes.size(); ++r)
    for (size_t c = 0; c < columnPanes.size(); ++c) {
      PaintPane(painter, *view, rowPanes[r], columnPanes[c], visibleRows[r], visibleColumns[c]);
      // Each pane gets its selection right after its cells. Both clip to that pane, so nothing
      // drawn spills into a neighbouring pane.
      PaintSelection(painter, *view, rowPanes[r], columnPanes[c]);
    }
  const QColor separator = TGridCellPainter::ToQColor(
      spreadSheet_.OptionsView().FrozenPaneSeparatorColor, kFrozenSeparator);
  // A separator is drawn only when an axis has more than one pane, on the last pixel of its first
  // pane.
  if (columnPanes.size() > 1)
    painter.fillRect(QRect(columnPanes.front().End - 1, 0, 1, viewport()->height()), separator);
  if (rowPanes.size() > 1)
    painter.fillRect(QRect(0, rowPanes.front().End - 1, viewport()->width(), 1), separator);
  // Headings come last, over the panes, and only when the view's options ask for them.
  if (view->Options().ActualHeaders()) PaintHeaders(painter, *view, rowPanes, columnPanes);
}

QRect TSpreadSheetGridView::PaneRect(const TPane& rowPane, const TPane& columnPane,
                                     const TRect& area) const {
  // Position(area.Right + 1) is where the next column starts, so the right edge is that pixel
  // minus 1. Example: Start 40, Origin 0, column 2 at 128 and 64 wide gives left 168 and right
  // 231.
  const int64_t left = columnPane.Start + columns_.Position(area.Left) - columnPane.Origin;
  const int64_t right = columnPane.Start + columns_.Position(area.Right + 1) - columnPane.Origin;
  const int64_t top = rowPane.Start + rows_.Position(area.Top) - rowPane.Origin;
  const int64_t bottom = rowPane.Start + rows_.Position(area.Bottom + 1) - rowPane.Origin;
  return QRect(QPoint(ToPixel(left), ToPixel(top)),
               QPoint(ToPixel(right) - 1, ToPixel(bottom) - 1));
}

void TSpreadSheetGridView::PaintPane(QPainter& painter, TSpreadSheetTableView& view,
                                     const TPane& rowPane, const TPane& columnPane,
                                     const std::vector<int>& rows,
                                     const std::vector<int>& columns) {
  // A pane with no visible row or column draws nothing.
  if (rows.empty() || columns.empty()) return;
  const QRect clip(QPoint(columnPane.Start, rowPane.Start),
                   QPoint(columnPane.End - 1, rowPane.End - 1));
  if (clip.isEmpty()) return;
  painter.save();
  painter.setClipRect(clip);
  auto x = [&](int column) {
    return ToPixel(columnPane.Start + columns_.Position(column) - columnPane.Origin);
  };
  auto y = [&](int row) { return ToPixel(rowPane.Start + rows_.Position(row) - rowPane.Origin); };
  // The area runs from the first to the last visible index and also covers hidden ones between
  // them. Merged cells and cells are looked up by this range.
  const TRect area{columns.front(), rows.front(), columns.back(), rows.back()};
  // right and bottom are the last pixel of the last visible column and row. The grid lines stop
  // there instead of running to the clip's edge.
  const int right = x(columns.back()) + columns_.Size(columns.back()) - 1;
  const int bottom = y(rows.back()) + rows_.Size(rows.back()) - 1;

  if (view.Options().ActualGridLines()) {
    painter.setPen(TGridCellPainter::ToQColor(spreadSheet_.OptionsView().GridLineColor,
                                              kDefaultGridLineColor));
    std::vector<QLine> lines;
    lines.reserve(rows.size() + columns.size());
    for (int column : columns) {
      // A grid line lies on the last pixel of its column or row, so each cell's own rectangle
      // includes its right and bottom lines.
      const int at = x(column) + columns_.Size(column) - 1;
      lines.emplace_back(at, clip.top(), at, bottom);
    }
    for (int row : rows) {
      const int at = y(row) + rows_.Size(row) - 1;
      lines.emplace_back(clip.left(), at, right, at);
    }
    painter.drawLines(lines.data(), static_cast<int>(lines.size()));
  }

  // The merged cells overlapping the area are collected once. inMerged then scans that list for
  // each cell it is asked about.
  std::vector<const TSpreadSheetMergedCell*> merged;
  view.MergedCells().EnumCells(area,
                               [&](TSpreadSheetMergedCell& item) { merged.push_back(&item); });
  auto inMerged = [&](int row, int column) {
    for (const TSpreadSheetMergedCell* item : merged)
      if (Contains(item->Area(), row, column)) return true;
    return false;
  };

  // Where each visible column sits in `columns`.
  std::vector<int> slotOfColumn(static_cast<size_t>(area.Right - area.Left + 1), -1);
  for (size_t k = 0; k < columns.size(); ++k)
    slotOfColumn[static_cast<size_t>(columns[k] - area.Left)] = static_cast<int>(k);
  // Only columns with a style of their own get one here. A nullptr lets a cell fall back to no
  // style.
  std::vector<const TSpreadSheetCellStyleHandle*> columnStyles(columns.size(), nullptr);
  for (size_t k = 0; k < columns.size(); ++k)
    if (const TSpreadSheetTableColumn* item = view.Columns().GetItem(columns[k]))
      if (!item->HasDefaultStyle()) columnStyles[k] = item->StyleHandle();

  const size_t width = columns.size();
  // Both grids are row-major: the slot of row r and visible column k is r * width + k.
  std::vector<const TSpreadSheetCell*> cells(rows.size() * width, nullptr);
  std::vector<const TSpreadSheetCellStyleHandle*> styles(rows.size() * width, nullptr);
  for (size_t r = 0; r < rows.size(); ++r) {
    const TSpreadSheetTableRow* rowItem = view.Rows().GetItem(rows[r]);
    const TSpreadSheetCellStyleHandle* rowStyle =
        rowItem && !rowItem->HasDefaultStyle() ? rowItem->StyleHandle() : nullptr;
    if (rowItem)
      rowItem->Cells().ForEachItem(area.Left, area.Right, [&](const TSpreadSheetCell& cell) {
        const int slot = slotOfColumn[static_cast<size_t>(cell.ColumnIndex() - area.Left)];
        if (slot >= 0) cells[r * width + static_cast<size_t>(slot)] = &cell;
        return true;
      });
    for (size_t k = 0; k < width; ++k) {
      const TSpreadSheetCell* cell = cells[r * width + k];
      const TSpreadSheetCellStyleHandle* style =
          cell ? cell->StyleHandle() : (rowStyle ? rowStyle : columnStyles[k]);
      if (style && style->IsDefault()) style = nullptr;
      styles[r * width + k] = style;
      // Cells inside a merged area get no fill of their own. The merged area is filled as a whole
      // below.
      if (!style || inMerged(rows[r], columns[k])) continue;
      TGridCellPainter::PaintFill(
          painter, QRect(x(columns[k]), y(rows[r]), columns_.Size(columns[k]), rows_.Size(rows[r])),
          *style->Brush());
    }
  }

  // Merged areas: one cell, without the grid lines inside.
  for (const TSpreadSheetMergedCell* item : merged) {
    const QRect rect = PaneRect(rowPane, columnPane, item->Area());
    // The white fill, one pixel short on the right and bottom, covers the grid lines inside the
    // merged area and keeps its outer lines.
    painter.fillRect(rect.adjusted(0, 0, -1, -1), Qt::white);
    const TSpreadSheetCell* active = item->ActiveCell();
    const TSpreadSheetCellStyleHandle* style = active ? active->StyleHandle() : nullptr;
    if (style) TGridCellPainter::PaintFill(painter, rect, *style->Brush());
  }

  // Texts, after every fill: a text may run over its empty neighbours.
  for (size_t r = 0; r < rows.size(); ++r) {
    auto isFree = [&](size_t slot) {
      const TSpreadSheetCell* other = cells[r * width + slot];
      return (!other || other->IsEmpty()) && !inMerged(rows[r], columns[slot]);
    };
    // A left-aligned text whose cell lies left of the pane may still reach into it.
    const TSpreadSheetTableRow* rowItem =
        columns.front() > columnPane.First ? view.Rows().GetItem(rows[r]) : nullptr;
    const TSpreadSheetCell* outside = nullptr;
    if (rowItem)
      rowItem->Cells().ForEachItem(
          columnPane.First, columns.front() - 1,
          [&](const TSpreadSheetCell& cell) {
            if (cell.IsEmpty()) return true;
            outside = &cell;
            return false;
          },
          false);
    // That cell's text is drawn only if its column has width, it is not merged, it may overflow,
    // and it resolves to left alignment.
    if (outside && columns_.Size(outside->ColumnIndex()) > 0 &&
        !view.MergedCells().FindCell(rows[r], outside->ColumnIndex()) &&
        TGridCellPainter::CanOverflow(*outside, *outside->StyleHandle()) &&
        TGridCellPainter::ResolvedAlignment(*outside, *outside->StyleHandle()) == ssahLeft) {
      const TSpreadSheetNumberFormatResult display = outside->DisplayValue();
      const QString text = QString::fromStdString(display.Text);
      const TSpreadSheetCellStyleHandle& style = *outside->StyleHandle();
      const QRect cellRect(x(outside->ColumnIndex()), y(rows[r]),
                           columns_.Size(outside->ColumnIndex()), rows_.Size(rows[r]));
      // reach is the pixel where the text ends, with the same 4-pixel margin used for cells in
      // view.
      const int reach = cellRect.left() +
                        QFontMetrics(cellPainter_.FontOf(*style.Font())).horizontalAdvance(text) +
                        4;
      const int paneLeft = x(columns.front());
      // The clip starts empty, with its right edge one pixel left of its left edge, at the first
      // visible column. It grows over free columns until it reaches `reach`, so only the part of
      // the text inside the pane shows.
      QRect textClip(QPoint(paneLeft, cellRect.top()), QPoint(paneLeft - 1, cellRect.bottom()));
      for (size_t next = 0; next < width && textClip.right() < reach && isFree(next); ++next)
        textClip.setRight(x(columns[next]) + columns_.Size(columns[next]) - 1);
      if (textClip.width() > 0)
        cellPainter_.PaintText(painter, cellRect, textClip, text, display.Color, ssahLeft, style);
    }
    for (size_t k = 0; k < width; ++k) {
      const TSpreadSheetCell* cell = cells[r * width + k];
      if (!cell || cell->IsEmpty() || inMerged(rows[r], columns[k])) continue;
      const TSpreadSheetNumberFormatResult display = cell->DisplayValue();
      // Every non-empty cell not in a merged area is counted, even when its display text is empty.
      ++paintedCellCount_;
      if (display.Text.empty()) continue;
      const QString text = QString::fromStdString(display.Text);
      const TSpreadSheetCellStyleHandle& style = *cell->StyleHandle();
      const TSpreadSheetDataAlignHorz align = TGridCellPainter::ResolvedAlignment(*cell, style);
      const QRect cellRect(x(columns[k]), y(rows[r]), columns_.Size(columns[k]),
                           rows_.Size(rows[r]));
      QRect textClip = cellRect;
      // Left and centred texts grow to the right, right and centred texts to the left, and only
      // over free neighbours. Example: a cell at x 100 and 64 wide whose text needs 150 grows over
      // two free 64-pixel columns, to right edge 227 and then 291, and stops there because 291 is
      // past 250.
      if (TGridCellPainter::CanOverflow(*cell, style)) {
        const int needed =
            QFontMetrics(cellPainter_.FontOf(*style.Font())).horizontalAdvance(text) + 4;
        const bool growRight = align == ssahLeft || align == ssahCenter;
        const bool growLeft = align == ssahRight || align == ssahCenter;
        for (size_t next = k + 1; growRight && needed > cellRect.width() && next < width &&
                                  textClip.right() < cellRect.left() + needed && isFree(next);
             ++next)
          textClip.setRight(x(columns[next]) + columns_.Size(columns[next]) - 1);
        for (size_t prev = k; growLeft && needed > cellRect.width() && prev > 0 &&
                              textClip.left() > cellRect.right() - needed && isFree(prev - 1);
             --prev)
          textClip.setLeft(x(columns[prev - 1]));
      }
      // cellRect is where the text is laid out; textClip limits how far it is seen.
      cellPainter_.PaintText(painter, cellRect, textClip, text, display.Color, align, style);
    }
  }
  // Merged cells draw their active cell's text after the other texts, laid out over the whole
  // merged area.
  for (const TSpreadSheetMergedCell* item : merged) {
    const TSpreadSheetCell* active = item->ActiveCell();
    if (!active || active->IsEmpty()) continue;
    const TSpreadSheetNumberFormatResult display = active->DisplayValue();
    ++paintedCellCount_;
    const QRect rect = PaneRect(rowPane, columnPane, item->Area());
    cellPainter_.PaintText(painter, rect, rect, QString::fromStdString(display.Text), display.Color,
                           TGridCellPainter::ResolvedAlignment(*active, *active->StyleHandle()),
                           *active->StyleHandle());
  }

  // Borders last: they lie on the grid lines, over the fills of both neighbours.
  auto paintSides = [&](const TSpreadSheetBordersHandle& borders, const QRect& rect, bool leftSide,
                        bool topSide, bool rightSide, bool bottomSide) {
    // Each side is drawn on a grid line: left and top on the neighbour's line (one pixel before
    // the rectangle), right and bottom on the cell's own line. Each starts one pixel early, so the
    // corners meet.
    const bool sides[4] = {leftSide, topSide, rightSide, bottomSide};
    for (TcxBorder side : kAllBorders) {
      const TSpreadSheetCellBorderStyle borderStyle = borders.BorderStyle(side);
      if (!sides[side] || !TGridCellPainter::IsDrawnBorder(borderStyle)) continue;
      const TColor color = borders.BorderColor(side);
      switch (side) {
        case bLeft:
          TGridCellPainter::PaintBorder(painter, false, rect.left() - 1, rect.top() - 1,
                                        rect.bottom(), borderStyle, color);
          break;
        case bTop:
          TGridCellPainter::PaintBorder(painter, true, rect.top() - 1, rect.left() - 1,
                                        rect.right(), borderStyle, color);
          break;
        case bRight:
          TGridCellPainter::PaintBorder(painter, false, rect.right(), rect.top() - 1, rect.bottom(),
                                        borderStyle, color);
          break;
        case bBottom:
          TGridCellPainter::PaintBorder(painter, true, rect.bottom(), rect.left() - 1, rect.right(),
                                        borderStyle, color);
          break;
      }
    }
  };
  // Only cells with a style left in `styles` draw borders. A cell inside a merged area draws only
  // the sides on that area's outer edge; the sides inside are left out.
  for (size_t r = 0; r < rows.size(); ++r)
    for (size_t k = 0; k < width; ++k) {
      const TSpreadSheetCellStyleHandle* style = styles[r * width + k];
      if (!style) continue;
      const QRect rect(x(columns[k]), y(rows[r]), columns_.Size(columns[k]), rows_.Size(rows[r]));
      const TSpreadSheetMergedCell* owner = nullptr;
      for (const TSpreadSheetMergedCell* item : merged)
        if (Contains(item->Area(), rows[r], columns[k])) owner = item;
      if (!owner) {
        paintSides(*style->Borders(), rect, true, true, true, true);
        continue;
      }
      const TRect& m = owner->Area();
      paintSides(*style->Borders(), rect, columns[k] == m.Left, rows[r] == m.Top,
                 columns[k] == m.Right, rows[r] == m.Bottom);
    }
  // A merged area's active cell then draws its borders around the whole merged rectangle, when its
  // style is not the default.
  for (const TSpreadSheetMergedCell* item : merged)
    if (const TSpreadSheetCell* active = item->ActiveCell())
      if (!active->StyleHandle()->IsDefault())
        paintSides(*active->StyleHandle()->Borders(), PaneRect(rowPane, columnPane, item->Area()),
                   true, true, true, true);
  painter.restore();
}

void TSpreadSheetGridView::PaintSelection(QPainter& painter, TSpreadSheetTableView& view,
                                          const TPane& rowPane, const TPane& columnPane) {
  const QRect clip(QPoint(columnPane.Start, rowPane.Start),
                   QPoint(columnPane.End - 1, rowPane.End - 1));
  // A pane with no pixels draws no selection.
  if (clip.isEmpty()) return;
  painter.save();
  painter.setClipRect(clip);
  const TSpreadSheetTableViewSelection& selection = view.Selection();
  // The focused cell counts as its whole merged area, both for the gap in the fill and for the
  // focus frame.
  const TRect focused =
      view.MergedCells().CheckCell(selection.FocusedRow(), selection.FocusedColumn());
  const QRect focusRect = PaneRect(rowPane, columnPane, focused);
  const bool single = selection.Items().size() == 1;
  for (const TRect& area : selection.Items()) {
    // Areas far outside the pane are cut to it before they become pixels.
    const QRect rect = PaneRect(rowPane, columnPane, area).intersected(clip.adjusted(-4, -4, 4, 4));
    if (rect.isEmpty()) continue;
    QRegion region(rect);
    // The fill leaves out the focused cell, so that cell stays unshaded inside its selected area.
    region -= focusRect;
    painter.setClipRegion(region.intersected(clip));
    painter.fillRect(rect, kSelectionFill);
    // The rectangular clip comes back before the frame, so the frame may cover the focused cell.
    painter.setClipRect(clip);
    // A thin frame is drawn only when there is a single area, and only when that area is larger
    // than the focused cell.
    if (single && !(area == focused)) {
      painter.setPen(QPen(kSelectionFrame, 1));
      // The rectangle is shifted one pixel up and left, so the outline lands on the grid lines
      // around the area.
      painter.drawRect(rect.adjusted(-1, -1, -1, -1));
    }
  }
  // The focused cell: a frame two pixels wide over its grid lines.
  const QRect frame = focusRect.adjusted(-1, -1, 0, 0);
  painter.fillRect(QRect(frame.left(), frame.top(), frame.width(), 2), kSelectionFrame);
  painter.fillRect(QRect(frame.left(), frame.bottom() - 1, frame.width(), 2), kSelectionFrame);
  painter.fillRect(QRect(frame.left(), frame.top(), 2, frame.height()), kSelectionFrame);
  painter.fillRect(QRect(frame.right() - 1, frame.top(), 2, frame.height()), kSelectionFrame);
  painter.restore();
}

void TSpreadSheetGridView::PaintHeaders(QPainter& painter, TSpreadSheetTableView& view,
                                        const std::vector<TPane>& rowPanes,
                                        const std::vector<TPane>& columnPanes) {
  const std::vector<TRect>& areas = view.Selection().Items();
  // A heading is marked when any selected area spans it, or when it holds the focused cell.
  auto columnSelected = [&](int column) {
    for (const TRect& area : areas)
      if (column >= area.Left && column <= area.Right) return true;
    return view.Selection().FocusedColumn() == column;
  };
  auto rowSelected = [&](int row) {
    for (const TRect& area : areas)
      if (row >= area.Top && row <= area.Bottom) return true;
    return view.Selection().FocusedRow() == row;
  };
  // With R1C1 references the column headings show 1-based numbers instead of ColumnName.
  const bool r1c1 = spreadSheet_.OptionsView().R1C1Reference;
  painter.save();
  painter.setFont(font());
  // Both heading bands are filled first. Each pane is then clipped to its own stretch, so frozen
  // and scrolled headings do not overlap.
  painter.fillRect(QRect(0, 0, viewport()->width(), headerHeight_), kHeaderBackground);
  painter.fillRect(QRect(0, 0, headerWidth_, viewport()->height()), kHeaderBackground);
  for (const TPane& pane : columnPanes) {
    painter.setClipRect(QRect(pane.Start, 0, pane.End - pane.Start, headerHeight_));
    for (int column : VisibleIndexes(columns_, pane)) {
      const QRect rect(ToPixel(pane.Start + columns_.Position(column) - pane.Origin), 0,
                       columns_.Size(column), headerHeight_);
      if (columnSelected(column)) painter.fillRect(rect, kHeaderSelected);
      // Each heading's dividing line lies on its last pixel, in line with the grid lines below it.
      painter.fillRect(QRect(rect.right(), 0, 1, headerHeight_), kHeaderLine);
      painter.setPen(Qt::black);
      painter.drawText(
          rect.adjusted(0, 0, -1, -1), Qt::AlignCenter,
          r1c1 ? QString::number(column + 1) : QString::fromStdString(ColumnName(column)));
    }
  }
  for (const TPane& pane : rowPanes) {
    painter.setClipRect(QRect(0, pane.Start, headerWidth_, pane.End - pane.Start));
    for (int row : VisibleIndexes(rows_, pane)) {
      const QRect rect(0, ToPixel(pane.Start + rows_.Position(row) - pane.Origin), headerWidth_,
                       rows_.Size(row));
      if (rowSelected(row)) painter.fillRect(rect, kHeaderSelected);
      painter.fillRect(QRect(0, rect.bottom(), headerWidth_, 1), kHeaderLine);
      painter.setPen(Qt::black);
      painter.drawText(rect.adjusted(0, 0, -1, -1), Qt::AlignCenter, QString::number(row + 1));
    }
  }
  // Clipping is switched off so the two edge lines run along the whole viewport, across every
  // pane.
  painter.setClipping(false);
  painter.fillRect(QRect(0, headerHeight_ - 1, viewport()->width(), 1), kHeaderLine);
  painter.fillRect(QRect(headerWidth_ - 1, 0, 1, viewport()->height()), kHeaderLine);
  painter.restore();
}
}  // namespace vantor
