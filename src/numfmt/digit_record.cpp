/*
 * Keeps a positive magnitude as a string of significant digits plus the count of digits before the
 * point. It is built from 15-digit scientific text with trailing zeros trimmed. Zero is the empty
 * string with exponent 0. Round cuts the digits at a decimal place with a half-up carry, and the
 * accessors read integer and decimal digits from the same pair.
 */
#include "numfmt/digit_record.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace vantor {

TDigitRecord::TDigitRecord(double value) {
  value = std::fabs(value);
  // Zero and NaN both fail value > 0, so they, like infinity, leave the record empty.
  if (!(value > 0) || !std::isfinite(value)) return;
  char buffer[64];
  // 15 significant digits: what the spreadsheet keeps of a double.
  const auto [end, ec] =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 14);
  if (ec != std::errc()) return;
  // For 1234.5 the text is "1.23450000000000e+03".
  const std::string_view text(buffer, static_cast<size_t>(end - buffer));
  const size_t e = text.find('e');
  // Keeps only the digits before 'e', skipping the point: "123450000000000".
  for (size_t i = 0; i < e; ++i)
    if (text[i] >= '0' && text[i] <= '9') digits_.push_back(text[i]);
  int exp10 = 0;
  const char* first = text.data() + e + 1;
  if (*first == '+') ++first;
  std::from_chars(first, text.data() + text.size(), exp10);
  // 1.2345e3 is 0.12345e4, so "e+03" gives exponent 4.
  exponent_ = exp10 + 1;
  while (!digits_.empty() && digits_.back() == '0') digits_.pop_back();
  if (digits_.empty()) exponent_ = 0;
}

void TDigitRecord::Round(int decimals) {
  if (digits_.empty()) return;
  // keep is how many leading digits survive. For "12345" with exponent 4 (1234.5), decimals 0
  // keeps 4 digits, and the fifth digit, 5, rounds up to "1235".
  const long long keep = static_cast<long long>(exponent_) + decimals;
  if (keep >= static_cast<long long>(digits_.size())) return;
  // keep < 0 means the value is below a tenth of the last kept place, so it rounds to zero. For
  // example, 0.06 at 0 decimals has exponent -1 and keep -1.
  if (keep < 0) {
    digits_.clear();
    exponent_ = 0;
    return;
  }
  const bool up = digits_[static_cast<size_t>(keep)] >= '5';
  digits_.resize(static_cast<size_t>(keep));
  if (up) {
    // Trailing nines are dropped by the carry: "1299" rounded up becomes "13". All nines become
    // "1" one place higher, so 99.7 at 0 decimals becomes "1" with exponent 3, that is 100.
    size_t i = digits_.size();
    while (i > 0 && digits_[i - 1] == '9') --i;
    digits_.resize(i);
    if (i == 0) {
      digits_ = "1";
      ++exponent_;
    } else {
      ++digits_[i - 1];
    }
  }
  while (!digits_.empty() && digits_.back() == '0') digits_.pop_back();
  if (digits_.empty()) exponent_ = 0;
}

std::string TDigitRecord::IntegerDigits() const {
  if (exponent_ <= 0 || digits_.empty()) return {};
  // Pads with zeros past the stored digits: "12" with exponent 4 gives "1200". Values below 1 give
  // "".
  std::string result = digits_.substr(0, static_cast<size_t>(exponent_));
  result.append(static_cast<size_t>(exponent_) - result.size(), '0');
  return result;
}

char TDigitRecord::DecimalDigit(int i) const {
  const long long index = static_cast<long long>(exponent_) + i;
  // Positions outside the stored digits read as '0'. For 0.05 (digits "5", exponent -1), i = 0
  // gives '0' and i = 1 gives '5'.
  if (index < 0 || index >= static_cast<long long>(digits_.size())) return '0';
  return digits_[static_cast<size_t>(index)];
}

int TDigitRecord::DecimalLength() const {
  const int length = static_cast<int>(digits_.size()) - exponent_;
  return length > 0 ? length : 0;
}

}  // namespace vantor
