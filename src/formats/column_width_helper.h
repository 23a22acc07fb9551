// Column widths as spreadsheet files store them: in characters of the maximum digit width of
// the workbook's default font, plus padding, in 1/256 steps. Converts between those widths, the
// character counts users type and pixels at 96 per inch.
#pragma once

#include "platform/font_metrics.h"

namespace vantor {

class TSpreadSheetFontHandle;

class TSpreadSheetExcelColumnWidthHelper {
 public:
  // The workbook's default font: Calibri 11.
  TSpreadSheetExcelColumnWidthHelper();

  // Copies the font's name, size and bold and italic styles.
  void SetFont(const TSpreadSheetFontHandle& font);
  const TFontDescription& Font() const noexcept { return font_; }

  // The widest of the digits "0" to "9" in the font, in pixels.
  int MaxDigitWidth();
  // The font's ascent plus descent in pixels: the width of two spaces in the units some
  // formats use for indents.
  int TwoSpacesWidth();

  double CharsNumberToWidth(double chars);
  int CharsNumberToPixels(double chars);
  int WidthToPixels(double width);
  double WidthToCharsNumber(double width);
  double PixelsToWidth(int pixels);
  int PixelsToCharsNumber(int pixels);
  int PixelsToSpacesNumber(int pixels);
  int SpacesNumberToPixels(int spaces);

 private:
  void MeasureFont();

  TFontDescription font_{"Calibri", 11};
  // Measured on first use, dropped when the font changes (0: not measured yet).
  int maxDigitWidth_ = 0;
  int twoSpacesWidth_ = 0;
};

}  // namespace vantor
