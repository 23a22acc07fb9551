// Text to date-time and back with regional settings: what the platform's date and time
// conversions do for typed text and for showing a date-time as plain text.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/calendar.h"
#include "platform/locale.h"

namespace vantor {

// Parses a date, a time, or a date followed by a time, as typed by a user of the locale:
// the date follows the order of the short date pattern (day, month, year letters), with the
// locale's date separator; the year may have 1..4 digits (two-digit years: 00..29 -> 2000s,
// 30..99 -> 1900s) or be left out (then the current year of the local clock is taken);
// the month may be a number or a short or long month name; the time is h[:mm[:ss[.zzz]]] with
// the locale's time separator and an optional AM/PM designator (locale's or "AM"/"PM", any
// case). Leading and trailing spaces are ignored. The result is the platform day count
// (day 0 = 30 December 1899) plus the time fraction; a time alone gives its fraction.
// None when the text is not such a date-time or names an impossible date or time.
std::optional<double> TryTextToPlatformDateTime(std::string_view text, const TLocaleFormatData& data);
// The same with another date separator in place of the locale's.
std::optional<double> TryTextToPlatformDateTime(std::string_view text, const TLocaleFormatData& data,
                                                std::string_view dateSeparator);

// Delphi's DateTimeToStr: the short date pattern, then, when the time is not midnight, a space
// and the long time pattern. None when the value is outside the calendar (year 1..9999) or
// not finite.
std::optional<std::string> PlatformDateTimeToText(double value, const TLocaleFormatData& data);
// Delphi's TimeToStr: the long time pattern of the fraction.
std::optional<std::string> PlatformTimeToText(double value, const TLocaleFormatData& data);
// Renders one Delphi-style pattern (the letters listed in locale.h, "/" and ":" standing for
// the locale's separators, quoted text copied).
std::optional<std::string> FormatPlatformDateTime(std::string_view pattern, double value,
                                                  const TLocaleFormatData& data);

// Renders one pattern from calendar parts; serves dates the platform day count cannot express
// (the spreadsheet's fictitious 29 February 1900 and its day 0 of January 1900). `dayOfWeek` is
// 1 = Sunday .. 7 = Saturday.
std::string FormatDateTimeParts(std::string_view pattern, const TDateParts& date,
                                const TTimeParts& time, int dayOfWeek, const TLocaleFormatData& data);

}  // namespace vantor
