// One section of a format code: its element list, the colour and the condition of its brackets.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "numfmt/format_elements.h"
#include "numfmt/number_format_base.h"

namespace vantor {

using TNumberFormatElements = std::vector<std::unique_ptr<TNumberFormatElement>>;

// "[<=9999999]": chooses the section; never printed.
struct TFormatCondition {
  enum TOperator { coEqual, coNotEqual, coLess, coLessOrEqual, coGreater, coGreaterOrEqual };
  TOperator Operator = coEqual;
  double Value = 0;
  bool Matches(double value) const;
};

class TSimpleNumberFormat : public TNumberFormat {
 public:
  explicit TSimpleNumberFormat(TNumberFormatElements list) : list_(std::move(list)) {}
  void SetColor(TColor color) { color_ = color; }
  void SetCondition(const TFormatCondition& condition) { condition_ = condition; }
  const std::optional<TFormatCondition>& Condition() const { return condition_; }
  const TNumberFormatElements& List() const { return list_; }

 protected:
  void ApplyColor(TNumberFormatContext& context) const {
    if (color_ != clDefault) context.Result.Color = color_;
  }
  // Every element writes its FormatEmpty.
  void FormatAllEmpty(TNumberFormatContext& context, std::string& out) const;

  TNumberFormatElements list_;

 private:
  TColor color_ = clDefault;
  std::optional<TFormatCondition> condition_;
};

// "General", alone or among literals. Without elements it is the plain General rendering.
class TGeneralNumberFormat : public TSimpleNumberFormat {
 public:
  using TSimpleNumberFormat::TSimpleNumberFormat;
  TNumberFormatType ValueType() const override { return nftGeneral; }
  void Format(const TVariant& value, TSpreadSheetCellDataType kind, double number,
              TNumberFormatContext& context) const override;
  // The one shared element-less instance.
  static const TGeneralNumberFormat& Instance();
};

// "@" sections: text runs the elements, numbers and errors show as General.
class TTextNumberFormat : public TSimpleNumberFormat {
 public:
  using TSimpleNumberFormat::TSimpleNumberFormat;
  TNumberFormatType ValueType() const override { return nftText; }
  void Format(const TVariant& value, TSpreadSheetCellDataType kind, double number,
              TNumberFormatContext& context) const override;
};

}  // namespace vantor
