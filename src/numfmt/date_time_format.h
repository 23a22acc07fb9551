// Date and time sections, and the sections that follow the regional date-time patterns
// (built-in ids 14 and 22, "[$-F800]" and "[$-F400]").
#pragma once

#include <memory>
#include <string>

#include "numfmt/simple_number_format.h"

namespace vantor {

class TDateTimeNumberFormatBase : public TSimpleNumberFormat {
 public:
  using TSimpleNumberFormat::TSimpleNumberFormat;
  TNumberFormatType ValueType() const override { return nftDateTime; }
};

class TDateTimeNumberFormat : public TDateTimeNumberFormatBase {
 public:
  TDateTimeNumberFormat(TNumberFormatElements list, bool hasMilliseconds)
      : TDateTimeNumberFormatBase(std::move(list)), hasMilliseconds_(hasMilliseconds) {}
  void Format(const TVariant& value, TSpreadSheetCellDataType kind, double number,
              TNumberFormatContext& context) const override;
  bool IsTimeFormat() const override;
  bool HasMilliseconds() const { return hasMilliseconds_; }

 private:
  bool hasMilliseconds_;
};

class TDateTimeSystemDateTimeNumberFormat : public TDateTimeNumberFormatBase {
 public:
  enum TPattern { dpShortDate, dpLongDate, dpLongTime, dpFullDateTime };
  explicit TDateTimeSystemDateTimeNumberFormat(TPattern pattern)
      : TDateTimeNumberFormatBase(TNumberFormatElements{}), pattern_(pattern) {}
  void Format(const TVariant& value, TSpreadSheetCellDataType kind, double number,
              TNumberFormatContext& context) const override;
  bool IsTimeFormat() const override { return pattern_ == dpLongTime; }

 private:
  TPattern pattern_;
  // The regional pattern last used and its compiled format: recompiled only when the settings
  // passed in carry another pattern.
  mutable std::string formatTemplate_;
  mutable std::unique_ptr<TNumberFormat> formatter_;
};

}  // namespace vantor
