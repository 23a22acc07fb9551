/*
 * Formats numbers in scientific form. The scaled magnitude becomes a TDigitRecord, Shift picks the
 * power of ten to take out, and the mantissa is rounded to the section's decimals and laid out
 * before the exponent element. Then "E", a sign and the exponent digits are laid out in the
 * placeholders after it. Values of other kinds go to the base Format.
 */
#include "numfmt/exponent_format.h"

#include <cmath>

#include "platform/numbers.h"

namespace vantor {

// With one integer placeholder, 12345 (exponent 5) shifts by 4 to give 1.2345E+4. With none, the
// shift is the exponent itself, giving 0.12345E+5.
int TNumericNumberFormatExponent::Shift(int exponent) const {
  if (integerCount_ <= 0) return exponent;
  if (integerCount_ > 1) {
    const int power = exponent - 1;
    // The division rounds toward minus infinity. With three placeholders, 0.0123 has exponent -1
    // and power -2, so groups is -1 and the shift is -3, giving 12.3E-3.
    const int groups =
        power >= 0 ? power / integerCount_ : -((-power + integerCount_ - 1) / integerCount_);
    return groups * integerCount_;
  }
  return exponent - integerCount_;
}

void TNumericNumberFormatExponent::Format(const TVariant& value, TSpreadSheetCellDataType kind,
                                          double number, TNumberFormatContext& context) const {
  if (!IsNumericKind(kind)) {
    TNumberFormat::Format(value, kind, number, context);
    return;
  }
  ApplyColor(context);
  const TDigitRecord digits(Scaled(number));
  int shift = 0;
  TDigitRecord mantissa = digits;
  if (!digits.IsZero()) {
    shift = Shift(digits.Exponent());
    mantissa.SetExponent(digits.Exponent() - shift);
    mantissa.Round(decimalCount_);
    // A carry (9.99 -> 10.0) may need a larger power of ten.
    if (!mantissa.IsZero() && Shift(mantissa.Exponent() + shift) != shift) {
      // With "0.0E+0", 9.96 first gets shift 0 and rounds to 10 (exponent 2). Shift then gives 1,
      // so the mantissa is rebased to exponent 1 and the result is 1.0E+1.
      TDigitRecord carried = mantissa;
      carried.SetExponent(mantissa.Exponent() + shift);
      shift = Shift(carried.Exponent());
      carried.SetExponent(carried.Exponent() - shift);
      carried.Round(decimalCount_);
      mantissa = carried;
    }
  }
  const size_t expIndex = static_cast<size_t>(expIndex_);
  std::string out;
  LayoutNumber(mantissa, expIndex, context, out);
  out += 'E';
  if (shift < 0)
    out += '-';
  else if (explicitSign_)
    out += '+';
  // A zero shift hands over no digits, so the exponent placeholders alone decide what shows, for
  // example "00" for "E+00".
  const std::string expDigits = shift == 0 ? std::string() : FormatInt(std::abs(shift));
  LayoutIntegerDigits(expDigits, list_, expIndex + 1, list_.size(), false, context, out);
  // The minus sign goes in front of everything laid out, and is tested on the unrounded record.
  if (number < 0 && !digits.IsZero()) out.insert(0, "-");
  context.Result.Text += out;
  context.Result.IsText = bFalse;
}

}  // namespace vantor
