/*
 * Writes the single elements of a section into an output string. Digit placeholders write the
 * digit they are given, or their empty form; literals, fills and spacers write fixed text; value
 * elements write the current value text. That text reaches them through a thread-local pointer,
 * which TValueTextScope sets for its lifetime and then restores. Several elements also mark the
 * result as text as a side effect.
 */
#include "numfmt/format_elements.h"

namespace vantor {
namespace {
// Formatting runs on the workbook's thread; the value text lives only for one Format call.
thread_local const std::string* currentValueText = nullptr;
}  // namespace

// Saving the previous pointer lets nested scopes restore the outer text as they unwind in reverse
// order.
TValueTextScope::TValueTextScope(const std::string* text) : previous_(currentValueText) {
  currentValueText = text;
}
TValueTextScope::~TValueTextScope() {
  currentValueText = previous_;
}

// Any of the three digit kinds writes the given digit as is. Other kinds ignore it and write their
// empty form.
void TNumberFormatElement::Format(char digit, TNumberFormatContext& context,
                                  std::string& out) const {
  if (IsDigit()) {
    out.push_back(digit);
    return;
  }
  FormatEmpty(context, out);
}

// Empty forms: "0" writes '0', "?" writes a space, and "#" (DigitEmpty) writes nothing through the
// default case. Separators come from the locale data, and date and time kinds write nothing here.
void TNumberFormatElement::FormatEmpty(TNumberFormatContext& context, std::string& out) const {
  switch (kind_) {
    case TElementKind::DigitZero:
      out.push_back('0');
      break;
    case TElementKind::DigitSpace:
      out.push_back(' ');
      break;
    case TElementKind::DecimalSeparator:
      out += context.Data.DecimalSeparator;
      break;
    case TElementKind::Percent:
      out.push_back('%');
      break;
    case TElementKind::Spacer:
      out.push_back(' ');
      // A spacer makes the whole result count as text.
      context.Result.IsText = bTrue;
      break;
    case TElementKind::DateSeparator:
      out += context.Data.DateSeparator;
      break;
    case TElementKind::TimeSeparator:
      out += context.Data.TimeSeparator;
      break;
    default:
      break;
  }
}

void TNumberFormatElementText::Format(char, TNumberFormatContext& context, std::string& out) const {
  FormatEmpty(context, out);
}

void TNumberFormatElementText::FormatEmpty(TNumberFormatContext& context, std::string& out) const {
  out += text_;
  if (setsText_) context.Result.IsText = bTrue;
}

void TNumberFormatElementAsterisk::FormatEmpty(TNumberFormatContext& context,
                                               std::string& out) const {
  out += fill_;
  context.Result.IsText = bTrue;
}

void TNumberFormatElementValue::FormatEmpty(TNumberFormatContext& context, std::string& out) const {
  // Outside any scope the pointer is null, so nothing is written. Only TextContent ("@") marks
  // text; General does not.
  if (currentValueText) out += *currentValueText;
  if (Designator() == TElementKind::TextContent) context.Result.IsText = bTrue;
}

void AppendGeneralValueText(const TVariant& value, TSpreadSheetCellDataType kind, double number,
                            const TLocaleFormatData& data, std::string& out) {
  switch (kind) {
    case cdtBlank:
      return;
    case cdtBoolean:
      out += BooleanText(number != 0);
      return;
    case cdtError:
      // An error value that does not hold a byte writes nothing.
      if (value.IsByte())
        out += ErrorCodeText(static_cast<TSpreadSheetFormulaErrorCode>(value.Get<uint8_t>()));
      return;
    case cdtString:
      if (value.IsString()) {
        // Drops one leading apostrophe: "'012" becomes "012", and a lone "'" becomes "".
        const std::string& s = value.Get<std::string>();
        out.append(!s.empty() && s[0] == '\'' ? s.substr(1) : s);
      }
      return;
    default:
      // Numbers and any other kind take the General number text for the locale.
      out += GeneralNumberText(number, data);
      return;
  }
}

}  // namespace vantor
