// Decimal digits of a magnitude, taken to 15 significant digits first so that a binary
// representation artefact (1.005 stored as 1.00499999...) rounds as users read the number.
#pragma once

#include <string>

namespace vantor {

class TDigitRecord {
 public:
  // From |value|, which must be finite.
  explicit TDigitRecord(double value);

  // Rounds half away from zero to `decimals` digits after the point (may be negative: tens,
  // hundreds...). Never grows beyond the 15 significant digits plus one carry digit.
  void Round(int decimals);
  bool IsZero() const { return digits_.empty(); }
  // Number of digits before the point (value = 0.d1d2... * 10^exponent).
  int Exponent() const { return exponent_; }
  void SetExponent(int exponent) { exponent_ = exponent; }
  // Digits of the integer part without leading zeros ("" for zero).
  std::string IntegerDigits() const;
  // Digit i after the point (0-based).
  char DecimalDigit(int i) const;
  // Number of decimals up to the last non-zero one.
  int DecimalLength() const;

 private:
  std::string digits_;  // significant digits, no leading or trailing zeros
  int exponent_ = 0;
};

}  // namespace vantor
