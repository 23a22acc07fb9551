/*
 * Converts between text and numbers without the C locale. Parsing first checks the whole text by
 * hand, then hands a rebuilt copy in one fixed form to std::from_chars. Formatting starts from
 * std::to_chars output and rewrites its exponent or its digit layout. The anonymous helpers wrap
 * to_chars results as string views and give the texts for NaN and infinities that both double
 * formatters share. The saturating conversions clamp before they cast, and the rounding one goes
 * through the truncating one for its bounds.
 */
#include "platform/numbers.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace vantor {
namespace {

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// Returns the index of the first non-digit at or after pos, or text.size() when digits run to the
// end; with no digit at pos it returns pos unchanged.
size_t SkipDigits(std::string_view text, size_t pos) {
  while (pos < text.size() && IsDigit(text[pos])) ++pos;
  return pos;
}

// Both overloads return a view into the caller's buffer, valid only while that buffer lives; the
// shortest and scientific forms asked for below fit in the 64-byte buffers used.
std::string_view ToChars(char* first, char* last, double value) {
  const auto result = std::to_chars(first, last, value);
  return {first, static_cast<size_t>(result.ptr - first)};
}

std::string_view ToChars(char* first, char* last, double value, std::chars_format format,
                         int precision) {
  const auto result = std::to_chars(first, last, value, format, precision);
  return {first, static_cast<size_t>(result.ptr - first)};
}

std::string NonFiniteText(double value) {
  if (std::isnan(value)) return "NaN";
  return value < 0 ? "-INF" : "INF";
}

}  // namespace

// Checks the grammar in one pass and records the integer, fraction and exponent slices, then
// rebuilds them as "[-]int[.frac][e exp]" for from_chars. Example with separator ",": "+,5E2"
// gives intDigits empty, fracDigits "5" and exponent "2", is rebuilt as "0.5e2" and reads as 50.
std::optional<double> TryParseDecimal(std::string_view text, std::string_view decimalSeparator) {
  size_t pos = 0;
  bool negative = false;
  if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
    negative = text[pos] == '-';
    ++pos;
  }
  const size_t intStart = pos;
  pos = SkipDigits(text, pos);
  const std::string_view intDigits = text.substr(intStart, pos - intStart);
  std::string_view fracDigits;
  if (!decimalSeparator.empty() && text.substr(pos).starts_with(decimalSeparator)) {
    pos += decimalSeparator.size();
    const size_t fracStart = pos;
    pos = SkipDigits(text, pos);
    fracDigits = text.substr(fracStart, pos - fracStart);
  }
  // A lone sign or a lone separator has no digits and is refused here, before any exponent is
  // looked at.
  if (intDigits.empty() && fracDigits.empty()) return std::nullopt;
  std::string_view exponent;
  if (pos < text.size() && (text[pos] == 'e' || text[pos] == 'E')) {
    const size_t expStart = pos + 1;
    size_t digitsStart = expStart;
    if (digitsStart < text.size() && (text[digitsStart] == '+' || text[digitsStart] == '-')) {
      ++digitsStart;
    }
    pos = SkipDigits(text, digitsStart);
    // An "e" with no digits after it, as in "1e" or "1e+", makes the whole text invalid instead of
    // ending the number before it.
    if (pos == digitsStart) return std::nullopt;
    exponent = text.substr(expStart, pos - expStart);
  }
  // Any trailing byte, including a second separator or a space, fails the parse.
  if (pos != text.size()) return std::nullopt;

  // from_chars knows only "." and no leading "+", so the checked text is rewritten in the
  // one form it reads; short texts (nearly all) stay on the stack.
  const size_t plainSize = (negative ? 1 : 0) + (intDigits.empty() ? 1 : intDigits.size()) +
                           (fracDigits.empty() ? 0 : 1 + fracDigits.size()) +
                           (exponent.empty() ? 0 : 1 + exponent.size());
  // plainSize counts the sign, the integer digits or the single "0" that stands in for none, "."
  // plus the fraction, and "e" plus the exponent text with its sign; the appends below write
  // exactly that many bytes.
  char small[64];
  std::string large;
  char* plainData = small;
  if (plainSize > sizeof small) {
    large.resize(plainSize);
    plainData = large.data();
  }
  char* out = plainData;
  const auto append = [&out](std::string_view part) {
    for (char c : part) *out++ = c;
  };
  if (negative) append("-");
  append(intDigits.empty() ? std::string_view("0") : intDigits);
  if (!fracDigits.empty()) {
    append(".");
    append(fracDigits);
  }
  if (!exponent.empty()) {
    append("e");
    append(exponent);
  }
  const std::string_view plain(plainData, plainSize);
  double value = 0;
  const auto result = std::from_chars(plain.data(), plain.data() + plain.size(), value);
  // from_chars must consume the whole rebuilt text; for out-of-range input it still reports the
  // end of the match, so that case reaches the next check.
  if (result.ptr != plain.data() + plain.size()) return std::nullopt;
  if (result.ec == std::errc::result_out_of_range) {
    // Out of range is either an overflow (refused: not finite) or an underflow, which is a
    // legitimate zero. The decimal magnitude tells them apart.
    long long magnitude = 0;
    // magnitude is the decimal position of the leading nonzero digit: "123.4" gives 3 and "0.004"
    // gives -2. Adding the exponent gives the power of ten the value starts at, so "1e-400" sums
    // to -399 and becomes zero, while "1e400" sums to 401 and is refused.
    const size_t firstNonZero = intDigits.find_first_not_of('0');
    if (firstNonZero != std::string_view::npos) {
      magnitude = static_cast<long long>(intDigits.size() - firstNonZero);
    } else {
      const size_t fracNonZero = fracDigits.find_first_not_of('0');
      // Digits that are all zero, as in "0e99999", give zero whatever the exponent, keeping the
      // sign.
      if (fracNonZero == std::string_view::npos) return negative ? -0.0 : 0.0;
      magnitude = -static_cast<long long>(fracNonZero);
    }
    long long exp = 0;
    std::string_view expDigits = exponent;
    bool expNegative = false;
    if (!expDigits.empty() && (expDigits[0] == '+' || expDigits[0] == '-')) {
      expNegative = expDigits[0] == '-';
      expDigits.remove_prefix(1);
    }
    for (char c : expDigits) {
      exp = exp * 10 + (c - '0');
      // Accumulation stops past a billion so that a long exponent cannot overflow long long; only
      // the sign of the sum matters to the test.
      if (exp > 1'000'000'000LL) break;
    }
    if (expNegative) exp = -exp;
    if (magnitude + exp < 0) return negative ? -0.0 : 0.0;
    return std::nullopt;
  }
  if (result.ec != std::errc() || !std::isfinite(value)) return std::nullopt;
  return value;
}

