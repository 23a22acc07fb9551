/*
 * Parses free-form date and time text into platform date-time values, and renders date-time parts
 * through Delphi-style patterns using locale data. TDateTimeScanner first tries a date (numbers
 * and month names, ordered by the locale's short date pattern), optionally followed by a time
 * after whitespace. Failing that, it tries the whole text as a lone time. TPatternRenderer walks a
 * pattern one letter run at a time and expands regional sub-patterns such as ddddd, t and c
 * recursively, at most two levels deep. The public functions trim the input, split values with
 * SplitDateTime, and choose which locale patterns to render.
 */
#include "platform/datetime_text.h"

#include <charconv>
#include <chrono>
#include <cmath>
#include <ctime>
#include <vector>

#include "platform/calendar.h"
#include "platform/text.h"

namespace vantor {
namespace {

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

char AsciiLower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
}

bool StartsWithIgnoreCase(std::string_view text, std::string_view prefix) {
  if (prefix.size() > text.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    if (AsciiLower(text[i]) != AsciiLower(prefix[i])) return false;
  }
  return true;
}

int CurrentYear() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm local{};
  // Falls back to 2000 if local time cannot be read. The year is used for dates written without
  // one.
  if (localtime_r(&now, &local) == nullptr) return 2000;
  return local.tm_year + 1900;
}

// Composes a platform date-time; before day 0 the time counts forward from the whole day, so
// it is subtracted (day -1 at 06:00 is -1.25).
double Compose(int64_t days, double fraction) {
  const double d = static_cast<double>(days);
  // E.g. days -1 and fraction 0.25 give -1.25, which SplitDateTime reads back as day -1 at 06:00.
  return days < 0 ? d - fraction : d + fraction;
}

struct TDigits {
  int Value = 0;
  size_t Count = 0;
};

// Up to `maxCount` digits at `pos`; none when there is no digit or too many.
std::optional<TDigits> ReadDigits(std::string_view text, size_t& pos, size_t maxCount) {
  size_t end = pos;
  while (end < text.size() && IsDigit(text[end])) ++end;
  const size_t count = end - pos;
  // A digit run longer than maxCount is rejected rather than split, so "12345" is never read as a
  // four-digit year.
  if (count == 0 || count > maxCount) return std::nullopt;
  int value = 0;
  // At most four digits reach from_chars, so the int cannot overflow. pos advances only on
  // success.
  std::from_chars(text.data() + pos, text.data() + end, value);
  pos = end;
  return TDigits{value, count};
}

void SkipSpaces(std::string_view text, size_t& pos) {
  while (pos < text.size() && text[pos] == ' ') ++pos;
}

class TDateTimeScanner {
 public:
  TDateTimeScanner(std::string_view text, const TLocaleFormatData& data,
                   std::string_view dateSeparator)
      : Text(text), Data(data), DateSeparator(dateSeparator) {}

  std::optional<double> Parse() {
    if (Text.empty()) return std::nullopt;
    size_t pos = 0;
    if (const std::optional<int64_t> days = ParseDate(pos)) {
      const size_t afterDate = pos;
      SkipSpaces(Text, pos);
      // A date followed only by spaces is a whole day.
      if (pos == Text.size()) return Compose(*days, 0);
      // A time after a date needs at least one space between them. Otherwise the date path fails
      // and the text is retried as a lone time from the start.
      if (pos > afterDate) {
        if (const std::optional<double> time = ParseTime(pos)) return Compose(*days, *time);
      }
    }
    // A time whose separator is also the date separator (e.g. "12.30" where both are ".")
    // first looks like a date.
    pos = 0;
    // ParseTime must reach the end of the text, so text that is neither a date nor a time gives
    // none.
    return ParseTime(pos);
  }

 private:
  struct TComponent {
    TDigits Number;
    int Month = 0;  // 1..12 for a month name
  };

  bool AtDateSeparator(size_t pos) const {
    // An empty separator never matches, so no component boundary is taken from it.
    return !DateSeparator.empty() && Text.substr(pos).starts_with(DateSeparator);
  }

