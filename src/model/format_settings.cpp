/*
 * Builds the separators, operator texts and break characters used when formula text is read and
 * written. Every path (the constructor, Assign, Invariant and UpdateSettingsFrom) sets the
 * separators first and calls UpdateBreakChars last, because BreakChars is derived from them and
 * would go stale otherwise.
 */
#include "model/format_settings.h"

#include "model/options.h"
#include "platform/text.h"

namespace vantor {
namespace {

void AppendChars(std::u32string& out, std::string_view utf8) {
  for (char16_t u : Utf8ToUtf16(utf8)) out.push_back(u);
}

}  // namespace

void TSpreadSheetCustomFormatSettings::UpdateSettings() {
  Data = ProcessLocaleFormatData();
  DateTimeSystem = dts1900;
}

TSpreadSheetFormatSettings::TSpreadSheetFormatSettings() {
  Data = TLocaleFormatData::EnUS();
  Operations = DefaultOperations();
  UpdateBreakChars();
}

const std::array<std::string, kFormulaOperationCount>&
TSpreadSheetFormatSettings::DefaultOperations() {
  static const std::array<std::string, kFormulaOperationCount> ops = {
      "+", "-",  "*", "/", "^", "&", "<", "<=", "=", ">=",
      ">", "<>", " ", ",", ":", "",  "-", "%",  ""};
  return ops;
}

void TSpreadSheetFormatSettings::UpdateSettings() {
  TSpreadSheetCustomFormatSettings::UpdateSettings();
  Assign(Data);
}

void TSpreadSheetFormatSettings::Assign(const TLocaleFormatData& data) {
  Data = data;
  CurrencyFormat = Data.CurrencyString;
  ArraySeparator = ";";
  R1C1Reference = false;
  Operations = DefaultOperations();
  UpdateBreakChars();
}

void TSpreadSheetFormatSettings::UpdateBreakChars() {
  BreakChars = U"\t\n\r$\"!:'(){}";
  AppendChars(BreakChars, ArraySeparator);
  AppendChars(BreakChars, Data.ListSeparator);
  // Square brackets break names only in A1 style; in R1C1 text they belong to relative references
  // such as R[1]C1.
  if (!R1C1Reference) BreakChars += U"[]";
  // Only one-character operator texts are added: "<=" and "<>" and the empty entries are skipped,
  // while " " and "," go in.
  for (const std::string& op : Operations)
    if (Utf16Length(op) == 1) AppendChars(BreakChars, op);
}

bool TSpreadSheetFormatSettings::IsBreakChar(char32_t c) const {
  return BreakChars.find(c) != std::u32string::npos;
}

TSpreadSheetFormatSettings TSpreadSheetFormatSettings::Invariant() {
  TSpreadSheetFormatSettings s;
  s.Assign(TLocaleFormatData::Invariant());
  s.Data.DecimalSeparator = ".";
  s.Data.ListSeparator = ",";
  s.ArraySeparator = ";";
  // Assign already rebuilt BreakChars before the separators were forced, so they are rebuilt
  // again.
  s.UpdateBreakChars();
  return s;
}

void TSpreadSheetControlFormatSettings::UpdateSettings() {
  UpdateSettingsFrom(ProcessLocaleFormatData());
}

void TSpreadSheetControlFormatSettings::UpdateSettingsFrom(const TLocaleFormatData& data) {
  Assign(data);
  // A list separator equal to the decimal one would make argument lists ambiguous. For example, a
  // decimal "," gives the list separator ";", and the next line then makes ":" the array
  // separator.
  if (Data.ListSeparator.empty() || Data.ListSeparator == Data.DecimalSeparator)
    Data.ListSeparator = Data.DecimalSeparator == "," ? ";" : ",";
  ArraySeparator = Data.ListSeparator == ";" ? ":" : ";";
  R1C1Reference = options_ ? options_->R1C1Reference : false;
  DateTimeSystem = options_ ? options_->ActualDateTimeSystem() : dts1900;
  UpdateBreakChars();
}

}  // namespace vantor
