// Arbitrary bytes read as a CSV file and written back as CSV and TXT: reading never crashes,
// hangs or leaks, and what was read can always be written.
#include <cstddef>
#include <cstdint>

#include "formats/builtin_format_classes.h"
#include "formats/document_io.h"
#include "model/spreadsheet.h"
#include "numfmt/spreadsheet_number_format.h"
#include "platform/stream.h"
#include "support/test_locales.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool registered = [] {
    vantor::RegisterNumberFormats();
    vantor::RegisterDocumentFormats();
    return true;
  }();
  (void)registered;
  vantor::TSpreadSheet book(vantor::testing_locales::EnUS());
  vantor::TMemoryStream input(data, size);
  book.LoadFromStream(input, &vantor::TSpreadSheetCSVFormat::Instance());
  vantor::TMemoryStream csv, txt;
  book.SaveToStream(csv, &vantor::TSpreadSheetCSVFormat::Instance());
  book.SaveToStream(txt, &vantor::TSpreadSheetTXTFormat::Instance());
  return 0;
}
