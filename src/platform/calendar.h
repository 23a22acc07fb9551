// Proleptic Gregorian calendar arithmetic on the platform day count used by date-time values:
// day 0 is 30 December 1899, the fraction is the time of day. The spreadsheet's own serial
// numbers (1900 and 1904 systems) are built on top of these in the model.
#pragma once

#include <cstdint>
#include <optional>

namespace vantor {

struct TDateParts {
  int Year = 0;   // 1..9999
  int Month = 0;  // 1..12
  int Day = 0;    // 1..31
};

struct TTimeParts {
  int Hour = 0, Minute = 0, Second = 0, Millisecond = 0;
};

// Days since 30 December 1899 of a valid calendar date; none for an invalid date or a year
// outside 1..9999.
std::optional<int64_t> DaysFromDate(int year, int month, int day);
// Calendar date of a whole day count; none outside 1 January 0001 .. 31 December 9999.
std::optional<TDateParts> DateFromDays(int64_t days);
bool IsLeapYear(int year);
int DaysInMonth(int year, int month);
// 1 = Sunday .. 7 = Saturday of a platform day count.
int DayOfWeek(int64_t days);

// Time of day of the fraction of a date-time value, rounded to the nearest millisecond
// (a value whose rounding reaches the next day gives 00:00:00.000 and carries one day in
// SplitDateTime).
TTimeParts TimeFromFraction(double fraction);
double FractionFromTime(int hour, int minute, int second, int millisecond);

// Splits a platform date-time (days + fraction, negative values as Delphi: the fraction counts
// forward from the whole day, e.g. -1.25 is 29 December 1899 06:00) into date and time.
// None when the date is out of range or the value is not finite.
struct TDateTimeParts {
  TDateParts Date;
  TTimeParts Time;
};
std::optional<TDateTimeParts> SplitDateTime(double value);

}  // namespace vantor
