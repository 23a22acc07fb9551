/*
 * Parses the text inside a bracket of a format code. It may be a colour name or palette entry, a
 * "$currency-locale" tag, a comparison condition or an elapsed-time unit. Each parser returns
 * nullopt when the text does not fit that form, so a caller can try them one after another.
 * Colours are packed with red in the lowest byte, and palette entries stored as 0xRRGGBB are split
 * and repacked in that order.
 */
#include "numfmt/format_brackets.h"

#include <array>
#include <charconv>

#include "platform/numbers.h"
#include "platform/text.h"

namespace vantor {
namespace {

// Red goes in bits 0 to 7, green in 8 to 15 and blue in 16 to 23, so Rgb(255, 165, 0) is 0x00A5FF.
constexpr TColor Rgb(uint32_t r, uint32_t g, uint32_t b) {
  return r | (g << 8) | (b << 16);
}

struct TNamedColor {
  std::string_view Name;
  TColor Color;
};

// Compared with the case-folded bracket text, so the names are kept in lower case. Aliases such as
// magenta and fuchsia share one value.
constexpr std::array kNamedColors = {
    TNamedColor{"black", Rgb(0, 0, 0)},           TNamedColor{"white", Rgb(255, 255, 255)},
    TNamedColor{"red", Rgb(255, 0, 0)},           TNamedColor{"green", Rgb(0, 128, 0)},
    TNamedColor{"lime", Rgb(0, 255, 0)},          TNamedColor{"blue", Rgb(0, 0, 255)},
    TNamedColor{"yellow", Rgb(255, 255, 0)},      TNamedColor{"magenta", Rgb(255, 0, 255)},
    TNamedColor{"fuchsia", Rgb(255, 0, 255)},     TNamedColor{"cyan", Rgb(0, 255, 255)},
    TNamedColor{"aqua", Rgb(0, 255, 255)},        TNamedColor{"maroon", Rgb(128, 0, 0)},
    TNamedColor{"navy", Rgb(0, 0, 128)},          TNamedColor{"olive", Rgb(128, 128, 0)},
    TNamedColor{"purple", Rgb(128, 0, 128)},      TNamedColor{"teal", Rgb(0, 128, 128)},
    TNamedColor{"silver", Rgb(192, 192, 192)},    TNamedColor{"gray", Rgb(128, 128, 128)},
    TNamedColor{"grey", Rgb(128, 128, 128)},      TNamedColor{"orange", Rgb(255, 165, 0)},
    TNamedColor{"brown", Rgb(165, 42, 42)},       TNamedColor{"pink", Rgb(255, 192, 203)},
    TNamedColor{"gold", Rgb(255, 215, 0)},        TNamedColor{"violet", Rgb(238, 130, 238)},
    TNamedColor{"indigo", Rgb(75, 0, 130)},       TNamedColor{"darkred", Rgb(139, 0, 0)},
    TNamedColor{"darkgreen", Rgb(0, 100, 0)},     TNamedColor{"darkblue", Rgb(0, 0, 139)},
    TNamedColor{"lightgray", Rgb(211, 211, 211)},
};

// Palette indexes 8..63 of BIFF8 workbooks, as 0xRRGGBB.
constexpr std::array<uint32_t, 56> kPalette = {
    0x000000, 0xFFFFFF, 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00, 0xFF00FF, 0x00FFFF,
    0x800000, 0x008000, 0x000080, 0x808000, 0x800080, 0x008080, 0xC0C0C0, 0x808080,
    0x9999FF, 0x993366, 0xFFFFCC, 0xCCFFFF, 0x660066, 0xFF8080, 0x0066CC, 0xCCCCFF,
    0x000080, 0xFF00FF, 0xFFFF00, 0x00FFFF, 0x800080, 0x800000, 0x008080, 0x0000FF,
    0x00CCFF, 0xCCFFFF, 0xCCFFCC, 0xFFFF99, 0x99CCFF, 0xFF99CC, 0xCC99FF, 0xFFCC99,
    0x3366FF, 0x33CCCC, 0x99CC00, 0xFFCC00, 0xFF9900, 0xFF6600, 0x666699, 0x969696,
    0x003366, 0x339966, 0x003300, 0x333300, 0x993300, 0x993366, 0x333399, 0x333333,
};

// Empty text is not digits, so "Color" with nothing after it fails here as well.
bool IsAsciiDigits(std::string_view text) {
  if (text.empty()) return false;
  for (char c : text)
    if (c < '0' || c > '9') return false;
  return true;
}

}  // namespace

std::optional<TColor> ParseBracketColor(std::string_view text) {
  const std::string folded = FoldCase(text);
  for (const TNamedColor& named : kNamedColors)
    if (folded == named.Name) return named.Color;
  // "Color10" leaves "10" to parse. Plain "color" is not a colour because the size must exceed 5.
  if (folded.size() > 5 && folded.compare(0, 5, "color") == 0) {
    const std::string_view number = std::string_view(folded).substr(5);
    // Only one or two ASCII digits pass, so signs, spaces and "007" are refused before parsing.
    if (!IsAsciiDigits(number) || number.size() > 2) return std::nullopt;
    const std::optional<int32_t> index = TryParseInt32(number);
    if (!index || *index < 1 || *index > 56) return std::nullopt;
    // ColorN reads palette entry N - 1, so Color3 reads 0xFF0000, which becomes Rgb(0xFF, 0, 0).
    const uint32_t rgb = kPalette[static_cast<size_t>(*index - 1)];
    return Rgb(rgb >> 16, (rgb >> 8) & 0xFF, rgb & 0xFF);
  }
  return std::nullopt;
}

std::optional<TBracketLocale> ParseBracketLocale(std::string_view text) {
  // Without a dash, everything after "$" is the currency: "$€" gives Currency "€" with LocaleId
  // left at -1.
  if (text.empty() || text[0] != '$') return std::nullopt;
  TBracketLocale locale;
  // The search starts after the "$". "$-409" has its dash at index 1, which gives an empty
  // currency and id 0x409.
  const size_t dash = text.find('-', 1);
  if (dash == std::string_view::npos) {
    locale.Currency = std::string(text.substr(1));
    return locale;
  }
  locale.Currency = std::string(text.substr(1, dash - 1));
  const std::string_view hex = text.substr(dash + 1);
  uint32_t id = 0;
  // The id is kept only when the whole remainder is hex digits; otherwise the currency is still
  // returned with LocaleId -1. The mask clears the top bit, so "80000409" yields 0x409.
  const auto [end, ec] = std::from_chars(hex.data(), hex.data() + hex.size(), id, 16);
  if (ec == std::errc() && end == hex.data() + hex.size() && !hex.empty())
    locale.LocaleId = static_cast<int>(id & 0x7FFFFFFF);
  return locale;
}

std::optional<TFormatCondition> ParseBracketCondition(std::string_view text) {
  TFormatCondition condition;
  size_t length = 0;
  // Two-character operators are tested before their one-character prefixes; otherwise "<=5" would
  // read as "<" followed by "=5".
  if (text.starts_with("<=")) {
    condition.Operator = TFormatCondition::coLessOrEqual;
    length = 2;
  } else if (text.starts_with(">=")) {
    condition.Operator = TFormatCondition::coGreaterOrEqual;
    length = 2;
  } else if (text.starts_with("<>")) {
    condition.Operator = TFormatCondition::coNotEqual;
    length = 2;
  } else if (text.starts_with("<")) {
    condition.Operator = TFormatCondition::coLess;
    length = 1;
  } else if (text.starts_with(">")) {
    condition.Operator = TFormatCondition::coGreater;
    length = 1;
  } else if (text.starts_with("=")) {
    condition.Operator = TFormatCondition::coEqual;
    length = 1;
  } else {
    return std::nullopt;
  }
  // The remainder after the operator goes through TrimText and TryParseDecimal. A failed parse
  // rejects the whole condition.
  const std::optional<double> value = TryParseDecimal(TrimText(text.substr(length)));
  if (!value) return std::nullopt;
  condition.Value = *value;
  return condition;
}

std::optional<std::pair<char, int>> ParseBracketElapsed(std::string_view text) {
  // "[hhh]" gives ('h', 3). Letters may mix case, so "Mm" gives ('m', 2).
  if (text.empty() || text.size() > 64) return std::nullopt;
  // OR with 0x20 lower-cases an ASCII letter, so 'H' becomes 'h'. Every later character must fold
  // to the same letter.
  const char letter = static_cast<char>(text[0] | 0x20);
  if (letter != 'h' && letter != 'm' && letter != 's') return std::nullopt;
  for (char c : text)
    if (static_cast<char>(c | 0x20) != letter) return std::nullopt;
  return std::make_pair(letter, static_cast<int>(text.size()));
}

}  // namespace vantor
