/*
 * Builds the format code text for a built-in format id, filling the currency ids 5..8 and
 * accounting ids 41..44 from the locale's currency symbol, positive placement and negative
 * pattern, and ids 14 and 22 from its date and time patterns. BuiltInFormatCode picks the code by
 * id; its currency and accounting lambdas join the sections produced by the helper's
 * GetPositiveFormat and GetNegativeFormat. Negative forms come from a table of 16 templates, with
 * a separate path for accounting patterns that begin with a '*' fill.
 */
#include "numfmt/builtin_formats.h"

#include <array>
#include <string_view>

#include "numfmt/date_time_pattern.h"

namespace vantor {
namespace {

// The 16 negative currency patterns: C the currency, n the number.
constexpr std::array<std::string_view, 16> kNegativePatterns = {
    "(Cn)", "-Cn",  "C-n",  "Cn-",  "(nC)", "-nC",  "n-C",   "nC-",
    "-n C", "-C n", "n C-", "C n-", "C -n", "n- C", "(C n)", "(n C)",
};

// An empty currency stays empty so no empty quotes appear; quoting wraps it in double quotes, e.g.
// $ becomes "$".
std::string Decorate(const std::string& currency, bool quote) {
  if (currency.empty()) return {};
  return quote ? "\"" + currency + "\"" : currency;
}

// Counts UTF-8 code points by skipping continuation bytes (10xxxxxx), so a two-byte symbol counts
// as 1.
size_t CodePoints(const std::string& text) {
  size_t count = 0;
  for (char c : text)
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
  return count;
}

// Each C becomes the currency and each n the number, e.g. "-C n" with $ and #,##0 gives "-$
// #,##0".
std::string FillTemplate(std::string_view pattern, const std::string& currency,
                         const std::string& number) {
  std::string out;
  for (char c : pattern) {
    if (c == 'C')
      out += currency;
    else if (c == 'n')
      out += number;
    else
      out += c;
  }
  return out;
}

struct TCurrencyForms {
  std::string Positive, Negative, Zero;
};

// The locale's currency text when the symbol is shown; otherwise an underscore spacer or nothing.
std::string Currency(const TLocaleFormatData& data, bool withSymbol) {
  if (withSymbol) return data.CurrencyString;
  // Without the symbol an accounting column still reserves the width of a one-character
  // currency that stands after the value.
  if (CodePoints(data.CurrencyString) == 1 &&
      TSpreadSheetCurrencyFormatHelper::IsCurrencySymbolFollowsValue(data.NegCurrFormat))
    return "_" + data.CurrencyString;
  return {};
}

}  // namespace

// Patterns 0-3, 9, 11, 12 and 14 put the symbol before the number; every other value, including
// ones outside 0..15, reports it after.
bool TSpreadSheetCurrencyFormatHelper::IsCurrencySymbolFollowsValue(int negativePattern) {
  switch (negativePattern) {
    case 0:
    case 1:
    case 2:
    case 3:
    case 9:
    case 11:
    case 12:
    case 14:
      return false;
    default:
      return true;
  }
}

std::string TSpreadSheetCurrencyFormatHelper::GetPositiveFormat(const std::string& currency,
                                                                const std::string& pattern,
                                                                bool quote, int placement) {
  const std::string c = Decorate(currency, quote);
  // Placement 1 appends the symbol, 2 and 3 put a space before or after it, anything else prefixes
  // it; e.g. unquoted $ with #,##0 under 2 gives "$ #,##0", and the space is dropped when there is
  // no symbol.
  switch (placement) {
    case 1:
      return pattern + c;
    case 2:
      return c.empty() ? pattern : c + " " + pattern;
    case 3:
      return c.empty() ? pattern : pattern + " " + c;
    default:
      return c + pattern;
  }
}

std::string TSpreadSheetCurrencyFormatHelper::GetNegativeFormat(const std::string& currency,
                                                                const std::string& pattern,
                                                                bool quote, int negativePattern) {
  const std::string c = Decorate(currency, quote);
  // Patterns outside 0..15 fall back to pattern 0, the parenthesised form.
  const int q = negativePattern >= 0 && negativePattern < 16 ? negativePattern : 0;
  // For patterns 0, 1 and 14 an accounting pattern keeps its fill and repeat character ahead of
  // the sign so the fill pads before it, e.g. pattern 0 with $ and "* #,##0" gives "$* (#,##0)".
  if (!pattern.empty() && pattern[0] == '*' && (q == 0 || q == 1 || q == 14)) {
    std::string out = c;
    if (q == 14) out += ' ';
    out += pattern.substr(0, 2);
    out += q == 1 ? "-" : "(";
    out += pattern.substr(2);
    if (q != 1) out += ')';
    return out;
  }
  return FillTemplate(kNegativePatterns[static_cast<size_t>(q)], c, pattern);
}

// Ids whose code depends on the currency settings.
bool IsLocalizedFormatId(int id) {
  return (id >= 5 && id <= 8) || (id >= 41 && id <= 44);
}

// Ids whose code depends on the regional date and time patterns.
bool IsRegionalFormatId(int id) {
  return id == 14 || id == 22;
}

std::string BuiltInFormatCode(int id, const TLocaleFormatData& data) {
  using H = TSpreadSheetCurrencyFormatHelper;
  const int p = data.CurrencyFormat;
  const int q = data.NegCurrFormat;
  // Currency ids: a positive section padded by "_)" to the width of a closing parenthesis, then
  // the negative section, shown in red for ids 6 and 8.
  auto currency = [&](const std::string& pattern, bool red) {
    const std::string& c = data.CurrencyString;
    return H::GetPositiveFormat(c, pattern, true, p) + "_);" + (red ? "[Red]" : "") +
           H::GetNegativeFormat(c, pattern, true, q);
  };
  // Accounting ids: positive, negative, zero and text sections, each led by "_(" padding; the
  // symbol is quoted only when it is shown.
  auto accounting = [&](const std::string& pattern, const std::string& zero, bool symbol) {
    const std::string c = Currency(data, symbol);
    return "_(" + H::GetPositiveFormat(c, pattern, symbol, p) + "_);_(" +
           H::GetNegativeFormat(c, pattern, symbol, q) + ";_(" +
           H::GetPositiveFormat(c, zero, symbol, p) + "_);_(@_)";
  };
  switch (id) {
    case 0:
      return "GENERAL";
    case 1:
      return "0";
    case 2:
      return "0.00";
    case 3:
      return "#,##0";
    case 4:
      return "#,##0.00";
    case 5:
      return currency("#,##0", false);
    case 6:
      return currency("#,##0", true);
    case 7:
      return currency("#,##0.00", false);
    case 8:
      return currency("#,##0.00", true);
    case 9:
      return "0%";
    case 10:
      return "0.00%";
    case 11:
      return "0.00E+00";
    case 12:
      return "# ?/?";
    case 13:
      return "# ?\?/?\?";
    case 14:
      return ConvertDateTimeDisplayFormat(data.ShortDateFormat, 0, data);
    case 15:
      return "d-mmm-yy";
    case 16:
      return "d-mmm";
    case 17:
      return "mmm-yy";
    case 18:
      return "h:mm AM/PM";
    case 19:
      return "h:mm:ss AM/PM";
    case 20:
      return "h:mm";
    case 21:
      return "h:mm:ss";
    case 22:
      return ConvertDateTimeDisplayFormat(data.ShortDateFormat, 0, data) + " " +
             ConvertDateTimeDisplayFormat(data.LongTimeFormat, 0, data);
    case 37:
      return "#,##0_);(#,##0)";
    case 38:
      return "#,##0_);[Red](#,##0)";
    case 39:
      return "#,##0.00_);(#,##0.00)";
    case 40:
      return "#,##0.00_);[Red](#,##0.00)";
    case 41:
      return accounting("* #,##0", "* \"-\"", false);
    case 42:
      return accounting("* #,##0", "* \"-\"", true);
    case 43:
      return accounting("* #,##0.00", "* \"-\"?\?", false);
    case 44:
      return accounting("* #,##0.00", "* \"-\"?\?", true);
    case 45:
      return "mm:ss";
    case 46:
      return "[h]:mm:ss";
    case 47:
      return "mm:ss.0";
    case 48:
      return "##0.0E+0";
    case 49:
      return "@";
    default:
      return {};
  }
}

}  // namespace vantor
