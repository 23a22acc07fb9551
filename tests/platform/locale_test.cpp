/*
 * Tests the locale format data: the built-in en-US and invariant tables, the lookup by locale
 * name, and the per-process lookup that reads the environment. Checks that need the de_DE.UTF-8
 * system locale first probe for it with newlocale, then skip or narrow themselves when it is
 * missing. Environment changes go through a scoped guard that puts the previous value back when
 * the scope ends, so no test leaves variables set for the next one.
 */
#include "platform/locale.h"

#include <gtest/gtest.h>
#include <locale.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace vantor {
namespace {

// Probes with newlocale instead of setlocale, so checking whether a locale exists never changes
// the process locale. The handle is freed at once because only success matters.
bool LocaleInstalled(const char* name) {
  locale_t locale = newlocale(LC_ALL_MASK, name, nullptr);
  if (locale == nullptr) return false;
  freelocale(locale);
  return true;
}

// Sets an environment variable for one test and puts the old value back.
class TScopedEnvironment {
 public:
  TScopedEnvironment(const char* name, const char* value) : Name(name) {
    // The old value is copied into a std::string before setenv runs, since setenv may invalidate
    // the pointer getenv returned. An unset variable leaves Old empty, and the destructor then
    // unsets the variable instead of setting it to an empty string.
    if (const char* old = std::getenv(name)) Old = old;
    setenv(name, value, 1);
  }
  ~TScopedEnvironment() {
    if (Old) {
      setenv(Name, Old->c_str(), 1);
    } else {
      unsetenv(Name);
    }
  }
  // Copies would each restore the old value on destruction, so copying is forbidden.
  TScopedEnvironment(const TScopedEnvironment&) = delete;
  TScopedEnvironment& operator=(const TScopedEnvironment&) = delete;

