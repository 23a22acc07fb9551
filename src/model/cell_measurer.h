// How much room a cell's text needs, for best-fit row heights and column widths, measured in
// the cell's font by the font metrics service.
#pragma once

#include "platform/font_metrics.h"

namespace vantor {

class TSpreadSheetCell;

class TSpreadSheetCellMeasurer {
 public:
  virtual ~TSpreadSheetCellMeasurer() = default;
  // Pixels at 96 per inch.
  virtual int Width(const TSpreadSheetCell& cell) const;
  virtual int Height(const TSpreadSheetCell& cell) const;

 private:
  const TFontDescription& FontOf(const TSpreadSheetCell& cell) const;

  // The last font measured: best fit walks many cells of one font, and reusing the description
  // saves building it (and its family string) for every cell.
  mutable TFontDescription font_{"Calibri", 11};
};

}  // namespace vantor
