// Plain numeric sections ("0", "#,##0.00", "0%", "#,##0,"), and the digit layout the
// exponent and fraction sections share.
#pragma once

#include <string>

#include "numfmt/digit_record.h"
#include "numfmt/simple_number_format.h"

namespace vantor {

// Lays the integer digits into the elements [begin, end) from right to left: placeholders take
// one digit each from the least significant, digits left over go in front of the leftmost
// placeholder, grouped every third digit when `grouping` ("0" padding counts as a digit).
void LayoutIntegerDigits(const std::string& digits, const TNumberFormatElements& list, size_t begin,
                         size_t end, bool grouping, TNumberFormatContext& context,
                         std::string& out);

class TSimpleNumericNumberFormat : public TSimpleNumberFormat {
 public:
  struct TLayout {
    int DecimalCount = 0;
    int DecimalSeparatorIndex = -1;
    double DisplayFactor = 1;
    bool Grouping = false;
    int IntegerCount = 0;
    int PercentCount = 0;
  };
  TSimpleNumericNumberFormat(TNumberFormatElements list, const TLayout& layout)
      : TSimpleNumberFormat(std::move(list)),
        decimalCount_(layout.DecimalCount),
        decimalSeparatorIndex_(layout.DecimalSeparatorIndex),
        displayFactor_(layout.DisplayFactor),
        grouping_(layout.Grouping),
        integerCount_(layout.IntegerCount),
        percentCount_(layout.PercentCount) {}
  TNumberFormatType ValueType() const override { return nftNumeric; }
  void Format(const TVariant& value, TSpreadSheetCellDataType kind, double number,
              TNumberFormatContext& context) const override;

 protected:
  // The value the digits are taken from: percent and scaling commas applied.
  double Scaled(double number) const;
  // Integer part, decimal separator and decimals of `record` over the elements [0, end).
  void LayoutNumber(const TDigitRecord& record, size_t end, TNumberFormatContext& context,
                    std::string& out) const;

  int decimalCount_;
  int decimalSeparatorIndex_;
  double displayFactor_;
  bool grouping_;
  int integerCount_;
  int percentCount_;
};

}  // namespace vantor
