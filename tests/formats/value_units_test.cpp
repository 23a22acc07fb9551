// Length conversions at 96 pixels per inch.
#include "formats/value_units.h"

#include <gtest/gtest.h>

#include <limits>

namespace vantor {
namespace {

TEST(ValueUnitsTest, IntegerFormsRoundHalvesToEven) {
  struct TCase {
    double Value;
    int Inches;  // InchesToPixels(Value)
  };
  // Multiples of 1/64 inch make exact halves of a pixel: 1.5, 4.5, 7.5.
  const TCase cases[] = {
      {1, 96},       {0.5, 48},       {0.015625, 2}, {0.046875, 4},
      {0.078125, 8}, {-0.046875, -4}, {0, 0},        {1e300, std::numeric_limits<int>::max()}};
  for (const TCase& c : cases)
    EXPECT_EQ(TValueUnitsHelper::InchesToPixels(c.Value), c.Inches) << c.Value;

  // Points: 12 pt = 16 px; 11 pt = 14.67 px; 1.125, 1.875 and 2.625 pt are 1.5, 2.5 and 3.5 px.
  const TCase points[] = {{12, 16},   {11, 15},   {10, 13},    {1.125, 2},
                          {1.875, 2}, {2.625, 4}, {-1.875, -2}};
  for (const TCase& c : points)
    EXPECT_EQ(TValueUnitsHelper::PointsToPixels(c.Value), c.Inches) << c.Value;
  EXPECT_EQ(TValueUnitsHelper::InchesToPixels(std::numeric_limits<double>::quiet_NaN()), 0);
}

TEST(ValueUnitsTest, PixelsConvertToOtherUnits) {
  EXPECT_DOUBLE_EQ(TValueUnitsHelper::PixelsToInches(48), 0.5);
  EXPECT_DOUBLE_EQ(TValueUnitsHelper::PixelsToInches(96), 1);
  EXPECT_DOUBLE_EQ(TValueUnitsHelper::PixelsToMillimeters(96), 25.4);
  EXPECT_DOUBLE_EQ(TValueUnitsHelper::PixelsToMillimeters(48), 12.7);
  EXPECT_DOUBLE_EQ(TValueUnitsHelper::PixelsToPoints(16), 12);
  EXPECT_DOUBLE_EQ(TValueUnitsHelper::PixelsToPoints(1), 0.75);
}

TEST(ValueUnitsTest, MeasuresWithUnitsConvertToPixels) {
  struct TCase {
    const char* Text;
    int Pixels;
  };
  // Exact: one inch in each unit, and forms of the number.
  const TCase exact[] = {{"1in", 96},  {"0.5in", 48}, {"2.54cm", 96}, {"25.4mm", 96},
                         {"72pt", 96}, {"12pt", 16},  {".5in", 48},   {"1.in", 96},
                         {"+1in", 96}, {"-1in", -96}};
  // Rounded: 2.5 cm = 94.49, 10 mm = 1 cm = 37.80, 1e1 pt = 13.33 pixels.
  const TCase rounded[] = {{"2.5cm", 94}, {"10mm", 38}, {"1cm", 38}, {"1e1pt", 13}};
  // Another unit, no unit, no number or a number that is not one give 0.
  const TCase none[] = {{"1.5px", 0},   {"1.5", 0},     {"12", 0},    {"cm", 0},
                        {"", 0},        {"1 cm", 0},    {"1CM", 0},   {"abc1in", 0},
                        {"1.2.3in", 0}, {"1e999in", 0}, {"+-1in", 0}, {"1.5e", 0}};
  const auto check = [](const auto& cases) {
    for (const TCase& c : cases)
      EXPECT_EQ(TValueUnitsHelper::ValueToPixels(c.Text), c.Pixels) << c.Text;
  };
  check(exact);
  check(rounded);
  check(none);
}

TEST(ValueUnitsTest, MeasuresConvertToInchesThroughWholePixels) {
  EXPECT_DOUBLE_EQ(TValueUnitsHelper::ValueToInches("2.54cm"), 1);
  EXPECT_DOUBLE_EQ(TValueUnitsHelper::ValueToInches("1cm"), 38.0 / 96);
  EXPECT_DOUBLE_EQ(TValueUnitsHelper::ValueToInches("36pt"), 0.5);
  EXPECT_DOUBLE_EQ(TValueUnitsHelper::ValueToInches("1em"), 0);
}

}  // namespace
}  // namespace vantor
