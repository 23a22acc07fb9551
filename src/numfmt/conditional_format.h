// Two to four sections: the value's sign, or the sections' bracket conditions, choose one.
#pragma once

#include <memory>
#include <vector>

#include "numfmt/simple_number_format.h"

namespace vantor {

class TConditionalNumberFormat : public TGeneralNumberFormat {
 public:
  explicit TConditionalNumberFormat(std::vector<std::unique_ptr<TSimpleNumberFormat>> parts)
      : TGeneralNumberFormat(TNumberFormatElements{}), parts_(std::move(parts)) {}
  TNumberFormatType ValueType() const override { return parts_.front()->ValueType(); }
  bool IsTimeFormat() const override { return parts_.front()->IsTimeFormat(); }
  void Format(const TVariant& value, TSpreadSheetCellDataType kind, double number,
              TNumberFormatContext& context) const override;

 private:
  // The section for a number, or none for the General format; `negate` when the section shows
  // the magnitude (the second section chosen by sign).
  const TSimpleNumberFormat* Choose(double number, bool& negate) const;

  std::vector<std::unique_ptr<TSimpleNumberFormat>> parts_;
};

}  // namespace vantor
