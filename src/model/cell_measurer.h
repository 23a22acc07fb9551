// How much room a cell's text needs, for best-fit row heights and column widths. The font
// metrics service replaces the plain estimate with real measurements of the document's fonts.
#pragma once

namespace vantor {

class TSpreadSheetCell;

class TSpreadSheetCellMeasurer {
 public:
  virtual ~TSpreadSheetCellMeasurer() = default;
  // Pixels at 96 per inch.
  virtual int Width(const TSpreadSheetCell& cell) const;
  virtual int Height(const TSpreadSheetCell& cell) const;
};

}  // namespace vantor
