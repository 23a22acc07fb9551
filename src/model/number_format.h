// What the document model needs of number formats: a compiled format that tells its kind and
// turns a value into display text. The number-format library installs the real compiler at
// start-up (RegisterNumberFormatCompiler); until then a plain compiler that knows General, the
// text format and simple date detection serves.
#pragma once

#include <memory>
#include <string>

#include "model/format_settings.h"
#include "model/types.h"
#include "model/variant.h"

namespace vantor {

struct TSpreadSheetNumberFormatResult {
  TColor Color = clDefault;
  bool IsError = false;
  TDefaultBoolean IsText = bDefault;
  std::string Text;
};

class TSpreadSheetCustomNumberFormat {
 public:
  virtual ~TSpreadSheetCustomNumberFormat() = default;
  virtual bool IsDateTime() const = 0;
  virtual bool IsNumeric() const = 0;
  virtual bool IsText() const = 0;
  // A date-time format that shows no day, month or year.
  virtual bool IsTime() const = 0;
  // Never throws: a value the format cannot show sets IsError.
  virtual void Format(const TVariant& value, TSpreadSheetCellDataType kind,
                      const TSpreadSheetCustomFormatSettings& settings,
                      TSpreadSheetNumberFormatResult& result) const = 0;
};

struct TNumberFormatServices {
  // Compiles a format code (id: built-in id 0..49, or -1 for a user code).
  std::unique_ptr<TSpreadSheetCustomNumberFormat> (*Compile)(const std::string& code, int id);
  // The code of a built-in format id with the given regional settings; empty when unknown.
  std::string (*BuiltInCode)(int id, const TSpreadSheetCustomFormatSettings& settings);
  // The format code a date-time value gets when its cell has no date format.
  std::string (*DefaultDateTimeCode)(double value,
                                     const TSpreadSheetCustomFormatSettings& settings);
};

void RegisterNumberFormatServices(const TNumberFormatServices& services);
const TNumberFormatServices& NumberFormatServices();
// The services the model has before the number-format library registers its own.
const TNumberFormatServices& FallbackNumberFormatServices();

// Built-in ids the model itself assigns.
constexpr int kGeneralFormatId = 0;
constexpr int kCurrencyFormatId = 7;
constexpr int kShortDateFormatId = 14;
constexpr int kTextFormatId = 49;

}  // namespace vantor
