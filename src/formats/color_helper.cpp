/*
 * Applies a spreadsheet tint to a colour: it converts the RGB channels to hue, saturation and
 * lightness, moves the lightness, and converts back. TColor is read as red in the low byte, green
 * in the next and blue in bits 16 to 23; any value with a high byte set passes through unchanged.
 */
#include "formats/color_helper.h"

#include <algorithm>
#include <cmath>

namespace vantor {
namespace {

struct THsl {
  double H;  // 0..6, in sixths of the colour circle
  double S;  // 0..1
  double L;  // 0..1
};

THsl RgbToHsl(double r, double g, double b) {
  const double high = std::max({r, g, b});
  const double low = std::min({r, g, b});
  const double chroma = high - low;
  THsl hsl{0, 0, (high + low) / 2};
  if (chroma <= 0) return hsl;
  // When chroma is above 0, L lies strictly between 0 and 1 for channels in 0..1, so the divisor 1
  // - |2L - 1| stays positive.
  hsl.S = chroma / (1 - std::fabs(2 * hsl.L - 1));
  if (high == r)
    hsl.H = std::fmod((g - b) / chroma + 6, 6);
  else if (high == g)
    hsl.H = (b - r) / chroma + 2;
  else
    hsl.H = (r - g) / chroma + 4;
  return hsl;
}

void HslToRgb(const THsl& hsl, double& r, double& g, double& b) {
  const double chroma = (1 - std::fabs(2 * hsl.L - 1)) * hsl.S;
  const double x = chroma * (1 - std::fabs(std::fmod(hsl.H, 2) - 1));
  const double low = hsl.L - chroma / 2;
  double r1 = 0, g1 = 0, b1 = 0;
  // The integer part of H picks the sextant; an H of exactly 6 wraps to 0.
  switch (static_cast<int>(hsl.H) % 6) {
    case 0:
      r1 = chroma, g1 = x;
      break;
    case 1:
      r1 = x, g1 = chroma;
      break;
    case 2:
      g1 = chroma, b1 = x;
      break;
    case 3:
      g1 = x, b1 = chroma;
      break;
    case 4:
      r1 = x, b1 = chroma;
      break;
    default:
      r1 = chroma, b1 = x;
      break;
  }
  r = r1 + low;
  g = g1 + low;
  b = b1 + low;
}

// A channel of 0..1 to 0..255, nearest (halves away from zero).
TColor ToChannel(double value) {
  return static_cast<TColor>(std::lround(std::clamp(value, 0.0, 1.0) * 255));
}

}  // namespace

TColor TSpreadSheetColorHelper::ApplyTint(TColor color, double tint) {
  if (tint == 0 || std::isnan(tint) || (color & 0xFF000000u) != 0) return color;
  tint = std::clamp(tint, -1.0, 1.0);
  THsl hsl = RgbToHsl((color & 0xFFu) / 255.0, ((color >> 8) & 0xFFu) / 255.0,
                      ((color >> 16) & 0xFFu) / 255.0);
  // Example: an L of 0.5 with a tint of 0.2 becomes 0.2 + 0.8 x 0.5 = 0.6, and with a tint of -0.2
  // it becomes 0.5 x 0.8 = 0.4.
  hsl.L = tint < 0 ? hsl.L * (1 + tint) : tint + (1 - tint) * hsl.L;
  double r = 0, g = 0, b = 0;
  HslToRgb(hsl, r, g, b);
  return ToChannel(r) | (ToChannel(g) << 8) | (ToChannel(b) << 16);
}

}  // namespace vantor
