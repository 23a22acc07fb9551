// Locale-free number parsing and printing. Everything below the desktop shell converts numbers
// through these helpers: they never look at LC_NUMERIC and accept only plain decimal notation.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vantor {

// Strict decimal: optional sign ("+" or "-"), digits, at most one decimal separator followed by
// digits, optional exponent ("e"/"E", optional sign, digits). At least one digit before or after
// the separator. No spaces, no grouping, no "inf"/"nan"/hex. The result must be finite.
// An empty separator never matches (a text with only digits still parses).
std::optional<double> TryParseDecimal(std::string_view text, std::string_view decimalSeparator = ".");

// Optional sign and decimal digits only; fails on overflow.
std::optional<int64_t> TryParseInt64(std::string_view text);
std::optional<int32_t> TryParseInt32(std::string_view text);

// Shortest text that reads back to the same double ("0.1", "1e+300" style exponent "1E+300").
// Uses "." and is what file formats write.
std::string FormatDoubleRoundTrip(double value);

// General display of a number: at most `significantDigits` significant digits, no trailing
// zeros, the given decimal separator; scientific form ("1.5E+20", "1E-10") when the decimal
// exponent is at least `significantDigits` or the magnitude is below 1E-5. NaN and infinities
// give "NaN", "INF" and "-INF" (callers that show values handle them before).
std::string FormatDoubleGeneral(double value, std::string_view decimalSeparator = ".",
                                int significantDigits = 15);

// A currency amount stored as an integer scaled by 10000: up to four decimals, trailing zeros
// removed, the given decimal separator, no symbol and no grouping ("-1234.5").
std::string FormatCurrencyAmount(int64_t scaled, std::string_view decimalSeparator = ".");

std::string FormatInt(int64_t value);

// Saturating conversions: NaN gives 0, values beyond the range give the nearest bound.
int64_t SaturatingTruncToInt64(double value);
int32_t SaturatingTruncToInt32(double value);
// Nearest integer, halves to even, saturating as above.
int64_t SaturatingRoundToInt64(double value);

}  // namespace vantor
