/*
 * Formats numbers under a plain numeric section. Format scales the magnitude for percent and
 * scaling commas and rounds a TDigitRecord to the section's decimal count. LayoutNumber then
 * spreads the record over the elements: integer digits through LayoutIntegerDigits, then one
 * decimal per placeholder. Both layout functions take an end index, so a caller can lay out only a
 * prefix of the element list. Non-numeric kinds go to the base TNumberFormat fallback.
 */
#include "numfmt/numeric_format.h"

#include <algorithm>
#include <cmath>

namespace vantor {

void LayoutIntegerDigits(const std::string& digits, const TNumberFormatElements& list, size_t begin,
                         size_t end, bool grouping, TNumberFormatContext& context,
                         std::string& out) {
  // leftmost is the first digit placeholder in range and takes any surplus digits. If the range
  // has no placeholder, no digit is written here.
  size_t leftmost = end;
  for (size_t i = begin; i < end; ++i)
    if (list[i]->IsDigit()) {
      leftmost = i;
      break;
    }
  std::vector<std::string> pieces;  // right to left
  size_t remaining = digits.size();
  size_t placed = 0;  // digits written so far, for grouping
  // Each placed digit counts toward grouping, including zero padding. Before every fourth digit a
  // separator is appended to that digit's text, which, being put in front, lands just after it:
  // 1234567 becomes "1,234,567".
  auto place = [&](char digit, std::string& piece) {
    std::string one(1, digit);
    if (grouping && placed > 0 && placed % 3 == 0) one += context.Data.ThousandSeparator;
    ++placed;
    piece.insert(0, one);
  };
  // Elements are walked right to left so each placeholder takes the least significant remaining
  // digit. The pieces are collected in reverse and joined at the end.
  for (size_t i = end; i-- > begin;) {
    const TNumberFormatElement& element = *list[i];
    std::string piece;
    if (!element.IsDigit()) {
      element.FormatEmpty(context, piece);
    } else if (remaining > 0) {
      place(digits[--remaining], piece);
      if (i == leftmost)
        while (remaining > 0) place(digits[--remaining], piece);
    } else if (element.Designator() == TElementKind::DigitZero) {
      place('0', piece);
    } else {
      element.FormatEmpty(context, piece);
    }
    pieces.push_back(std::move(piece));
  }
  for (size_t i = pieces.size(); i-- > 0;) out += pieces[i];
}

double TSimpleNumericNumberFormat::Scaled(double number) const {
  double v = std::fabs(number);
  // For example, 0.256 under "0.0%" becomes 25.6, and 1234567 under "#,##0," (factor 1000) becomes
  // 1234.567. The sign is added later by Format.
  if (percentCount_ > 0) v *= 100;
  if (displayFactor_ > 1) v /= displayFactor_;
  return v;
}

void TSimpleNumericNumberFormat::LayoutNumber(const TDigitRecord& record, size_t end,
                                              TNumberFormatContext& context,
                                              std::string& out) const {
  // The separator index is clamped to `end`, so a caller that lays out only a prefix never reads
  // past it.
  const size_t separator = decimalSeparatorIndex_ >= 0
                               ? std::min(static_cast<size_t>(decimalSeparatorIndex_), end)
                               : end;
  // Digits left over go before the separator even without integer placeholders (".00").
  LayoutIntegerDigits(record.IntegerDigits(), list_, 0, separator, grouping_, context, out);
  if (separator == end) return;
  // Without integer placeholders the integer digits still show, before the separator (".00").
  if (integerCount_ == 0) out += record.IntegerDigits();
  // Decimals go one per digit placeholder after the separator, in order; literals and surplus
  // placeholders write their empty form.
  const int available = record.DecimalLength();
  int next = 0;
  for (size_t i = separator; i < end; ++i) {
    const TNumberFormatElement& element = *list_[i];
    if (element.IsDigit() && next < available) {
      element.Format(record.DecimalDigit(next++), context, out);
    } else {
      element.FormatEmpty(context, out);
    }
  }
}

void TSimpleNumericNumberFormat::Format(const TVariant& value, TSpreadSheetCellDataType kind,
                                        double number, TNumberFormatContext& context) const {
  if (!IsNumericKind(kind)) {
    TNumberFormat::Format(value, kind, number, context);
    return;
  }
  ApplyColor(context);
  std::string out;
  // Magnitudes at or below 1e-16 count as zero, and every element is written in its empty form.
  if (std::fabs(number) <= 1e-16) {
    FormatAllEmpty(context, out);
  } else {
    TDigitRecord record(Scaled(number));
    // Rounding happens before layout so a carry reaches the integer digits: 9.96 under "0.0"
    // becomes 10.0.
    record.Round(decimalCount_);
    LayoutNumber(record, list_.size(), context, out);
    // A value that rounds to zero shows no sign, as in other spreadsheets.
    if (number < 0 && !record.IsZero()) out.insert(0, "-");
  }
  context.Result.Text += out;
  context.Result.IsText = bFalse;
}

}  // namespace vantor
