/*
 * Converts between stored column widths, character counts and pixels, using the widest digit of
 * the current font. That width is measured lazily through the default font metrics service and
 * cached until SetFont clears it. Stored widths carry 5 pixels of padding and are rounded down to
 * steps of 1/256.
 */
#include "formats/column_width_helper.h"

#include <algorithm>
#include <cmath>

#include "model/cell_style_parts.h"
#include "platform/numbers.h"

namespace vantor {
namespace {

int ToInt(double value) {
  return static_cast<int>(SaturatingTruncToInt32(value));
}

}  // namespace

TSpreadSheetExcelColumnWidthHelper::TSpreadSheetExcelColumnWidthHelper() = default;

void TSpreadSheetExcelColumnWidthHelper::SetFont(const TSpreadSheetFontHandle& font) {
  font_.Family = font.Name();
  font_.SizePoints = font.Size();
  font_.Bold = font.Style().Contains(fsBold);
  font_.Italic = font.Style().Contains(fsItalic);
  // Clearing both caches makes the next conversion measure the new font.
  maxDigitWidth_ = 0;
  twoSpacesWidth_ = 0;
}

void TSpreadSheetExcelColumnWidthHelper::MeasureFont() {
  if (maxDigitWidth_ > 0) return;
  TFontMetricsService& service = TFontMetricsService::Default();
  // Every conversion divides by these; a font that measures nothing (a size of 0, say) counts
  // as one pixel so that widths stay finite.
  maxDigitWidth_ = std::max(1, service.MaxDigitWidth(font_));
  twoSpacesWidth_ = std::max(1, service.Metrics(font_).Height());
}

int TSpreadSheetExcelColumnWidthHelper::MaxDigitWidth() {
  MeasureFont();
  return maxDigitWidth_;
}

int TSpreadSheetExcelColumnWidthHelper::TwoSpacesWidth() {
  MeasureFont();
  return twoSpacesWidth_;
}

double TSpreadSheetExcelColumnWidthHelper::CharsNumberToWidth(double chars) {
  const double m = MaxDigitWidth();
  // Example with a 7-pixel digit: 8.43 characters give trunc((59.01 + 5) / 7 x 256) / 256 =
  // trunc(2340.9) / 256 = 9.140625.
  return std::trunc((m * chars + 5) / m * 256) / 256;
}

int TSpreadSheetExcelColumnWidthHelper::CharsNumberToPixels(double chars) {
  return WidthToPixels(CharsNumberToWidth(chars));
}

int TSpreadSheetExcelColumnWidthHelper::WidthToPixels(double width) {
  const double m = MaxDigitWidth();
  // Example with m = 7: trunc(128 / 7) = 18, so a width of 9.140625 gives (18 + 2340) / 256 x 7 =
  // 64.48, truncated to 64 pixels.
  return ToInt((std::trunc(128 / m) + width * 256) / 256 * m);
}

double TSpreadSheetExcelColumnWidthHelper::WidthToCharsNumber(double width) {
  const double m = MaxDigitWidth();
  // Rounds to two decimals. Continuing the example, 64 pixels give trunc((59 / 7) x 100 + 0.5) /
  // 100 = 8.43, which gets back the starting count.
  return std::trunc((WidthToPixels(width) - 5) / m * 100 + 0.5) / 100;
}

double TSpreadSheetExcelColumnWidthHelper::PixelsToWidth(int pixels) {
  return CharsNumberToWidth((static_cast<double>(pixels) - 5) / MaxDigitWidth());
}

int TSpreadSheetExcelColumnWidthHelper::PixelsToCharsNumber(int pixels) {
  return ToInt(WidthToCharsNumber(PixelsToWidth(pixels)));
}

int TSpreadSheetExcelColumnWidthHelper::PixelsToSpacesNumber(int pixels) {
  // TwoSpacesWidth is at least 1, so the divisor here is never zero.
  return MulDiv(pixels, 2, TwoSpacesWidth());
}

int TSpreadSheetExcelColumnWidthHelper::SpacesNumberToPixels(int spaces) {
  return MulDiv(spaces, TwoSpacesWidth(), 2);
}

}  // namespace vantor
