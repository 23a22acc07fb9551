/*
 * Turns a cell style into pixels: brush fills drawn as Qt hatch patterns, the display text in a
 * zoomed pixel-size font with alignment, wrapping, rotation, stacking and shrink-to-fit, and
 * border lines laid on the grid lines. ValueKind feeds both ResolvedAlignment and CanOverflow, so
 * General alignment and overflow agree on what counts as text. FontOf keeps a cache of QFonts
 * keyed by font handle address, which SetZoom and ClearCache empty. Every colour goes through
 * ToQColor, which falls back to a caller-given automatic colour for non-RGB values.
 */
#include "app/grid/grid_cell_painter.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPen>
#include <algorithm>

#include "model/cell.h"

namespace vantor {

namespace {

// Horizontal inset on both sides of the text area, in pixels; the right side gives up one more
// pixel for the grid line.
constexpr int kTextPadding = 2;

// Thin and thick strip variants share one Qt pattern, and Gray75 down to Gray6 map onto Qt's Dense
// patterns from denser to sparser.
Qt::BrushStyle PatternOf(TSpreadSheetCellFillStyle style) {
  switch (style) {
    case sscfsSolid:
      return Qt::SolidPattern;
    case sscfsGray75:
      return Qt::Dense3Pattern;
    case sscfsGray50:
      return Qt::Dense4Pattern;
    case sscfsGray25:
      return Qt::Dense5Pattern;
    case sscfsGray12:
      return Qt::Dense6Pattern;
    case sscfsGray6:
      return Qt::Dense7Pattern;
    case sscfsHorzStrip:
    case sscfsThinHorzStrip:
      return Qt::HorPattern;
    case sscfsVertStrip:
    case sscfsThinVertStrip:
      return Qt::VerPattern;
    // Qt's "forward" diagonal runs from top left to bottom right, the spreadsheet's reverse one.
    case sscfsRevDiagonalStrip:
    case sscfsThinRevDiagonalStrip:
      return Qt::FDiagPattern;
    case sscfsDiagonalStrip:
    case sscfsThinDiagonalStrip:
      return Qt::BDiagPattern;
    case sscfsDiagCrossHatch:
    case sscfsThinDiagCrossHatch:
      return Qt::DiagCrossPattern;
    case sscfsThickCrossHatch:
    case sscfsThinThickCrossHatch:
      return Qt::CrossPattern;
  }
  // Reached only for a value outside the enumerators, since the switch has no default; such a
  // style paints solid.
  return Qt::SolidPattern;
}

// Only the dash pattern comes from here; thickness comes from BorderStyleThickness. Styles not
// listed get SolidLine, which PaintBorder draws as a filled rectangle rather than with a pen.
Qt::PenStyle PenStyleOf(TSpreadSheetCellBorderStyle style) {
  switch (style) {
    case sscbsHair:
    case sscbsDotted:
      return Qt::DotLine;
    case sscbsDashDotDot:
    case sscbsMediumDashDotDot:
      return Qt::DashDotDotLine;
    case sscbsDashDot:
    case sscbsMediumDashDot:
    case sscbsSlantedDashDot:
      return Qt::DashDotLine;
    case sscbsDashed:
    case sscbsMediumDashed:
      return Qt::DashLine;
    default:
      return Qt::SolidLine;
  }
}

// Degrees counter-clockwise; 91..180 stand for clockwise angles.
int RotationDegrees(int rotation) {
  // Example: 135 becomes -45, a clockwise tilt of 45 degrees, and 180 becomes -90; anything above
  // 180 clamps to 90 and anything below -90 clamps to -90.
  if (rotation > 90 && rotation <= 180) return -(rotation - 90);
  return std::clamp(rotation, -90, 90);
}

}  // namespace

// Any bit in the top byte marks a non-RGB value; otherwise the low byte is red and the third byte
// blue, e.g. 0x000080FF gives red 255, green 128, blue 0.
QColor TGridCellPainter::ToQColor(TColor color, const QColor& automatic) {
  if (color & 0xFF000000u) return automatic;
  return QColor(static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF),
                static_cast<int>((color >> 16) & 0xFF));
}

