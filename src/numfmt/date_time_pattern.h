// Regional date-time patterns (the letters platform/locale.h describes) into format codes, and
// the code a date-time value gets when its cell has no date format.
#pragma once

#include <string>
#include <string_view>

#include "platform/locale.h"

namespace vantor {

// `value` decides whether "C" adds the time: only when it has a positive time fraction.
std::string ConvertDateTimeDisplayFormat(std::string_view pattern, double value,
                                         const TLocaleFormatData& data);

// Short time for a value without a day, short date plus long time for a value with a time of
// day, short date for a whole day.
std::string GetDefaultFormat(double value, const TLocaleFormatData& data);

}  // namespace vantor
