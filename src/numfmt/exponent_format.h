// Scientific sections ("0.00E+00", "##0.0E+0").
#pragma once

#include "numfmt/numeric_format.h"

namespace vantor {

class TNumericNumberFormatExponent : public TSimpleNumericNumberFormat {
 public:
  TNumericNumberFormatExponent(TNumberFormatElements list, const TLayout& layout, int expIndex,
                               bool explicitSign)
      : TSimpleNumericNumberFormat(std::move(list), layout),
        expIndex_(expIndex),
        explicitSign_(explicitSign) {}
  void Format(const TVariant& value, TSpreadSheetCellDataType kind, double number,
              TNumberFormatContext& context) const override;

 private:
  // Power of ten taken out of the mantissa for a record whose first digit is at
  // 10^(exponent - 1). Several integer placeholders of any kind group the power in multiples of
  // their count (Gnumeric and LibreOffice agree on "00.00E+00" as on "##0.0E+0").
  int Shift(int exponent) const;

  int expIndex_;
  bool explicitSign_;
};

}  // namespace vantor
