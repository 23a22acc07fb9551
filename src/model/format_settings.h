// Separators, currency symbol, operator texts and the date system used by typing, formula text
// and formatting. The workbook's own settings come from the regional settings; file formats
// swap in the invariant ones while they read or write.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "model/types.h"
#include "platform/locale.h"

namespace vantor {

class TSpreadSheetOptionsView;

class TSpreadSheetCustomFormatSettings {
 public:
  TSpreadSheetCustomFormatSettings() = default;
  virtual ~TSpreadSheetCustomFormatSettings() = default;
  TSpreadSheetCustomFormatSettings(const TSpreadSheetCustomFormatSettings&) = default;
  TSpreadSheetCustomFormatSettings& operator=(const TSpreadSheetCustomFormatSettings&) = default;

  // Refills the settings from the regional settings of the process.
  virtual void UpdateSettings();

  TLocaleFormatData Data;
  TSpreadSheetDateTimeSystem DateTimeSystem = dts1900;
};

class TSpreadSheetFormatSettings : public TSpreadSheetCustomFormatSettings {
 public:
  TSpreadSheetFormatSettings();

  void UpdateSettings() override;
  // Settings built from a given regional record (tests and file formats inject these).
  void Assign(const TLocaleFormatData& data);
  // Rebuilds BreakChars from the separators and operator texts.
  void UpdateBreakChars();
  // True when the character ends a name in formula text.
  bool IsBreakChar(char32_t c) const;

  std::string ArraySeparator = ";";
  std::u32string BreakChars;
  std::string CurrencyFormat = "$";
  std::array<std::string, kFormulaOperationCount> Operations;
  bool R1C1Reference = false;

  // The plain settings of file formats: A1 references, "," between arguments, "." decimal
  // separator, ";" between array rows, en-US names.
  static TSpreadSheetFormatSettings Invariant();
  static const std::array<std::string, kFormulaOperationCount>& DefaultOperations();
};

// The workbook's settings: currency, list and decimal separators from the current regional
// settings, reference style and date system from the workbook's view options.
class TSpreadSheetControlFormatSettings : public TSpreadSheetFormatSettings {
 public:
  explicit TSpreadSheetControlFormatSettings(const TSpreadSheetOptionsView* options = nullptr)
      : options_(options) {}
  void UpdateSettings() override;
  // Applies the separator rules to a given regional record instead of the process's.
  void UpdateSettingsFrom(const TLocaleFormatData& data);
  void SetOptions(const TSpreadSheetOptionsView* options) { options_ = options; }

 private:
  const TSpreadSheetOptionsView* options_;
};

}  // namespace vantor
