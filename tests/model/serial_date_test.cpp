#include "model/serial_date.h"

#include <gtest/gtest.h>

namespace vantor {
namespace {

struct SerialCase {
  double serial;
  TSpreadSheetDateTimeSystem system;
  int year, month, day;
  int dayOfWeek;  // 1 = Sunday
};

// Calendar facts: 1 January 1900 was a Monday in reality, but spreadsheets count serial 1 as a
// Sunday because of the fictitious 29 February 1900; from 1 March 1900 on they agree.
const SerialCase kCases[] = {
    {0, dts1900, 1900, 1, 0, 7},     {1, dts1900, 1900, 1, 1, 1},
    {59, dts1900, 1900, 2, 28, 3},   {60, dts1900, 1900, 2, 29, 4},
    {61, dts1900, 1900, 3, 1, 5},    {1462, dts1900, 1904, 1, 1, 6},
    {43832, dts1900, 2020, 1, 2, 5}, {2958465, dts1900, 9999, 12, 31, 6},
    {0, dts1904, 1904, 1, 1, 6},     {1, dts1904, 1904, 1, 2, 7},
    {59, dts1904, 1904, 2, 29, 2},   {60, dts1904, 1904, 3, 1, 3},
    {61, dts1904, 1904, 3, 2, 4},    {1462, dts1904, 1908, 1, 2, 5},
    {-1, dts1904, 1903, 12, 31, 5},
};

TEST(SerialDateTest, SerialsToCalendarDates) {
  for (const SerialCase& c : kCases) {
    std::optional<TSerialDateTimeParts> parts = SerialToDateTime(c.serial, c.system);
    ASSERT_TRUE(parts) << c.serial;
    EXPECT_EQ(parts->Date.Year, c.year) << c.serial << " system " << int(c.system);
    EXPECT_EQ(parts->Date.Month, c.month) << c.serial << " system " << int(c.system);
    EXPECT_EQ(parts->Date.Day, c.day) << c.serial << " system " << int(c.system);
    EXPECT_EQ(parts->DayOfWeek, c.dayOfWeek) << c.serial << " system " << int(c.system);
  }
}

TEST(SerialDateTest, CalendarDatesToSerials) {
  for (const SerialCase& c : kCases) {
    if (c.day == 0) continue;  // day 0 is only ever shown, never entered
    std::optional<double> serial = DateTimeToSerial(c.year, c.month, c.day, 0, c.system);
    ASSERT_TRUE(serial) << c.year << "-" << c.month << "-" << c.day;
    EXPECT_EQ(*serial, c.serial) << c.year << "-" << c.month << "-" << c.day;
  }
  EXPECT_FALSE(DateTimeToSerial(1900, 2, 29, 0, dts1904));
  EXPECT_FALSE(DateTimeToSerial(2019, 2, 29, 0, dts1900));
}

TEST(SerialDateTest, FractionsOfTheFictitiousDayKeepTheirDate) {
  std::optional<TSerialDateTimeParts> parts = SerialToDateTime(60.75, dts1900);
  ASSERT_TRUE(parts);
  EXPECT_EQ(parts->Date.Day, 29);
  EXPECT_EQ(parts->Time.Hour, 18);
  parts = SerialToDateTime(0.5, dts1900);
  ASSERT_TRUE(parts);
  EXPECT_EQ(parts->Date.Day, 0);
  EXPECT_EQ(parts->Time.Hour, 12);
}

TEST(SerialDateTest, OutOfRangeSerialsHaveNoDate) {
  EXPECT_FALSE(SerialToDateTime(-1, dts1900));
  EXPECT_FALSE(SerialToDateTime(2958466, dts1900));
  EXPECT_FALSE(SerialToDateTime(std::numeric_limits<double>::quiet_NaN(), dts1900));
  EXPECT_FALSE(SerialToDateTime(std::numeric_limits<double>::infinity(), dts1904));
}

TEST(SerialDateTest, PlatformDayCountsAndSerials) {
  struct Case {
    double platform;
    TSpreadSheetDateTimeSystem system;
    double serial;
  } cases[] = {
      {1.25, dts1900, 0.25},                       // 31 December 1899 is day 0 of January 1900
      {2, dts1900, 1},                             // 1 January 1900
      {60, dts1900, 59},                           // 28 February 1900
      {60.5, dts1900, 59.5},   {61, dts1900, 61},  // 1 March 1900: no correction from here on
      {43832, dts1900, 43832}, {1462, dts1904, 0},
      {1500.5, dts1904, 38.5},  // no 1900 correction in the 1904 system
      {30, dts1904, -1432},
  };
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(PlatformToSerial(c.platform, c.system), c.serial) << c.platform;
    EXPECT_DOUBLE_EQ(SerialToPlatform(c.serial, c.system), c.platform) << c.serial;
  }
  // A time alone stays a time (serial day 0 reads back as 31 December 1899).
  EXPECT_DOUBLE_EQ(PlatformToSerial(0.5, dts1900), 0.5);
  // The fictitious day has no platform date: it reads as 1 March 1900 at the same time.
  EXPECT_DOUBLE_EQ(SerialToPlatform(60.25, dts1900), 61.25);
}

}  // namespace
}  // namespace vantor