  bool AtTimeSeparator(size_t pos) const {
    return !Data.TimeSeparator.empty() && Text.substr(pos).starts_with(Data.TimeSeparator);
  }

  // Length of the AM/PM designator at `pos` and whether it is PM; 0 when there is none.
  size_t DesignatorAt(size_t pos, bool& pm) const {
    const std::string_view rest = Text.substr(pos);
    // The locale strings are tried before the English ones and the first match wins. Even indexes
    // are AM and odd indexes are PM.
    const std::string_view candidates[] = {Data.TimeAMString, Data.TimePMString, "AM", "PM"};
    for (size_t i = 0; i < 4; ++i) {
      const std::string_view name = candidates[i];
      if (name.empty() || name.size() > rest.size()) continue;
      if (SameTextIgnoreCase(rest.substr(0, name.size()), name)) {
        pm = i % 2 == 1;
        return name.size();
      }
    }
    return 0;
  }

  // 1..12 when the word is a short or long month name (a short name's trailing dot optional).
  int MonthOfName(std::string_view word) const {
    for (size_t i = 0; i < 12; ++i) {
      std::string_view shortName = Data.ShortMonthNames[i];
      const std::string_view longName = Data.LongMonthNames[i];
      if ((!longName.empty() && SameTextIgnoreCase(word, longName)) ||
          (!shortName.empty() && SameTextIgnoreCase(word, shortName))) {
        return static_cast<int>(i) + 1;
      }
      if (shortName.ends_with('.')) shortName.remove_suffix(1);
      if (!shortName.empty() && SameTextIgnoreCase(word, shortName)) {
        return static_cast<int>(i) + 1;
      }
    }
    return 0;
  }

  // Reads a number or a month name; none when the text there is neither, or when the number
  // is the hour of a following time.
  std::optional<TComponent> ReadComponent(size_t& pos) const {
    if (pos >= Text.size()) return std::nullopt;
    if (IsDigit(Text[pos])) {
      size_t end = pos;
      const std::optional<TDigits> number = ReadDigits(Text, end, 4);
      if (!number) return std::nullopt;
      // A number not followed by the date separator is refused if a time separator follows it
      // directly, or a designator follows after spaces. E.g. in "2020 10:30" the 10 is left for
      // the time, while "12.30" with "." for both separators is read as date components.
      if (!AtDateSeparator(end)) {
        size_t afterSpaces = end;
        SkipSpaces(Text, afterSpaces);
        bool pm = false;
        if (AtTimeSeparator(end) || DesignatorAt(afterSpaces, pm) > 0) return std::nullopt;
      }
      pos = end;
      return TComponent{*number, 0};
    }
    size_t end = pos;
    // A name runs until a digit, space, comma or the date separator.
    while (end < Text.size() && !IsDigit(Text[end]) && Text[end] != ' ' && Text[end] != ',' &&
           !AtDateSeparator(end)) {
      ++end;
    }
    int month = MonthOfName(Text.substr(pos, end - pos));
    // A short name may end with a dot that is also the date separator ("janv." where "." is).
    if (month == 0 && end > pos && end < Text.size() && Text[end] == '.') {
      month = MonthOfName(Text.substr(pos, end + 1 - pos));
      if (month != 0) ++end;
    }
    if (month == 0) return std::nullopt;
    pos = end;
    return TComponent{{}, month};
  }

  std::optional<int64_t> ParseDate(size_t& pos) const {
    std::vector<TComponent> parts;
    bool hasName = false;
    size_t p = pos;
    // Reads at most three components. pos moves only past accepted components, so after a break it
    // points just after the last one.
    while (parts.size() < 3) {
      const std::optional<TComponent> part = ReadComponent(p);
      if (!part) {
        if (parts.empty()) return std::nullopt;
        break;
      }
      parts.push_back(*part);
      hasName = hasName || part->Month != 0;
      pos = p;
      if (parts.size() == 3) break;
      if (AtDateSeparator(p)) {
        p += DateSeparator.size();
        SkipSpaces(Text, p);  // "2. Januar 2020"
        // After a separator another component must follow.
        if (!ReadComponentAhead(p)) return std::nullopt;
        continue;
      }
      // A date with a month name may be written with spaces and a comma ("Jan 2, 2020").
      size_t q = p;
      while (q < Text.size() && (Text[q] == ' ' || Text[q] == ',')) ++q;
      // Without a separator, a gap of spaces or commas is crossed only when a month name has been
      // seen or the next word is not a number, and only if a component can be read there. So "Jan
      // 2, 2020" continues while "2 3" stops after 2.
      const bool nextIsName = q < Text.size() && !IsDigit(Text[q]);
      if (q == p || !(hasName || nextIsName)) break;
      size_t probe = q;
      if (!ReadComponent(probe)) break;
      p = q;
    }
    // A single number or name is not a date, e.g. "2 3" fails here.
    if (parts.size() < 2) return std::nullopt;
    return Assemble(parts);
  }