 private:
  // Only the pointer is kept, so the name passed in must outlive the guard; every caller here
  // passes a string literal.
  const char* Name;
  std::optional<std::string> Old;
};

TEST(LocaleFormatData, EnUS) {
  const TLocaleFormatData d = TLocaleFormatData::EnUS();
  EXPECT_EQ(d.DecimalSeparator, ".");
  EXPECT_EQ(d.ThousandSeparator, ",");
  EXPECT_EQ(d.ListSeparator, ",");
  EXPECT_EQ(d.DateSeparator, "/");
  EXPECT_EQ(d.TimeSeparator, ":");
  EXPECT_EQ(d.CurrencyString, "$");
  EXPECT_EQ(d.CurrencyFormat, 0);
  EXPECT_EQ(d.NegCurrFormat, 0);
  EXPECT_EQ(d.CurrencyDecimals, 2);
  EXPECT_EQ(d.ShortDateFormat, "M/d/yyyy");
  EXPECT_EQ(d.LongDateFormat, "dddd, MMMM d, yyyy");
  EXPECT_EQ(d.ShortTimeFormat, "h:mm AMPM");
  EXPECT_EQ(d.LongTimeFormat, "h:mm:ss AMPM");
  EXPECT_EQ(d.TimeAMString, "AM");
  EXPECT_EQ(d.TimePMString, "PM");
  EXPECT_EQ(d.ShortMonthNames[0], "Jan");
  EXPECT_EQ(d.ShortMonthNames[11], "Dec");
  EXPECT_EQ(d.LongMonthNames[8], "September");
  EXPECT_EQ(d.ShortDayNames[0], "Sun");
  EXPECT_EQ(d.ShortDayNames[6], "Sat");
  EXPECT_EQ(d.LongDayNames[3], "Wednesday");
}

TEST(LocaleFormatData, InvariantKeepsEnglishNamesAndFixedPatterns) {
  const TLocaleFormatData d = TLocaleFormatData::Invariant();
  const TLocaleFormatData us = TLocaleFormatData::EnUS();
  EXPECT_EQ(d.DecimalSeparator, ".");
  EXPECT_EQ(d.ThousandSeparator, ",");
  EXPECT_EQ(d.ListSeparator, ",");
  EXPECT_EQ(d.DateSeparator, "/");
  EXPECT_EQ(d.TimeSeparator, ":");
  EXPECT_EQ(d.CurrencyString, "$");
  // Unlike EnUS ("M/d/yyyy"), the invariant date and time patterns use fixed two-digit fields.
  EXPECT_EQ(d.ShortDateFormat, "MM/dd/yyyy");
  EXPECT_EQ(d.LongTimeFormat, "hh:nn:ss");
  EXPECT_EQ(d.ShortTimeFormat, "hh:nn");
  // Whole arrays are compared, so every month and day name must match en-US, not only the samples
  // checked in the EnUS test.
  EXPECT_EQ(d.LongMonthNames, us.LongMonthNames);
  EXPECT_EQ(d.ShortDayNames, us.ShortDayNames);
}

TEST(LocaleFormatDataFromName, CLocalesAndUnknownNamesGiveEnUS) {
  const TLocaleFormatData us = TLocaleFormatData::EnUS();
  // The empty string, a name in locale form that is not installed, and free text must all fall
  // back to en-US instead of failing.
  for (const char* name : {"C", "POSIX", "C.UTF-8", "C.utf8", "", "xx_YY.UTF-8", "no such"}) {
    EXPECT_EQ(LocaleFormatDataFromName(name), us) << name;
  }
}

TEST(LocaleFormatDataFromName, GermanGermany) {
  if (!LocaleInstalled("de_DE.UTF-8")) {
    GTEST_SKIP() << "locale de_DE.UTF-8 is not generated on this machine (the project's "
                    "setup script generates it)";
  }
  // The full name and the name without a codeset must both resolve to the same data.
  for (const char* name : {"de_DE.UTF-8", "de_DE"}) {
    SCOPED_TRACE(name);
    const TLocaleFormatData d = LocaleFormatDataFromName(name);
    EXPECT_EQ(d.DecimalSeparator, ",");
    EXPECT_EQ(d.ThousandSeparator, ".");
    EXPECT_EQ(d.ListSeparator, ";");
    EXPECT_EQ(d.DateSeparator, ".");
    EXPECT_EQ(d.TimeSeparator, ":");
    EXPECT_EQ(d.CurrencyString, "\xE2\x82\xAC");
    EXPECT_EQ(d.CurrencyFormat, 3);  // "1 €"
    EXPECT_EQ(d.NegCurrFormat, 8);   // "-1 €"
    EXPECT_EQ(d.CurrencyDecimals, 2);
    EXPECT_EQ(d.ShortDateFormat, "dd.MM.yyyy");
    EXPECT_EQ(d.LongDateFormat, "dddd, d. MMMM yyyy");
    EXPECT_EQ(d.LongTimeFormat, "hh:nn:ss");
    EXPECT_EQ(d.ShortTimeFormat, "hh:nn");
    EXPECT_EQ(d.LongMonthNames[0], "Januar");
    EXPECT_EQ(d.LongMonthNames[2], "M\xC3\xA4rz");
    EXPECT_EQ(d.LongDayNames[0], "Sonntag");
    // de_DE names no AM/PM strings; the en-US ones fill the gap.
    EXPECT_EQ(d.TimeAMString, "AM");
    EXPECT_EQ(d.TimePMString, "PM");
  }
}

TEST(ProcessLocaleFormatData, OverrideVariableWins) {
  // LC_ALL=C holds for the whole test, so without an override the environment yields en-US; the
  // de_DE case then shows that VANTOR_LOCALE decided, not LC_ALL.
  const TScopedEnvironment lcAll("LC_ALL", "C");
  {
    const TScopedEnvironment vantorLocale("VANTOR_LOCALE", "C");
    EXPECT_EQ(ProcessLocaleFormatData(), TLocaleFormatData::EnUS());
  }
  {
    // An empty override does not count: the environment's C locale decides.
    const TScopedEnvironment vantorLocale("VANTOR_LOCALE", "");
    EXPECT_EQ(ProcessLocaleFormatData(), TLocaleFormatData::EnUS());
  }
  if (LocaleInstalled("de_DE.UTF-8")) {
    const TScopedEnvironment vantorLocale("VANTOR_LOCALE", "de_DE.UTF-8");
    EXPECT_EQ(ProcessLocaleFormatData().DecimalSeparator, ",");
  }
}

TEST(ProcessLocaleFormatData, ReadsTheEnvironmentWithoutChangingTheProcessLocale) {
  // An empty override does not count, as the previous test shows, so LC_ALL alone decides here.
  const TScopedEnvironment noOverride("VANTOR_LOCALE", "");
  // Copied into a std::string because the pointer setlocale returns may be overwritten by later
  // calls.
  const std::string before = setlocale(LC_ALL, nullptr);
  if (LocaleInstalled("de_DE.UTF-8")) {
    const TScopedEnvironment lcAll("LC_ALL", "de_DE.UTF-8");
    EXPECT_EQ(ProcessLocaleFormatData().DecimalSeparator, ",");
  } else {
    // POSIX is used when de_DE is missing, so the environment path still runs and must give en-US.
    const TScopedEnvironment lcAll("LC_ALL", "POSIX");
    EXPECT_EQ(ProcessLocaleFormatData(), TLocaleFormatData::EnUS());
  }
  // Runs after the inner guard has restored LC_ALL: reading the locale from the environment must
  // not have called setlocale on the process.
  EXPECT_EQ(setlocale(LC_ALL, nullptr), before);
}

}  // namespace
}  // namespace vantor
