// How a cell's value reads as text: the plain text of the edit box (AsString) and the
// formatted display text.
#include <cmath>

#include "model/cell.h"
#include "model/serial_date.h"
#include "model/spreadsheet.h"
#include "model/table_view.h"
#include "platform/datetime_text.h"
#include "platform/numbers.h"

namespace vantor {
namespace {

// Delphi's DateTimeToStr / TimeToStr on a serial, through the serial calendar so that the
// fictitious 29 February 1900 and day 0 show as spreadsheets show them.
std::optional<std::string> SerialToText(double serial, TSpreadSheetDateTimeSystem system,
                                        const TLocaleFormatData& data, bool timeOnly) {
  // SerialToDateTime gives none when it cannot turn the serial into calendar parts. Callers then
  // fall back to the plain number through value_or.
  std::optional<TSerialDateTimeParts> parts = SerialToDateTime(serial, system);
  if (!parts) return std::nullopt;
  // A time-only format shows the long time pattern alone, even when the serial also has a day
  // part.
  if (timeOnly)
    return FormatDateTimeParts(data.LongTimeFormat, parts->Date, parts->Time, parts->DayOfWeek,
                               data);
  std::string text =
      FormatDateTimeParts(data.ShortDateFormat, parts->Date, parts->Time, parts->DayOfWeek, data);
  const TTimeParts& t = parts->Time;
  // The time follows the short date only when hour, minute, second or millisecond is non-zero. A
  // whole-day serial therefore shows just the date, while a fractional serial adds the long time.
  if (t.Hour != 0 || t.Minute != 0 || t.Second != 0 || t.Millisecond != 0)
    text += " " + FormatDateTimeParts(data.LongTimeFormat, parts->Date, t, parts->DayOfWeek, data);
  return text;
}

// Of the locale data, only the decimal separator is used; everything else comes from the general
// number format.
std::string NumberToText(double value, const TLocaleFormatData& data) {
  return FormatDoubleGeneral(value, data.DecimalSeparator);
}

// The platform's variant-to-text conversion, for formula results.
std::string VariantToText(const TVariant& value, TSpreadSheetDateTimeSystem system,
                          const TLocaleFormatData& data) {
  // Strings, booleans, dates and currency are tested before the generic numeric case, so each gets
  // its own text and is not written as a bare number. Any other kind of variant gives empty text.
  if (value.IsString()) return value.Get<std::string>();
  if (value.IsBoolean()) return BooleanText(value.Get<bool>());
  if (value.IsDate()) {
    const double serial = value.Get<TVarDate>().Serial;
    return SerialToText(serial, system, data, false).value_or(NumberToText(serial, data));
  }
  // The Scaled field is passed, the same form that AsString passes for cdtCurrency cells.
  if (value.IsCurrency())
    return FormatCurrencyAmount(value.Get<TVarCurrency>().Scaled, data.DecimalSeparator);
  if (value.IsNumeric()) return NumberToText(value.AsNumber(), data);
  return {};
}

// Formula results are first mapped to one of these kinds by IsNumericValue.
bool IsNumericKind(TSpreadSheetCellDataType kind) {
  return kind == cdtCurrency || kind == cdtFloat || kind == cdtDateTime || kind == cdtInteger;
}

// Both CR and LF are dropped, so a CRLF break leaves nothing behind.
void RemoveLineBreaks(std::string& text) {
  std::erase_if(text, [](char c) { return c == '\r' || c == '\n'; });
}

}  // namespace

// Gives the plain text of the edit box. The cell's number format only decides whether a float is
// shown as a date, as a time or as a number.
std::string TSpreadSheetCell::AsString() const {
  const TCustomSpreadSheet& book = SpreadSheet();
  const TLocaleFormatData& data = book.RegionalSettings();
  const TSpreadSheetDateTimeSystem system = book.OptionsView().ActualDateTimeSystem();
  switch (dataType_) {
    case cdtBoolean:
      return BooleanText(data_.Boolean);
    case cdtCurrency:
      return FormatCurrencyAmount(data_.Currency, data.DecimalSeparator);
    case cdtFloat: {
      const TSpreadSheetFormatHandle& format = DataFormat();
      // A float under a date/time format is shown as date text, or as time alone when the format
      // is a time format. When the serial cannot be converted, the number is shown instead.
      if (format.IsDateTime()) {
        if (auto text = SerialToText(data_.Float, system, data, format.IsTime())) return *text;
      }
      return NumberToText(data_.Float, data);
    }
    // A cdtDateTime value always tries date text, whatever its format is.
    case cdtDateTime:
      return SerialToText(data_.Float, system, data, false)
          .value_or(NumberToText(data_.Float, data));
    case cdtInteger:
      return FormatInt(data_.Integer);
    case cdtString:
      return data_.String->Value();
    case cdtFormula:
      // While formulas are shown, the source text is returned; otherwise the result is converted
      // by VariantToText.
      if (IsFormulaShown()) return data_.Formula->SourceText();
      return VariantToText(data_.Formula->Value(), system, data);
    default:
      return {};
  }
}

// AsVariant is returned unchanged; DisplayValue and ExportValue both read the value through this
// method.
TVariant TSpreadSheetCell::DisplayVariant() const {
  return AsVariant();
}

// Starts from the display result. Only non-numeric text that contains line breaks is formatted
// again, this time without RemoveLineBreaks, so that the export keeps the breaks DisplayValue may
// have removed. If formatting throws, the display result is returned instead.
TSpreadSheetNumberFormatResult TSpreadSheetCell::ExportValue() const {
  TSpreadSheetNumberFormatResult result = DisplayValue();
  if (IsFormulaShown() || IsNumericValue()) return result;
  const TVariant value = DisplayVariant();
  const std::string* text = std::get_if<std::string>(&value.Value());
  if (!text || text->find_first_of("\r\n") == std::string::npos) return result;
  TSpreadSheetNumberFormatResult full;
  try {
    style_->DataFormat()->Format(value, dataType_, SpreadSheet().FormatSettings(), full);
  } catch (...) {
    return result;
  }
  return full;
}

TSpreadSheetNumberFormatResult TSpreadSheetCell::DisplayValue() const {
  if (IsFormulaShown()) {
    TSpreadSheetNumberFormatResult result;
    result.Text = data_.Formula->SourceText();
    result.IsText = bTrue;
    return result;
  }
  TVariant value = DisplayVariant();
  const TSpreadSheetFormatHandle* format = style_->DataFormat();
  // Zero numbers skip the cache lookup, because whether they show depends on the view's
  // ActualZeroValues option, which the cache key does not hold.
  const bool zeroNumber = value.IsNumeric() && value.AsNumber() == 0;
  // The cache key is the value plus the format handle pointer; a change in either one formats
  // again.
  if (displayValue_ && !zeroNumber && displayValue_->Format == format &&
      displayValue_->Value == value)
    return displayValue_->Result;

  TSpreadSheetNumberFormatResult result;
  // When the view hides zero values, the result keeps its default text and is marked as not text.
  // Boolean cells are exempt.
  if (zeroNumber && dataType_ != cdtBoolean && !View().Options().ActualZeroValues()) {
    result.IsText = bFalse;
  } else {
    try {
      format->Format(value, dataType_, SpreadSheet().FormatSettings(), result);
    } catch (...) {
      // Showing a value never fails: what could not be formatted is the error form.
      result.IsError = true;
    }
    // Line breaks survive only when the style wraps or aligns vertically with justify or
    // distribute, and only when the value is not numeric.
    const bool multiLine = style_->WordWrap() || style_->AlignVert() == ssavJustify ||
                           style_->AlignVert() == ssavDistributed;
    if (!multiLine || IsNumericValue()) RemoveLineBreaks(result.Text);
  }
  // The cache is created on first use. Every call that gets this far overwrites it, including zero
  // values that skipped the lookup.
  if (!displayValue_) displayValue_ = std::make_unique<TSpreadSheetCellDisplayValue>();
  displayValue_->Value = std::move(value);
  displayValue_->Format = format;
  displayValue_->Result = result;
  return result;
}

bool TSpreadSheetCell::IsNumericValue() const {
  TSpreadSheetCellDataType kind = dataType_;
  // For a formula, the result decides the kind. An error result is never numeric; date, currency
  // and other numeric results map to their kinds; anything else counts as text.
  if (kind == cdtFormula) {
    const TSpreadSheetCustomFormula& f = *data_.Formula;
    if (f.ErrorCode() != ecNone) return false;
    const TVariant v = f.Value();
    if (v.IsDate())
      kind = cdtDateTime;
    else if (v.IsCurrency())
      kind = cdtCurrency;
    else if (v.IsNumeric())
      kind = cdtFloat;
    else
      kind = cdtString;
  }
  return IsNumericKind(kind);
}

}  // namespace vantor
