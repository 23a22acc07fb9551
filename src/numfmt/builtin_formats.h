// The built-in format ids 0..49, the localised ones (5..8, 41..44) built from the regional
// currency settings.
#pragma once

#include <string>

#include "platform/locale.h"

namespace vantor {

// Empty for an id that is not built in (23..36, negative, above 49).
std::string BuiltInFormatCode(int id, const TLocaleFormatData& data);
bool IsLocalizedFormatId(int id);
bool IsRegionalFormatId(int id);

class TSpreadSheetCurrencyFormatHelper {
 public:
  static std::string GetPositiveFormat(const std::string& currency, const std::string& pattern,
                                       bool quote, int placement);
  static std::string GetNegativeFormat(const std::string& currency, const std::string& pattern,
                                       bool quote, int negativePattern);
  static bool IsCurrencySymbolFollowsValue(int negativePattern);
};

}  // namespace vantor
