// Workbooks for the clipboard tests: registered number formats, fixed regional settings and a
// stand-in formula engine that keeps the typed source.
#pragma once

#include <memory>
#include <string>

#include "model/formula.h"
#include "model/spreadsheet.h"
#include "model/table_view.h"
#include "numfmt/spreadsheet_number_format.h"
#include "support/source_text_formula.h"
#include "support/test_locales.h"

namespace vantor::testing_clipboard {

class TSourceFormulaController : public TSpreadSheetFormulaController {
 public:
  std::unique_ptr<TSpreadSheetCustomFormula> Parse(TSpreadSheetCell&,
                                                   const std::string& text) override {
    return std::make_unique<testing_formulas::TSourceTextFormula>(text, 7.0);
  }
};

inline std::unique_ptr<TSpreadSheet> NewBook() {
  RegisterNumberFormats();
  auto book = std::make_unique<TSpreadSheet>(testing_locales::EnUS());
  book->SetFormulaController(std::make_unique<TSourceFormulaController>());
  return book;
}

}  // namespace vantor::testing_clipboard
