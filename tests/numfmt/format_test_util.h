// Formats one value with one code under fixed settings.
#pragma once

#include <ostream>
#include <string>

#include "model/format_settings.h"
#include "numfmt/spreadsheet_number_format.h"
#include "platform/numbers.h"
#include "support/test_locales.h"

namespace vantor::numfmt_test {

// Settings hold only the locale data and the date system, and the value is formatted as a
// cdtFormula cell. Id -1 leaves the code text in charge. The whole result comes back, including
// Color and IsError.
inline TSpreadSheetNumberFormatResult FormatWith(const std::string& code, const TVariant& value,
                                                 const TLocaleFormatData& data,
                                                 TSpreadSheetDateTimeSystem system = dts1900,
                                                 int id = -1) {
  TSpreadSheetCustomFormatSettings settings;
  settings.Data = data;
  settings.DateTimeSystem = system;
  TSpreadSheetNumberFormatResult result;
  TSpreadSheetNumberFormat(code, id).Format(value, cdtFormula, settings, result);
  return result;
}

// Keeps only Text, so tests that check colour or error flags call FormatWith instead.
inline std::string EnUS(const std::string& code, const TVariant& value,
                        TSpreadSheetDateTimeSystem system = dts1900) {
  return FormatWith(code, value, testing_locales::EnUS(), system).Text;
}

inline std::string DeDE(const std::string& code, const TVariant& value) {
  return FormatWith(code, value, testing_locales::DeDE()).Text;
}

// Value is a double, so a table row cannot carry a text or Boolean value.
struct TFormatCase {
  const char* Code;
  double Value;
  const char* Expected;
};

// gtest prints this when a row fails. The round-trip form shows the exact double, such as 12.34 /
// 86400, rather than a rounded one.
inline std::ostream& operator<<(std::ostream& os, const TFormatCase& c) {
  return os << "'" << c.Code << "' on " << FormatDoubleRoundTrip(c.Value) << " gives '"
            << c.Expected << "'";
}

}  // namespace vantor::numfmt_test
