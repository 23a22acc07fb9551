/*
 * Converts between spreadsheet serials and calendar parts. In the 1900 system, serials below 61
 * are mapped by hand around the fictitious 29 February 1900, and everything else goes to the
 * platform calendar helpers. 1904 serials are first shifted by 1462 days. PlatformToSerial and
 * SerialToPlatform are the matching shifts, and DateTimeToSerial uses PlatformToSerial after
 * counting days.
 */
#include "model/serial_date.h"

#include <cmath>

namespace vantor {
namespace {

// Any value other than dts1904, dtsDefault included, is treated as the 1900 system.
TSpreadSheetDateTimeSystem Actual(TSpreadSheetDateTimeSystem system) {
  return system == dts1904 ? dts1904 : dts1900;
}

}  // namespace

std::optional<TSerialDateTimeParts> SerialToDateTime(double serial,
                                                     TSpreadSheetDateTimeSystem system) {
  if (!std::isfinite(serial)) return std::nullopt;
  TSerialDateTimeParts result;
  if (Actual(system) == dts1900) {
    if (serial < 0 || serial >= kMaxSerialDate + 0.00001) return std::nullopt;
    const double day = std::floor(serial);
    const auto whole = static_cast<int64_t>(day);
    // Weekdays count from serial 1 (a Sunday) without the fictitious day's correction.
    result.DayOfWeek = static_cast<int>((whole + 6) % 7) + 1;
    if (whole < 61) {
      // Only the fraction is split, which places it on platform day 0 (30 December 1899). A result
      // on any other day therefore means rounding carried it past midnight.
      std::optional<TDateTimeParts> time = SplitDateTime(serial - day);
      if (!time) return std::nullopt;
      if (time->Date.Day != 30) {  // the fraction rounded up to the next day
        // Let the calendar carry the millisecond rounding over midnight.
        return SerialToDateTime(day + 1, system);
      }
      result.Time = time->Time;
      if (whole == 0) {
        result.Date = {1900, 1, 0};
      } else if (whole == 60) {
        result.Date = {1900, 2, 29};
      } else {
        // Serials 1..59 are one day behind the platform count: serial 1 becomes platform day 2,
        // which is 1 January 1900.
        std::optional<TDateParts> date = DateFromDays(whole + 1);
        if (!date) return std::nullopt;
        result.Date = *date;
      }
      return result;
    }
    // From serial 61 (1 March 1900) on, the serial equals the platform day count.
    std::optional<TDateTimeParts> parts = SplitDateTime(serial);
    if (!parts) return std::nullopt;
    result.Date = parts->Date;
    result.Time = parts->Time;
    return result;
  }
  // For example, serial 0 becomes platform day 1462, which is 1 January 1904.
  const double platform = serial + kDateTimeSystem1904Offset;
  std::optional<TDateTimeParts> parts = SplitDateTime(platform);
  if (!parts) return std::nullopt;
  result.Date = parts->Date;
  result.Time = parts->Time;
  std::optional<int64_t> days = DaysFromDate(parts->Date.Year, parts->Date.Month, parts->Date.Day);
  // When the day count cannot be formed, the weekday falls back to 1 (Sunday).
  result.DayOfWeek = days ? DayOfWeek(*days) : 1;
  return result;
}

std::optional<double> DateTimeToSerial(int year, int month, int day, double timeFraction,
                                       TSpreadSheetDateTimeSystem system) {
  // The fictitious date is answered directly because the platform calendar has no such day.
  if (Actual(system) == dts1900 && year == 1900 && month == 2 && day == 29)
    return 60 + timeFraction;
  std::optional<int64_t> days = DaysFromDate(year, month, day);
  if (!days) return std::nullopt;
  return PlatformToSerial(static_cast<double>(*days) + timeFraction, system);
}

double PlatformToSerial(double platform, TSpreadSheetDateTimeSystem system) {
  if (Actual(system) == dts1904) return platform - kDateTimeSystem1904Offset;
  // Platform days in [1, 61) drop by one; for example, platform 2 (1 January 1900) gives serial 1,
  // and platform 61 (1 March 1900) stays 61.
  if (platform >= 1 && platform < 61) return platform - 1;
  return platform;
}

double SerialToPlatform(double serial, TSpreadSheetDateTimeSystem system) {
  if (Actual(system) == dts1904) return serial + kDateTimeSystem1904Offset;
  if (serial >= 0 && serial < 60) return serial + 1;
  // The fictitious day maps to 1 March at the same time of day; for example, 60.25 becomes 61.25.
  if (serial >= 60 && serial < 61) return 61 + (serial - std::floor(serial));
  return serial;
}

}  // namespace vantor
