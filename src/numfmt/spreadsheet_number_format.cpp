/*
 * Wraps a compiled format code behind the model's custom-number-format interface and installs this
 * library as the model's number-format services. The constructor picks the inner TNumberFormat:
 * the regional system patterns for ids 14 and 22, otherwise the compiled code. A null inner format
 * falls back to the shared General instance. Format resets the result, resolves a formula's value
 * kind, and turns non-finite numbers into the number error. It then delegates to the inner format
 * and forces the text flag for Text formats.
 */
#include "numfmt/spreadsheet_number_format.h"

#include <cmath>

#include "numfmt/builtin_formats.h"
#include "numfmt/date_time_format.h"
#include "numfmt/date_time_pattern.h"
#include "numfmt/number_format_parser.h"
#include "numfmt/simple_number_format.h"

namespace vantor {

TSpreadSheetNumberFormat::TSpreadSheetNumberFormat(const std::string& code, int id) {
  if (id == 14)
    format_ = std::make_unique<TDateTimeSystemDateTimeNumberFormat>(
        TDateTimeSystemDateTimeNumberFormat::dpShortDate);
  else if (id == 22)
    format_ = std::make_unique<TDateTimeSystemDateTimeNumberFormat>(
        TDateTimeSystemDateTimeNumberFormat::dpFullDateTime);
  else
    format_ = CompileFormatCode(code);
}

TSpreadSheetNumberFormat::~TSpreadSheetNumberFormat() = default;

const TNumberFormat& TSpreadSheetNumberFormat::format() const {
  if (format_) return *format_;
  return TGeneralNumberFormat::Instance();
}

void TSpreadSheetNumberFormat::Format(const TVariant& value, TSpreadSheetCellDataType kind,
                                      const TSpreadSheetCustomFormatSettings& settings,
                                      TSpreadSheetNumberFormatResult& result) const {
  // Resetting first keeps no field from a previous call. If the inner format throws, the catch
  // below only sets IsError, so any text already written stays.
  result = {};
  if (kind == cdtFormula) kind = DeriveValueKind(value);
  // String values are not converted; they get 0.0.
  const double number = value.IsString() ? 0.0 : value.AsNumber();
  // Not-a-number and infinities never reach a section: they show as the number error.
  if (IsNumericKind(kind) && !std::isfinite(number)) {
    result.Text = ErrorCodeText(ecNUM);
    result.IsError = true;
    return;
  }
  TNumberFormatContext context{settings.Data, settings.DateTimeSystem, result};
  try {
    format().Format(value, kind, number, context);
  } catch (...) {
    result.IsError = true;
  }
  // Runs after the catch as well, so a Text format marks every result as text, including values
  // that were rendered as General.
  if (ValueType() == nftText) result.IsText = bTrue;
}

TSpreadSheetNumberFormatResult TSpreadSheetNumberFormat::FormatValue(
    const std::string& code, const TVariant& value,
    const TSpreadSheetCustomFormatSettings& settings) {
  TSpreadSheetNumberFormatResult result;
  // Id -1 matches neither regional id, so the code is always compiled. cdtFormula makes Format
  // derive the kind from the value itself.
  TSpreadSheetNumberFormat(code, -1).Format(value, cdtFormula, settings, result);
  return result;
}

namespace {

std::unique_ptr<TSpreadSheetCustomNumberFormat> Compile(const std::string& code, int id) {
  return std::make_unique<TSpreadSheetNumberFormat>(code, id);
}

std::string BuiltInCode(int id, const TSpreadSheetCustomFormatSettings& settings) {
  return BuiltInFormatCode(id, settings.Data);
}

std::string DefaultDateTimeCode(double value, const TSpreadSheetCustomFormatSettings& settings) {
  return GetDefaultFormat(value, settings.Data);
}

}  // namespace

void RegisterNumberFormats() {
  // The callbacks are passed in the order compiler, built-in code lookup, default date-time code.
  RegisterNumberFormatServices({Compile, BuiltInCode, DefaultDateTimeCode});
}

}  // namespace vantor
