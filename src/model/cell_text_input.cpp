// Typed or imported text into a typed cell value.
#include <array>
#include <cmath>
#include <limits>

#include "model/cell.h"
#include "model/exceptions.h"
#include "model/resources.h"
#include "model/serial_date.h"
#include "model/spreadsheet.h"
#include "model/table_view.h"
#include "platform/datetime_text.h"
#include "platform/numbers.h"
#include "platform/text.h"

namespace vantor {
namespace {

// Only the first occurrence is removed; an empty pattern would match everywhere, so it does
// nothing.
void EraseFirst(std::string& text, std::string_view what) {
  if (what.empty()) return;
  const size_t pos = text.find(what);
  if (pos != std::string::npos) text.erase(pos, what.size());
}

void EraseAll(std::string& text, std::string_view what) {
  if (what.empty()) return;
  // The search resumes at the erase point, so pieces joined by a removal are checked again:
  // erasing "," from "1,,2" gives "12".
  for (size_t pos = text.find(what); pos != std::string::npos; pos = text.find(what, pos))
    text.erase(pos, what.size());
}

// An unsigned amount with at most one decimal separator, scaled by 10000 exactly; digits
// beyond the fourth decimal round half to even. None when out of the currency range.
std::optional<int64_t> ParseCurrencyAmount(std::string_view text,
                                           std::string_view decimalSeparator) {
  std::string_view whole = text, fraction;
  if (!decimalSeparator.empty()) {
    const size_t pos = text.find(decimalSeparator);
    if (pos != std::string_view::npos) {
      whole = text.substr(0, pos);
      fraction = text.substr(pos + decimalSeparator.size());
    }
  }
  // A lone separator (".") has neither part and is refused, while "5." and ".5" pass.
  if (whole.empty() && fraction.empty()) return std::nullopt;
  auto allDigits = [](std::string_view s) {
    for (char c : s)
      if (c < '0' || c > '9') return false;
    return true;
  };
  if (!allDigits(whole) || !allDigits(fraction)) return std::nullopt;
  constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
  int64_t scaled = 0;
  for (char c : whole) {
    // Overflow is checked before scaled * 10 + digit is formed, so the value never wraps.
    if (scaled > (kMax - (c - '0')) / 10) return std::nullopt;
    scaled = scaled * 10 + (c - '0');
  }
  // The whole part must still fit once multiplied by 10000.
  if (scaled > kMax / 10000) return std::nullopt;
  scaled *= 10000;
  int64_t decimals = 0;
  for (size_t i = 0; i < 4; ++i)
    decimals = decimals * 10 + (i < fraction.size() ? fraction[i] - '0' : 0);
  if (scaled > kMax - decimals) return std::nullopt;
  scaled += decimals;
  // Rounding uses the fifth decimal and whatever follows: "0.00006" rounds to 1; "0.00005" stays 0
  // because 0 is even; "0.00015" becomes 2 because 1 is odd; "0.000051" becomes 1 because of the
  // digits after the 5.
  if (fraction.size() > 4) {
    const int next = fraction[4] - '0';
    const bool rest = fraction.find_first_not_of('0', 5) != std::string_view::npos;
    if (next > 5 || (next == 5 && (rest || (scaled & 1) != 0))) {
      if (scaled == kMax) return std::nullopt;
      ++scaled;
    }
  }
  return scaled;
}

std::optional<TVariant> TryTextToCurrency(std::string_view text,
                                          const TSpreadSheetFormatSettings& s,
                                          const TLocaleFormatData& regional) {
  const std::string& symbol = s.CurrencyFormat;
  // Text without the currency symbol from the settings is never read as currency, so plain numbers
  // fall through to the decimal parser.
  if (symbol.empty() || text.find(symbol) == std::string_view::npos) return std::nullopt;
  std::string t(TrimText(text));
  const bool parenthesised = t.size() >= 2 && t.front() == '(' && t.back() == ')';
  // Either form marks the amount negative: "(12)" or any '-'. Only the first '-' is removed; a
  // second one stays in the text and makes ParseCurrencyAmount fail.
  const bool negative = parenthesised || t.find('-') != std::string::npos;
  if (negative) {
    EraseFirst(t, "-");
    if (t.size() >= 2 && t.front() == '(' && t.back() == ')') t = t.substr(1, t.size() - 2);
  }
  EraseFirst(t, symbol);
  t = std::string(TrimText(t));
  EraseAll(t, s.Data.ThousandSeparator);
  std::optional<int64_t> scaled = ParseCurrencyAmount(t, s.Data.DecimalSeparator);
  // When the workbook's decimal separator fails, the regional one is tried if it differs.
  if (!scaled && regional.DecimalSeparator != s.Data.DecimalSeparator)
    scaled = ParseCurrencyAmount(t, regional.DecimalSeparator);
  // Leftover signs, other text and amounts out of range leave the text a string.
  if (!scaled) return std::nullopt;
  return TVariant(TVarCurrency{negative ? -*scaled : *scaled});
}

std::optional<TVariant> TryTextToDateTime(std::string_view text,
                                          const TSpreadSheetFormatSettings& s) {
  const TLocaleFormatData& data = s.Data;
  // Dates typed with a neighbouring separator are accepted too.
  std::array<std::string_view, 3> separators{data.DateSeparator, {}, {}};
  if (data.DateSeparator == "-") separators[1] = "/";
  if (data.DateSeparator == ".") separators = {".", "/", "-"};
  if (data.DateSeparator == "/") separators[1] = "-";
  for (std::string_view separator : separators) {
    if (separator.empty()) continue;
    const std::optional<double> value = TryTextToPlatformDateTime(text, data, separator);
    // A negative platform value is not taken as a date; the next separator is tried instead.
    if (value.has_value() && value.value() >= 0)
      return TVariant(TVarDate{PlatformToSerial(value.value(), s.DateTimeSystem)});
  }
  return std::nullopt;
}

}  // namespace

std::optional<TVariant> TryTextToCellValue(std::string_view text,
                                           const TSpreadSheetFormatSettings& s,
                                           const TLocaleFormatData& regional) {
  // Text with '=' or '"' never becomes a value here, which leaves SetText free to try it as a
  // formula or keep it as a string.
  if (text.find('=') != std::string_view::npos || text.find('"') != std::string_view::npos)
    return std::nullopt;
  // Empty text gives an empty variant rather than no result, so SetText stores an empty value
  // instead of an empty string.
  if (text.empty()) return TVariant();
  // The order fixes precedence: currency, then decimal number, then the localized true/false words
  // compared case-insensitively, and dates last.
  if (std::optional<TVariant> currency = TryTextToCurrency(text, s, regional)) return currency;
  std::optional<double> number = TryParseDecimal(text, s.Data.DecimalSeparator);
  if (!number && regional.DecimalSeparator != s.Data.DecimalSeparator)
    number = TryParseDecimal(text, regional.DecimalSeparator);
  if (number) return TVariant(*number);
  if (SameTextIgnoreCase(text, GetResString(TResourceKey::sBoolTrue))) return TVariant(true);
  if (SameTextIgnoreCase(text, GetResString(TResourceKey::sBoolFalse))) return TVariant(false);
  return TryTextToDateTime(text, s);
}

void TSpreadSheetCell::SetText(std::string_view text, bool formulaChecking) {
  TCustomSpreadSheet& book = SpreadSheet();
  TSpreadSheetFormulaController& controller = book.FormulaController();
  // Typing into one cell of an array formula spanning several cells is refused; a one-cell area
  // (Left == Right and Top == Bottom) may be changed. The check is skipped while the controller
  // itself updates array dependents.
  if (!controller.IsUpdatingArrayDependents()) {
    std::optional<TRect> area = controller.ArrayFormulaArea(*this);
    if (area && (area->Left != area->Right || area->Top != area->Bottom))
      throw ESpreadSheetCannotChangePartOfArrayError(
          GetResString(TResourceKey::sCannotChangePartOfArray));
  }
  // Taken before any setter below replaces data_, since the comparison with the stored formula
  // needs the old kind.
  const bool isArray =
      formulaChecking && dataType_ == cdtFormula && data_.Formula->IsArrayFormula();

  TSpreadSheetTableView& view = View();
  // Every path pairs BeginUpdate with EndUpdate: the catch block ends the update before
  // rethrowing.
  view.BeginUpdate();
  try {
    bool done = false;
    // Error texts are tried first and case-insensitively, so an error text becomes an error even
    // in a text-formatted cell.
    for (int code = ecNull; code < kErrorCodeCount && !done; ++code) {
      if (SameTextIgnoreCase(text,
                             ErrorCodeText(static_cast<TSpreadSheetFormulaErrorCode>(code)))) {
        SetAsError(static_cast<TSpreadSheetFormulaErrorCode>(code));
        done = true;
      }
    }
    // A cell formatted as text keeps numbers, dates and formula text as a string.
    if (!done && DataFormat().IsText()) {
      SetAsString(text);
      done = true;
    }
    if (!done) {
      if (std::optional<TVariant> value =
              TryTextToCellValue(text, book.FormatSettings(), book.RegionalSettings())) {
        SetAsVariant(*value);
        done = true;
      }
    }
    if (!done && formulaChecking) {
      const std::string& prefix = book.FormatSettings().Operations[opEQ];
      // Array formulas skip this comparison. The stored source is given the equals prefix if it
      // lacks one, so retyping the same formula leaves the cell untouched.
      if (dataType_ == cdtFormula && !isArray) {
        std::string source = data_.Formula->SourceText();
        if (source.rfind(prefix, 0) != 0) source = prefix + source;
        if (source == text) done = true;  // the same formula typed again: nothing changes
      }
      // Only text starting with the settings' equals-operator text is parsed. A parse failure
      // raising EException leaves the text to be stored as a string.
      if (!done && !prefix.empty() && text.substr(0, prefix.size()) == prefix) {
        std::unique_ptr<TSpreadSheetCustomFormula> formula;
        try {
          formula = controller.Parse(*this, std::string(text));
        } catch (const EException&) {
          formula.reset();  // text that does not parse is kept as text
        }
        if (formula) {
          SetAsFormula(std::move(formula));
          done = true;
        }
      }
    }
    if (!done) SetAsString(text);
    // A string holding CR or LF turns word wrap on in the cell's style when it is not already set.
    if (dataType_ == cdtString &&
        data_.String->Value().find_first_of("\r\n") != std::string::npos && !style_->WordWrap())
      EditStyle([](TSpreadSheetCellStyle& style) { style.SetWordWrap(true); });
  } catch (...) {
    view.EndUpdate();
    throw;
  }
  view.EndUpdate();
}

}  // namespace vantor