// The key is the handle's address, so two handles describing the same font get separate entries,
// and the cache must be cleared whenever handles may be freed.
const QFont& TGridCellPainter::FontOf(const TSpreadSheetFontHandle& font) {
  auto found = fonts_.find(&font);
  if (found != fonts_.end()) return found->second;
  QFont qfont(QString::fromStdString(font.Name()));
  // The model height is negated into a positive pixel size and scaled by the zoom percent, e.g.
  // -13 at zoom 150 gives about 19 or 20 depending on MulDiv's rounding; it is never below 1.
  qfont.setPixelSize(std::max(1, MulDiv(-font.Height(), zoom_, 100)));
  const TFontStyles style = font.Style();
  qfont.setBold(style.Contains(fsBold));
  qfont.setItalic(style.Contains(fsItalic));
  qfont.setUnderline(style.Contains(fsUnderline));
  qfont.setStrikeOut(style.Contains(fsStrikeOut));
  // The returned reference points into the map, and unordered_map keeps element references valid
  // across later insertions.
  return fonts_.emplace(&font, qfont).first->second;
}

bool TGridCellPainter::HasFill(const TSpreadSheetBrushHandle& brush) {
  // A solid brush with the default background counts as no fill, so the grid's own background
  // shows; a patterned brush always counts, painting white and black for default colours.
  if (brush.Style() == sscfsSolid) return brush.BackgroundColor() != clDefault;
  return true;
}

bool TGridCellPainter::PaintFill(QPainter& painter, const QRect& rect,
                                 const TSpreadSheetBrushHandle& brush) {
  if (!HasFill(brush)) return false;
  const QColor background = ToQColor(brush.BackgroundColor(), Qt::white);
  // The background goes down first and the pattern on top in the foreground colour, because a Qt
  // pattern brush leaves the gaps between its strokes unpainted.
  painter.fillRect(rect, background);
  if (brush.Style() != sscfsSolid)
    painter.fillRect(
        rect, QBrush(ToQColor(brush.ForegroundColor(), Qt::black), PatternOf(brush.Style())));
  return true;
}

// Booleans and errors are centred; integer, float, currency and date values are numbers; anything
// else is text. A formula is classified by its computed result, with an error code checked before
// the value. A formula cell without a formula object counts as text.
TGridValueKind TGridCellPainter::ValueKind(const TSpreadSheetCell& cell) {
  switch (cell.DataType()) {
    case cdtBoolean:
    case cdtError:
      return TGridValueKind::Centred;
    case cdtCurrency:
    case cdtFloat:
    case cdtDateTime:
    case cdtInteger:
      return TGridValueKind::Number;
    case cdtFormula: {
      const TSpreadSheetCustomFormula* formula = cell.AsFormula();
      if (!formula) return TGridValueKind::Text;
      if (formula->ErrorCode() != ecNone) return TGridValueKind::Centred;
      const TVariant value = formula->Value();
      if (value.IsBoolean()) return TGridValueKind::Centred;
      if (value.IsNumeric()) return TGridValueKind::Number;
      return TGridValueKind::Text;
    }
    default:
      return TGridValueKind::Text;
  }
}

TSpreadSheetDataAlignHorz TGridCellPainter::ResolvedAlignment(
    const TSpreadSheetCell& cell, const TSpreadSheetCellStyleHandle& style) {
  // An explicit alignment wins, including Fill, Justify and Distributed, which PaintText handles
  // itself.
  if (style.AlignHorz() != ssahGeneral) return style.AlignHorz();
  // A formula shown as its source text is text.
  if (cell.IsFormulaShown()) return ssahLeft;
  switch (ValueKind(cell)) {
    case TGridValueKind::Number:
      return ssahRight;
    case TGridValueKind::Centred:
      return ssahCenter;
    case TGridValueKind::Text:
      break;
  }
  return ssahLeft;
}

