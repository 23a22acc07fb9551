// Where Ctrl+arrow keys go: to the edge of the data region, as spreadsheets do. From a filled
// cell whose neighbour is filled too, to the last filled cell of that run; otherwise to the
// next filled cell in the direction, or to the sheet's edge when there is none. Hidden rows and
// columns are passed over.
#pragma once

#include "app/grid/grid_axis.h"

namespace vantor {

class TSpreadSheetTableView;

// The row reached from (row, column) going down (step 1) or up (step -1).
int DataEdgeRow(const TSpreadSheetTableView& view, const TGridAxis& rows, int row, int column,
                int step);
// The column reached from (row, column) going right (step 1) or left (step -1).
int DataEdgeColumn(const TSpreadSheetTableView& view, const TGridAxis& columns, int row, int column,
                   int step);

}  // namespace vantor
