// A format code and a value from the input: compiling and formatting must never crash, hang or
// allocate without bound. Input: one byte of flags, eight bytes of a double, then the code.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "model/format_settings.h"
#include "numfmt/number_format_parser.h"
#include "numfmt/spreadsheet_number_format.h"
#include "support/test_locales.h"

namespace {

void Run(const std::string& code, int id, const vantor::TVariant& value,
         const vantor::TSpreadSheetCustomFormatSettings& settings) {
  const vantor::TSpreadSheetNumberFormat format(code, id);
  vantor::TSpreadSheetNumberFormatResult result;
  format.Format(value, vantor::cdtFormula, settings, result);
  (void)format.IsTime();
  (void)format.IsNumeric();
  // Output grows with the code, never beyond it by more than the digits of a double.
  if (result.Text.size() > 64 * (code.size() + 400)) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 9 || size > 4096) return 0;
  const uint8_t flags = data[0];
  double number = 0;
  std::memcpy(&number, data + 1, sizeof number);
  const std::string code(reinterpret_cast<const char*>(data + 9), size - 9);

  vantor::TSpreadSheetCustomFormatSettings settings;
  settings.Data = (flags & 1) ? vantor::testing_locales::DeDE() : vantor::TLocaleFormatData::EnUS();
  settings.DateTimeSystem = (flags & 2) ? vantor::dts1904 : vantor::dts1900;
  const int id = (flags & 4) ? static_cast<int>(flags >> 3) : -1;

  Run(code, id, number, settings);
  for (double v : {0.0, -1.5, 0.5, 45000.25, 1e300, -1e-300, 2958465.5, 60.0})
    Run(code, id, v, settings);
  Run(code, id, vantor::TVariant("text"), settings);
  Run(code, id, vantor::TVariant(true), settings);
  Run(code, id, vantor::TVariant(vantor::TVarDate{number}), settings);
  return 0;
}
