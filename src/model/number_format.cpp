/*
 * Holds a replaceable set of number-format services (compiling a format code, giving a built-in
 * format's code, choosing a default date-time code), which starts as the fallback set defined
 * here. The fallback compiler classifies a code into a coarse kind, and the returned format
 * renders values from that kind alone. RegisterNumberFormatServices overwrites the single static
 * set, so references obtained earlier from NumberFormatServices see the new functions.
 */
#include "model/number_format.h"

#include <cmath>

#include "model/serial_date.h"
#include "platform/datetime_text.h"
#include "platform/numbers.h"
#include "platform/text.h"

namespace vantor {
namespace {

enum class TFallbackKind { General, Numeric, DateTime, Time, Text };

// Classifies a code by the letters outside quotes, brackets and escapes: enough to tell dates,
// times and text apart until the real compiler is installed.
TFallbackKind Classify(const std::string& code) {
  if (code.empty() || SameTextIgnoreCase(code, "General")) return TFallbackKind::General;
  bool date = false, time = false, text = false, digits = false;
  bool quoted = false, bracket = false;
  for (size_t i = 0; i < code.size(); ++i) {
    const char c = code[i];
    if (quoted) {
      quoted = c != '"';
      continue;
    }
    if (bracket) {
      bracket = c != ']';
      if (c == 'h' || c == 'H' || c == 'm' || c == 'M' || c == 's' || c == 'S') time = true;
      continue;
    }
    switch (c) {
      case '"':
        quoted = true;
        break;
      case '[':
        bracket = true;
        break;
      case '\\':
      case '_':
      case '*':
        // The character after a backslash, underscore or star is literal, padding or fill, so it
        // is skipped.
        ++i;
        break;
      case ';':
        // i becomes size and the loop's ++i makes it larger still, so the scan ends.
        i = code.size();
        break;  // the first section decides
      case 'y':
      case 'Y':
      case 'd':
      case 'D':
        date = true;
        break;
      case 'h':
      case 'H':
      case 's':
      case 'S':
        time = true;
        break;
      case 'm':
      case 'M':
        // An m counts as a month unless an hour or second came earlier, and a date once set stays
        // set.
        date = date || !time;
        break;
      case '@':
        text = true;
        break;
      case '0':
      case '#':
      case '?':
        digits = true;
        break;
      default:
        break;
    }
  }
  // Date letters outrank time letters, which outrank @, which outranks digit placeholders.
  if (date) return TFallbackKind::DateTime;
  if (time) return TFallbackKind::Time;
  if (text) return TFallbackKind::Text;
  return digits ? TFallbackKind::Numeric : TFallbackKind::General;
}

class TFallbackNumberFormat final : public TSpreadSheetCustomNumberFormat {
 public:
  explicit TFallbackNumberFormat(TFallbackKind kind) : kind_(kind) {}
  bool IsDateTime() const override {
    return kind_ == TFallbackKind::DateTime || kind_ == TFallbackKind::Time;
  }
  bool IsNumeric() const override { return kind_ == TFallbackKind::Numeric; }
  bool IsText() const override { return kind_ == TFallbackKind::Text; }
  bool IsTime() const override { return kind_ == TFallbackKind::Time; }

  void Format(const TVariant& value, TSpreadSheetCellDataType kind,
              const TSpreadSheetCustomFormatSettings& settings,
              TSpreadSheetNumberFormatResult& result) const override {
    // Values of no handled type leave the result empty.
    result = {};
    if (value.IsString()) {
      result.Text = value.Get<std::string>();
      result.IsText = bTrue;
      return;
    }
    if (value.IsBoolean() || kind == cdtBoolean) {
      result.Text = BooleanText(value.AsNumber() != 0);
      result.IsText = bFalse;
      return;
    }
    // Error codes are stored as a byte; IsText keeps its reset value here.
    if (value.IsByte() && kind == cdtError) {
      result.Text = ErrorCodeText(static_cast<TSpreadSheetFormulaErrorCode>(value.Get<uint8_t>()));
      return;
    }
    if (!value.IsNumeric()) return;
    const double number = value.AsNumber();
    result.IsText = bFalse;
    if (!std::isfinite(number)) {
      result.Text = "#";
      result.IsError = true;
      return;
    }
    if (IsDateTime() || value.IsDate()) {
      // Only whether the serial converts is used, as a range check; the text comes from the
      // platform value.
      std::optional<TSerialDateTimeParts> parts = SerialToDateTime(number, settings.DateTimeSystem);
      if (!parts) {
        result.Text = "#";
        result.IsError = true;
        return;
      }
      const double platform = SerialToPlatform(number, settings.DateTimeSystem);
      // Only a Time kind prints the time alone; any other format given a date value prints date
      // and time.
      std::optional<std::string> text = kind_ == TFallbackKind::Time
                                            ? PlatformTimeToText(platform, settings.Data)
                                            : PlatformDateTimeToText(platform, settings.Data);
      if (!text) {
        result.Text = "#";
        result.IsError = true;
        return;
      }
      result.Text = *text;
      return;
    }
    result.Text = FormatDoubleGeneral(number, settings.Data.DecimalSeparator);
  }

 private:
  TFallbackKind kind_;
};

std::unique_ptr<TSpreadSheetCustomNumberFormat> FallbackCompile(const std::string& code, int) {
  return std::make_unique<TFallbackNumberFormat>(Classify(code));
}

std::string FallbackBuiltInCode(int id, const TSpreadSheetCustomFormatSettings& settings) {
  switch (id) {
    case kGeneralFormatId:
      return "General";
    case kCurrencyFormatId: {
      const std::string& s = settings.Data.CurrencyString;
      // Example: with CurrencyString "$" this gives "$"#,##0.00_);("$"#,##0.00), quotes included.
      return "\"" + s + "\"#,##0.00_);(\"" + s + "\"#,##0.00)";
    }
    case kShortDateFormatId:
      return "m/d/yyyy";
    case kTextFormatId:
      return "@";
    default:
      // Other ids have no fallback code and yield an empty string.
      return {};
  }
}

std::string FallbackDefaultDateTimeCode(double value, const TSpreadSheetCustomFormatSettings&) {
  // Example: 0.25 has no whole part and gets time only, 45000.5 gets date and time, and 45000 gets
  // date only.
  if (std::trunc(value) == 0) return "h:mm AM/PM";
  if (value != std::trunc(value)) return "m/d/yyyy h:mm:ss AM/PM";
  return "m/d/yyyy";
}

TNumberFormatServices& Services() {
  // The static starts as a copy of the fallback set on first use; registration replaces it in
  // place.
  static TNumberFormatServices services = FallbackNumberFormatServices();
  return services;
}

}  // namespace

const TNumberFormatServices& FallbackNumberFormatServices() {
  static const TNumberFormatServices fallback = {FallbackCompile, FallbackBuiltInCode,
                                                 FallbackDefaultDateTimeCode};
  return fallback;
}

void RegisterNumberFormatServices(const TNumberFormatServices& services) {
  Services() = services;
}

const TNumberFormatServices& NumberFormatServices() {
  return Services();
}

}  // namespace vantor
