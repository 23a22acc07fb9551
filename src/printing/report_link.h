// The spreadsheet report link: what prints of a workbook's active sheet. The main window holds
// one, bound to its workbook, and keeps the print area the user set on it.
#pragma once

#include "model/types.h"

namespace vantor {

class TCustomSpreadSheet;

class TSpreadSheetReportLnk {
 public:
  // (-1, -1, -1, -1): no print area.
  static constexpr TRect kNoPrintArea{-1, -1, -1, -1};

  explicit TSpreadSheetReportLnk(TCustomSpreadSheet* component = nullptr) : component_(component) {}

  TCustomSpreadSheet* Component() const noexcept { return component_; }
  // Binding to another workbook clears the print area.
  void SetComponent(TCustomSpreadSheet* component);

  const TRect& PrintArea() const noexcept { return printArea_; }
  // Normalises the area (left and top at least 0, right and bottom not before left and top;
  // the "none" area stays as it is) and stores it when it differs.
  void SetPrintArea(const TRect& area);
  void ClearPrintArea() { SetPrintArea(kNoPrintArea); }
  bool PrintAreaExists() const noexcept;

  // Set when something the pages depend on changed since the report was last built.
  bool RebuildNeeded() const noexcept { return rebuildNeeded_; }
  void RebuildDone() noexcept { rebuildNeeded_ = false; }

 private:
  TCustomSpreadSheet* component_;
  TRect printArea_ = kNoPrintArea;
  bool rebuildNeeded_ = true;
};

}  // namespace vantor
