// Fixed regional settings for tests, written out by hand: no test depends on the machine's
// locale or on which locales are installed.
#pragma once

#include "platform/locale.h"

namespace vantor::testing_locales {

inline TLocaleFormatData EnUS() {
  return TLocaleFormatData::EnUS();
}

inline TLocaleFormatData DeDE() {
  TLocaleFormatData d = TLocaleFormatData::EnUS();
  d.DecimalSeparator = ",";
  d.ThousandSeparator = ".";
  d.ListSeparator = ";";
  d.DateSeparator = ".";
  d.TimeSeparator = ":";
  d.CurrencyString = "\xE2\x82\xAC";  // €
  d.CurrencyFormat = 3;
  d.NegCurrFormat = 8;
  d.ShortDateFormat = "dd.MM.yyyy";
  d.LongDateFormat = "dddd, d. MMMM yyyy";
  d.ShortTimeFormat = "hh:nn";
  d.LongTimeFormat = "hh:nn:ss";
  d.ShortMonthNames = {"Jan", "Feb", "M\xC3\xA4r", "Apr", "Mai", "Jun",
                       "Jul", "Aug", "Sep",        "Okt", "Nov", "Dez"};
  d.LongMonthNames = {"Januar", "Februar", "M\xC3\xA4rz", "April",   "Mai",      "Juni",
                      "Juli",   "August",  "September",   "Oktober", "November", "Dezember"};
  d.ShortDayNames = {"So", "Mo", "Di", "Mi", "Do", "Fr", "Sa"};
  d.LongDayNames = {"Sonntag",    "Montag",  "Dienstag", "Mittwoch",
                    "Donnerstag", "Freitag", "Samstag"};
  return d;
}

}  // namespace vantor::testing_locales
