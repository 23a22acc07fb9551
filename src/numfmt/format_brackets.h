// The contents of "[...]" in a format code: colours, locales, conditions and elapsed times.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "model/types.h"
#include "numfmt/simple_number_format.h"

namespace vantor {

// A colour keyword (case-insensitive) or "ColorN" (1..56, the default BIFF8 palette).
std::optional<TColor> ParseBracketColor(std::string_view text);

struct TBracketLocale {
  std::string Currency;
  int LocaleId = -1;
};
// "$" followed by a currency text and optionally "-" and a hexadecimal locale id.
std::optional<TBracketLocale> ParseBracketLocale(std::string_view text);

// "<=9999999", ">100", "=0", "<>5".
std::optional<TFormatCondition> ParseBracketCondition(std::string_view text);

// "h", "mm", "sss": one letter repeated. Gives the letter (lower case) and the count.
std::optional<std::pair<char, int>> ParseBracketElapsed(std::string_view text);

}  // namespace vantor