  // pos is taken by value, so probing does not move the caller's position.
  bool ReadComponentAhead(size_t pos) const { return ReadComponent(pos).has_value(); }

  // The order of day, month and year in the short date pattern, quoted text skipped.
  std::string FieldOrder() const {
    std::string order;
    const std::string& pattern = Data.ShortDateFormat;
    for (size_t i = 0; i < pattern.size(); ++i) {
      const char c = pattern[i];
      if (c == '"' || c == '\'') {
        const size_t close = pattern.find(c, i + 1);
        if (close == std::string::npos) break;
        i = close;
        continue;
      }
      const char field = AsciiLower(c);
      if ((field == 'd' || field == 'm' || field == 'y') &&
          order.find(field) == std::string::npos) {
        order.push_back(field);
      }
    }
    if (order.size() != 3) return "mdy";
    return order;
  }

  std::optional<int64_t> Assemble(const std::vector<TComponent>& parts) const {
    std::string order = FieldOrder();
    int nameMonth = 0;
    std::vector<TDigits> numbers;
    for (const TComponent& part : parts) {
      if (part.Month != 0) {
        // A second month name rejects the date.
        if (nameMonth != 0) return std::nullopt;
        nameMonth = part.Month;
      } else {
        numbers.push_back(part.Number);
      }
    }
    // A month name removes 'm' from the order so the numbers fill the remaining fields; e.g. "Jan
    // 2, 2020" with "mdy" leaves "dy", giving day 2 and year 2020.
    if (nameMonth != 0) order.erase(order.find('m'), 1);
    // One number short means the year was left out and the current year is used; e.g. "3/4" with
    // "mdy" is 4 March of this year.
    if (numbers.size() < order.size()) order.erase(order.find('y'), 1);  // year left out
    if (numbers.size() != order.size()) return std::nullopt;
    int day = 0;
    int month = nameMonth;
    std::optional<int> year;
    for (size_t i = 0; i < order.size(); ++i) {
      const TDigits& n = numbers[i];
      if (order[i] == 'y') {
        // One- or two-digit years pivot at 30: 29 gives 2029, 30 gives 1930. A year of three or
        // four digits is taken as written.
        year = n.Count <= 2 ? (n.Value < 30 ? 2000 + n.Value : 1900 + n.Value) : n.Value;
      } else if (n.Count > 2) {
        return std::nullopt;
      } else if (order[i] == 'd') {
        day = n.Value;
      } else {
        month = n.Value;
      }
    }
    // DaysFromDate rejects impossible combinations such as 31 February.
    return DaysFromDate(year ? *year : CurrentYear(), month, day);
  }

