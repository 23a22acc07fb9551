// Scientific sections ("0.00E+00", "##0.0E+0").
#pragma once

#include "numfmt/numeric_format.h"

namespace vantor {

class TNumericNumberFormatExponent : public TSimpleNumericNumberFormat {
 public:
  TNumericNumberFormatExponent(TNumberFormatElements list, const TLayout& layout, int expIndex,
                               bool explicitSign, bool engineering)
      : TSimpleNumericNumberFormat(std::move(list), layout),
        expIndex_(expIndex),
        explicitSign_(explicitSign),
        engineering_(engineering) {}
  void Format(const TVariant& value, TSpreadSheetCellDataType kind, double number,
              TNumberFormatContext& context) const override;

 private:
  // Power of ten taken out of the mantissa for a record whose first digit is at
  // 10^(exponent - 1).
  int Shift(int exponent) const;

  int expIndex_;
  bool explicitSign_;
  // Integer placeholders other than "0" group the exponent in multiples of their count.
  bool engineering_;
};

}  // namespace vantor
