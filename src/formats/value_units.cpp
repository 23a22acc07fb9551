/*
 * Converts lengths between pixels (96 per inch), inches, millimetres and points, and parses
 * measures written as a number followed by a unit. Every integer result goes through RoundToInt,
 * which gives 0 for NaN, rounds halves to even and clamps to the int range. ValueToPixels splits
 * the text after its last digit or point, parses the front strictly and scales it by the unit.
 * ValueToInches goes through whole pixels, so it drops any fraction of a pixel.
 */
#include "formats/value_units.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <system_error>

namespace vantor {
namespace {

constexpr double kPixelsPerInch = 96;
constexpr double kMillimetersPerInch = 25.4;
constexpr double kCentimetersPerInch = 2.54;
constexpr double kPointsPerInch = 72;

int RoundToInt(double value) {
  if (std::isnan(value)) return 0;
  // Under the default rounding mode nearbyint takes halves to the even neighbour.
  const double rounded = std::nearbyint(value);
  // Clamping happens before the cast because converting an out-of-range double to int is
  // undefined; infinities also end up here.
  if (rounded >= static_cast<double>(std::numeric_limits<int>::max()))
    return std::numeric_limits<int>::max();
  if (rounded <= static_cast<double>(std::numeric_limits<int>::min()))
    return std::numeric_limits<int>::min();
  return static_cast<int>(rounded);
}

// The whole text as one finite decimal number (a leading "+" or "-" allowed).
std::optional<double> ParseNumber(std::string_view text) {
  if (!text.empty() && text.front() == '+') {
    text.remove_prefix(1);
    // from_chars accepts a leading "-" but not "+", so the plus is stripped by hand, and "+-5" is
    // rejected instead of being read as negative.
    if (!text.empty() && text.front() == '-') return std::nullopt;
  }
  if (text.empty()) return std::nullopt;
  double number = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, error] = std::from_chars(text.data(), end, number);
  // Rejects trailing characters, values out of double range, and parsed infinities or NaN.
  if (error != std::errc() || ptr != end || !std::isfinite(number)) return std::nullopt;
  return number;
}

}  // namespace

int TValueUnitsHelper::InchesToPixels(double value) {
  return RoundToInt(value * kPixelsPerInch);
}

double TValueUnitsHelper::PixelsToInches(double value) {
  return value / kPixelsPerInch;
}

double TValueUnitsHelper::PixelsToMillimeters(double value) {
  return value * kMillimetersPerInch / kPixelsPerInch;
}

double TValueUnitsHelper::PixelsToPoints(double value) {
  // 72 points per 96 pixels is 0.75, so 8 pixels are 6 points.
  return value * 0.75;
}

int TValueUnitsHelper::PointsToPixels(double value) {
  // 10 points are 13.33 pixels, which rounds to 13.
  return RoundToInt(value / 0.75);
}

int TValueUnitsHelper::ValueToPixels(std::string_view value) {
  // The number runs up to the last digit or decimal point; the rest is the unit.
  const size_t last = value.find_last_of("0123456789.");
  // For "2.5cm" the last digit is at index 2, giving the number "2.5" and the unit "cm", so the
  // result is 2.5 / 2.54 * 96 = 94.49, rounded to 94. A bare "12" has an empty unit and gives 0.
  if (last == std::string_view::npos) return 0;
  const std::optional<double> number = ParseNumber(value.substr(0, last + 1));
  if (!number) return 0;
  const std::string_view unit = value.substr(last + 1);
  if (unit == "mm") return RoundToInt(*number / kMillimetersPerInch * kPixelsPerInch);
  if (unit == "cm") return RoundToInt(*number / kCentimetersPerInch * kPixelsPerInch);
  if (unit == "pt") return RoundToInt(*number / kPointsPerInch * kPixelsPerInch);
  if (unit == "in") return RoundToInt(*number * kPixelsPerInch);
  return 0;
}

double TValueUnitsHelper::ValueToInches(std::string_view value) {
  // "1mm" gives 3.78 pixels, rounded to 4, which comes back as 0.0417 inches rather than 0.0394.
  return PixelsToInches(ValueToPixels(value));
}

}  // namespace vantor
