// Reading comma-separated text into a new sheet: quoted values stay text, unquoted values are
// typed with the user's regional settings.
#pragma once

#include <memory>

#include "formats/csv_parser.h"
#include "formats/filer.h"
#include "model/format_settings.h"

namespace vantor {

class TSpreadSheetTableView;
class TSpreadSheetTableRow;

class TSpreadSheetCSVReaderCustomParser : public TSpreadSheetCSVCustomParser {
 public:
  TSpreadSheetCSVReaderCustomParser(const TSpreadSheetCSVFormatSettings& settings,
                                    TSpreadSheetTableView& view);

  // Also treats a value as quoted when its new cell's number format is the text format (the
  // clipboard keeps what was formatted as text); files never set it.
  bool KeepSourceNumberFormat = false;

 protected:
  void DoBeginLine() override;
  void DoValue(std::string_view text, bool quoted) override;
  void DoEndLine(size_t consumed) override;
  // Told once when values lie past the sheet's last row or column.
  virtual void LimitReached() {}

 private:
  TSpreadSheetTableView& view_;
  TSpreadSheetControlFormatSettings formatSettings_;
  TSpreadSheetTableRow* row_ = nullptr;
  int rowIndex_ = -1;
  int columnIndex_ = -1;
  bool limitReported_ = false;
};

class TSpreadSheetCSVReaderParser final : public TSpreadSheetCSVReaderCustomParser {
 public:
  TSpreadSheetCSVReaderParser(TSpreadSheetCustomFiler& owner,
                              const TSpreadSheetCSVFormatSettings& settings,
                              TSpreadSheetTableView& view);

 protected:
  void DoEndLine(size_t consumed) override;
  void LimitReached() override;

 private:
  TSpreadSheetCustomFiler& owner_;
};

class TSpreadSheetCSVReader : public TSpreadSheetCustomReader {
 public:
  TSpreadSheetCSVReader(TCustomSpreadSheet& owner, TStream& stream);
  void ReadData() override;

 private:
  TSpreadSheetCSVFormatSettings settings_;
};

}  // namespace vantor
