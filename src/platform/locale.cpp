#include "platform/locale.h"

#include <langinfo.h>
#include <locale.h>

#include <cstdlib>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/text.h"

namespace vantor {

TLocaleFormatData TLocaleFormatData::EnUS() {
  TLocaleFormatData d;  // the member defaults are the en-US values
  d.ShortMonthNames = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                       "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  d.LongMonthNames = {"January", "February", "March",     "April",   "May",      "June",
                      "July",    "August",   "September", "October", "November", "December"};
  d.ShortDayNames = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  d.LongDayNames = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
  return d;
}

// Chosen so that what files store reads and writes the same everywhere: fixed-width numeric
// dates, a 24-hour clock and the plain "$" as currency (no generic currency sign).
TLocaleFormatData TLocaleFormatData::Invariant() {
  TLocaleFormatData d = EnUS();
  d.ShortDateFormat = "MM/dd/yyyy";
  d.LongDateFormat = "dddd, dd MMMM yyyy";
  d.ShortTimeFormat = "hh:nn";
  d.LongTimeFormat = "hh:nn:ss";
  return d;
}

namespace {

bool IsAsciiLetter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IsCLocaleName(std::string_view name) {
  return name == "C" || name == "POSIX" || name == "C.UTF-8" || name == "C.utf8";
}

bool IsUtf8Codeset(std::string_view codeset) {
  return SameTextIgnoreCase(codeset, "UTF-8") || SameTextIgnoreCase(codeset, "utf8");
}

bool IsAscii(std::string_view text) {
  for (char c : text) {
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  }
  return true;
}

// Owns a locale_t so that every exit path frees it.
class TLocaleHandle {
 public:
  explicit TLocaleHandle(locale_t handle) : Handle(handle) {}
  ~TLocaleHandle() {
    if (Handle != nullptr) freelocale(Handle);
  }
  TLocaleHandle(const TLocaleHandle&) = delete;
  TLocaleHandle& operator=(const TLocaleHandle&) = delete;
  locale_t Get() const { return Handle; }

 private:
  locale_t Handle;
};

// Reads the items of one category. Texts in a codeset other than UTF-8 are accepted only when
// they are plain ASCII, so that no foreign encoding leaks into the UTF-8 settings.
class TCategoryReader {
 public:
  TCategoryReader(locale_t locale, int category, nl_item codesetItem) : Locale(locale) {
    const std::string_view name = nl_langinfo_l(_NL_LOCALE_NAME(category), locale);
    IsC = IsCLocaleName(name);
    Utf8 = IsUtf8Codeset(nl_langinfo_l(codesetItem, locale));
  }
  bool IsCLocale() const { return IsC; }
  // Empty when the locale leaves the item empty or gives it in an unusable encoding. Names
  // are trimmed (glibc pads some short month names); separators are kept as they are, since
  // a space may be the separator.
  std::string Text(nl_item item, bool trim = false) const {
    const char* value = nl_langinfo_l(item, Locale);
    if (value == nullptr) return {};
    std::string text(trim ? TrimText(value) : std::string_view(value));
    if (Utf8 ? !IsValidUtf8(text) : !IsAscii(text)) return {};
    return text;
  }
  // A one-byte numeric item; none when the locale leaves it unset (CHAR_MAX).
  std::optional<int> Number(nl_item item, int maximum) const {
    const char* value = nl_langinfo_l(item, Locale);
    if (value == nullptr) return std::nullopt;
    const int number = static_cast<signed char>(*value);
    if (number < 0 || number > maximum) return std::nullopt;
    return number;
  }

