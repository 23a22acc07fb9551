/*
 * Checks the calendar helpers: day numbers with 30 December 1899 as day 0, their inverse,
 * weekdays, leap years and month lengths. It also checks time-of-day fractions rounded to the
 * millisecond and the split of a serial into date and time. Valid dates run from 1 January of year
 * 1 to 31 December 9999, and outside that range the helpers return an empty optional.
 */
#include "platform/calendar.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace vantor {
namespace {

// Each row is checked both ways: Days from the date, the date back from Days, then the weekday.
struct TKnownDate {
  int Year, Month, Day;
  int64_t Days;
  int Weekday;  // 1 = Sunday
};

// Day numbers of the 1900 date system (day 0 = 30 December 1899) and weekdays of the
// Gregorian calendar.
constexpr TKnownDate kKnownDates[] = {
    {1899, 12, 30, 0, 7},    {1899, 12, 31, 1, 1},   {1900, 1, 1, 2, 2},
    {1900, 3, 1, 61, 5},     {1904, 1, 1, 1462, 6},  {1970, 1, 1, 25569, 5},
    {2000, 2, 29, 36585, 3}, {2020, 1, 2, 43832, 5}, {9999, 12, 31, 2958465, 6},
    {1, 1, 1, -693593, 2},   {1899, 12, 29, -1, 6},  {1600, 3, 1, -109511, 4},
};

TEST(Calendar, KnownDates) {
  for (const TKnownDate& k : kKnownDates) {
    SCOPED_TRACE(testing::Message() << k.Year << "-" << k.Month << "-" << k.Day);
    EXPECT_EQ(DaysFromDate(k.Year, k.Month, k.Day), k.Days);
    const std::optional<TDateParts> back = DateFromDays(k.Days);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Year, k.Year);
    EXPECT_EQ(back->Month, k.Month);
    EXPECT_EQ(back->Day, k.Day);
    EXPECT_EQ(DayOfWeek(k.Days), k.Weekday);
  }
}

// 29 February 1900 is rejected because 1900 is no leap year. Years 0 and 10000 are outside the
// range, as are the day numbers just past either end.
TEST(Calendar, InvalidDates) {
  EXPECT_FALSE(DaysFromDate(1900, 2, 29));
  EXPECT_FALSE(DaysFromDate(2019, 2, 29));
  EXPECT_FALSE(DaysFromDate(2020, 4, 31));
  EXPECT_FALSE(DaysFromDate(2020, 13, 1));
  EXPECT_FALSE(DaysFromDate(2020, 0, 1));
  EXPECT_FALSE(DaysFromDate(2020, 1, 0));
  EXPECT_FALSE(DaysFromDate(0, 12, 31));
  EXPECT_FALSE(DaysFromDate(10000, 1, 1));
  EXPECT_FALSE(DateFromDays(-693594));
  EXPECT_FALSE(DateFromDays(2958466));
}

TEST(Calendar, LeapYearsAndMonthLengths) {
  EXPECT_TRUE(IsLeapYear(2000));
  EXPECT_TRUE(IsLeapYear(2024));
  EXPECT_FALSE(IsLeapYear(1900));
  EXPECT_FALSE(IsLeapYear(2019));
  EXPECT_EQ(DaysInMonth(2000, 2), 29);
  EXPECT_EQ(DaysInMonth(1900, 2), 28);
  EXPECT_EQ(DaysInMonth(2021, 4), 30);
  EXPECT_EQ(DaysInMonth(2021, 12), 31);
}

// Walks every valid date in order and requires each to be exactly one more than the one before, so
// no day is skipped or repeated. The last is 2958465.
TEST(Calendar, EveryDayRoundTrips) {
  int64_t expected = *DaysFromDate(1, 1, 1);
  for (int year = 1; year <= 9999; ++year) {
    for (int month = 1; month <= 12; ++month) {
      for (int day = 1; day <= DaysInMonth(year, month); ++day) {
        ASSERT_EQ(DaysFromDate(year, month, day), expected);
        ++expected;
      }
    }
  }
  EXPECT_EQ(expected - 1, 2958465);
}

// FractionFromTime(12, 30, 0, 0) is 12.5 / 24 = 0.5208333…, and 0.4 ms short of a day carries into
// 00:00:00.000.
TEST(TimeOfDay, FractionsRoundToTheMillisecond) {
  const TTimeParts noon = TimeFromFraction(0.5);
  EXPECT_EQ(noon.Hour, 12);
  EXPECT_EQ(noon.Minute, 0);
  const TTimeParts t = TimeFromFraction(FractionFromTime(13, 45, 30, 250));
  EXPECT_EQ(t.Hour, 13);
  EXPECT_EQ(t.Minute, 45);
  EXPECT_EQ(t.Second, 30);
  EXPECT_EQ(t.Millisecond, 250);
  // 0.4 ms before midnight rounds up to the next day's 00:00:00.000.
  const TTimeParts late = TimeFromFraction(1.0 - 0.0004 / 86400.0);
  EXPECT_EQ(late.Hour + late.Minute + late.Second + late.Millisecond, 0);
  EXPECT_DOUBLE_EQ(FractionFromTime(12, 30, 0, 0), 0.5208333333333334);
  EXPECT_DOUBLE_EQ(FractionFromTime(6, 0, 0, 0), 0.25);
}

// -1.25 splits into day -1 (29 December) and time 0.25 (06:00), so the time comes from the
// fraction's magnitude. For the same reason -0.5 stays on day 0 at 12:00. 86399.9996 seconds
// rounds to 86400.000 and carries into the next day.
TEST(SplitDateTime, PositiveNegativeAndCarry) {
  const auto split = [](double value) {
    const std::optional<TDateTimeParts> p = SplitDateTime(value);
    EXPECT_TRUE(p) << value;
    return p.value_or(TDateTimeParts{});
  };
  TDateTimeParts p = split(43832.75);
  EXPECT_EQ(p.Date.Year, 2020);
  EXPECT_EQ(p.Date.Day, 2);
  EXPECT_EQ(p.Time.Hour, 18);

  p = split(-1.25);  // 29 December 1899, 06:00
  EXPECT_EQ(p.Date.Month, 12);
  EXPECT_EQ(p.Date.Day, 29);
  EXPECT_EQ(p.Time.Hour, 6);

  p = split(-0.5);  // the whole day is 0, the time 12:00
  EXPECT_EQ(p.Date.Day, 30);
  EXPECT_EQ(p.Time.Hour, 12);

  p = split(43832.0 + (86399.9996 / 86400.0));  // rounds to midnight of the next day
  EXPECT_EQ(p.Date.Day, 3);
  EXPECT_EQ(p.Time.Hour, 0);
  EXPECT_EQ(p.Time.Millisecond, 0);

  EXPECT_FALSE(SplitDateTime(std::numeric_limits<double>::quiet_NaN()));
  EXPECT_FALSE(SplitDateTime(std::numeric_limits<double>::infinity()));
  EXPECT_FALSE(SplitDateTime(2958466.0));
  EXPECT_FALSE(SplitDateTime(-693594.0));
  EXPECT_FALSE(SplitDateTime(1e300));
}

}  // namespace
}  // namespace vantor
