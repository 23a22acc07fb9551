// Format code text into compiled sections (at most four), in the invariant notation: "." the
// decimal and "," the thousands separator, "/" the date and ":" the time separator.
#pragma once

#include <memory>
#include <string_view>

#include "numfmt/number_format_base.h"

namespace vantor {

// Longest code the compiler accepts; longer codes are invalid (spreadsheets allow 255).
constexpr size_t kMaxFormatCodeLength = 4096;

// None when the code is invalid: the caller shows General instead.
std::unique_ptr<TNumberFormat> CompileFormatCode(std::string_view code);

}  // namespace vantor