  // h[:mm[:ss[.zzz]]] [AM|PM] up to the end of the text.
  std::optional<double> ParseTime(size_t& pos) const {
    const std::optional<TDigits> hour = ReadDigits(Text, pos, 2);
    if (!hour) return std::nullopt;
    int minute = 0;
    int second = 0;
    int millisecond = 0;
    bool hasMinutes = false;
    if (AtTimeSeparator(pos)) {
      pos += Data.TimeSeparator.size();
      const std::optional<TDigits> m = ReadDigits(Text, pos, 2);
      if (!m) return std::nullopt;
      minute = m->Value;
      hasMinutes = true;
      if (AtTimeSeparator(pos)) {
        pos += Data.TimeSeparator.size();
        const std::optional<TDigits> s = ReadDigits(Text, pos, 2);
        if (!s) return std::nullopt;
        second = s->Value;
        const std::string_view rest = Text.substr(pos);
        size_t markLength = 0;
        if (rest.starts_with('.')) {
          // A "." is accepted as the fraction mark besides the locale's decimal separator.
          markLength = 1;
        } else if (!Data.DecimalSeparator.empty() && rest.starts_with(Data.DecimalSeparator)) {
          markLength = Data.DecimalSeparator.size();
        }
        if (markLength > 0) {
          pos += markLength;
          const std::optional<TDigits> z = ReadDigits(Text, pos, 3);
          if (!z) return std::nullopt;
          // A fraction of a second: ".5" is 500 ms.
          millisecond = z->Value * (z->Count == 1 ? 100 : z->Count == 2 ? 10 : 1);
        }
      }
    }
    SkipSpaces(Text, pos);
    bool pm = false;
    const size_t designator = DesignatorAt(pos, pm);
    pos += designator;
    SkipSpaces(Text, pos);
    // Anything left after the designator and trailing spaces rejects the whole time.
    if (pos != Text.size()) return std::nullopt;
    int h = hour->Value;
    if (designator > 0) {
      // With a designator the hour must be 1..12. 12 AM becomes 0, 12 PM stays 12, and 3 PM gives
      // 15.
      if (h < 1 || h > 12) return std::nullopt;
      h = h % 12 + (pm ? 12 : 0);
    } else if (!hasMinutes || h > 23) {
      return std::nullopt;
    }
    // Milliseconds need no check: three digits keep them at most 999.
    if (minute > 59 || second > 59) return std::nullopt;
    return FractionFromTime(h, minute, second, millisecond);
  }

  std::string_view Text;
  const TLocaleFormatData& Data;
  std::string_view DateSeparator;
};

// Zero-pads to width without truncating; e.g. (7, 2) gives "07" and (123, 2) gives "123".
void AppendNumber(std::string& out, int value, size_t width) {
  char buffer[16];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  const size_t length = static_cast<size_t>(result.ptr - buffer);
  if (length < width) out.append(width - length, '0');
  out.append(buffer, length);
}

size_t RunLength(std::string_view pattern, size_t pos, bool caseSensitive) {
  const char c = pattern[pos];
  size_t end = pos + 1;
  while (end < pattern.size() &&
         (caseSensitive ? pattern[end] == c : AsciiLower(pattern[end]) == AsciiLower(c))) {
    ++end;
  }
  return end - pos;
}

bool IsMidnight(const TTimeParts& t) {
  return t.Hour == 0 && t.Minute == 0 && t.Second == 0 && t.Millisecond == 0;
}

// An AM/PM element at `pos`: "AMPM" (the locale's strings), "am/pm" or "a/p" (the pattern's
// own letters). Returns its length, 0 when there is none.
size_t AmPmElementAt(std::string_view pattern, size_t pos) {
  const std::string_view rest = pattern.substr(pos);
  if (StartsWithIgnoreCase(rest, "ampm")) return 4;
  if (StartsWithIgnoreCase(rest, "am/pm")) return 5;
  if (StartsWithIgnoreCase(rest, "a/p")) return 3;
  return 0;
}

// Any AM/PM element outside quotes switches every hour in the pattern to the 12-hour clock. An
// unclosed quote ends the search with false.
bool UsesTwelveHourClock(std::string_view pattern) {
  for (size_t i = 0; i < pattern.size(); ++i) {
    const char c = pattern[i];
    if (c == '"' || c == '\'') {
      const size_t close = pattern.find(c, i + 1);
      if (close == std::string_view::npos) return false;
      i = close;
    } else if (AmPmElementAt(pattern, i) > 0) {
      return true;
    }
  }
  return false;
}

class TPatternRenderer {
 public:
  TPatternRenderer(const TDateTimeParts& parts, const TLocaleFormatData& data)
      : Parts(parts), Data(data) {
    const std::optional<int64_t> days = DaysFromDate(parts.Date.Year, parts.Date.Month, parts.Date.Day);
    // An invalid date falls back to weekday 1 (Sunday).
    WeekDay = days ? DayOfWeek(*days) : 1;
  }
  TPatternRenderer(const TDateTimeParts& parts, int dayOfWeek, const TLocaleFormatData& data)
      : Parts(parts), Data(data), WeekDay(dayOfWeek >= 1 && dayOfWeek <= 7 ? dayOfWeek : 1) {}

