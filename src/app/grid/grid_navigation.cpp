/*
 * Computes Ctrl+arrow targets with one shared walk over a grid axis; rows and columns differ only
 * in how a cell is tested and how the model is searched for the next filled one. Items with size
 * zero on the axis count as empty and are skipped by NextVisible.
 */
#include "app/grid/grid_navigation.h"

#include "model/table_view.h"

namespace vantor {

namespace {

// A missing cell and an existing empty one count the same.
bool Filled(const TSpreadSheetCell* cell) {
  return cell && !cell->IsEmpty();
}

// The common walk; `filled(i)` tells whether index i holds data, `nextFilled(from)` finds the
// first visible filled index from `from` on in the direction (or -1).
template <class FilledAt, class NextFilled>
int DataEdge(const TGridAxis& axis, int index, int step, FilledAt&& filled,
             NextFilled&& nextFilled) {
  const int next = axis.NextVisible(index, step);
  // At the first or last visible index there is nowhere to go, so the index stays.
  if (next == index) return index;
  // Inside a run the walk stops on the last filled index before an empty one or the axis end; e.g.
  // with rows 3..7 filled, going down from row 4 gives 7.
  if (filled(index) && filled(next)) {
    int current = next;
    for (;;) {
      const int after = axis.NextVisible(current, step);
      if (after == current || !filled(after)) return current;
      current = after;
    }
  }
  // Otherwise it goes to the first filled index from `next` on. If there is none, it goes to the
  // visible item at or nearest the far end, or near 0 when going back.
  const int found = nextFilled(next);
  if (found >= 0) return found;
  return axis.VisibleAtOrNear(step > 0 ? axis.MaxIndex() : 0);
}

}  // namespace

int DataEdgeRow(const TSpreadSheetTableView& view, const TGridAxis& rows, int row, int column,
                int step) {
  auto filled = [&](int r) { return rows.Size(r) > 0 && Filled(view.GetCell(r, column)); };
  auto nextFilled = [&](int from) {
    int found = -1;
    // The range is `from` to the end going forward, or 0 to `from` going back, with step > 0
    // passed as the direction; returning false stops at the first match.
    view.Rows().ForEachItem(
        step > 0 ? from : 0, step > 0 ? rows.MaxIndex() : from,
        [&](const TSpreadSheetTableRow& item) {
          if (rows.Size(item.Index()) > 0 && Filled(item.GetCell(column))) {
            found = item.Index();
            return false;
          }
          return true;
        },
        step > 0);
    return found;
  };
  return DataEdge(rows, row, step, filled, nextFilled);
}

int DataEdgeColumn(const TSpreadSheetTableView& view, const TGridAxis& columns, int row, int column,
                   int step) {
  // A missing row has no filled cells, so the search yields -1 and the walk heads for the sheet
  // edge.
  const TSpreadSheetTableRow* rowItem = view.Rows().GetItem(row);
  auto filled = [&](int c) {
    return rowItem && columns.Size(c) > 0 && Filled(rowItem->GetCell(c));
  };
  auto nextFilled = [&](int from) {
    int found = -1;
    if (!rowItem) return found;
    rowItem->Cells().ForEachItem(
        step > 0 ? from : 0, step > 0 ? columns.MaxIndex() : from,
        [&](const TSpreadSheetCell& cell) {
          if (columns.Size(cell.ColumnIndex()) > 0 && !cell.IsEmpty()) {
            found = cell.ColumnIndex();
            return false;
          }
          return true;
        },
        step > 0);
    return found;
  };
  return DataEdge(columns, column, step, filled, nextFilled);
}

}  // namespace vantor
