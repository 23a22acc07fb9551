// Conversions between the units documents use for lengths: pixels at 96 per inch, inches,
// millimetres, points and measures written with their unit ("2.5cm").
#pragma once

#include <string_view>

namespace vantor {

class TValueUnitsHelper {
 public:
  // The integer forms round to the nearest pixel, halves to even, and saturate at the int range.
  static int InchesToPixels(double value);
  static double PixelsToInches(double value);
  static double PixelsToMillimeters(double value);
  static double PixelsToPoints(double value);
  static int PointsToPixels(double value);
  // A number (with "." as decimal separator) directly followed by "mm", "cm", "pt" or "in";
  // 0 for any other unit, no unit or no number.
  static int ValueToPixels(std::string_view value);
  // Through whole pixels, as ValueToPixels.
  static double ValueToInches(std::string_view value);
};

}  // namespace vantor