 private:
  locale_t Locale;
  bool IsC = false;
  bool Utf8 = false;
};

void TakeIfSet(std::string& field, std::string value) {
  if (!value.empty()) field = std::move(value);
}

// Windows' LOCALE_ICURRENCY.
uint8_t PositiveCurrencyFormat(bool symbolFirst, bool space) {
  if (symbolFirst) return space ? 2 : 0;
  return space ? 3 : 1;
}

// Windows' LOCALE_INEGCURR from the POSIX negative-amount description.
uint8_t NegativeCurrencyFormat(bool symbolFirst, bool space, int signPosition) {
  if (symbolFirst) {
    switch (signPosition) {
      case 0:
        return space ? 14 : 0;  // ($ 1)  ($1)
      case 2:
        return space ? 11 : 3;  // $ 1-  $1-
      case 4:
        return space ? 12 : 2;  // $ -1  $-1
      default:
        return space ? 9 : 1;  // -$ 1  -$1
    }
  }
  switch (signPosition) {
    case 0:
      return space ? 15 : 4;  // (1 $)  (1$)
    case 2:
      return space ? 10 : 7;  // 1 $-  1$-
    case 3:
      return space ? 13 : 6;  // 1- $  1-$
    case 4:
      return space ? 10 : 7;  // 1 $-  1$-
    default:
      return space ? 8 : 5;  // -1 $  -1$
  }
}

// One piece of a converted date or time pattern: a Delphi element or literal text.
struct TPatternPiece {
  std::string Text;
  bool IsElement = false;
  bool IsSeconds = false;
};

void AppendLiteral(std::vector<TPatternPiece>& pieces, std::string_view text) {
  if (text.empty()) return;
  if (!pieces.empty() && !pieces.back().IsElement) {
    pieces.back().Text.append(text);
  } else {
    pieces.push_back({std::string(text), false, false});
  }
}

// strftime conversions to Delphi-style elements; composite conversions expand recursively.
void ConvertStrftime(std::string_view format, std::vector<TPatternPiece>& pieces, int depth) {
  for (size_t i = 0; i < format.size(); ++i) {
    if (format[i] != '%' || i + 1 >= format.size()) {
      AppendLiteral(pieces, format.substr(i, 1));
      continue;
    }
    char conversion = format[++i];
    // glibc flags and field widths ("%-d", "%_H", "%Ey", "%Od") do not change which element
    // is meant.
    while ((conversion == '-' || conversion == '_' || conversion == '0' || conversion == '^' ||
            conversion == '#' || conversion == 'E' || conversion == 'O' ||
            (conversion >= '1' && conversion <= '9')) &&
           i + 1 < format.size()) {
      conversion = format[++i];
    }
    const auto element = [&](const char* text, bool seconds = false) {
      pieces.push_back({text, true, seconds});
    };
    const auto expand = [&](std::string_view inner) {
      if (depth < 4) ConvertStrftime(inner, pieces, depth + 1);
    };
    switch (conversion) {
      case 'd':
        element("dd");
        break;
      case 'e':
        element("d");
        break;
      case 'm':
        element("MM");
        break;
      case 'Y':
        element("yyyy");
        break;
      case 'y':
        element("yy");
        break;
      case 'C':
        element("yy");
        break;
      case 'H':
        element("hh");
        break;
      case 'k':
        element("h");
        break;
      case 'I':
        element("hh");
        break;
      case 'l':
        element("h");
        break;
      case 'M':
        element("nn");
        break;
      case 'S':
        element("ss", true);
        break;
      case 'p':
      case 'P':
        element("AMPM");
        break;
      case 'b':
      case 'h':
        element("MMM");
        break;
      case 'B':
        element("MMMM");
        break;
      case 'a':
        element("ddd");
        break;
      case 'A':
        element("dddd");
        break;
      case 'r':
        expand("%I:%M:%S %p");
        break;
      case 'T':
        expand("%H:%M:%S");
        break;
      case 'R':
        expand("%H:%M");
        break;
      case 'D':
        expand("%m/%d/%y");
        break;
      case 'F':
        expand("%Y-%m-%d");
        break;
      case 'n':
        AppendLiteral(pieces, " ");
        break;
      case 't':
        AppendLiteral(pieces, " ");
        break;
      case '%':
        AppendLiteral(pieces, "%");
        break;
      default:
        break;  // conversions with no Delphi element (time zone, week number) drop out
    }
  }
}

bool HasLetterOrNonAscii(std::string_view text) {
  for (char c : text) {
    if (IsAsciiLetter(c) || static_cast<unsigned char>(c) >= 0x80) return true;
  }
  return false;
}

std::string JoinPattern(const std::vector<TPatternPiece>& pieces) {
  std::string out;
  for (const TPatternPiece& piece : pieces) {
    if (piece.IsElement || !HasLetterOrNonAscii(piece.Text)) {
      out.append(piece.Text);
    } else {
      // Quoted so that letters in the locale's own words are not taken as elements.
      const char quote = piece.Text.find('"') == std::string::npos ? '"' : '\'';
      out.push_back(quote);
      out.append(piece.Text);
      out.push_back(quote);
    }
  }
  return out;
}

// The first separator between two elements: the first character that is neither a letter
// nor a space, else a space.
std::string SeparatorOf(const std::vector<TPatternPiece>& pieces) {
  bool sawSpace = false;
  for (size_t i = 1; i + 1 < pieces.size(); ++i) {
    const TPatternPiece& piece = pieces[i];
    if (piece.IsElement || !pieces[i - 1].IsElement || !pieces[i + 1].IsElement) continue;
    for (char c : piece.Text) {
      if (c == ' ') {
        sawSpace = true;
      } else if (!IsAsciiLetter(c) && static_cast<unsigned char>(c) < 0x80) {
        return std::string(1, c);
      } else {
        break;  // a word, not a separator
      }
    }
  }
  return sawSpace ? " " : "";
}

// The pattern without the seconds element and the text that ties it to the rest: the
// separator before it ("hh:nn:ss AMPM" -> "hh:nn AMPM"), or, when the text before it is the
// minutes' own unit word ("%H시 %M분 %S초"), the seconds' unit word after it.
std::vector<TPatternPiece> WithoutSeconds(std::vector<TPatternPiece> pieces) {
  for (size_t i = 0; i < pieces.size(); ++i) {
    if (!pieces[i].IsSeconds) continue;
    size_t first = i;
    size_t last = i + 1;
    const bool literalBefore = i > 0 && !pieces[i - 1].IsElement;
    const bool literalAfter = last < pieces.size() && !pieces[last].IsElement;
    if (literalBefore && (!HasLetterOrNonAscii(pieces[i - 1].Text) || !literalAfter)) {
      first = i - 1;
    } else if (literalAfter) {
      ++last;
    }
    pieces.erase(pieces.begin() + static_cast<std::ptrdiff_t>(first),
                 pieces.begin() + static_cast<std::ptrdiff_t>(last));
    break;
  }
  if (!pieces.empty() && !pieces.back().IsElement) {
    std::string& tail = pieces.back().Text;
    while (!tail.empty() && tail.back() == ' ') tail.pop_back();
    if (tail.empty()) pieces.pop_back();
  }
  return pieces;
}

bool HasElements(const std::vector<TPatternPiece>& pieces) {
  for (const TPatternPiece& piece : pieces) {
    if (piece.IsElement) return true;
  }
  return false;
}

// Whether the month comes first of day, month and year ("%m/%d/%Y").
bool MonthFirst(std::string_view pattern) {
  const size_t month = pattern.find('M');
  return month != std::string_view::npos && month < pattern.find('d') && month < pattern.find('y');
}

void ReadNumeric(const TCategoryReader& numeric, TLocaleFormatData& d) {
  if (numeric.IsCLocale()) return;
  TakeIfSet(d.DecimalSeparator, numeric.Text(RADIXCHAR));
  std::string thousands = numeric.Text(THOUSEP);
  if (!thousands.empty()) {
    d.ThousandSeparator = std::move(thousands);
  } else if (d.DecimalSeparator == d.ThousandSeparator) {
    // The en-US fallback "," would clash with a decimal comma.
    d.ThousandSeparator = ".";
  }
  // POSIX locales name no list separator; a decimal comma makes the comma unusable for lists.
  d.ListSeparator = d.DecimalSeparator == "," ? ";" : ",";
}

void ReadMonetary(const TCategoryReader& monetary, TLocaleFormatData& d) {
  if (monetary.IsCLocale()) return;
  TakeIfSet(d.CurrencyString, monetary.Text(CURRENCY_SYMBOL, true));
  const std::optional<int> pPrecedes = monetary.Number(P_CS_PRECEDES, 1);
  const std::optional<int> pSpace = monetary.Number(P_SEP_BY_SPACE, 2);
  if (pPrecedes && pSpace) d.CurrencyFormat = PositiveCurrencyFormat(*pPrecedes == 1, *pSpace != 0);
  const std::optional<int> nPrecedes = monetary.Number(N_CS_PRECEDES, 1);
  const std::optional<int> nSpace = monetary.Number(N_SEP_BY_SPACE, 2);
  const std::optional<int> nSign = monetary.Number(N_SIGN_POSN, 4);
  if (nPrecedes && nSpace && nSign) {
    d.NegCurrFormat = NegativeCurrencyFormat(*nPrecedes == 1, *nSpace != 0, *nSign);
  }
  if (const std::optional<int> frac = monetary.Number(FRAC_DIGITS, 9)) {
    d.CurrencyDecimals = static_cast<uint8_t>(*frac);
  }
}

void ReadTime(const TCategoryReader& time, TLocaleFormatData& d) {
  if (time.IsCLocale()) return;
  std::vector<TPatternPiece> date;
  ConvertStrftime(time.Text(D_FMT), date, 0);
  if (HasElements(date)) {
    d.ShortDateFormat = JoinPattern(date);
    TakeIfSet(d.DateSeparator, SeparatorOf(date));
  }
  std::string timeFormat = time.Text(T_FMT);
  if (timeFormat.empty()) timeFormat = time.Text(T_FMT_AMPM);
  std::vector<TPatternPiece> longTime;
  ConvertStrftime(timeFormat, longTime, 0);
  if (HasElements(longTime)) {
    d.LongTimeFormat = JoinPattern(longTime);
    d.ShortTimeFormat = JoinPattern(WithoutSeconds(longTime));
    TakeIfSet(d.TimeSeparator, SeparatorOf(longTime));
  }
  if (MonthFirst(d.ShortDateFormat)) {
    d.LongDateFormat = "dddd, MMMM d, yyyy";
  } else if (d.DateSeparator == ".") {
    d.LongDateFormat = "dddd, d. MMMM yyyy";
  } else {
    d.LongDateFormat = "dddd, d MMMM yyyy";
  }
  TakeIfSet(d.TimeAMString, time.Text(AM_STR, true));
  TakeIfSet(d.TimePMString, time.Text(PM_STR, true));
  for (int i = 0; i < 12; ++i) {
    const size_t k = static_cast<size_t>(i);
    TakeIfSet(d.ShortMonthNames[k], time.Text(static_cast<nl_item>(ABMON_1 + i), true));
    TakeIfSet(d.LongMonthNames[k], time.Text(static_cast<nl_item>(MON_1 + i), true));
  }
  for (int i = 0; i < 7; ++i) {
    const size_t k = static_cast<size_t>(i);
    TakeIfSet(d.ShortDayNames[k], time.Text(static_cast<nl_item>(ABDAY_1 + i), true));
    TakeIfSet(d.LongDayNames[k], time.Text(static_cast<nl_item>(DAY_1 + i), true));
  }
}

TLocaleFormatData FromLocale(locale_t locale) {
  TLocaleFormatData d = TLocaleFormatData::EnUS();
  ReadNumeric(TCategoryReader(locale, LC_NUMERIC, _NL_NUMERIC_CODESET), d);
  ReadMonetary(TCategoryReader(locale, LC_MONETARY, _NL_MONETARY_CODESET), d);
  ReadTime(TCategoryReader(locale, LC_TIME, _NL_TIME_CODESET), d);
  return d;
}

// "de_DE" -> "de_DE.UTF-8", "de_DE@euro" -> "de_DE.UTF-8@euro"; empty when the name already
// names a codeset.
std::string WithUtf8Codeset(const std::string& name) {
  const size_t at = name.find('@');
  const std::string base = name.substr(0, at);
  if (base.find('.') != std::string::npos) return {};
  std::string out = base + ".UTF-8";
  if (at != std::string::npos) out.append(name, at, std::string::npos);
  return out;
}

const char* EnvironmentValue(const char* variable) {
  const char* value = std::getenv(variable);
  return value != nullptr && *value != '\0' ? value : nullptr;
}

}  // namespace

