/*
 * Returns the workbook texts of error codes and Booleans from static tables, so the returned
 * references stay valid for the program's life.
 */
#include "model/types.h"

namespace vantor {

const std::string& ErrorCodeText(TSpreadSheetFormulaErrorCode code) {
  static const std::array<std::string, kErrorCodeCount> texts = {
      "", "#NULL!", "#DIV/0!", "#VALUE!", "#REF!", "#NAME?", "#NUM!", "#N/A"};
  const unsigned i = static_cast<unsigned>(code);
  // A code past the table gets entry 0, the empty text.
  return texts[i < texts.size() ? i : 0];
}

const std::string& BooleanText(bool value) {
  static const std::string texts[2] = {"FALSE", "TRUE"};
  return texts[value ? 1 : 0];
}

}  // namespace vantor
