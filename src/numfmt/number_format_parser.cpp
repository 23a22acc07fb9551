/*
 * Compiles a format code into sections. CompileFormatCode runs one TSectionParser per
 * ';'-separated section, up to four. Each parser is a state machine: it starts Initial, switches
 * on its first characteristic character to Numeric, DateTime, Text or General, and may later reach
 * Exponent or Fraction, appending elements to a list as it goes. CommonRule handles escapes,
 * quotes, fills and spacers before the state step, and Bracket handles the "[...]" forms. Build
 * then picks the section class from the final state and moves the element list into it. Any
 * invalid section makes the whole code invalid.
 */
#include "numfmt/number_format_parser.h"

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "numfmt/conditional_format.h"
#include "numfmt/date_time_elements.h"
#include "numfmt/date_time_format.h"
#include "numfmt/exponent_format.h"
#include "numfmt/format_brackets.h"
#include "numfmt/fraction_format.h"
#include "numfmt/numeric_format.h"
#include "numfmt/simple_number_format.h"

namespace vantor {
namespace {

// Exponent and Fraction are reached only from Numeric, on "E+"/"E-" and "/".
enum class TParserState { Initial, Numeric, Exponent, Fraction, DateTime, Text, General };

char Lower(char c) {
  // Only ASCII letters are lowered; bytes of multi-byte UTF-8 characters pass through unchanged.
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c;
}

bool IsDateLetter(char c) {
  switch (Lower(c)) {
    case 'a':
    case 'b':
    case 'd':
    case 'e':
    case 'g':
    case 'h':
    case 'm':
    case 's':
    case 'y':
      return true;
    default:
      return false;
  }
}

bool IsPlaceholder(char c) {
  return c == '0' || c == '#' || c == '?';
}

// Length of the UTF-8 character starting at `i` (one byte for a stray continuation byte).
size_t CharLength(std::string_view code, size_t i) {
  const auto lead = static_cast<unsigned char>(code[i]);
  // For example, a lead byte of 0xE2 gives 3. The length is cut short when the character runs past
  // the end of the code.
  size_t length = lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
  if (i + length > code.size()) length = code.size() - i;
  return length;
}

bool StartsWithIgnoreCase(std::string_view text, size_t at, std::string_view word) {
  // Only the text side is lowered, so `word` must be given in lowercase.
  if (at + word.size() > text.size()) return false;
  for (size_t i = 0; i < word.size(); ++i)
    if (Lower(text[at + i]) != word[i]) return false;
  return true;
}

// One section while it is being read.
class TSectionParser {
 public:
  TSectionParser(std::string_view code, size_t start) : code_(code), pos_(start) {}

  // Reads up to the ";" that ends the section (or the end of the code). False when invalid.
  bool Parse();
  // This is the index of the ';' that ended the section, or the code size.
  size_t End() const { return pos_; }
  bool EndedBySeparator() const { return endedBySeparator_; }
  // Builds the section (none when invalid); the fourth section must be a text section.
  std::unique_ptr<TSimpleNumberFormat> Build(bool fourthSection);

 private:
  bool Step();
  bool CommonRule(char c);
  bool Bracket(bool allowElapsed, bool& startDateTime);
  bool InitialStep(char c);
  bool NumericStep(char c);
  bool ExponentStep(char c);
  bool FractionStep(char c);
  bool DateTimeStep(char c);
  bool TextStep(char c);
  bool GeneralStep(char c);

  // `setsText` is passed to the element; locale currency symbols are added with false.
  void AddLiteral(std::string text, bool setsText = true) {
    Add(std::make_unique<TNumberFormatElementText>(std::move(text), setsText));
  }
  void Add(std::unique_ptr<TNumberFormatElement> element) {
    // Any non-digit element ends the current run of placeholders, so '/' later finds a numerator
    // start only for an uninterrupted run.
    if (!element->IsDigit()) runStart_ = -1;
    list_.push_back(std::move(element));
  }
  TNumberFormatElementDateTime* AddDateTime(TElementKind kind, int count) {
    auto element = std::make_unique<TNumberFormatElementDateTime>(kind, count);
    TNumberFormatElementDateTime* raw = element.get();
    Add(std::move(element));
    return raw;
  }
  TNumberFormatElementDateTime* DateTimeAt(size_t i) {
    return static_cast<TNumberFormatElementDateTime*>(list_[i].get());
  }
  bool LastIsDigit() const { return !list_.empty() && list_.back()->IsDigit(); }
  // Counts case-insensitive repeats of `letter` starting at pos_ itself, so the current character
  // counts as 1.
  size_t Run(char letter) const {
    size_t run = 0;
    while (pos_ + run < code_.size() && Lower(code_[pos_ + run]) == letter) ++run;
    return run;
  }
  bool AddPlaceholder(char c);

