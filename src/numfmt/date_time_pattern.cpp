/*
 * Converts a regional date-time pattern into a format code in two passes. The first pass rewrites
 * each case-insensitive "ampm" as "AM/PM". The second copies quoted text with single quotes turned
 * into double quotes, and rewrites runs of the letters c, d, n, t and z. The letter c, and day
 * runs of five or more, expand to the locale's own date and time patterns, which are converted in
 * turn through Nested under a depth limit. GetDefaultFormat chooses which locale pattern to
 * convert from the value alone.
 */
#include "numfmt/date_time_pattern.h"

#include <cmath>

namespace vantor {
namespace {

// True when c is `lower` or its ASCII upper-case form. The second test only means upper case when
// `lower` is a lower-case letter.
bool Is(char c, char lower) {
  return c == lower || c == lower - ('a' - 'A');
}

std::string Convert(std::string_view pattern, double value, const TLocaleFormatData& data,
                    int depth);

// The top-level pattern runs at depth 0, and nested conversions run at depths 1 to 3. A further
// expansion requested at depth 3 yields empty text.
std::string Nested(std::string_view pattern, double value, const TLocaleFormatData& data,
                   int depth) {
  // A regional pattern that refers to itself must not recurse without end.
  if (depth >= 3) return {};
  return Convert(pattern, value, data, depth + 1);
}

std::string Convert(std::string_view source, double value, const TLocaleFormatData& data,
                    int depth) {
  std::string pattern;
  for (size_t i = 0; i < source.size();) {
    // For example, "hh:nn ampm" becomes "hh:nn AM/PM" before the letter scan, which copies the A,
    // M, /, P characters unchanged.
    if (i + 4 <= source.size() && Is(source[i], 'a') && Is(source[i + 1], 'm') &&
        Is(source[i + 2], 'p') && Is(source[i + 3], 'm')) {
      pattern += "AM/PM";
      i += 4;
    } else {
      pattern += source[i++];
    }
  }
  std::string out;
  for (size_t i = 0; i < pattern.size();) {
    const char c = pattern[i];
    // The loop below counts how many characters after c equal it ignoring case, so "dDdd" gives
    // run 4. Quote characters do not use the count.
    size_t run = 1;
    while (i + run < pattern.size() && Is(pattern[i + run], static_cast<char>(c | 0x20))) ++run;
    // Copies up to and including the matching quote, or to the end when the text is unclosed.
    // 'abc' becomes "abc", but an unclosed 'abc only has its opening quote replaced.
    if (c == '"' || c == '\'') {
      const size_t close = pattern.find(c, i + 1);
      const size_t end = close == std::string::npos ? pattern.size() : close + 1;
      std::string quoted(pattern.substr(i, end - i));
      if (c == '\'') {
        quoted.front() = '"';
        if (close != std::string::npos) quoted.back() = '"';
      }
      out += quoted;
      i = end;
      continue;
    }
    // For value 45000.5 this writes the short date, a space and the long time; for 45000 it writes
    // only the short date. Only one character is consumed, so "cc" expands twice.
    if (Is(c, 'c')) {
      out += Nested(data.ShortDateFormat, value, data, depth);
      if (value - std::floor(value) > 0)
        out += " " + Nested(data.LongTimeFormat, value, data, depth);
      i += 1;
    } else if (Is(c, 'd')) {
      // "d" to "dddd" pass through as day codes. "ddddd" becomes the short date and six or more
      // the long date.
      if (run <= 4)
        out.append(run, 'd');
      else if (run == 5)
        out += Nested(data.ShortDateFormat, value, data, depth);
      else
        out += Nested(data.LongDateFormat, value, data, depth);
      i += run;
    } else if (Is(c, 'n')) {
      out.append(run, 'm');
      i += run;
    } else if (Is(c, 't')) {
      // A single t becomes the short time; any longer run becomes the form with seconds.
      out += run == 1 ? "h:mm" : "h:mm:ss";
      i += run;
    } else if (Is(c, 'z')) {
      // Drops the last written character unless it is a digit, then writes a point and one 0 per
      // z. For example, "ss.zzz" becomes "ss.000".
      if (!out.empty() && !(out.back() >= '0' && out.back() <= '9')) out.pop_back();
      out += '.';
      out.append(run, '0');
      i += run;
    } else {
      out += c;
      i += 1;
    }
  }
  return out;
}

}  // namespace

std::string ConvertDateTimeDisplayFormat(std::string_view pattern, double value,
                                         const TLocaleFormatData& data) {
  return Convert(pattern, value, data, 0);
}

// Any value strictly between -1 and 1 has a zero integer part, including -0.5, whose trunc is
// -0.0. The next test uses floor, so -1.5 also counts as having a time fraction (0.5).
std::string GetDefaultFormat(double value, const TLocaleFormatData& data) {
  if (std::trunc(value) == 0)
    return ConvertDateTimeDisplayFormat(data.ShortTimeFormat, value, data);
  // The "C" goes through the c branch, which adds the long time because the fraction is positive
  // here.
  if (value - std::floor(value) > 0) return ConvertDateTimeDisplayFormat("C", value, data);
  return ConvertDateTimeDisplayFormat(data.ShortDateFormat, value, data);
}

}  // namespace vantor
