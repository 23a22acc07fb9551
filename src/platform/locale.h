// Regional settings. The workbook's format settings are built from the process locale
// (LC_NUMERIC, LC_MONETARY, LC_TIME) with the en-US value for anything the locale leaves
// empty; VANTOR_LOCALE (e.g. "de_DE.UTF-8") overrides the process locale. File formats use
// the invariant settings.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace vantor {

// Date and time patterns use the Delphi-style letters that the format-code converter knows:
// d dd ddd dddd, M MM MMM MMMM, yy yyyy, h hh, n nn or m mm after an hour, s ss, z (ms),
// AMPM, and quoted literals. All texts are UTF-8; separators may be several bytes long.
struct TLocaleFormatData {
  std::string DecimalSeparator = ".";
  std::string ThousandSeparator = ",";
  std::string ListSeparator = ",";
  std::string DateSeparator = "/";
  std::string TimeSeparator = ":";
  std::string CurrencyString = "$";
  uint8_t CurrencyFormat = 0;     // positive placement 0..3: "$1", "1$", "$ 1", "1 $"
  uint8_t NegCurrFormat = 0;      // negative pattern 0..15 as Windows numbers them
  uint8_t CurrencyDecimals = 2;
  std::string ShortDateFormat = "M/d/yyyy";
  std::string LongDateFormat = "dddd, MMMM d, yyyy";
  std::string ShortTimeFormat = "h:mm AMPM";
  std::string LongTimeFormat = "h:mm:ss AMPM";
  std::string TimeAMString = "AM";
  std::string TimePMString = "PM";
  std::array<std::string, 12> ShortMonthNames;  // January first
  std::array<std::string, 12> LongMonthNames;
  std::array<std::string, 7> ShortDayNames;     // Sunday first
  std::array<std::string, 7> LongDayNames;

  bool operator==(const TLocaleFormatData&) const = default;

  // The United States settings, also the fallback for every field a locale leaves empty.
  static TLocaleFormatData EnUS();
  // The settings file formats read and write with: en-US names, "." decimal, "," thousands
  // and list, "/" date and ":" time separators, no currency decoration beyond "$" (en-US
  // placement), fixed-width patterns on a 24-hour clock: "MM/dd/yyyy",
  // "dddd, dd MMMM yyyy", "hh:nn" and "hh:nn:ss".
  static TLocaleFormatData Invariant();
};

// Settings of a named POSIX locale ("de_DE.UTF-8"); the C and POSIX locales, and a locale
// that is not installed, give EnUS().
TLocaleFormatData LocaleFormatDataFromName(const std::string& localeName);
// Settings of the process: VANTOR_LOCALE when set and not empty, else the locale named by the
// environment (LC_ALL, then the category variables, then LANG), read without changing the
// process locale.
TLocaleFormatData ProcessLocaleFormatData();

}  // namespace vantor
