// Draws the parts of one cell the way a spreadsheet shows them: the fill, the display text with
// its font, alignment, wrapping and rotation, and the border lines. Geometry is decided by the
// grid; this class only turns a style into pixels.
#pragma once

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>
#include <unordered_map>

#include "model/cell_style_handle.h"
#include "model/types.h"

class QPainter;

namespace vantor {

class TSpreadSheetCell;

// The value kinds that decide where General alignment puts a text.
enum class TGridValueKind { Text, Number, Centred };

class TGridCellPainter {
 public:
  // 0x00BBGGRR into a colour; `automatic` for clDefault and other non-RGB values.
  static QColor ToQColor(TColor color, const QColor& automatic);
  // The font of a style at 96 pixels per inch, whatever the screen's resolution: column widths
  // are pixels, so the text has to be sized in pixels too.
  const QFont& FontOf(const TSpreadSheetFontHandle& font);
  // Forgets cached fonts (their handles may be gone after a load).
  void ClearCache() { fonts_.clear(); }
  // Text grows and shrinks with the sheet's zoom (percent).
  void SetZoom(int zoom) {
    if (zoom == zoom_) return;
    zoom_ = zoom;
    fonts_.clear();
  }

  // Paints the fill of a brush; false when the brush has nothing to paint.
  static bool PaintFill(QPainter& painter, const QRect& rect, const TSpreadSheetBrushHandle& brush);
  static bool HasFill(const TSpreadSheetBrushHandle& brush);

  static TGridValueKind ValueKind(const TSpreadSheetCell& cell);
  // Where General alignment puts the cell's text.
  static TSpreadSheetDataAlignHorz ResolvedAlignment(const TSpreadSheetCell& cell,
                                                     const TSpreadSheetCellStyleHandle& style);
  // Whether the text of the cell may run into empty neighbours: plain one-line text only.
  static bool CanOverflow(const TSpreadSheetCell& cell, const TSpreadSheetCellStyleHandle& style);

  // Draws `text` aligned in `cellRect` and clipped to `clipRect` (wider than the cell when the
  // text runs into empty neighbours). `numberColor` is the number format's colour.
  void PaintText(QPainter& painter, const QRect& cellRect, const QRect& clipRect,
                 const QString& text, TColor numberColor, TSpreadSheetDataAlignHorz alignHorz,
                 const TSpreadSheetCellStyleHandle& style);

  // One border line along a cell edge. The line lies on the grid line: for a horizontal side
  // on pixel row `at` from x `from` to x `to`, for a vertical one on pixel column `at`.
  static void PaintBorder(QPainter& painter, bool horizontal, int at, int from, int to,
                          TSpreadSheetCellBorderStyle style, TColor color);
  static bool IsDrawnBorder(TSpreadSheetCellBorderStyle style) {
    return style != sscbsDefault && style != sscbsNone;
  }

 private:
  std::unordered_map<const TSpreadSheetFontHandle*, QFont> fonts_;
  int zoom_ = 100;
};

}  // namespace vantor
