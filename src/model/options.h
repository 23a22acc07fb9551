// Workbook-level and sheet-level option objects.
#pragma once

#include <string>

#include "model/types.h"

namespace vantor {

class TSpreadSheetOptionsView {
 public:
  bool Antialiasing = true;
  bool CellAutoHeight = true;
  TColor CommentMarkColor = clDefault;
  TSpreadSheetDateTimeSystem DateTimeSystem = dts1900;
  TColor FrozenPaneSeparatorColor = clDefault;
  int FrozenPaneSeparatorWidth = 1;
  TColor GridLineColor = clDefault;
  bool GridLines = true;
  bool Headers = true;
  bool HorizontalScrollBar = true;
  TColor PrintAreaColor = clDefault;
  bool PrintAreas = false;
  bool R1C1Reference = false;
  bool ShowFormulas = false;
  bool VerticalScrollBar = true;
  bool ZeroValues = true;

  // dtsDefault resolves to the 1900 system and any other value is returned as stored, so callers
  // always get a concrete system.
  TSpreadSheetDateTimeSystem ActualDateTimeSystem() const {
    return DateTimeSystem == dtsDefault ? dts1900 : DateTimeSystem;
  }
};

class TSpreadSheetOptionsBehavior {
 public:
  bool AutomaticCalculation = true;
  bool History = true;
  bool IterativeCalculation = false;
  int IterativeCalculationMaxCount = 100;
};

class TSpreadSheetOptionsProtection {
 public:
  bool Protected = false;
  bool AllowChangeStructure = true;
  // Verification hash of the workbook protection password, never the password itself.
  std::string PasswordHash;
};

class TSpreadSheetOptionsMetadata {
 public:
  std::string Author, Title, Subject, Keywords, Description;
  double Created = 0, Modified = 0;
  // Assigns a freshly built object, so every text becomes empty and both times go back to zero.
  void Reset() { *this = TSpreadSheetOptionsMetadata(); }
};

// Per-sheet view options; each switch defers to the workbook when it is bDefault.
class TSpreadSheetTableViewOptions {
 public:
  // The workbook options are held by pointer and not owned. They must outlive this object and must
  // not be null, because every Actual accessor except ActualRightToLeftLayout reads through the
  // pointer.
  explicit TSpreadSheetTableViewOptions(const TSpreadSheetOptionsView* workbook)
      : workbook_(workbook) {}

  int DefaultColumnWidth = 85;  // pixels at 100 %
  int DefaultRowHeight = 20;
  int ZoomFactor = 100;
  TDefaultBoolean GridLines = bDefault;
  TDefaultBoolean Headers = bDefault;
  TDefaultBoolean HorizontalScrollBar = bDefault;
  TDefaultBoolean VerticalScrollBar = bDefault;
  TDefaultBoolean ShowFormulas = bDefault;
  TDefaultBoolean RightToLeftLayout = bDefault;
  TDefaultBoolean ZeroValues = bDefault;

  // For example, GridLines left at bDefault with the workbook's GridLines false gives false, and
  // GridLines set to bTrue gives true whatever the workbook says.
  bool ActualGridLines() const { return Resolve(GridLines, workbook_->GridLines); }
  bool ActualHeaders() const { return Resolve(Headers, workbook_->Headers); }
  bool ActualHorizontalScrollBar() const {
    return Resolve(HorizontalScrollBar, workbook_->HorizontalScrollBar);
  }
  bool ActualVerticalScrollBar() const {
    return Resolve(VerticalScrollBar, workbook_->VerticalScrollBar);
  }
  bool ActualShowFormulas() const { return Resolve(ShowFormulas, workbook_->ShowFormulas); }
  // The workbook has no reading-order switch of its own: left to right.
  bool ActualRightToLeftLayout() const { return Resolve(RightToLeftLayout, false); }
  bool ActualZeroValues() const { return Resolve(ZeroValues, workbook_->ZeroValues); }

 private:
  // A bDefault value takes the inherited value. Any other value is true only for bTrue, so bFalse
  // gives false regardless of the workbook.
  static bool Resolve(TDefaultBoolean value, bool inherited) {
    return value == bDefault ? inherited : value == bTrue;
  }
  // Pointer to the workbook's view options, which supply every inherited value.
  const TSpreadSheetOptionsView* workbook_;
};

}  // namespace vantor
