// Spreadsheet serial dates. Every conversion between serial numbers and calendar dates goes
// through this one pair of functions per date system, so writing, reading, showing and typing
// agree.
//
// 1900 system: serial 1 is 1 January 1900 and serial 60 is the fictitious 29 February 1900
// that spreadsheets keep, so serials below 61 are one day off the platform day count
// (day 0 = 30 December 1899) and from 61 (1 March 1900) on they equal it. Serial 0 is the
// "day 0" of January 1900.
// 1904 system: serial 0 is 1 January 1904; serial = platform day count - 1462; negative
// serials are dates before 1904.
#pragma once

#include <optional>

#include "model/types.h"
#include "platform/calendar.h"

namespace vantor {

constexpr double kDateTimeSystem1904Offset = 1462;
// Largest serial (1900 system) a date can have: 31 December 9999 23:59:59.99...
constexpr double kMaxSerialDate = 2958465.99999;

struct TSerialDateTimeParts {
  TDateParts Date;  // Day 0 of January 1900 for serial 0 in the 1900 system
  TTimeParts Time;
  int DayOfWeek = 1;  // 1 = Sunday; serial 1 (1900 system) is a Sunday
};

// Calendar date and time of a serial; none when outside 0001-01-01 .. 9999-12-31 (and, in
// the 1900 system, for negative serials) or not finite.
std::optional<TSerialDateTimeParts> SerialToDateTime(double serial,
                                                     TSpreadSheetDateTimeSystem system);
// Serial of a calendar date (1900-02-29 is serial 60 in the 1900 system) plus a time fraction.
std::optional<double> DateTimeToSerial(int year, int month, int day, double timeFraction,
                                       TSpreadSheetDateTimeSystem system);

// Between the platform date-time (days since 30 December 1899 plus fraction) and serials.
// The platform has no 29 February 1900: serials in [60, 61) map to 1 March 1900 at the same
// time of day.
double PlatformToSerial(double platform, TSpreadSheetDateTimeSystem system);
double SerialToPlatform(double serial, TSpreadSheetDateTimeSystem system);

}  // namespace vantor
