// Styles read from the native stream form: damaged input must give the reader error, never a
// crash, leak or unbounded allocation, and every style read must write and read back as itself.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "model/cell_style_helper.h"
#include "model/exceptions.h"
#include "model/spreadsheet.h"
#include "model/table_view.h"

namespace {

constexpr int kVersions[] = {9, 15, vantor::kNativeStreamVersion};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const int version = kVersions[data[0] % 3];
  vantor::TSpreadSheet book{vantor::TLocaleFormatData::EnUS()};
  vantor::TSpreadSheetCellStyles& styles = book.CellStyles();
  vantor::TSpreadSheetTableView& view = *book.ActiveSheetAsTable();
  vantor::TBinaryStreamReader reader(data + 1, size - 1, version);
  int column = 0;
  try {
    while (reader.Remaining() > 0 && column < 64) {
      vantor::TSpreadSheetCellStyleHandle* style = styles.CreateStyleFromStream(reader);
      view.CreateCell(column % 8, column / 8).SetStyleHandle(style);
      ++column;
      vantor::TBinaryStreamWriter writer(version);
      style->SaveToStream(writer);
      vantor::TBinaryStreamReader again(writer.Data(), version);
      if (styles.CreateStyleFromStream(again) != style || again.Remaining() != 0) std::abort();
    }
  } catch (const vantor::ESpreadSheetReaderError&) {
  }
  vantor::TSpreadSheetCellStyleHelper::MergeBorders(view);
  return 0;
}
