/*
 * Writes a table area as comma-separated text. The writer copies the process's CSV settings when
 * it is made, so later changes to them do not affect a save already under way. For each table, a
 * table-view writer encodes the quote and separator characters as UTF-8 strings once. It then
 * writes cell by cell, and for each cell decides whether the text goes inside quotes.
 */
#include "formats/csv_writer.h"

#include "formats/text_encoding.h"
#include "model/cell.h"
#include "model/table_view.h"

namespace vantor {

TSpreadSheetCSVWriter::TSpreadSheetCSVWriter(TCustomSpreadSheet& owner, TStream& stream)
    : TSpreadSheetCustomTextFormatWriter(owner, stream),
      settings_(TSpreadSheetCSVFormatSettings::Instance()) {}

void TSpreadSheetCSVWriter::WriteTable(TSpreadSheetTableView& view, const TRect& area) {
  ExecuteSubTask<TSpreadSheetCSVTableViewWriter>(*this, view, area);
}

TSpreadSheetCSVTableViewWriter::TSpreadSheetCSVTableViewWriter(TSpreadSheetCSVWriter& owner,
                                                               TSpreadSheetTableView& view,
                                                               const TRect& area)
    : TSpreadSheetCustomTextFormatTableViewWriter(owner, view, area),
      settings_(owner.Settings()),
      quote_(EncodeUtf8Char(settings_.Quote)),
      separator_(EncodeUtf8Char(settings_.ValueSeparator)),
      doubledQuote_(quote_ + quote_) {
  enumBlankCellsInTheEndOfLine_ = false;
}

void TSpreadSheetCSVTableViewWriter::WriteCell(int, int column, TSpreadSheetCell* cell) {
  // The separator comes before every cell except the first column of the area, blank ones
  // included, so columns keep their places: cells "a", none, "c" give a,,c.
  if (column > Area().Left) StreamWriter().Write(separator_);
  if (!cell) return;

  bool isText;
  if (settings_.Export.UseDisplayValues) {
    const TSpreadSheetNumberFormatResult shown = cell->ExportValue();
    text_ = shown.Text;
    // A formula whose result is a string counts as text even when the cell's own data type is not
    // a string.
    isText = cell->DataType() == cdtString || shown.IsText == bTrue;
    if (!isText && cell->IsFormula())
      if (const TSpreadSheetCustomFormula* formula = cell->AsFormula())
        isText = std::holds_alternative<std::string>(formula->Value().Value());
  } else {
    text_ = cell->AsString();
    isText = cell->DataType() == cdtString;
  }

  // A text holding the quote is enclosed too, so that every file written reads back to the
  // same texts.
  const bool needsQuotes = (settings_.Export.QuoteStringValues && isText) ||
                           text_.find_first_of("\r\n") != std::string::npos ||
                           text_.find(separator_) != std::string::npos ||
                           text_.find(quote_) != std::string::npos;
  // Each quote inside the text is doubled, and needsQuotes is already true for such text: a"b is
  // written as "a""b".
  if (text_.find(quote_) != std::string::npos) {
    std::string doubled;
    doubled.reserve(text_.size() + 8);
    size_t pos = 0;
    for (size_t hit; (hit = text_.find(quote_, pos)) != std::string::npos;
         pos = hit + quote_.size()) {
      doubled.append(text_, pos, hit - pos);
      doubled.append(doubledQuote_);
    }
    doubled.append(text_, pos);
    // Swapping keeps the doubled text in the scratch member, whose buffer is reused for the
    // following cells.
    text_.swap(doubled);
  }
  if (needsQuotes) StreamWriter().Write(quote_);
  StreamWriter().Write(text_);
  if (needsQuotes) StreamWriter().Write(quote_);
}

}  // namespace vantor
