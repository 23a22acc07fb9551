// The settings of the plain-text formats. One process-wide object of each; every reader and
// writer takes a copy when it is made, so a change affects the next load or save only.
#pragma once

#include <optional>
#include <string>

#include "formats/text_encoding.h"

namespace vantor {

class TSpreadSheetCSVFormatExportSettings {
 public:
  TSpreadSheetCSVFormatExportSettings() { Reset(); }
  void Assign(const TSpreadSheetCSVFormatExportSettings& source) { *this = source; }
  void Reset() {
    QuoteStringValues = true;
    UseDisplayValues = true;
  }

  // Text cells are always quoted.
  bool QuoteStringValues;
  // Cells are written as shown rather than as their value.
  bool UseDisplayValues;
};

class TSpreadSheetCSVFormatSettings {
 public:
  TSpreadSheetCSVFormatSettings() { Reset(); }
  // The process's settings.
  static TSpreadSheetCSVFormatSettings& Instance();

  void Assign(const TSpreadSheetCSVFormatSettings& source) { *this = source; }
  void Reset();

  // Of written files, and of read files that carry no byte-order mark.
  TTextEncoding Encoding;
  TSpreadSheetCSVFormatExportSettings Export;
  char32_t Quote;
  char32_t ValueSeparator;
};

struct TSpreadSheetTXTFormatSettings {
  // The process's settings.
  static TSpreadSheetTXTFormatSettings& Instance();

  // None means UTF-16 little-endian.
  std::optional<TTextEncoding> Encoding;
  std::string BeginString;  // before every cell
  std::string EndString;    // after every cell
  std::string Separator;    // between cells
};

}  // namespace vantor
