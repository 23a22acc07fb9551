/*
 * Formats numbers as dates and times: the serial is range-checked, nudged for second rounding,
 * split into calendar parts once, and each element then writes its part. Regional-pattern sections
 * take the short date, long date or long time pattern from the locale data passed in, compile it
 * when nothing is cached or the pattern changed, and hand the value to that compiled format.
 */
#include "numfmt/date_time_format.h"

#include <cmath>

#include "model/serial_date.h"
#include "numfmt/date_time_elements.h"
#include "numfmt/date_time_pattern.h"
#include "numfmt/number_format_parser.h"

namespace vantor {
namespace {

// Shows '#' and marks the result as an error.
void WriteError(TNumberFormatContext& context) {
  context.Result.Text += "#";
  context.Result.IsError = true;
}

}  // namespace

// A section counts as a time format only when no element shows a calendar field, so a section with
// no elements also counts.
bool TDateTimeNumberFormat::IsTimeFormat() const {
  for (const auto& element : list_) {
    switch (element->Designator()) {
      case TElementKind::Day:
      case TElementKind::DayOfWeek:
      case TElementKind::Month:
      case TElementKind::Year:
      case TElementKind::InvariantYear:
      case TElementKind::JapaneseEra:
      case TElementKind::ThaiYear:
        return false;
      default:
        break;
    }
  }
  return true;
}

void TDateTimeNumberFormat::Format(const TVariant& value, TSpreadSheetCellDataType kind,
                                   double number, TNumberFormatContext& context) const {
  if (!IsNumericKind(kind)) {
    TNumberFormat::Format(value, kind, number, context);
    return;
  }
  ApplyColor(context);
  context.Result.IsText = bFalse;
  double serial = number;
  // Negative serials are shown only in the 1904 system, as a minus sign and the magnitude.
  if (serial < 0) {
    if (context.System != dts1904) {
      WriteError(context);
      return;
    }
    context.Result.Text += '-';
    serial = -serial;
  }
  // The negated comparison also rejects NaN.
  if (!(serial < kMaxSerialDate)) {
    WriteError(context);
    return;
  }
  // Seconds round to the nearest unless the code shows milliseconds.
  if (!hasMilliseconds_) serial += 0.499 / 86400;
  const std::optional<TSerialDateTimeParts> parts = SerialToDateTime(serial, context.System);
  if (!parts) {
    WriteError(context);
    return;
  }
  TDateTimeValue dateTime{*parts, serial};
  // Without a millisecond element the millisecond is cleared, so the added rounding offset never
  // shows.
  if (!hasMilliseconds_) dateTime.Parts.Time.Millisecond = 0;
  std::string out;
  for (const auto& element : list_) {
    // Only date elements read the parts; other elements write their own fixed output.
    if (element->IsDateElement())
      static_cast<const TNumberFormatElementDateTime&>(*element).Write(dateTime, context, out);
    else
      element->FormatEmpty(context, out);
  }
  context.Result.Text += out;
  context.Result.IsText = bFalse;
}

void TDateTimeSystemDateTimeNumberFormat::Format(const TVariant& value,
                                                 TSpreadSheetCellDataType kind, double number,
                                                 TNumberFormatContext& context) const {
  const TLocaleFormatData& data = context.Data;
  std::string pattern;
  switch (pattern_) {
    case dpShortDate:
      pattern = data.ShortDateFormat;
      break;
    case dpLongDate:
      pattern = data.LongDateFormat;
      break;
    case dpLongTime:
      pattern = data.LongTimeFormat;
      break;
    case dpFullDateTime:
      pattern = data.ShortDateFormat + " " + data.LongTimeFormat;
      break;
  }
  // A changed regional pattern takes effect on the next call; a failed compile leaves formatter_
  // empty, so it is retried on every call.
  if (!formatter_ || pattern != formatTemplate_) {
    formatter_ = CompileFormatCode(ConvertDateTimeDisplayFormat(pattern, 0, data));
    formatTemplate_ = pattern;
  }
  // A pattern that does not compile falls back to General.
  if (!formatter_) {
    TGeneralNumberFormat::Instance().Format(value, kind, number, context);
    return;
  }
  ApplyColor(context);
  formatter_->Format(value, kind, number, context);
}

}  // namespace vantor
