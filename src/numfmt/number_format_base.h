// The compiled format tree: every section kind derives from TNumberFormat, whose own Format is
// the fallback for values a section cannot show.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "model/number_format.h"
#include "model/types.h"
#include "model/variant.h"
#include "platform/locale.h"

namespace vantor {

enum TNumberFormatType { nftDateTime, nftGeneral, nftNumeric, nftText };

// What a format writes into while it runs: the settings it shows with and the result it builds.
struct TNumberFormatContext {
  const TLocaleFormatData& Data;
  TSpreadSheetDateTimeSystem System;
  TSpreadSheetNumberFormatResult& Result;
};

bool IsNumericKind(TSpreadSheetCellDataType kind);
TSpreadSheetCellDataType DeriveValueKind(const TVariant& value);

class TNumberFormat {
 public:
  virtual ~TNumberFormat() = default;
  virtual TNumberFormatType ValueType() const = 0;
  // Writes the value's text into context.Result.Text (appending).
  virtual void Format(const TVariant& value, TSpreadSheetCellDataType kind, double number,
                      TNumberFormatContext& context) const;
  virtual bool IsTimeFormat() const { return false; }
};

// The General rendering of a number (also used for numbers under any non-numeric section).
std::string GeneralNumberText(double number, const TLocaleFormatData& data);

}  // namespace vantor