bool TGridCellPainter::CanOverflow(const TSpreadSheetCell& cell,
                                   const TSpreadSheetCellStyleHandle& style) {
  // Wrapped, rotated or shrunk text stays inside its own cell, as do the alignments that spread
  // text over the cell width.
  if (style.WordWrap() || style.Rotation() != 0 || style.States().Contains(csShrinkToFit))
    return false;
  const TSpreadSheetDataAlignHorz align = style.AlignHorz();
  if (align == ssahFill || align == ssahJustify || align == ssahDistributed) return false;
  // Numbers never spill over: they show as much as fits (the format decides).
  return ValueKind(cell) == TGridValueKind::Text || cell.IsFormulaShown();
}

void TGridCellPainter::PaintText(QPainter& painter, const QRect& cellRect, const QRect& clipRect,
                                 const QString& text, TColor numberColor,
                                 TSpreadSheetDataAlignHorz alignHorz,
                                 const TSpreadSheetCellStyleHandle& style) {
  if (text.isEmpty()) return;
  const TSpreadSheetFontHandle& font = *style.Font();
  const QFont& qfont = FontOf(font);
  QColor color = ToQColor(font.Color(), Qt::black);
  // The number format's colour overrides the font colour; a non-RGB format colour falls back to
  // the font colour rather than to black.
  if (numberColor != clDefault) color = ToQColor(numberColor, color);

  // The last pixel row and column belong to the grid lines.
  QRect area = cellRect.adjusted(kTextPadding, 0, -kTextPadding - 1, -1);
  const int indent = style.AlignHorzIndent();
  // The indent only moves the edge the text is aligned to; centred and other alignments ignore it.
  if (alignHorz == ssahLeft) area.setLeft(area.left() + indent);
  if (alignHorz == ssahRight) area.setRight(area.right() - indent);

  // Justify and Distributed, horizontal or vertical, imply wrapping even without the WordWrap
  // flag.
  const bool wrap = style.WordWrap() || alignHorz == ssahJustify || alignHorz == ssahDistributed ||
                    style.AlignVert() == ssavJustify || style.AlignVert() == ssavDistributed;
  // TextDontClip lets drawText go past `area`; the clip rectangle set below is what bounds the
  // text, which is how text runs into empty neighbours.
  int flags = Qt::TextDontClip;
  switch (alignHorz) {
    case ssahRight:
      flags |= Qt::AlignRight;
      break;
    case ssahCenter:
      flags |= Qt::AlignHCenter;
      break;
    case ssahJustify:
    case ssahDistributed:
      flags |= Qt::AlignJustify;
      break;
    default:
      flags |= Qt::AlignLeft;
      break;
  }
  // Any other vertical alignment, including the default, puts the text at the bottom.
  switch (style.AlignVert()) {
    case ssavTop:
    case ssavJustify:
    case ssavDistributed:
      flags |= Qt::AlignTop;
      break;
    case ssavCenter:
      flags |= Qt::AlignVCenter;
      break;
    default:
      flags |= Qt::AlignBottom;
      break;
  }
  if (wrap) flags |= Qt::TextWordWrap;

  painter.save();
  // IntersectClip keeps any clip the caller already set, so a wider clipRect never lets text leave
  // the caller's region.
  painter.setClipRect(clipRect, Qt::IntersectClip);
  painter.setFont(qfont);
  painter.setPen(color);
  QString shown = text;
  // Fill repeats the text as many whole times as fit, at least once; e.g. an advance of 30 in an
  // area 100 wide gives 3 copies. Text with zero advance is shown once.
  if (alignHorz == ssahFill) {
    const int advance = QFontMetrics(qfont).horizontalAdvance(text);
    const int copies = advance > 0 ? std::max(1, area.width() / advance) : 1;
    shown = text.repeated(copies);
  }
  const int rotation = style.Rotation();
  if (rotation == 255) {
    // Stacked: one character under the other.
    QString stacked;
    for (qsizetype i = 0; i < shown.size(); ++i) {
      if (i > 0) stacked += QLatin1Char('\n');
      stacked += shown.at(i);
    }
    // The horizontal alignment is replaced by centring so the column of characters sits in the
    // middle; the vertical alignment is kept.
    painter.drawText(area, (flags & ~Qt::AlignHorizontal_Mask) | Qt::AlignHCenter, stacked);
  } else if (const int degrees = RotationDegrees(rotation); degrees != 0) {
    // Rotated text is drawn in a one-line box the size of its unrotated text, centred on the
    // area's centre, so the alignment and wrap flags do not apply.
    const QFontMetrics metrics(qfont);
    const int width = metrics.horizontalAdvance(shown);
    const int height = metrics.height();
    painter.translate(QRectF(area).center());
    // QPainter rotates clockwise for positive angles, so the counter-clockwise degrees are
    // negated.
    painter.rotate(-degrees);
    painter.drawText(QRect(-width / 2, -height / 2, width, height),
                     Qt::AlignCenter | Qt::TextDontClip, shown);
  } else {
    // Wrapped text and Fill are not shrunk: Fill's repeated text is already sized to span the
    // width.
    if (style.States().Contains(csShrinkToFit) && !wrap && alignHorz != ssahFill) {
      // Shrink to fit: the font goes down until one line fits the cell's width.
      const int advance = QFontMetrics(qfont).horizontalAdvance(shown);
      if (advance > area.width() && area.width() > 0) {
        QFont smaller = qfont;
        // The size scales by width over advance in 64-bit arithmetic, e.g. size 20, advance 150
        // and width 100 give 13; the check above guarantees a positive advance to divide by.
        smaller.setPixelSize(std::max(
            1, static_cast<int>(static_cast<int64_t>(qfont.pixelSize()) * area.width() / advance)));
        painter.setFont(smaller);
      }
    }
    painter.drawText(area, flags, shown);
  }
  painter.restore();
}