// The digits are read into uint64_t with the sign removed, so the range test is made against
// INT64_MAX and INT64_MAX + 1. "-9223372036854775808" gives INT64_MIN, one more is refused, and a
// text beyond the uint64 range fails in from_chars.
std::optional<int64_t> TryParseInt64(std::string_view text) {
  bool negative = false;
  if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
    negative = text[0] == '-';
    text.remove_prefix(1);
  }
  // Also refuses a second sign and the empty text left after a lone sign.
  if (text.empty() || SkipDigits(text, 0) != text.size()) return std::nullopt;
  uint64_t magnitude = 0;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), magnitude);
  if (result.ec != std::errc() || result.ptr != text.data() + text.size()) return std::nullopt;
  constexpr uint64_t kMax = static_cast<uint64_t>(std::numeric_limits<int64_t>::max());
  if (negative) {
    if (magnitude > kMax + 1) return std::nullopt;
    if (magnitude == kMax + 1) return std::numeric_limits<int64_t>::min();
    return -static_cast<int64_t>(magnitude);
  }
  if (magnitude > kMax) return std::nullopt;
  return static_cast<int64_t>(magnitude);
}

// Goes through the 64-bit parser so that syntax and overflow rules are the same, then refuses
// values outside int32.
std::optional<int32_t> TryParseInt32(std::string_view text) {
  const std::optional<int64_t> value = TryParseInt64(text);
  if (!value || *value < std::numeric_limits<int32_t>::min() ||
      *value > std::numeric_limits<int32_t>::max()) {
    return std::nullopt;
  }
  return static_cast<int32_t>(*value);
}

// to_chars gives the shortest form that reads back the same; only its exponent is rewritten. "e"
// becomes "E", a sign is forced and leading exponent zeros are dropped, so a printf-style "1e-07"
// becomes "1E-7".
std::string FormatDoubleRoundTrip(double value) {
  if (!std::isfinite(value)) return NonFiniteText(value);
  char buffer[64];
  const std::string_view shortest = ToChars(buffer, buffer + sizeof buffer, value);
  const size_t e = shortest.find('e');
  if (e == std::string_view::npos) return std::string(shortest);
  std::string out(shortest.substr(0, e));
  out.push_back('E');
  std::string_view exponent = shortest.substr(e + 1);
  if (!exponent.empty() && (exponent[0] == '+' || exponent[0] == '-')) {
    out.push_back(exponent[0]);
    exponent.remove_prefix(1);
  } else {
    out.push_back('+');
  }
  while (exponent.size() > 1 && exponent[0] == '0') exponent.remove_prefix(1);
  out.append(exponent);
  return out;
}

