// Fraction sections ("# ?/?", "# ??/16", "?/???").
#pragma once

#include <cstdint>

#include "numfmt/numeric_format.h"

namespace vantor {

// Best approximation p/q of d (0 < d < 1) with q <= maxDenominator, by continued fractions and
// their semiconvergents: logarithmic in the denominator bound.
void BestFraction(double d, int64_t maxDenominator, int64_t& numerator, int64_t& denominator);

class TNumericFractionNumberFormat : public TSimpleNumericNumberFormat {
 public:
  struct TParts {
    int NumeratorBegin = 0;  // first numerator placeholder
    int BarIndex = 0;        // the "/" element
    int DenominatorEnd = 0;  // after the last denominator placeholder
    int DivisorCount = 0;    // denominator placeholders
    bool HasInteger = false;
  };
  TNumericFractionNumberFormat(TNumberFormatElements list, const TLayout& layout,
                               const TParts& parts)
      : TSimpleNumericNumberFormat(std::move(list), layout), parts_(parts) {}
  void Format(const TVariant& value, TSpreadSheetCellDataType kind, double number,
              TNumberFormatContext& context) const override;

 protected:
  virtual void ComputeFraction(double f, int64_t& numerator, int64_t& denominator) const;
  virtual void WriteDenominator(int64_t denominator, TNumberFormatContext& context,
                                std::string& out) const;
  virtual double Reach() const;  // largest denominator, bounds the numerator

  TParts parts_;
};

class TExplicitNumericFractionNumberFormat : public TNumericFractionNumberFormat {
 public:
  TExplicitNumericFractionNumberFormat(TNumberFormatElements list, const TLayout& layout,
                                       const TParts& parts, int divisor)
      : TNumericFractionNumberFormat(std::move(list), layout, parts), divisor_(divisor) {}

 protected:
  void ComputeFraction(double f, int64_t& numerator, int64_t& denominator) const override;
  void WriteDenominator(int64_t denominator, TNumberFormatContext& context,
                        std::string& out) const override;
  double Reach() const override { return divisor_; }

 private:
  int divisor_;
};

}  // namespace vantor
