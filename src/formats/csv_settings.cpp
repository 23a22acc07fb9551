/*
 * Keeps one process-wide CSV settings object and one TXT settings object, each made on first use,
 * and restores the CSV defaults.
 */
#include "formats/csv_settings.h"

namespace vantor {

TSpreadSheetCSVFormatSettings& TSpreadSheetCSVFormatSettings::Instance() {
  static TSpreadSheetCSVFormatSettings settings;
  return settings;
}

void TSpreadSheetCSVFormatSettings::Reset() {
  Encoding = TTextEncoding::Ansi;
  Export.Reset();
  Quote = U'"';
  ValueSeparator = U',';
}

TSpreadSheetTXTFormatSettings& TSpreadSheetTXTFormatSettings::Instance() {
  static TSpreadSheetTXTFormatSettings settings;
  return settings;
}

}  // namespace vantor
