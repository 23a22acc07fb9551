/*
 * Writes each date or time element of a format from calendar parts computed once per value, using
 * the locale's day and month names and decimal separator. Numbers are zero-padded to the element's
 * letter count, and names come from a range-checked lookup that yields empty text. Elapsed hours,
 * minutes and seconds read the raw serial rather than the clock parts, so they can pass 23 or 59.
 */
#include "numfmt/date_time_elements.h"

#include <cmath>

#include "platform/numbers.h"

namespace vantor {
namespace {

// Pads with leading zeros up to width; longer numbers stay whole, e.g. 2024 at width 2 stays 2024.
void AppendPadded(int64_t number, int width, std::string& out) {
  const std::string digits = FormatInt(number);
  if (static_cast<int>(digits.size()) < width)
    out.append(static_cast<size_t>(width) - digits.size(), '0');
  out += digits;
}

// An index outside the list gives a static empty string, so a bad day or month number writes
// nothing.
const std::string& Pick(const auto& names, int index) {
  static const std::string empty;
  if (index < 0 || index >= static_cast<int>(names.size())) return empty;
  return names[static_cast<size_t>(index)];
}

}  // namespace

void TNumberFormatElementDateTime::Write(const TDateTimeValue& value, TNumberFormatContext& context,
                                         std::string& out) const {
  const TDateParts& date = value.Parts.Date;
  const TTimeParts& time = value.Parts.Time;
  const TLocaleFormatData& data = context.Data;
  switch (kind_) {
    case TElementKind::Day:
      // One or two letters give the day number; three or more give a day name, DayOfWeek 1 mapping
      // to the first name.
      if (count_ <= 2)
        AppendPadded(date.Day, count_, out);
      else
        out +=
            Pick(count_ == 3 ? data.ShortDayNames : data.LongDayNames, value.Parts.DayOfWeek - 1);
      break;
    case TElementKind::DayOfWeek:
      out += Pick(count_ == 3 ? data.ShortDayNames : data.LongDayNames, value.Parts.DayOfWeek - 1);
      break;
    case TElementKind::Month:
      if (count_ <= 2) {
        AppendPadded(date.Month, count_, out);
      } else if (count_ == 3) {
        out += Pick(data.ShortMonthNames, date.Month - 1);
      } else {
        const std::string& name = Pick(data.LongMonthNames, date.Month - 1);
        // Five letters give only the first character of the long month name.
        if (count_ == 5) {
          // First character, whole when it is a multi-byte UTF-8 sequence.
          size_t length = name.empty() ? 0 : 1;
          while (length < name.size() && (static_cast<unsigned char>(name[length]) & 0xC0) == 0x80)
            ++length;
          out += name.substr(0, length);
        } else {
          out += name;
        }
      }
      break;
    case TElementKind::Year:
      // Two letters keep the last two digits, e.g. 2024 gives 24; any other count writes at least
      // four digits.
      if (count_ == 2)
        AppendPadded(date.Year % 100, 2, out);
      else
        AppendPadded(date.Year, 4, out);
      break;
    case TElementKind::InvariantYear:
      AppendPadded(date.Year, 4, out);
      break;
    case TElementKind::ThaiYear:
      // The Thai year is the Gregorian year plus 543, e.g. 2024 gives 2567.
      if (count_ == 2)
        AppendPadded((date.Year + 543) % 100, 2, out);
      else
        AppendPadded(date.Year + 543, 4, out);
      break;
    case TElementKind::JapaneseEra:
      break;
    case TElementKind::Hours:
      if (elapsed_) {
        // Rounding to six decimals before truncating keeps float error from losing an hour, e.g.
        // 24.99999998 becomes 25 rather than 24.
        const double hours = std::round(value.Serial * 24 * 1e6) / 1e6;
        AppendPadded(SaturatingTruncToInt64(hours), count_, out);
      } else if (is12HourTime_) {
        // The 12-hour clock shows hours 0 and 12 as 12, and 13 as 1.
        const int hour = time.Hour % 12;
        AppendPadded(hour == 0 ? 12 : hour, count_, out);
      } else {
        AppendPadded(time.Hour, count_, out);
      }
      break;
    case TElementKind::Minutes:
      if (elapsed_)
        AppendPadded(SaturatingTruncToInt64(value.Serial * 1440), count_, out);
      else
        AppendPadded(time.Minute, count_, out);
      break;
    case TElementKind::Seconds:
      if (elapsed_) {
        const double product = value.Serial * 86400;
        int64_t seconds = SaturatingTruncToInt64(product);
        // A product within 1e-9 below the next whole second counts as that second, e.g.
        // 59.9999999999 gives 60.
        if (std::floor(product) + 1 - product < 1e-9) ++seconds;
        AppendPadded(seconds, count_, out);
      } else {
        AppendPadded(time.Second, count_, out);
      }
      break;
    case TElementKind::Milliseconds: {
      int divisor = 1;
      // The divisor drops trailing millisecond digits: one letter divides by 100, two by 10, so
      // 456 ms with one letter gives 4.
      for (int i = count_; i < 3; ++i) divisor *= 10;
      out += data.DecimalSeparator;
      AppendPadded(time.Millisecond / divisor, count_, out);
      break;
    }
    case TElementKind::AmPm:
      // Hours 0-11 use the AM text.
      out += time.Hour < 12 ? am_ : pm_;
      break;
    default:
      // Any other kind writes what the element's FormatEmpty gives.
      FormatEmpty(context, out);
      break;
  }
}

}  // namespace vantor
