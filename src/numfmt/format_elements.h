// The elements a section is made of that are not tied to dates: digit placeholders,
// separators, literals, fills, spacers, the text placeholder and the General word.
#pragma once

#include <string>

#include "numfmt/number_format_base.h"

namespace vantor {

enum class TElementKind {
  DigitZero,
  DigitSpace,
  DigitEmpty,
  DecimalSeparator,
  Percent,
  Literal,
  Fill,
  Spacer,
  TextContent,
  General,
  Exponent,
  FractionBar,
  DateSeparator,
  TimeSeparator,
  Day,
  DayOfWeek,
  Month,
  Year,
  InvariantYear,
  ThaiYear,
  JapaneseEra,
  Hours,
  Minutes,
  Seconds,
  Milliseconds,
  AmPm,
};

class TNumberFormatElement {
 public:
  explicit TNumberFormatElement(TElementKind kind) : kind_(kind) {}
  virtual ~TNumberFormatElement() = default;
  // Non-digit elements write themselves; digit placeholders write `digit`.
  virtual void Format(char digit, TNumberFormatContext& context, std::string& out) const;
  // What the element writes when it has no digit.
  virtual void FormatEmpty(TNumberFormatContext& context, std::string& out) const;
  TElementKind Designator() const { return kind_; }
  bool IsDigit() const {
    return kind_ == TElementKind::DigitZero || kind_ == TElementKind::DigitSpace ||
           kind_ == TElementKind::DigitEmpty;
  }
  bool IsTimeElement() const {
    return kind_ == TElementKind::Hours || kind_ == TElementKind::Minutes ||
           kind_ == TElementKind::Seconds || kind_ == TElementKind::Milliseconds ||
           kind_ == TElementKind::AmPm;
  }
  bool IsDateElement() const { return kind_ >= TElementKind::Day; }

 protected:
  TElementKind kind_;
};

// Literal text: an escaped or plain character, a quoted text, or a currency from a locale
// bracket. Marks the result as text, except for the currency.
class TNumberFormatElementText : public TNumberFormatElement {
 public:
  TNumberFormatElementText(std::string text, bool setsText)
      : TNumberFormatElement(TElementKind::Literal), text_(std::move(text)), setsText_(setsText) {}
  void Format(char digit, TNumberFormatContext& context, std::string& out) const override;
  void FormatEmpty(TNumberFormatContext& context, std::string& out) const override;
  const std::string& Text() const { return text_; }

 private:
  std::string text_;
  bool setsText_;
};

// "*x": the fill character, written once; "_x": one space.
class TNumberFormatElementAsterisk : public TNumberFormatElement {
 public:
  explicit TNumberFormatElementAsterisk(std::string fill)
      : TNumberFormatElement(TElementKind::Fill), fill_(std::move(fill)) {}
  void FormatEmpty(TNumberFormatContext& context, std::string& out) const override;

 private:
  std::string fill_;
};

// "@" and "General": the value as General shows it, set by the section before it runs.
class TNumberFormatElementValue : public TNumberFormatElement {
 public:
  explicit TNumberFormatElementValue(TElementKind kind) : TNumberFormatElement(kind) {}
  void FormatEmpty(TNumberFormatContext& context, std::string& out) const override;
};

// Appends the text of a value as General shows it: strings unchanged (one leading apostrophe
// removed), Booleans and errors by their names, numbers by the General rendering.
void AppendGeneralValueText(const TVariant& value, TSpreadSheetCellDataType kind, double number,
                            const TLocaleFormatData& data, std::string& out);

// Per-run text the value elements write (set by the running section).
struct TValueTextScope {
  explicit TValueTextScope(const std::string* text);
  ~TValueTextScope();
  TValueTextScope(const TValueTextScope&) = delete;
  TValueTextScope& operator=(const TValueTextScope&) = delete;

 private:
  const std::string* previous_;
};

}  // namespace vantor