TLocaleFormatData LocaleFormatDataFromName(const std::string& localeName) {
  if (localeName.empty() || IsCLocaleName(localeName)) return TLocaleFormatData::EnUS();
  locale_t locale = nullptr;
  if (const std::string utf8 = WithUtf8Codeset(localeName); !utf8.empty()) {
    locale = newlocale(LC_ALL_MASK, utf8.c_str(), nullptr);
  }
  if (locale == nullptr) locale = newlocale(LC_ALL_MASK, localeName.c_str(), nullptr);
  if (locale == nullptr) return TLocaleFormatData::EnUS();
  const TLocaleHandle handle(locale);
  return FromLocale(handle.Get());
}

TLocaleFormatData ProcessLocaleFormatData() {
  if (const char* overrideName = EnvironmentValue("VANTOR_LOCALE")) {
    return LocaleFormatDataFromName(overrideName);
  }
  // An empty name makes glibc resolve each category from LC_ALL, LC_<category> and LANG.
  if (locale_t locale = newlocale(LC_ALL_MASK, "", nullptr)) {
    const TLocaleHandle handle(locale);
    return FromLocale(handle.Get());
  }
  // Some named locale is not installed (often a name without codeset); fall back to the
  // first variable that decides the numbers.
  for (const char* variable : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
    if (const char* name = EnvironmentValue(variable)) return LocaleFormatDataFromName(name);
  }
  return TLocaleFormatData::EnUS();
}

}  // namespace vantor
