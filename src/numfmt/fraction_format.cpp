/*
 * Formats numbers as fractions. Format scales by the percent signs and sends values too large for
 * exact digits to General. It splits off the integer part when the section has one, then asks
 * ComputeFraction for the numerator and denominator. The base class searches for the best
 * approximation within the placeholder width, while the explicit subclass rounds to its fixed
 * divisor. Integer, numerator and denominator are then laid out in the element ranges that TParts
 * marks, followed by the trailing elements and a leading minus.
 */
#include "numfmt/fraction_format.h"

#include <cmath>

#include "platform/numbers.h"

namespace vantor {
namespace {

// Beyond this the integer part or the numerator no longer holds exact digits.
constexpr double kLargestFractionValue = 1e15;

// Callers pass at most 7, so the result stays far below the int64 limit.
int64_t PowerOfTen(int count) {
  int64_t result = 1;
  for (int i = 0; i < count; ++i) result *= 10;
  return result;
}

}  // namespace

// p1/q1 is the latest convergent and p0/q0 the one before. For 0.75 the partial quotients are 0,
// 1, 3, giving 0/1, 1/1 and then 3/4, where the remainder vanishes.
void BestFraction(double d, int64_t maxDenominator, int64_t& numerator, int64_t& denominator) {
  int64_t p0 = 0, q0 = 1, p1 = 1, q1 = 0;
  double x = d;
  for (int step = 0; step < 64; ++step) {
    const double whole = std::floor(x);
    // A near-exact remainder can make 1/rest huge, so the quotient is clamped before it is
    // converted to int64.
    const int64_t a = whole > 1e17 ? static_cast<int64_t>(1e17) : static_cast<int64_t>(whole);
    // (maxDenominator - q0) / q1 is the largest quotient whose denominator a * q1 + q0 stays
    // within the bound.
    if (q1 != 0 && a > (maxDenominator - q0) / q1) {
      // The next convergent is out of reach: the best semiconvergent competes with p1/q1.
      const int64_t k = (maxDenominator - q0) / q1;
      const int64_t ps = k * p1 + p0, qs = k * q1 + q0;
      const double errorSemi = std::fabs(d - static_cast<double>(ps) / static_cast<double>(qs));
      const double errorLast = std::fabs(d - static_cast<double>(p1) / static_cast<double>(q1));
      if (k > 0 && errorSemi < errorLast) {
        numerator = ps;
        denominator = qs;
      } else {
        numerator = p1;
        denominator = q1;
      }
      return;
    }
    const int64_t p2 = a * p1 + p0, q2 = a * q1 + q0;
    p0 = p1;
    q0 = q1;
    p1 = p2;
    q1 = q2;
    const double rest = x - whole;
    // Stops when the remainder is negligible or the denominator has reached the bound, before
    // 1/rest is taken.
    if (rest < 1e-12 || q1 >= maxDenominator) break;
    x = 1 / rest;
  }
  numerator = p1;
  denominator = q1 == 0 ? 1 : q1;
}

double TNumericFractionNumberFormat::Reach() const {
  return static_cast<double>(PowerOfTen(std::min(parts_.DivisorCount, 7)));
}

void TNumericFractionNumberFormat::ComputeFraction(double f, int64_t& numerator,
                                                   int64_t& denominator) const {
  const double whole = std::trunc(f);
  const double d = f - whole;
  // A fractional part below 1e-7 counts as whole: the numerator is the whole part and the
  // denominator 1.
  if (d < 1e-7) {
    numerator = static_cast<int64_t>(whole);
    denominator = 1;
    return;
  }
  const int64_t limit = PowerOfTen(std::min(parts_.DivisorCount, 7)) - 1;
  BestFraction(d, limit, numerator, denominator);
  // Folds the whole part back in. With no integer part, 2.25 gives 1/4 and then 1 + 2 * 4 = 9,
  // that is 9/4.
  numerator += static_cast<int64_t>(whole) * denominator;
}

void TNumericFractionNumberFormat::WriteDenominator(int64_t denominator,
                                                    TNumberFormatContext& context,
                                                    std::string& out) const {
  const std::string digits = FormatInt(denominator);
  size_t next = 0;
  // Denominator digits fill the digit placeholders from left to right. Other elements in the range
  // write their empty form.
  for (int i = parts_.BarIndex + 1; i < parts_.DenominatorEnd; ++i) {
    const TNumberFormatElement& element = *list_[static_cast<size_t>(i)];
    if (element.IsDigit() && next < digits.size())
      element.Format(digits[next++], context, out);
    else
      element.FormatEmpty(context, out);
  }
  // Digits beyond the placeholders still show.
  if (next < digits.size()) out += digits.substr(next);
}

void TExplicitNumericFractionNumberFormat::ComputeFraction(double f, int64_t& numerator,
                                                           int64_t& denominator) const {
  // The fraction is rounded to the fixed divisor: 0.3 with divisor 16 gives 4.8, which rounds to 5
  // for 5/16, through SaturatingRoundToInt64.
  const double whole = std::trunc(f);
  numerator =
      static_cast<int64_t>(whole) * divisor_ + SaturatingRoundToInt64((f - whole) * divisor_);
  denominator = divisor_;
}

void TExplicitNumericFractionNumberFormat::WriteDenominator(int64_t denominator,
                                                            TNumberFormatContext& context,
                                                            std::string& out) const {
  // The range writes only empty forms; the divisor's digits are then written whole, after them.
  for (int i = parts_.BarIndex + 1; i < parts_.DenominatorEnd; ++i)
    list_[static_cast<size_t>(i)]->FormatEmpty(context, out);
  out += FormatInt(denominator);
}

void TNumericFractionNumberFormat::Format(const TVariant& value, TSpreadSheetCellDataType kind,
                                          double number, TNumberFormatContext& context) const {
  if (!IsNumericKind(kind)) {
    TGeneralNumberFormat::Instance().Format(value, kind, number, context);
    return;
  }
  double b = std::fabs(number);
  // Each percent sign scales by 100, for at most 8 signs.
  for (int i = 0; i < percentCount_ && i < 8; ++i) b *= 100;
  // NaN fails b < 1e15. Without an integer part the numerator can reach b times the largest
  // denominator, so it must stay under 9e18, within int64.
  if (!(b < kLargestFractionValue) || (!parts_.HasInteger && b * Reach() >= 9e18)) {
    TGeneralNumberFormat::Instance().Format(value, kind, number, context);
    return;
  }
  ApplyColor(context);
  int64_t integer = parts_.HasInteger ? static_cast<int64_t>(std::trunc(b)) : 0;
  const double f = parts_.HasInteger ? b - static_cast<double>(integer) : b;
  int64_t numerator = 0, denominator = 1;
  ComputeFraction(f, numerator, denominator);
  // A fraction that rounds to a whole one moves into the integer part.
  if (parts_.HasInteger && numerator >= denominator) {
    // For example, 2.9999 with "# ?/?" gives a fraction of 1/1, so the integer becomes 3 and the
    // numerator 0.
    integer += numerator / denominator;
    numerator %= denominator;
  }

  std::string out;
  const size_t numeratorBegin = static_cast<size_t>(parts_.NumeratorBegin);
  if (parts_.HasInteger) {
    // An integer of 0 shows no digits when a numerator follows, so 0.5 shows only the fraction.
    // When both are zero it shows "0".
    const std::string digits = integer != 0 || numerator == 0 ? FormatInt(integer) : std::string();
    LayoutIntegerDigits(digits, list_, 0, numeratorBegin, grouping_, context, out);
  } else {
    for (size_t i = 0; i < numeratorBegin; ++i) list_[i]->FormatEmpty(context, out);
  }

  std::string fraction;
  LayoutIntegerDigits(FormatInt(numerator), list_, numeratorBegin,
                      static_cast<size_t>(parts_.BarIndex), false, context, fraction);
  fraction += '/';
  WriteDenominator(denominator, context, fraction);
  // With an integer part, a zero fraction is replaced by blanks of the same width, so whole
  // numbers line up with fractions.
  if (numerator == 0 && parts_.HasInteger)
    out.append(fraction.size(), ' ');
  else
    out += fraction;
  for (size_t i = static_cast<size_t>(parts_.DenominatorEnd); i < list_.size(); ++i)
    list_[i]->FormatEmpty(context, out);
  // The minus sign is added only when something nonzero shows. A value that rounds to 0/1 stays
  // unsigned.
  if (number < 0 && (integer != 0 || numerator != 0)) out.insert(0, "-");
  context.Result.Text += out;
  // Clears any text flag that elements set during the layout, so the result counts as a number.
  context.Result.IsText = bFalse;
}

}  // namespace vantor
