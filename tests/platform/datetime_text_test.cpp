/*
 * Checks conversion between text and day-number serials under locale data. It parses dates, times
 * and both together in US, German and year-first orders, and produces the default texts for a
 * date-time and for a time. It also formats with pattern letters, where "n", and an "m" after an
 * hour, mean minutes. Parsed values are compared within 1e-9 days.
 */
#include "platform/datetime_text.h"

#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <limits>
#include <optional>

#include "platform/calendar.h"
#include "support/test_locales.h"

namespace vantor {
namespace {

TLocaleFormatData GermanData() {
  return testing_locales::DeDE();
}

// Reads the local year through localtime_r, so the expectation matches what the parser uses for a
// year left out.
int ThisYear() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm local{};
  localtime_r(&now, &local);
  return local.tm_year + 1900;
}

// Minutes of a day as the fraction that a parsed time should give.
double At(int hour, int minute, int second = 0, int millisecond = 0) {
  // Counts milliseconds before dividing by 86400000, so whole-millisecond times give the same
  // double the parser does. For example, At(12, 30) = 45000000 / 86400000.
  return (hour * 3600000.0 + minute * 60000.0 + second * 1000.0 + millisecond) / 86400000.0;
}

struct TTextCase {
  const char* Text;
  std::optional<double> Expected;
};

// An expected nullopt means the text must be rejected. The ASSERT stops an unexpected empty result
// from being dereferenced.
void ExpectParses(const TLocaleFormatData& data, const TTextCase& c) {
  SCOPED_TRACE(testing::Message() << "text \"" << c.Text << "\"");
  const std::optional<double> result = TryTextToPlatformDateTime(c.Text, data);
  ASSERT_EQ(result.has_value(), c.Expected.has_value());
  if (c.Expected) {
    EXPECT_NEAR(*result, *c.Expected, 1e-9);
  }
}

TEST(TryTextToPlatformDateTime, UnitedStates) {
  const TLocaleFormatData us = TLocaleFormatData::EnUS();
  // Two-digit years: "20" reads as 2020 and "30" as 1930. "12 AM" is midnight. Rejected texts
  // include hours 0 or 13 with a meridiem, 24:00, minute 60, a lone number, a trailing separator
  // or character, an unknown month name and blank text.
  const TTextCase cases[] = {
      {"1/2/2020", 43832},
      {"  1/2/2020  ", 43832},
      {"01/02/2020", 43832},
      {"1/2/20", 43832},
      {"1/2/30", 10960},  // 2 January 1930
      {"2/29/2000", 36585},
      {"12:30", At(12, 30)},
      {"0:00", 0},
      {"23:59:59", At(23, 59, 59)},
      {"12:30:15.250", At(12, 30, 15, 250)},
      {"12:30:15.5", At(12, 30, 15, 500)},
      {"1/2/2020 12:30", 43832 + At(12, 30)},
      {"1/2/2020 2:05 PM", 43832 + At(14, 5)},
      {"2:05 PM", At(14, 5)},
      {"2:05pm", At(14, 5)},
      {"3 PM", At(15, 0)},
      {"12 AM", 0},
      {"12:15 AM", At(0, 15)},
      {"12:15 PM", At(12, 15)},
      {"Jan 2, 2020", 43832},
      {"January 2 2020", 43832},
      {"jan 2, 2020 6:00", 43832 + At(6, 0)},
      {"12/30/1899", 0},
      {"12/29/1899 6:00", -1.25},
      {"13/13/2020", std::nullopt},
      {"2/29/2019", std::nullopt},
      {"2/29/1900", std::nullopt},
      {"2020", std::nullopt},
      {"3", std::nullopt},
      {"24:00", std::nullopt},
      {"12:60", std::nullopt},
      {"13 PM", std::nullopt},
      {"0 AM", std::nullopt},
      {"1/2/2020/5", std::nullopt},
      {"1/2/", std::nullopt},
      {"1.2.2020", std::nullopt},
      {"1/2/2020 12", std::nullopt},
      {"1/2/2020x", std::nullopt},
      {"Foo 2, 2020", std::nullopt},
      {"", std::nullopt},
      {"   ", std::nullopt},
  };
  for (const TTextCase& c : cases) ExpectParses(us, c);
}

TEST(TryTextToPlatformDateTime, YearLeftOutMeansThisYear) {
  const TLocaleFormatData us = TLocaleFormatData::EnUS();
  EXPECT_EQ(TryTextToPlatformDateTime("3/4", us),
            static_cast<double>(*DaysFromDate(ThisYear(), 3, 4)));
  // Even with "." accepted as an extra separator, "4.3." is rejected under the US data. The German
  // data reads "4.3" day first.
  EXPECT_EQ(TryTextToPlatformDateTime("4.3.", us, "."), std::nullopt);
  EXPECT_EQ(TryTextToPlatformDateTime("4.3", GermanData()),
            static_cast<double>(*DaysFromDate(ThisYear(), 3, 4)));
}

// German order is day first with "." as separator. Month names match in either letter case, with
// or without a following period, and a comma marks fractional seconds. US slashes fail.
TEST(TryTextToPlatformDateTime, GermanOrderAndSeparator) {
  const TLocaleFormatData de = GermanData();
  const TTextCase cases[] = {
      {"2.1.2020", 43832},
      {"02.01.2020 18:30", 43832 + At(18, 30)},
      {"2. Januar 2020", 43832},
      {"2 Januar 2020", 43832},
      {"2.M\xC3\xA4rz.2020", 43892},
      {"2.m\xC3\x84rz.2020", 43892},
      {"1/2/2020", std::nullopt},
      {"13.13.2020", std::nullopt},
      {"12:30:15,5", At(12, 30, 15, 500)},
  };
  for (const TTextCase& c : cases) ExpectParses(de, c);
}

// A year-first ShortDateFormat sets the field order, so a day-first text using the same separator
// fails. The third argument lets "/" stand in for "-".
TEST(TryTextToPlatformDateTime, OtherDateSeparatorAndYearFirstOrder) {
  TLocaleFormatData iso = TLocaleFormatData::EnUS();
  iso.ShortDateFormat = "yyyy-MM-dd";
  iso.DateSeparator = "-";
  EXPECT_EQ(TryTextToPlatformDateTime("2020-01-02", iso), 43832);
  EXPECT_EQ(TryTextToPlatformDateTime("2020/01/02", iso, "/"), 43832);
  EXPECT_EQ(TryTextToPlatformDateTime("1-2-2020", iso), std::nullopt);
}

// The short date and long time are joined by a space, and a zero time is left out. Negative
// serials take the time from the fraction's magnitude: -1.25 is 29 December 1899 at 06:00.
TEST(PlatformDateTimeToText, ShortDateAndLongTime) {
  const TLocaleFormatData us = TLocaleFormatData::EnUS();
  EXPECT_EQ(PlatformDateTimeToText(43832.5, us), "1/2/2020 12:00:00 PM");
  EXPECT_EQ(PlatformDateTimeToText(43832, us), "1/2/2020");  // midnight is left out
  EXPECT_EQ(PlatformDateTimeToText(43832 + At(0, 5, 7), us), "1/2/2020 12:05:07 AM");
  EXPECT_EQ(PlatformDateTimeToText(-1.25, us), "12/29/1899 6:00:00 AM");
  EXPECT_EQ(PlatformDateTimeToText(43832 + At(18, 30), GermanData()), "02.01.2020 18:30:00");
  EXPECT_EQ(PlatformDateTimeToText(2958466, us), std::nullopt);
  EXPECT_EQ(PlatformDateTimeToText(std::numeric_limits<double>::quiet_NaN(), us), std::nullopt);
}

// Only the fraction is used, and the whole days are ignored.
TEST(PlatformTimeToText, LongTimeOfTheFraction) {
  EXPECT_EQ(PlatformTimeToText(43832 + At(14, 5, 9), TLocaleFormatData::EnUS()), "2:05:09 PM");
  EXPECT_EQ(PlatformTimeToText(0, TLocaleFormatData::EnUS()), "12:00:00 AM");
  EXPECT_EQ(PlatformTimeToText(At(7, 8, 9), GermanData()), "07:08:09");
  EXPECT_EQ(PlatformTimeToText(std::numeric_limits<double>::infinity(), GermanData()),
            std::nullopt);
}

struct TPatternCase {
  const char* Pattern;
  const char* Expected;
};

// Separators come from the locale, not the pattern: ":" becomes TimeSeparator and "/" becomes
// DateSeparator. "m" after an hour is the minute, and the month elsewhere. "ddddd" is the short
// date, "z" and "zzz" are milliseconds, and quoted text is copied as is.
TEST(FormatPlatformDateTime, DelphiPatternLetters) {
  TLocaleFormatData us = TLocaleFormatData::EnUS();
  us.DateSeparator = "-";
  us.TimeSeparator = ".";
  // Thursday 2 January 2020, 14:05:09.045
  const double value = 43832 + At(14, 5, 9, 45);
  const TPatternCase cases[] = {
      {"d dd ddd dddd", "2 02 Thu Thursday"},
      {"M MM MMM MMMM", "1 01 Jan January"},
      {"yy yyyy", "20 2020"},
      {"h hh n nn s ss", "14 14 5 05 9 09"},
      {"hh:mm:ss", "14.05.09"},
      {"h:mm AMPM", "2.05 PM"},
      {"h:mm am/pm", "2.05 pm"},
      {"h:mm A/P", "2.05 P"},
      {"m/d/yyyy", "1-2-2020"},
      {"z zzz", "45 045"},
      {"'d' \"at\" hh", "d at 14"},
      {"yyyy-MM-dd\"T\"hh:nn", "2020-01-02T14.05"},
      {"ddddd", "1-2-2020"},
      {"dddd, MMMM d, yyyy", "Thursday, January 2, 2020"},
  };
  for (const TPatternCase& c : cases) {
    EXPECT_EQ(FormatPlatformDateTime(c.Pattern, value, us), c.Expected) << c.Pattern;
  }
  EXPECT_EQ(FormatPlatformDateTime("hh AMPM", 0.0, us), "12 AM");
  // 1e12 is far past the last supported day, so the result is nullopt.
  EXPECT_EQ(FormatPlatformDateTime("yyyy", 1e12, us), std::nullopt);
}

TEST(FormatPlatformDateTime, LocaleNames) {
  EXPECT_EQ(FormatPlatformDateTime("dddd, d. MMMM yyyy", 43892, GermanData()),
            "Montag, 2. M\xC3\xA4rz 2020");
}

}  // namespace
}  // namespace vantor
