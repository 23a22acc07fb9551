/*
 * Binding a workbook or setting a print area marks a rebuild only when the stored value actually
 * changes.
 */
#include "printing/report_link.h"

#include <algorithm>

namespace vantor {

void TSpreadSheetReportLnk::SetComponent(TCustomSpreadSheet* component) {
  if (component == component_) return;
  component_ = component;
  ClearPrintArea();
  rebuildNeeded_ = true;
}

void TSpreadSheetReportLnk::SetPrintArea(const TRect& area) {
  TRect value = area;
  // Example: (-3, 2, -5, 1) becomes (0, 2, 0, 2), while kNoPrintArea keeps its -1 values.
  if (value != kNoPrintArea) {
    value.Left = std::max(value.Left, 0);
    value.Top = std::max(value.Top, 0);
    value.Right = std::max(value.Right, value.Left);
    value.Bottom = std::max(value.Bottom, value.Top);
  }
  if (value == printArea_) return;
  printArea_ = value;
  rebuildNeeded_ = true;
}

bool TSpreadSheetReportLnk::PrintAreaExists() const noexcept {
  return printArea_ != kNoPrintArea;
}

}  // namespace vantor
