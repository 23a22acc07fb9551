/*
 * Converts between calendar dates and the platform day count (day 0 is 1899-12-30) by shifting
 * Hinnant's Unix-epoch day algorithms by 25569. It also splits fractional date-time values into
 * date and time parts. The internal algorithms do no checking: validation happens at the public
 * entry points, which check dates against the month length and years 1..9999, and day counts
 * against kFirstDay..kLastDay. Times are rounded to whole milliseconds. A fraction that rounds up
 * to a full day carries into the date in SplitDateTime, while TimeFromFraction wraps it to
 * midnight.
 */
#include "platform/calendar.h"

#include <cmath>

namespace vantor {
namespace {

constexpr int64_t kMillisecondsPerDay = 86'400'000;
// Day count of 1970-01-01 in the civil algorithms below, relative to 1899-12-30.
constexpr int64_t kUnixEpochDay = 25569;
// Together with kLastDay, bounds the day counts of years 1..9999 on the platform count.
constexpr int64_t kFirstDay = -693593;  // 0001-01-01
constexpr int64_t kLastDay = 2958465;   // 9999-12-31

// Howard Hinnant's days_from_civil: days since 1970-01-01 of a proleptic Gregorian date.
int64_t DaysFromCivil(int64_t y, int64_t m, int64_t d) {
  y -= m <= 2 ? 1 : 0;
  // C++ division truncates toward zero, so subtracting 399 makes it floor for negative years.
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  // Months are counted from March so that February and its leap day come last; e.g. m=3 gives doy
  // = d-1, while m=1 gives (153*10+2)/5 = 306 plus d-1.
  const int64_t doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

// Howard Hinnant's civil_from_days.
TDateParts CivilFromDays(int64_t z) {
  z += 719468;
  // Same flooring as above, for day counts before 0000-03-01.
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t doe = z - era * 146097;
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  const int64_t d = doy - (153 * mp + 2) / 5 + 1;
  // mp counts months from March; 10 and 11 are January and February, which belong to the next
  // civil year, hence the +1 below.
  const int64_t m = mp < 10 ? mp + 3 : mp - 9;
  const int64_t y = yoe + era * 400 + (m <= 2 ? 1 : 0);
  return {static_cast<int>(y), static_cast<int>(m), static_cast<int>(d)};
}

}  // namespace

bool IsLeapYear(int year) {
  return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

int DaysInMonth(int year, int month) {
  static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // An invalid month yields 0, which makes any day fail the check in DaysFromDate.
  if (month < 1 || month > 12) return 0;
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

std::optional<int64_t> DaysFromDate(int year, int month, int day) {
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 ||
      day > DaysInMonth(year, month)) {
    return std::nullopt;
  }
  return DaysFromCivil(year, month, day) + kUnixEpochDay;
}

std::optional<TDateParts> DateFromDays(int64_t days) {
  if (days < kFirstDay || days > kLastDay) return std::nullopt;
  // The range check happens on the platform count before it is shifted to the Unix epoch for
  // CivilFromDays.
  return CivilFromDays(days - kUnixEpochDay);
}

int DayOfWeek(int64_t days) {
  // Day 0 was a Saturday.
  int64_t r = (days + 6) % 7;
  if (r < 0) r += 7;
  return static_cast<int>(r) + 1;
}

namespace {

// Milliseconds of the time of day, 0 .. kMillisecondsPerDay (the upper bound meaning that
// the rounding reached the next midnight).
int64_t MillisecondsOfFraction(double fraction) {
  if (!std::isfinite(fraction)) return 0;
  double f = std::fabs(fraction);
  // Only the fractional part is kept and the sign is dropped, so -1.25 gives 0.25, i.e. 21,600,000
  // ms or 06:00.
  f -= std::trunc(f);
  return static_cast<int64_t>(std::round(f * static_cast<double>(kMillisecondsPerDay)));
}

TTimeParts TimeOfMilliseconds(int64_t ms) {
  // Wraps the 86,400,000 that rounding can produce back to 00:00:00.000.
  ms %= kMillisecondsPerDay;
  TTimeParts t;
  t.Hour = static_cast<int>(ms / 3'600'000);
  t.Minute = static_cast<int>(ms / 60'000 % 60);
  t.Second = static_cast<int>(ms / 1000 % 60);
  t.Millisecond = static_cast<int>(ms % 1000);
  return t;
}

}  // namespace

TTimeParts TimeFromFraction(double fraction) {
  return TimeOfMilliseconds(MillisecondsOfFraction(fraction));
}

double FractionFromTime(int hour, int minute, int second, int millisecond) {
  const int64_t ms =
      int64_t{hour} * 3'600'000 + int64_t{minute} * 60'000 + int64_t{second} * 1000 + millisecond;
  // No range checks; e.g. (12, 0, 0, 0) gives 43,200,000 / 86,400,000 = 0.5.
  return static_cast<double>(ms) / static_cast<double>(kMillisecondsPerDay);
}

std::optional<TDateTimeParts> SplitDateTime(double value) {
  if (!std::isfinite(value)) return std::nullopt;
  const double whole = std::trunc(value);
  // The check is done on the double before the cast, so huge values cannot overflow int64_t.
  if (whole < static_cast<double>(kFirstDay) || whole > static_cast<double>(kLastDay)) {
    return std::nullopt;
  }
  int64_t days = static_cast<int64_t>(whole);
  const int64_t ms = MillisecondsOfFraction(value - whole);
  // E.g. 0.99999999999 rounds to a full day: days becomes 1 and the time wraps to midnight.
  // DateFromDays then rechecks the range, so a carry past kLastDay gives none.
  if (ms >= kMillisecondsPerDay) ++days;
  const std::optional<TDateParts> date = DateFromDays(days);
  if (!date) return std::nullopt;
  return TDateTimeParts{*date, TimeOfMilliseconds(ms)};
}

}  // namespace vantor
