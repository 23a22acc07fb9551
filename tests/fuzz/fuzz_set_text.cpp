// Arbitrary text typed into a cell, under two regional settings: the typing rule must never
// crash, hang or leak, and what it stores must read back and display.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "model/spreadsheet.h"
#include "model/table_view.h"
#include "support/test_locales.h"

namespace {

void Exercise(vantor::TSpreadSheet& book, std::string_view text) {
  vantor::TSpreadSheetTableView& view = *book.ActiveSheetAsTable();
  vantor::TSpreadSheetCell& cell = view.CreateCell(0, 0);
  cell.SetText(text, true);
  (void)cell.AsString();
  (void)cell.DisplayText();
  (void)cell.AsVariant();
  view.CreateCell(1, 1).Assign(cell);
  try {
    view.SetCaption(text);
  } catch (const vantor::EAbort&) {
  }
  (void)book.AddSheet(text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  static vantor::TSpreadSheet us{vantor::TLocaleFormatData::EnUS()};
  static vantor::TSpreadSheet de{vantor::testing_locales::DeDE()};
  Exercise(us, text);
  Exercise(de, text);
  if (us.SheetCount() > 50) us.CreateNew();
  if (de.SheetCount() > 50) de.CreateNew();
  return 0;
}
