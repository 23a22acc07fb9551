// Tints applied to colours (0x00BBGGRR) through hue, saturation and lightness.
#include "formats/color_helper.h"

#include <gtest/gtest.h>

#include <limits>

namespace vantor {
namespace {

constexpr TColor Rgb(unsigned r, unsigned g, unsigned b) {
  return static_cast<TColor>(r | (g << 8) | (b << 16));
}

struct TTintCase {
  TColor Color;
  double Tint;
  TColor Expected;
};

// Expected values: worked by hand for the greys and pure red (lightness 0.5 +/- half of its
// distance to black or white gives channels of 127.5, rounded to 128); the Office accent colour
// 4472C4 with Python's colorsys (hls conversion, channels rounded half up), which gives the
// values Excel's palette shows: "Lighter 80%" DAE3F3, "Lighter 40%" 8FAADC, "Darker 25%" 2F5597.
const TTintCase kTintCases[] = {
    {Rgb(255, 255, 255), -0.5, Rgb(128, 128, 128)},
    {Rgb(0, 0, 0), 0.5, Rgb(128, 128, 128)},
    {Rgb(255, 0, 0), -0.5, Rgb(128, 0, 0)},
    {Rgb(255, 0, 0), 0.5, Rgb(255, 128, 128)},
    {Rgb(68, 114, 196), 0.7999816888943144, Rgb(0xDA, 0xE3, 0xF3)},
    {Rgb(68, 114, 196), 0.3999755859375, Rgb(0x8F, 0xAA, 0xDC)},
    {Rgb(68, 114, 196), -0.249977111117893, Rgb(0x2F, 0x55, 0x97)},
    {Rgb(112, 48, 160), 0.5, Rgb(185, 139, 220)},
    {Rgb(68, 114, 196), 1, Rgb(255, 255, 255)},
    {Rgb(68, 114, 196), -1, Rgb(0, 0, 0)},
    // Beyond -1..1 the tint stops at white or black.
    {Rgb(68, 114, 196), 1.5, Rgb(255, 255, 255)},
    {Rgb(68, 114, 196), -7, Rgb(0, 0, 0)},
};

TEST(ColorHelperTest, TintsMoveTheLightness) {
  for (const TTintCase& c : kTintCases)
    EXPECT_EQ(TSpreadSheetColorHelper::ApplyTint(c.Color, c.Tint), c.Expected)
        << std::hex << c.Color << " tint " << c.Tint;
}

TEST(ColorHelperTest, NoTintAndNonRgbColoursComeBackUnchanged) {
  for (TColor color : {Rgb(1, 2, 3), Rgb(68, 114, 196), Rgb(255, 255, 255)}) {
    EXPECT_EQ(TSpreadSheetColorHelper::ApplyTint(color, 0), color);
    EXPECT_EQ(TSpreadSheetColorHelper::ApplyTint(color, std::numeric_limits<double>::quiet_NaN()),
              color);
  }
  EXPECT_EQ(TSpreadSheetColorHelper::ApplyTint(clDefault, 0.5), clDefault);
  EXPECT_EQ(TSpreadSheetColorHelper::ApplyTint(0x80000005u, -0.5), 0x80000005u);
}

}  // namespace
}  // namespace vantor
