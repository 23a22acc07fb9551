/*
 * Loads CSV bytes into one new sheet. The reader skips any byte order mark, decodes the text, and
 * drives a parser whose callbacks create rows and cells as values arrive; a row is created only
 * when its line has a non-empty value. Unquoted values become typed values when TryTextToCellValue
 * accepts them and strings otherwise. The outer parser reports progress in bytes consumed and
 * turns the sheet limits into a warning through the filer.
 */
#include "formats/csv_reader.h"

#include "model/cell.h"
#include "model/options.h"
#include "model/resources.h"
#include "model/spreadsheet.h"
#include "model/table_view.h"

namespace vantor {

// TSpreadSheetCSVReaderCustomParser ---------------------------------------------------------------

TSpreadSheetCSVReaderCustomParser::TSpreadSheetCSVReaderCustomParser(
    const TSpreadSheetCSVFormatSettings& settings, TSpreadSheetTableView& view)
    : TSpreadSheetCSVCustomParser(settings),
      view_(view),
      formatSettings_(&view.SpreadSheet().OptionsView()) {
  // The user's own separators and date order, not the plain ones in force during a load.
  formatSettings_.UpdateSettingsFrom(view.SpreadSheet().RegionalSettings());
}

void TSpreadSheetCSVReaderCustomParser::DoBeginLine() {
  // rowIndex_ starts at -1, so the first line is row 0; every line takes a row index, even an
  // empty one.
  ++rowIndex_;
  columnIndex_ = -1;
  row_ = nullptr;
  // Past the last row the whole parse stops after a warning, while past the last column only the
  // overflowing values are skipped.
  if (rowIndex_ > kMaxRowIndex) {
    LimitReached();
    stopped_ = true;
  }
}

void TSpreadSheetCSVReaderCustomParser::DoValue(std::string_view text, bool quoted) {
  ++columnIndex_;
  if (text.empty() || stopped_) return;
  if (columnIndex_ > kMaxColumnIndex) {
    // The column limit is reported at most once per parser, and later overflowing values are
    // dropped without a word.
    if (!limitReported_) LimitReached();
    limitReported_ = true;
    return;
  }
  if (!row_) row_ = &view_.Rows().CreateItem(rowIndex_);
  TSpreadSheetCell& cell = row_->CreateCell(columnIndex_);
  if (KeepSourceNumberFormat && cell.DataFormat().IsText()) quoted = true;
  if (!quoted) {
    // Typing uses the user's separators held in formatSettings_; text the conversion rejects falls
    // through and is stored as a string.
    if (std::optional<TVariant> value =
            TryTextToCellValue(text, formatSettings_, view_.SpreadSheet().RegionalSettings())) {
      cell.SetAsVariant(*value);
      return;
    }
  }
  cell.SetAsString(text);
}

void TSpreadSheetCSVReaderCustomParser::DoEndLine(size_t) {}

// TSpreadSheetCSVReaderParser ---------------------------------------------------------------------

TSpreadSheetCSVReaderParser::TSpreadSheetCSVReaderParser(
    TSpreadSheetCustomFiler& owner, const TSpreadSheetCSVFormatSettings& settings,
    TSpreadSheetTableView& view)
    : TSpreadSheetCSVReaderCustomParser(settings, view), owner_(owner) {}

void TSpreadSheetCSVReaderParser::DoEndLine(size_t consumed) {
  // Progress counts bytes of decoded text, which matches the stage size set in ReadData.
  owner_.ProgressHelper().SetTaskIndex(static_cast<int64_t>(consumed));
}

void TSpreadSheetCSVReaderParser::LimitReached() {
  owner_.DoError(GetResString(TResourceKey::sCsvLimitReached), ssmtWarning);
}

// TSpreadSheetCSVReader ---------------------------------------------------------------------------

TSpreadSheetCSVReader::TSpreadSheetCSVReader(TCustomSpreadSheet& owner, TStream& stream)
    : TSpreadSheetCustomReader(owner, stream),
      settings_(TSpreadSheetCSVFormatSettings::Instance()) {}

void TSpreadSheetCSVReader::ReadData() {
  const std::vector<uint8_t> bytes = Stream().ReadToEnd();
  // An empty stream adds no sheet at all.
  if (bytes.empty()) return;
  size_t markLength = 0;
  const TTextEncoding encoding = DetectByteOrderMark(bytes, settings_.Encoding, markLength);
  // Decoding starts after the markLength bytes that the detection reports.
  const std::span<const uint8_t> body = std::span<const uint8_t>(bytes).subspan(markLength);
  const std::string text = DecodeText(body, encoding);

  TSpreadSheetTableView& view = AddTableView();
  CreateProgressHelper(1);
  ProgressHelper().BeginStage(static_cast<int64_t>(text.size()));
  SpreadSheet().State().Include(sssReadingCells);
  // sssReadingCells is cleared on both paths, also when parsing throws; EndStage runs only after a
  // parse that succeeds.
  try {
    TSpreadSheetCSVReaderParser parser(*this, settings_, view);
    parser.Parse(text);
  } catch (...) {
    SpreadSheet().State().Exclude(sssReadingCells);
    throw;
  }
  SpreadSheet().State().Exclude(sssReadingCells);
  ProgressHelper().EndStage();
}

}  // namespace vantor
