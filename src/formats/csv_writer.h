// Writing the active sheet as comma-separated text.
#pragma once

#include "formats/csv_settings.h"
#include "formats/text_writer.h"

namespace vantor {

class TSpreadSheetCSVWriter : public TSpreadSheetCustomTextFormatWriter {
 public:
  TSpreadSheetCSVWriter(TCustomSpreadSheet& owner, TStream& stream);
  TTextEncoding Encoding() const override { return settings_.Encoding; }
  // The byte-order mark is written only for encodings that name one on purpose.
  const TSpreadSheetCSVFormatSettings& Settings() const noexcept { return settings_; }

 protected:
  void WriteTable(TSpreadSheetTableView& view, const TRect& area) override;

 private:
  TSpreadSheetCSVFormatSettings settings_;
};

class TSpreadSheetCSVTableViewWriter final : public TSpreadSheetCustomTextFormatTableViewWriter {
 public:
  TSpreadSheetCSVTableViewWriter(TSpreadSheetCSVWriter& owner, TSpreadSheetTableView& view,
                                 const TRect& area);

 protected:
  void WriteCell(int row, int column, TSpreadSheetCell* cell) override;

 private:
  const TSpreadSheetCSVFormatSettings& settings_;
  std::string quote_, separator_, doubledQuote_;
  std::string text_;  // scratch
};

}  // namespace vantor
