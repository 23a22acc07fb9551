// A compiled format code as the model sees it, and the registration of this library as the
// model's number-format services.
#pragma once

#include <memory>
#include <string>

#include "model/number_format.h"
#include "numfmt/number_format_base.h"

namespace vantor {

class TSpreadSheetNumberFormat final : public TSpreadSheetCustomNumberFormat {
 public:
  // Ids 14 and 22 follow the regional patterns whatever the code says; a code that does not
  // compile gives General.
  TSpreadSheetNumberFormat(const std::string& code, int id);
  ~TSpreadSheetNumberFormat() override;

  TNumberFormatType ValueType() const { return format().ValueType(); }
  bool IsDateTime() const override { return ValueType() == nftDateTime; }
  bool IsNumeric() const override { return ValueType() == nftNumeric; }
  bool IsText() const override { return ValueType() == nftText; }
  bool IsTime() const override { return IsDateTime() && format().IsTimeFormat(); }
  void Format(const TVariant& value, TSpreadSheetCellDataType kind,
              const TSpreadSheetCustomFormatSettings& settings,
              TSpreadSheetNumberFormatResult& result) const override;

  // An ad-hoc code with default (given) settings.
  static TSpreadSheetNumberFormatResult FormatValue(
      const std::string& code, const TVariant& value,
      const TSpreadSheetCustomFormatSettings& settings);

 private:
  const TNumberFormat& format() const;
  std::unique_ptr<TNumberFormat> format_;  // null: the shared General format
};

// Installs this library's compiler, built-in table and default date-time codes in the model.
void RegisterNumberFormats();

}  // namespace vantor