  std::string_view code_;
  size_t pos_;
  bool endedBySeparator_ = false;
  TParserState state_ = TParserState::Initial;
  TNumberFormatElements list_;
  TColor color_ = clDefault;
  std::optional<TFormatCondition> condition_;
  int localeId_ = -1;

  // Numeric layout.
  TSimpleNumericNumberFormat::TLayout layout_;
  // Commas that directly follow a placeholder are held here. A later integer placeholder turns
  // them into grouping, while commas left at the end become scaling by 1000 each in Build.
  int pendingCommas_ = 0;
  int runStart_ = -1;  // first placeholder of the current run of placeholders
  // Exponent.
  int expIndex_ = -1;
  bool explicitSign_ = false;
  // Fraction.
  TNumericFractionNumberFormat::TParts fraction_;
  // The denominator written as digits, as in "?/16", built from at most 5 digits.
  int explicitDivisor_ = 0;
  int explicitDigits_ = 0;
  // Date-time.
  bool hasMilliseconds_ = false;
  bool hasElapsed_ = false;
  // General.
  bool hasGeneral_ = false;
  // Set by an unquoted '"' with no closing quote; Build then rejects the section.
  bool unterminated_ = false;
};

// The ';' is not consumed; the caller skips it using End() + 1. A ';' inside quotes or after a
// backslash is consumed by CommonRule and never ends the section.
bool TSectionParser::Parse() {
  while (pos_ < code_.size()) {
    if (code_[pos_] == ';') {
      endedBySeparator_ = true;
      return true;
    }
    if (!Step()) return false;
  }
  return true;
}

// CommonRule runs first in every state. A false result from the state step makes the section
// invalid.
bool TSectionParser::Step() {
  const char c = code_[pos_];
  if (CommonRule(c)) return true;
  switch (state_) {
    case TParserState::Initial:
      return InitialStep(c);
    case TParserState::Numeric:
      return NumericStep(c);
    case TParserState::Exponent:
      return ExponentStep(c);
    case TParserState::Fraction:
      return FractionStep(c);
    case TParserState::DateTime:
      return DateTimeStep(c);
    case TParserState::Text:
      return TextStep(c);
    case TParserState::General:
      return GeneralStep(c);
  }
  return false;
}

// Escapes, quotes, fills, spacers and characters without a class, the same in every state.
// True when it consumed something; an unterminated quote consumes the rest of the code and
// makes the section invalid.
bool TSectionParser::CommonRule(char c) {
  switch (c) {
    case '\\': {
      // A backslash at the very end of the code adds nothing.
      ++pos_;
      if (pos_ >= code_.size()) return true;
      const size_t length = CharLength(code_, pos_);
      AddLiteral(std::string(code_.substr(pos_, length)));
      pos_ += length;
      return true;
    }
    case '"': {
      const size_t close = code_.find('"', pos_ + 1);
      if (close == std::string_view::npos) {
        unterminated_ = true;
        pos_ = code_.size();
        return true;
      }
      AddLiteral(std::string(code_.substr(pos_ + 1, close - pos_ - 1)));
      pos_ = close + 1;
      return true;
    }
    case '*': {
      ++pos_;
      if (pos_ >= code_.size()) return true;
      const size_t length = CharLength(code_, pos_);
      Add(std::make_unique<TNumberFormatElementAsterisk>(std::string(code_.substr(pos_, length))));
      pos_ += length;
      return true;
    }
    case '_': {
      ++pos_;
      if (pos_ < code_.size()) pos_ += CharLength(code_, pos_);
      Add(std::make_unique<TNumberFormatElement>(TElementKind::Spacer));
      return true;
    }
    default:
      break;
  }
  // Characters with a meaning are left for the state step. Only uppercase 'E' counts here. Digits
  // 1–9 count only in Fraction, where they form an explicit denominator.
  const bool classed = IsPlaceholder(c) || IsDateLetter(c) || c == '.' || c == ',' || c == '/' ||
                       c == ':' || c == '%' || c == '@' || c == '[' || c == 'E' ||
                       (state_ == TParserState::Fraction && c >= '1' && c <= '9');
  if (classed) return false;
  // Any other character, such as "$" or a space, is copied as a literal.
  const size_t length = CharLength(code_, pos_);
  AddLiteral(std::string(code_.substr(pos_, length)));
  pos_ += length;
  return true;
}

// "[...]": colour, locale, condition, or (when allowed) elapsed time. `startDateTime` asks the
// caller to hand the bracket to the date-time state. Unknown contents are dropped.
bool TSectionParser::Bracket(bool allowElapsed, bool& startDateTime) {
  startDateTime = false;
  const size_t close = code_.find(']', pos_ + 1);
  if (close == std::string_view::npos) return false;
  const std::string_view text = code_.substr(pos_ + 1, close - pos_ - 1);
  // The contents are tried as colour, then locale, then condition, then elapsed time, and the
  // first match wins.
  if (const auto color = ParseBracketColor(text)) {
    color_ = *color;
  } else if (const auto locale = ParseBracketLocale(text)) {
    if (!locale->Currency.empty()) AddLiteral(locale->Currency, false);
    // Only the low 16 bits are kept; Build compares them with two values that select the system
    // date-time sections.
    if (locale->LocaleId >= 0) localeId_ = locale->LocaleId & 0xFFFF;
  } else if (const auto condition = ParseBracketCondition(text)) {
    condition_ = *condition;
  } else if (const auto elapsed = ParseBracketElapsed(text)) {
    // Outside DateTime, pos_ is not advanced, so the caller switches state and the same bracket is
    // parsed again as an elapsed element.
    if (state_ != TParserState::DateTime) {
      if (!allowElapsed) return false;
      startDateTime = true;
      return true;
    }
    // A second elapsed bracket in one section is invalid.
    if (hasElapsed_) return false;
    hasElapsed_ = true;
    const TElementKind kind = elapsed->first == 'h'   ? TElementKind::Hours
                              : elapsed->first == 'm' ? TElementKind::Minutes
                                                      : TElementKind::Seconds;
    AddDateTime(kind, elapsed->second)->SetElapsed(true);
  }
  pos_ = close + 1;
  return true;
}

// When this step changes state it returns without advancing pos_, so Step handles the same
// character again under the new state.
bool TSectionParser::InitialStep(char c) {
  if (IsPlaceholder(c) || c == '.' || c == '%') {
    state_ = TParserState::Numeric;
    return true;
  }
  if (c == '@') {
    state_ = TParserState::Text;
    return true;
  }
  // "general" is checked before the date letters because 'g' is also a date letter.
  if (Lower(c) == 'g' && StartsWithIgnoreCase(code_, pos_, "general")) {
    state_ = TParserState::General;
    return true;
  }
  // Uppercase 'E' and '/' cannot start a section and make it invalid.
  if (c == 'E') return false;
  if (IsDateLetter(c)) {
    state_ = TParserState::DateTime;
    return true;
  }
  if (c == '/') return false;
  if (c == ':' || c == ',') {
    AddLiteral(std::string(1, c));
    ++pos_;
    return true;
  }
  if (c == '[') {
    bool startDateTime = false;
    if (!Bracket(true, startDateTime)) return false;
    if (startDateTime) state_ = TParserState::DateTime;
    return true;
  }
  return false;
}

bool TSectionParser::AddPlaceholder(char c) {
  const TElementKind kind = c == '0'   ? TElementKind::DigitZero
                            : c == '?' ? TElementKind::DigitSpace
                                       : TElementKind::DigitEmpty;
  // A placeholder after the first '.' counts as a decimal; one before it counts as an integer
  // digit.
  if (layout_.DecimalSeparatorIndex >= 0) {
    ++layout_.DecimalCount;
  } else {
    // Commas between two placeholders, as in "#,##0", turn on grouping.
    if (LastIsDigit() && pendingCommas_ > 0) layout_.Grouping = true;
    ++layout_.IntegerCount;
  }
  pendingCommas_ = 0;
  // This is read before the push, so it tells whether the new placeholder extends a run.
  const bool continuesRun = LastIsDigit();
  const int index = static_cast<int>(list_.size());
  // The element is pushed directly instead of through Add, so runStart_ is kept for the run.
  list_.push_back(std::make_unique<TNumberFormatElement>(kind));
  if (!continuesRun) runStart_ = index;
  ++pos_;
  return true;
}

bool TSectionParser::NumericStep(char c) {
  if (IsPlaceholder(c)) return AddPlaceholder(c);
  switch (c) {
    case '.':
      // Only the first '.' is recorded as the decimal position; later ones still add separator
      // elements.
      if (layout_.DecimalSeparatorIndex < 0)
        layout_.DecimalSeparatorIndex = static_cast<int>(list_.size());
      Add(std::make_unique<TNumberFormatElement>(TElementKind::DecimalSeparator));
      ++pos_;
      return true;
    case ',':
      // A comma after a placeholder is held for grouping or scaling; anywhere else it is a
      // literal.
      if (LastIsDigit())
        ++pendingCommas_;
      else
        AddLiteral(",");
      ++pos_;
      return true;
    case '%':
      ++layout_.PercentCount;
      Add(std::make_unique<TNumberFormatElement>(TElementKind::Percent));
      ++pos_;
      return true;
    case 'E':
      // "E+" always shows the exponent sign, while "E-" shows it only for negative exponents.
      if (pos_ + 1 < code_.size() && (code_[pos_ + 1] == '+' || code_[pos_ + 1] == '-')) {
        explicitSign_ = code_[pos_ + 1] == '+';
        expIndex_ = static_cast<int>(list_.size());
        Add(std::make_unique<TNumberFormatElement>(TElementKind::Exponent));
        state_ = TParserState::Exponent;
        pos_ += 2;
        return true;
      }
      // "E" without a sign is dropped together with the character after it.
      pos_ += pos_ + 1 < code_.size() ? 1 + CharLength(code_, pos_ + 1) : 1;
      return true;
    case '/': {
      // A fraction needs no decimal point and must directly follow a placeholder run. For "# ?/?",
      // the run starts at index 2 (after '#' and the space literal), and one placeholder before it
      // sets HasInteger.
      if (layout_.DecimalSeparatorIndex >= 0 || !LastIsDigit() || runStart_ < 0) return false;
      fraction_.NumeratorBegin = runStart_;
      int integerPlaceholders = 0;
      for (int i = 0; i < runStart_; ++i)
        if (list_[static_cast<size_t>(i)]->IsDigit()) ++integerPlaceholders;
      fraction_.HasInteger = integerPlaceholders > 0;
      // Grouping is allowed only when the fraction has an integer part.
      if (layout_.Grouping && !fraction_.HasInteger) return false;
      fraction_.BarIndex = static_cast<int>(list_.size());
      Add(std::make_unique<TNumberFormatElement>(TElementKind::FractionBar));
      // Held commas are dropped so they do not become scaling in Build.
      pendingCommas_ = 0;
      state_ = TParserState::Fraction;
      ++pos_;
      return true;
    }
    case '[': {
      bool startDateTime = false;
      return Bracket(false, startDateTime);
    }
    default:
      return false;
  }
}

bool TSectionParser::ExponentStep(char c) {
  // Exponent placeholders are added as elements but are not counted in layout_.
  if (IsPlaceholder(c)) {
    const TElementKind kind = c == '0'   ? TElementKind::DigitZero
                              : c == '?' ? TElementKind::DigitSpace
                                         : TElementKind::DigitEmpty;
    Add(std::make_unique<TNumberFormatElement>(kind));
    ++pos_;
    return true;
  }
  switch (c) {
    case '.':
      Add(std::make_unique<TNumberFormatElement>(TElementKind::DecimalSeparator));
      ++pos_;
      return true;
    case ',':
    case '%':
      AddLiteral(std::string(1, c));
      ++pos_;
      return true;
    case '[': {
      bool startDateTime = false;
      return Bracket(false, startDateTime);
    }
    default:
      return false;
  }
}

bool TSectionParser::FractionStep(char c) {
  // '0' is a placeholder unless it continues an explicit denominator, so "?/10" reads as the
  // divisor 10.
  const bool explicitDigit = (c >= '1' && c <= '9') || (c == '0' && explicitDigits_ > 0);
  if (explicitDigit) {
    // Placeholders and written digits cannot be mixed in one denominator, and more than 5 digits
    // is invalid.
    if (fraction_.DivisorCount > 0 || ++explicitDigits_ > 5) return false;
    explicitDivisor_ = explicitDivisor_ * 10 + (c - '0');
    // Written digits add no elements; the denominator ends where the list ends.
    fraction_.DenominatorEnd = static_cast<int>(list_.size());
    ++pos_;
    return true;
  }
  if (IsPlaceholder(c)) {
    // A placeholder after written digits is invalid.
    if (explicitDigits_ > 0) return false;
    const TElementKind kind = c == '0'   ? TElementKind::DigitZero
                              : c == '?' ? TElementKind::DigitSpace
                                         : TElementKind::DigitEmpty;
    Add(std::make_unique<TNumberFormatElement>(kind));
    ++fraction_.DivisorCount;
    fraction_.DenominatorEnd = static_cast<int>(list_.size());
    ++pos_;
    return true;
  }
  switch (c) {
    case '%':
      ++layout_.PercentCount;
      Add(std::make_unique<TNumberFormatElement>(TElementKind::Percent));
      ++pos_;
      return true;
    case ',':
      AddLiteral(",");
      ++pos_;
      return true;
    case '[': {
      bool startDateTime = false;
      return Bracket(false, startDateTime);
    }
    default:
      return false;
  }
}

bool TSectionParser::DateTimeStep(char c) {
  const char lower = Lower(c);
  switch (lower) {
    case 'd': {
      const size_t run = Run('d');
      // Runs longer than "dddd" are shown as "dddd".
      AddDateTime(TElementKind::Day, static_cast<int>(std::min<size_t>(run, 4)));
      pos_ += run;
      return true;
    }
    case 'a': {
      const bool full = StartsWithIgnoreCase(code_, pos_, "am/pm");
      const bool letters = !full && StartsWithIgnoreCase(code_, pos_, "a/p");
      if (full || letters) {
        // AM/PM cannot be used when the section contains an elapsed-time element.
        if (hasElapsed_) {
          for (const auto& element : list_)
            if (element->IsDateElement() &&
                static_cast<const TNumberFormatElementDateTime&>(*element).Elapsed())
              return false;
        }
        TNumberFormatElementDateTime* ampm = AddDateTime(TElementKind::AmPm, 1);
        // "a/p" keeps the letters as written, so "A/P" shows "A" or "P".
        if (letters)
          ampm->SetAmPmTexts(std::string(1, code_[pos_]), std::string(1, code_[pos_ + 2]));
        // The nearest hours before it (back to a date element) show a 12-hour clock.
        for (size_t i = list_.size() - 1; i-- > 0;) {
          const TElementKind kind = list_[i]->Designator();
          if (kind == TElementKind::Hours) {
            DateTimeAt(i)->SetIs12HourTime(true);
            break;
          }
          if (list_[i]->IsDateElement() && !list_[i]->IsTimeElement()) break;
        }
        pos_ += full ? 5 : 3;
        return true;
      }
      const size_t run = Run('a');
      // "aaa" is the short weekday and four or more letters the long one; "a" or "aa" is a
      // literal.
      if (run >= 3) {
        AddDateTime(TElementKind::DayOfWeek, run == 3 ? 3 : 4);
      } else {
        AddLiteral(std::string(code_.substr(pos_, run)));
      }
      pos_ += run;
      return true;
    }
    case 'h': {
      const size_t run = Run('h');
      // The search looks back for an earlier AM/PM, passing over minutes, seconds, milliseconds
      // and non-date elements, and stops at any other date element.
      TNumberFormatElementDateTime* hours = AddDateTime(TElementKind::Hours, run == 1 ? 1 : 2);
      for (size_t i = list_.size() - 1; i-- > 0;) {
        const TElementKind kind = list_[i]->Designator();
        if (kind == TElementKind::AmPm) {
          hours->SetIs12HourTime(true);
          break;
        }
        if (list_[i]->IsDateElement() && kind != TElementKind::Minutes &&
            kind != TElementKind::Seconds && kind != TElementKind::Milliseconds)
          break;
      }
      pos_ += run;
      return true;
    }
    case 'm': {
      const size_t run = Run('m');
      // "m" and "mm" are minutes when the nearest earlier date element (ignoring AM/PM) is a time
      // element, as in "h:mm"; otherwise they are a month, as in "yy/mm".
      if (run <= 2) {
        bool afterTime = false;
        for (size_t i = list_.size(); i-- > 0;) {
          if (!list_[i]->IsDateElement() || list_[i]->Designator() == TElementKind::AmPm) continue;
          afterTime = list_[i]->IsTimeElement();
          break;
        }
        AddDateTime(afterTime ? TElementKind::Minutes : TElementKind::Month, static_cast<int>(run));
      } else {
        // "mmm" to "mmmmm" keep their length, and longer runs become 4.
        AddDateTime(TElementKind::Month, run <= 5 ? static_cast<int>(run) : 4);
      }
      pos_ += run;
      return true;
    }
    case 's': {
      const size_t run = Run('s');
      // For "mm:ss" the earlier "mm" was read as a month; a 1–2 letter month before seconds is
      // turned into minutes.
      for (size_t i = list_.size(); i-- > 0;) {
        if (!list_[i]->IsDateElement() || list_[i]->Designator() == TElementKind::AmPm) continue;
        TNumberFormatElementDateTime* previous = DateTimeAt(i);
        if (previous->Designator() == TElementKind::Month && previous->Count() <= 2)
          previous->SetKind(TElementKind::Minutes);
        break;
      }
      AddDateTime(TElementKind::Seconds, run == 1 ? 1 : 2);
      pos_ += run;
      return true;
    }
    case 'y': {
      const size_t run = Run('y');
      // One or two 'y' give a two-digit year, and three or more a four-digit year.
      AddDateTime(TElementKind::Year, run > 2 ? 4 : 2);
      pos_ += run;
      return true;
    }
    case 'e':
      // Only lowercase 'e' is a year; uppercase 'E' is invalid in a date-time section.
      if (c == 'E') return false;
      AddDateTime(TElementKind::InvariantYear, 4);
      pos_ += Run('e');
      return true;
    case 'b': {
      const size_t run = Run('b');
      // A 'b' run followed by '1' or '2' is invalid.
      if (pos_ + run < code_.size() && (code_[pos_ + run] == '1' || code_[pos_ + run] == '2'))
        return false;
      AddDateTime(TElementKind::ThaiYear, run > 2 ? 4 : 2);
      pos_ += run;
      return true;
    }
    case 'g': {
      // "general" inside a date-time section is invalid.
      if (StartsWithIgnoreCase(code_, pos_, "general")) return false;
      const size_t run = Run('g');
      AddDateTime(TElementKind::JapaneseEra, static_cast<int>(std::min<size_t>(run, 3)));
      pos_ += run;
      return true;
    }
    default:
      break;
  }
  switch (c) {
    case '/':
      Add(std::make_unique<TNumberFormatElement>(TElementKind::DateSeparator));
      ++pos_;
      return true;
    case ':':
      Add(std::make_unique<TNumberFormatElement>(TElementKind::TimeSeparator));
      ++pos_;
      return true;
    case '.': {
      // ".0" through ".000" are milliseconds, more zeros are invalid, and a lone "." is a literal.
      size_t zeros = 0;
      while (pos_ + 1 + zeros < code_.size() && code_[pos_ + 1 + zeros] == '0') ++zeros;
      if (zeros == 0) {
        AddLiteral(".");
        ++pos_;
        return true;
      }
      if (zeros > 3) return false;
      AddDateTime(TElementKind::Milliseconds, static_cast<int>(zeros));
      hasMilliseconds_ = true;
      pos_ += 1 + zeros;
      return true;
    }
    case ',':
      AddLiteral(",");
      ++pos_;
      return true;
    case '[': {
      bool startDateTime = false;
      return Bracket(true, startDateTime);
    }
    default:
      return false;
  }
}

bool TSectionParser::TextStep(char c) {
  switch (c) {
    case '@':
      Add(std::make_unique<TNumberFormatElementValue>(TElementKind::TextContent));
      ++pos_;
      return true;
    case ',':
    case ':':
      AddLiteral(std::string(1, c));
      ++pos_;
      return true;
    case '[': {
      bool startDateTime = false;
      return Bracket(false, startDateTime);
    }
    default:
      return false;
  }
}

bool TSectionParser::GeneralStep(char c) {
  // A General section may contain "General" only once.
  if (Lower(c) == 'g' && StartsWithIgnoreCase(code_, pos_, "general")) {
    if (hasGeneral_) return false;
    hasGeneral_ = true;
    Add(std::make_unique<TNumberFormatElementValue>(TElementKind::General));
    pos_ += 7;
    return true;
  }
  switch (c) {
    case '.':
    case '/':
    case ',':
    case ':':
      AddLiteral(std::string(1, c));
      ++pos_;
      return true;
    case '[': {
      bool startDateTime = false;
      return Bracket(false, startDateTime);
    }
    default:
      return false;
  }
}

std::unique_ptr<TSimpleNumberFormat> TSectionParser::Build(bool fourthSection) {
  // An unterminated quote rejects the section even though Parse succeeded.
  if (unterminated_) return nullptr;
  std::unique_ptr<TSimpleNumberFormat> section;
  // The fourth section shows text, so a section made only of literals (still Initial) is accepted
  // as text; any other non-text state is invalid.
  if (fourthSection && state_ != TParserState::Text && state_ != TParserState::General) {
    // The fourth section is for text: literals alone make a text section too.
    if (state_ != TParserState::Initial) return nullptr;
    state_ = TParserState::Text;
  }
  switch (state_) {
    case TParserState::Initial:
    case TParserState::Numeric: {
      // Leftover commas scale the value: "#,##0," divides by 1000 and "0,," by 1000000. The count
      // is capped at 100.
      const int commas = std::min(pendingCommas_, 100);
      layout_.DisplayFactor = std::pow(1000.0, commas);
      section = std::make_unique<TSimpleNumericNumberFormat>(std::move(list_), layout_);
      break;
    }
    case TParserState::Exponent:
      section = std::make_unique<TNumericNumberFormatExponent>(std::move(list_), layout_, expIndex_,
                                                               explicitSign_);
      break;
    case TParserState::Fraction:
      if (explicitDivisor_ > 0) {
        section = std::make_unique<TExplicitNumericFractionNumberFormat>(
            std::move(list_), layout_, fraction_, explicitDivisor_);
      } else {
        // A fraction with neither denominator placeholders nor a written divisor is invalid.
        if (fraction_.DivisorCount == 0) return nullptr;
        section =
            std::make_unique<TNumericFractionNumberFormat>(std::move(list_), layout_, fraction_);
      }
      break;
    case TParserState::DateTime:
      if (localeId_ == 0xF800)
        section = std::make_unique<TDateTimeSystemDateTimeNumberFormat>(
            TDateTimeSystemDateTimeNumberFormat::dpLongDate);
      else if (localeId_ == 0xF400)
        section = std::make_unique<TDateTimeSystemDateTimeNumberFormat>(
            TDateTimeSystemDateTimeNumberFormat::dpLongTime);
      else
        section = std::make_unique<TDateTimeNumberFormat>(std::move(list_), hasMilliseconds_);
      break;
    case TParserState::Text:
      // A text section is always the last one.
      if (endedBySeparator_) return nullptr;
      section = std::make_unique<TTextNumberFormat>(std::move(list_));
      break;
    case TParserState::General:
      // A General state without the word itself is invalid.
      if (!hasGeneral_) return nullptr;
      section = std::make_unique<TGeneralNumberFormat>(std::move(list_));
      break;
  }
  section->SetColor(color_);
  if (condition_) section->SetCondition(*condition_);
  return section;
}

}  // namespace

std::unique_ptr<TNumberFormat> CompileFormatCode(std::string_view code) {
  // Empty codes and codes longer than kMaxFormatCodeLength are invalid.
  if (code.empty() || code.size() > kMaxFormatCodeLength) return nullptr;
  std::vector<std::unique_ptr<TSimpleNumberFormat>> sections;
  size_t pos = 0;
  for (;;) {
    // A fifth section makes the whole code invalid.
    if (sections.size() == 4) return nullptr;
    TSectionParser parser(code, pos);
    if (!parser.Parse()) return nullptr;
    std::unique_ptr<TSimpleNumberFormat> section = parser.Build(sections.size() == 3);
    if (!section) return nullptr;
    sections.push_back(std::move(section));
    if (!parser.EndedBySeparator()) break;
    // Steps past the ';' that ended the previous section.
    pos = parser.End() + 1;
  }
  // A single section without a condition is returned as is; every other case is wrapped so the
  // sections are chosen by value or condition.
  if (sections.size() == 1 && !sections[0]->Condition()) return std::move(sections[0]);
  return std::make_unique<TConditionalNumberFormat>(std::move(sections));
}

}  // namespace vantor
