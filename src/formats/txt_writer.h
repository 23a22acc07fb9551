// Writing the active sheet as text in columns: cells padded to their column's widest text
// unless a separator is set.
#pragma once

#include <vector>

#include "formats/csv_settings.h"
#include "formats/text_writer.h"

namespace vantor {

class TSpreadSheetTXTWriter : public TSpreadSheetCustomTextFormatWriter {
 public:
  TSpreadSheetTXTWriter(TCustomSpreadSheet& owner, TStream& stream);
  TTextEncoding Encoding() const override {
    return settings_.Encoding.value_or(TTextEncoding::Utf16LE);
  }
  const TSpreadSheetTXTFormatSettings& Settings() const noexcept { return settings_; }

 protected:
  void WriteTable(TSpreadSheetTableView& view, const TRect& area) override;

 private:
  TSpreadSheetTXTFormatSettings settings_;
};

class TSpreadSheetTXTTableViewWriter final : public TSpreadSheetCustomTextFormatTableViewWriter {
 public:
  TSpreadSheetTXTTableViewWriter(TSpreadSheetTXTWriter& owner, TSpreadSheetTableView& view,
                                 const TRect& area);
  void Execute() override;

 protected:
  void WriteCell(int row, int column, TSpreadSheetCell* cell) override;

 private:
  void MeasureColumns();
  std::vector<int> columnWidths_;
  const TSpreadSheetTXTFormatSettings& settings_;
};

}  // namespace vantor