// A double border ignores thickness and paints the pixels on either side of `at`, leaving `at`
// blank. Other styles are banded around `at`: thickness 3 covers at-1 to at+1, and an even
// thickness goes one pixel further after `at`, e.g. 2 covers at and at+1.
void TGridCellPainter::PaintBorder(QPainter& painter, bool horizontal, int at, int from, int to,
                                   TSpreadSheetCellBorderStyle style, TColor color) {
  // `from` and `to` are inclusive, so the length counts both ends; a reversed span paints nothing.
  if (!IsDrawnBorder(style) || to < from) return;
  const QColor qcolor = ToQColor(color, Qt::black);
  const int thickness = std::max(1, BorderStyleThickness(style));
  const int length = to - from + 1;
  if (style == sscbsDouble) {
    // Two thin lines with a gap of one pixel, centred on the grid line.
    if (horizontal) {
      painter.fillRect(QRect(from, at - 1, length, 1), qcolor);
      painter.fillRect(QRect(from, at + 1, length, 1), qcolor);
    } else {
      painter.fillRect(QRect(at - 1, from, 1, length), qcolor);
      painter.fillRect(QRect(at + 1, from, 1, length), qcolor);
    }
    return;
  }
  const int start = at - (thickness - 1) / 2;
  const Qt::PenStyle penStyle = PenStyleOf(style);
  // Solid lines are filled rectangles, so they land on whole pixels with no pen rounding.
  if (penStyle == Qt::SolidLine) {
    painter.fillRect(
        horizontal ? QRect(from, start, length, thickness) : QRect(start, from, thickness, length),
        qcolor);
    return;
  }
  painter.save();
  QPen pen(qcolor, thickness, penStyle, Qt::FlatCap);
  painter.setPen(pen);
  painter.setRenderHint(QPainter::Antialiasing, false);
  // The pen runs down the middle of the band, e.g. start 10 with thickness 3 gives 11.5, the
  // centre of pixels 10 to 12. It ends at to + 1 so the flat cap covers the last pixel.
  const qreal middle = start + thickness / 2.0;
  if (horizontal)
    painter.drawLine(QPointF(from, middle), QPointF(to + 1, middle));
  else
    painter.drawLine(QPointF(middle, from), QPointF(middle, to + 1));
  painter.restore();
}

}  // namespace vantor