std::string FormatDoubleGeneral(double value, std::string_view decimalSeparator,
                                int significantDigits) {
  if (!std::isfinite(value)) return NonFiniteText(value);
  // Zero has no leading digit for the exponent logic; returning here also prints -0.0 as "0".
  if (value == 0) return "0";
  const int digitsWanted = significantDigits < 1    ? 1
                           : significantDigits > 17 ? 17
                                                    : significantDigits;
  char buffer[64];
  const std::string_view sci = ToChars(buffer, buffer + sizeof buffer, value,
                                       std::chars_format::scientific, digitsWanted - 1);
  const size_t e = sci.find('e');
  std::string_view mantissa = sci.substr(0, e);
  const bool negative = !mantissa.empty() && mantissa[0] == '-';
  if (negative) mantissa.remove_prefix(1);
  int exponent = 0;
  {
    std::string_view expText = sci.substr(e + 1);
    if (!expText.empty() && expText[0] == '+') expText.remove_prefix(1);
    std::from_chars(expText.data(), expText.data() + expText.size(), exponent);
  }
  std::string digits;
  for (char c : mantissa) {
    if (IsDigit(c)) digits.push_back(c);
  }
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();

  std::string out;
  if (negative) out.push_back('-');
  // Plain notation covers exponents -5 through digitsWanted-1. When trailing zeros were trimmed
  // from a whole number, they are padded back: 1200 gives digits "12" plus two zeros.
  if (exponent >= -5 && exponent < digitsWanted) {
    if (exponent >= 0) {
      const size_t intCount = static_cast<size_t>(exponent) + 1;
      if (digits.size() <= intCount) {
        out.append(digits);
        out.append(intCount - digits.size(), '0');
      } else {
        out.append(digits, 0, intCount);
        out.append(decimalSeparator);
        out.append(digits, intCount, std::string::npos);
      }
    } else {
      // For exponent -4, as in 0.00012, -exponent-1 = 3 zeros go between the separator and the
      // digits, giving "0.00012".
      out.push_back('0');
      out.append(decimalSeparator);
      out.append(static_cast<size_t>(-exponent - 1), '0');
      out.append(digits);
    }
    return out;
  }
  out.push_back(digits[0]);
  if (digits.size() > 1) {
    out.append(decimalSeparator);
    out.append(digits, 1, std::string::npos);
  }
  out.push_back('E');
  out.push_back(exponent < 0 ? '-' : '+');
  const int absExponent = exponent < 0 ? -exponent : exponent;
  // Exponents get at least two digits: 1e-10 gives "1E-10" and 1e-6 gives "1E-06".
  if (absExponent < 10) out.push_back('0');
  out.append(FormatInt(absExponent));
  return out;
}

// Example: -12345000 gives whole part 1234 and fraction 5000, written as the four digits "5000"
// and trimmed to "5", so "-1234.5". A fraction of 50 keeps its leading zeros as "005". The trim
// loop stops because a nonzero fraction has a nonzero digit.
std::string FormatCurrencyAmount(int64_t scaled, std::string_view decimalSeparator) {
  // The magnitude is taken in unsigned arithmetic so that INT64_MIN has one too.
  const uint64_t magnitude =
      scaled < 0 ? 0 - static_cast<uint64_t>(scaled) : static_cast<uint64_t>(scaled);
  std::string out;
  if (scaled < 0) out.push_back('-');
  char buffer[32];
  const auto whole = std::to_chars(buffer, buffer + sizeof buffer, magnitude / 10000);
  out.append(buffer, whole.ptr);
  uint64_t fraction = magnitude % 10000;
  if (fraction != 0) {
    char digits[4];
    for (int i = 3; i >= 0; --i) {
      digits[i] = static_cast<char>('0' + fraction % 10);
      fraction /= 10;
    }
    size_t count = 4;
    while (digits[count - 1] == '0') --count;
    out.append(decimalSeparator);
    out.append(digits, count);
  }
  return out;
}

std::string FormatInt(int64_t value) {
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

int64_t SaturatingTruncToInt64(double value) {
  if (std::isnan(value)) return 0;
  // 2^63 is exact in a double; every double strictly inside (-2^63, 2^63) truncates to a
  // representable integer.
  if (value >= 0x1p63) return std::numeric_limits<int64_t>::max();
  if (value <= -0x1p63) return std::numeric_limits<int64_t>::min();
  return static_cast<int64_t>(value);
}

int32_t SaturatingTruncToInt32(double value) {
  if (std::isnan(value)) return 0;
  // Both bounds are exact doubles. The lower cut lies one below INT32_MIN, so values in
  // (-2147483649, -2147483648] reach the cast and truncate to INT32_MIN.
  if (value >= 2147483648.0) return std::numeric_limits<int32_t>::max();
  if (value <= -2147483649.0) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(value);
}

// Rounds half to even by hand: the rest after truncation decides, and on an exact half the parity
// of the truncated value decides. 2.5 stays 2, 3.5 becomes 4, -2.5 stays -2 and -3.5 becomes -4.
int64_t SaturatingRoundToInt64(double value) {
  if (std::isnan(value)) return 0;
  // Computed without the floating-point environment's rounding mode, which a library could
  // have changed.
  double rounded = std::trunc(value);
  const double rest = value - rounded;  // exact for doubles
  if (rest > 0.5 || (rest == 0.5 && std::fmod(rounded, 2.0) != 0)) {
    rounded += 1;
  } else if (rest < -0.5 || (rest == -0.5 && std::fmod(rounded, 2.0) != 0)) {
    rounded -= 1;
  }
  return SaturatingTruncToInt64(rounded);
}

}  // namespace vantor
