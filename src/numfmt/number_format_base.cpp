/*
 * Provides the General rendering of numbers and the helpers shared by the compiled format
 * sections. DeriveValueKind maps a variant to a cell data kind, and IsNumericKind tests for a
 * number kind. GeneralNumberText writes a double through a TDigitRecord in fixed or scientific
 * form, using about ten significant digits. TNumberFormat::Format is the base fallback: it rejects
 * kinds past cdtString and appends the general text for every other kind.
 */
#include "numfmt/number_format_base.h"

#include <cmath>

#include "model/exceptions.h"
#include "numfmt/digit_record.h"
#include "numfmt/format_elements.h"
#include "platform/numbers.h"

namespace vantor {
namespace {

std::string DecimalsText(const TDigitRecord& record, int count) {
  std::string text;
  // The count is capped at the digits the record holds, so asking for 12 decimals of a record with
  // 3 gives 3 characters and no zero padding.
  const int length = std::min(count, record.DecimalLength());
  for (int i = 0; i < length; ++i) text.push_back(record.DecimalDigit(i));
  return text;
}

std::string FixedText(const TDigitRecord& record, int decimals, const TLocaleFormatData& data) {
  std::string integer = record.IntegerDigits();
  // When the record has no integer digits, a "0" is put in front so the text never starts with the
  // separator.
  if (integer.empty()) integer = "0";
  const std::string fraction = DecimalsText(record, decimals);
  // The separator is written only when at least one decimal digit exists.
  if (!fraction.empty()) integer += data.DecimalSeparator + fraction;
  return integer;
}

}  // namespace

bool IsNumericKind(TSpreadSheetCellDataType kind) {
  // This relies on the enum order: every kind from cdtCurrency through cdtInteger counts as
  // numeric.
  return kind >= cdtCurrency && kind <= cdtInteger;
}

TSpreadSheetCellDataType DeriveValueKind(const TVariant& value) {
  if (value.Is<int32_t>() || value.Is<int64_t>() || value.Is<uint8_t>()) return cdtInteger;
  if (value.Is<double>()) return cdtFloat;
  if (value.IsCurrency()) return cdtCurrency;
  if (value.IsDate()) return cdtDateTime;
  if (value.IsBoolean()) return cdtBoolean;
  // Any variant not matched above is formatted as a string.
  if (value.IsEmptyOrNull()) return cdtBlank;
  return cdtString;
}

std::string GeneralNumberText(double number, const TLocaleFormatData& data) {
  const double a = std::fabs(number);
  if (a == 0) return "0";
  TDigitRecord record(a);
  // Magnitudes above 1e11 or below 1e-10 always use scientific form.
  bool scientific = (a >= 1 && a > 1e11) || a < 1e-10;
  // Between 1e-10 and 1e-8, the fixed form rounded to 12 decimals is built first, and scientific
  // form is chosen only when that text is longer than 11 characters.
  if (!scientific && a < 1e-8) {
    TDigitRecord shown = record;
    shown.Round(12);
    scientific = FixedText(shown, 12, data).size() > 11;
  }
  std::string text = number < 0 ? "-" : "";
  if (scientific) {
    // Setting the exponent to 1 leaves one digit before the point, and power records the shift.
    // For example, if 12345678901234 has Exponent() 14, power is 13 and the result is
    // "1.23457E+13".
    int power = record.Exponent() - 1;
    record.SetExponent(1);
    record.Round(5);
    // Rounding the mantissa to 5 decimals can carry into a second integer digit (9.999996 becomes
    // 10), so the power is raised and the mantissa shifted back to one digit.
    if (record.Exponent() > 1) {
      ++power;
      record.SetExponent(1);
    }
    text += FixedText(record, 5, data);
    text += power < 0 ? "E-" : "E+";
    const int magnitude = std::abs(power);
    // The exponent always has at least two digits, as in E+05 or E-10.
    if (magnitude < 10) text.push_back('0');
    text += FormatInt(magnitude);
    return text;
  }
  TDigitRecord whole = record;
  whole.Round(0);
  // The integer digits after rounding to a whole number decide how many decimals fit in ten
  // digits. For example, 123.456789012 has 3 integer digits and is rounded to 7 decimals. Because
  // length is at least 1, 0.5 gets up to 9 decimals.
  const int length = std::max<int>(1, static_cast<int>(whole.IntegerDigits().size()));
  const int decimals = std::max(0, 10 - length);
  record.Round(decimals);
  text += FixedText(record, decimals, data);
  return text;
}

void TNumberFormat::Format(const TVariant& value, TSpreadSheetCellDataType kind, double number,
                           TNumberFormatContext& context) const {
  // Kinds past cdtString have no General rendering and are reported as an internal error.
  if (kind > cdtString)
    throw ESpreadSheetNumberFormatError("Internal error: \"cannot format variant\"");
  AppendGeneralValueText(value, kind, number, context.Data, context.Result.Text);
}

}  // namespace vantor