  void Render(std::string_view pattern, std::string& out, int depth) const {
    // Decided per Render call, so each recursively expanded locale pattern makes its own choice.
    const bool twelveHour = UsesTwelveHourClock(pattern);
    const TDateParts& date = Parts.Date;
    const TTimeParts& time = Parts.Time;
    char lastElement = 0;
    size_t i = 0;
    while (i < pattern.size()) {
      const char c = pattern[i];
      const char lower = AsciiLower(c);
      // Quoted text is copied without its quotes. An unclosed quote runs to the end of the pattern
      // and ends the loop.
      if (c == '"' || c == '\'') {
        size_t close = pattern.find(c, i + 1);
        if (close == std::string_view::npos) close = pattern.size();
        out.append(pattern.substr(i + 1, close - i - 1));
        i = close + 1;
        continue;
      }
      if (lower == 'a') {
        if (const size_t length = AmPmElementAt(pattern, i); length > 0) {
          // E.g. at 14:00 "am/pm" copies "pm" and "a/p" copies "p" from the pattern, keeping the
          // pattern's letter case.
          const bool pm = time.Hour >= 12;
          if (length == 4) {
            out.append(pm ? Data.TimePMString : Data.TimeAMString);
          } else if (length == 5) {
            out.append(pattern.substr(pm ? i + 3 : i, 2));
          } else {
            out.push_back(pattern[pm ? i + 2 : i]);
          }
          lastElement = 'a';
          i += length;
          continue;
        }
      }
      // "M" always means the month; "m" right after an hour element means minutes.
      const bool minutesM = c == 'm' && lastElement == 'h';
      // Runs of m are counted case-sensitively, so "Mm" is two elements; other letters ignore
      // case.
      const size_t run = RunLength(pattern, i, lower == 'm');
      switch (minutesM ? 'n' : lower) {
        case 'd':
          // 1–2 d give the day number, 3–4 the weekday name, 5 the short date pattern and 6 or
          // more the long date pattern.
          if (run == 1 || run == 2) {
            AppendNumber(out, date.Day, run);
          } else if (run == 3 || run == 4) {
            const size_t weekday = static_cast<size_t>(WeekDay) - 1;
            out.append(run == 3 ? Data.ShortDayNames[weekday] : Data.LongDayNames[weekday]);
          } else if (depth < 2) {
            Render(run == 5 ? Data.ShortDateFormat : Data.LongDateFormat, out, depth + 1);
          }
          break;
        case 'm': {
          const size_t month = static_cast<size_t>(date.Month) - 1;
          // 1–2 m give the month number padded to the run, 3 the short name, and 4 or more the
          // long name.
          if (run <= 2) {
            AppendNumber(out, date.Month, run);
          } else {
            out.append(run == 3 ? Data.ShortMonthNames[month] : Data.LongMonthNames[month]);
          }
          break;
        }
        case 'y':
          // One or two y give the last two digits padded to 2; three or more give the year padded
          // to 4, e.g. year 5 as "0005".
          if (run <= 2) {
            AppendNumber(out, date.Year % 100, 2);
          } else {
            AppendNumber(out, date.Year, 4);
          }
          break;
        case 'h': {
          int hour = time.Hour;
          // 12-hour hours run 12, 1..11, so 00:30 shows as 12 and 13:00 as 1.
          if (twelveHour) {
            hour %= 12;
            if (hour == 0) hour = 12;
          }
          AppendNumber(out, hour, run >= 2 ? 2 : 1);
          break;
        }
        case 'n':
          AppendNumber(out, time.Minute, run >= 2 ? 2 : 1);
          break;
        case 's':
          AppendNumber(out, time.Second, run >= 2 ? 2 : 1);
          break;
        case 'z':
          // z gives milliseconds unpadded; zz or longer pads to three digits.
          AppendNumber(out, time.Millisecond, run >= 2 ? 3 : 1);
          break;
        case 't':
          // Expansion stops two levels down, so a locale pattern that contains t or c again cannot
          // recurse without end; deeper elements write nothing.
          if (depth < 2) {
            Render(run == 1 ? Data.ShortTimeFormat : Data.LongTimeFormat, out, depth + 1);
          }
          break;
        case 'c':
          if (depth < 2) {
            Render(Data.ShortDateFormat, out, depth + 1);
            // A midnight time is left out, as in PlatformDateTimeToText.
            if (!IsMidnight(time)) {
              out.push_back(' ');
              Render(Data.LongTimeFormat, out, depth + 1);
            }
          }
          break;
        case '/':
          out.append(Data.DateSeparator);
          break;
        case ':':
          out.append(Data.TimeSeparator);
          break;
        // Other characters, spaces included, are copied one at a time and leave lastElement
        // unchanged, so in "h m" the m still means minutes.
        default:
          out.push_back(c);
          i += 1;
          continue;
      }
      if (lower == '/' || lower == ':') {
        ++i;  // separators do not end an hour's reach over a following "m"
        continue;
      }
      // Records minutes as 'n', so an m following a minutes element is read as a month again.
      lastElement = minutesM ? 'n' : lower;
      i += run;
    }
  }

