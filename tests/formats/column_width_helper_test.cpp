// Column widths in characters of the default font's maximum digit width. Expected values are
// worked by hand from the conversion formulas with Calibri 11 (maximum digit width m = 7
// pixels, ascent + descent h = 18 pixels) and agree with Excel's published defaults: 8.43
// characters are 64 pixels and are stored as the width 9.140625.
#include "formats/column_width_helper.h"

#include <gtest/gtest.h>

#include <memory>

#include "model/cell_style_parts.h"

namespace vantor {
namespace {

// Font handles are not copyable.
std::unique_ptr<TSpreadSheetFontHandle> Font(const char* name, int size, TFontStyles style = {}) {
  auto font = std::make_unique<TSpreadSheetFontHandle>();
  font->SetName(name);
  font->SetSize(size);
  font->SetStyle(style);
  return font;
}

TEST(ColumnWidthHelperTest, StartsWithTheDefaultFont) {
  TSpreadSheetExcelColumnWidthHelper helper;
  EXPECT_EQ(helper.Font(), (TFontDescription{"Calibri", 11}));
  EXPECT_EQ(helper.MaxDigitWidth(), 7);
  EXPECT_EQ(helper.TwoSpacesWidth(), 18);
}

struct TWidthCase {
  double Chars;    // characters
  double Width;    // CharsNumberToWidth(Chars): (7 n + 5) / 7 in 1/256 steps, cut
  int Pixels;      // WidthToPixels(Width): (18 + 256 w) / 256 x 7, cut (128 / 7 cuts to 18)
  int WholeChars;  // PixelsToCharsNumber(Pixels)
};

const TWidthCase kWidthCases[] = {
    {8.43, 9.140625, 64, 8},   // 64.01 / 7 x 256 = 2340.94; 2358 / 256 x 7 = 64.48
    {0, 0.7109375, 5, 0},      // 5 / 7 x 256 = 182.86; 200 / 256 x 7 = 5.47
    {1, 1.7109375, 12, 1},     // 12 / 7 x 256 = 438.86; 456 / 256 x 7 = 12.47
    {10, 10.7109375, 75, 10},  // 75 / 7 x 256 = 2742.86; 2760 / 256 x 7 = 75.47
};

TEST(ColumnWidthHelperTest, ConvertsCharactersWidthsAndPixels) {
  TSpreadSheetExcelColumnWidthHelper helper;
  for (const TWidthCase& c : kWidthCases) {
    SCOPED_TRACE(c.Chars);
    EXPECT_DOUBLE_EQ(helper.CharsNumberToWidth(c.Chars), c.Width);
    EXPECT_EQ(helper.WidthToPixels(c.Width), c.Pixels);
    EXPECT_EQ(helper.CharsNumberToPixels(c.Chars), c.Pixels);
    // (p - 5) / 7 characters give back the same width.
    EXPECT_DOUBLE_EQ(helper.PixelsToWidth(c.Pixels), c.Width);
    // (p - 5) / 7 to hundredths: 59 / 7 = 8.428... -> 8.43.
    EXPECT_DOUBLE_EQ(helper.WidthToCharsNumber(c.Width), c.Chars);
    EXPECT_EQ(helper.PixelsToCharsNumber(c.Pixels), c.WholeChars);
  }
  // A width that is not on the 1/256 grid of a character count: (18 + 2158.08) / 256 x 7.
  EXPECT_EQ(helper.WidthToPixels(8.43), 59);
}

TEST(ColumnWidthHelperTest, SpacesUseTheFontHeight) {
  TSpreadSheetExcelColumnWidthHelper helper;
  // p x 2 / 18 and s x 18 / 2, to the nearest.
  EXPECT_EQ(helper.PixelsToSpacesNumber(0), 0);
  EXPECT_EQ(helper.PixelsToSpacesNumber(13), 1);  // 1.44
  EXPECT_EQ(helper.PixelsToSpacesNumber(14), 2);  // 1.56
  EXPECT_EQ(helper.PixelsToSpacesNumber(27), 3);
  EXPECT_EQ(helper.SpacesNumberToPixels(1), 9);
  EXPECT_EQ(helper.SpacesNumberToPixels(3), 27);

  // Arial 10: ascent + descent 16 pixels; halves round away from zero.
  helper.SetFont(*Font("Arial", 10));
  EXPECT_EQ(helper.TwoSpacesWidth(), 16);
  EXPECT_EQ(helper.PixelsToSpacesNumber(20), 3);  // 2.5
  EXPECT_EQ(helper.SpacesNumberToPixels(3), 24);
  EXPECT_EQ(helper.CharsNumberToPixels(8.43), 64);  // Arial 10's digits are 7 pixels too
}

TEST(ColumnWidthHelperTest, SetFontCopiesTheFontAndMeasuresItAgain) {
  TSpreadSheetExcelColumnWidthHelper helper;
  EXPECT_EQ(helper.MaxDigitWidth(), 7);
  helper.SetFont(*Font("Liberation Serif", 12, TFontStyles{fsBold, fsItalic}));
  EXPECT_EQ(helper.Font(), (TFontDescription{"Liberation Serif", 12, true, true}));

  // A font that measures nothing counts as one pixel wide and high: no division by zero.
  helper.SetFont(*Font("Calibri", 0));
  EXPECT_EQ(helper.MaxDigitWidth(), 1);
  EXPECT_EQ(helper.TwoSpacesWidth(), 1);
  EXPECT_DOUBLE_EQ(helper.CharsNumberToWidth(1), 6);  // (1 + 5) / 1
  EXPECT_EQ(helper.WidthToPixels(6), 6);              // (128 + 1536) / 256 = 6.5
  EXPECT_EQ(helper.SpacesNumberToPixels(3), 2);       // 1.5
  EXPECT_EQ(helper.PixelsToSpacesNumber(5), 10);

  helper.SetFont(*Font("Calibri", 11));
  EXPECT_EQ(helper.MaxDigitWidth(), 7);
  EXPECT_EQ(helper.TwoSpacesWidth(), 18);
}

}  // namespace
}  // namespace vantor