 private:
  const TDateTimeParts& Parts;
  const TLocaleFormatData& Data;
  int WeekDay = 1;
};

}  // namespace

std::optional<double> TryTextToPlatformDateTime(std::string_view text,
                                                const TLocaleFormatData& data) {
  // Uses the locale's own date separator.
  return TryTextToPlatformDateTime(text, data, data.DateSeparator);
}

std::optional<double> TryTextToPlatformDateTime(std::string_view text,
                                                const TLocaleFormatData& data,
                                                std::string_view dateSeparator) {
  // The text passes through TrimText first. The separator overload lets callers parse with a
  // separator other than the locale's.
  return TDateTimeScanner(TrimText(text), data, dateSeparator).Parse();
}

std::optional<std::string> PlatformDateTimeToText(double value, const TLocaleFormatData& data) {
  const std::optional<TDateTimeParts> parts = SplitDateTime(value);
  if (!parts) return std::nullopt;
  const TPatternRenderer renderer(*parts, data);
  std::string out;
  renderer.Render(data.ShortDateFormat, out, 0);
  // A value at exactly midnight renders as the short date alone.
  if (!IsMidnight(parts->Time)) {
    out.push_back(' ');
    renderer.Render(data.LongTimeFormat, out, 0);
  }
  return out;
}

std::optional<std::string> PlatformTimeToText(double value, const TLocaleFormatData& data) {
  if (!std::isfinite(value)) return std::nullopt;
  TDateTimeParts parts;
  // Only the time is rendered. The date is pinned to day 0 so that day and month elements in the
  // time pattern still see a valid date. The fraction is taken with the sign dropped.
  parts.Date = {1899, 12, 30};
  parts.Time = TimeFromFraction(value - std::trunc(value));
  std::string out;
  TPatternRenderer(parts, data).Render(data.LongTimeFormat, out, 0);
  return out;
}

std::optional<std::string> FormatPlatformDateTime(std::string_view pattern, double value,
                                                  const TLocaleFormatData& data) {
  const std::optional<TDateTimeParts> parts = SplitDateTime(value);
  // Out-of-range or non-finite values give none instead of text.
  if (!parts) return std::nullopt;
  std::string out;
  TPatternRenderer(*parts, data).Render(pattern, out, 0);
  return out;
}

std::string FormatDateTimeParts(std::string_view pattern, const TDateParts& date,
                                const TTimeParts& time, int dayOfWeek, const TLocaleFormatData& data) {
  TDateTimeParts parts;
  parts.Date = date;
  parts.Time = time;
  std::string out;
  // The weekday comes from the caller (clamped to 1..7), so the date is not run through
  // DaysFromDate.
  TPatternRenderer(parts, dayOfWeek, data).Render(pattern, out, 0);
  return out;
}

}  // namespace vantor
