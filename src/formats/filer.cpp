/*
 * Holds the shared machinery of readers and writers. It routes messages either to an exception or
 * to the workbook's drop listener, and drives a staged progress helper that reports through the
 * filer's OnProgress. It can also switch the filer over to a stream it owns. The reader
 * conveniences add sheets, shared strings, number formats, fonts, brushes, borders and styles
 * straight into the workbook's own tables.
 */
#include "formats/filer.h"

#include "model/cell_styles.h"
#include "model/exceptions.h"
#include "model/number_format.h"
#include "model/spreadsheet.h"
#include "model/table_view.h"

namespace vantor {

// TSpreadSheetCustomFiler -------------------------------------------------------------------------

TSpreadSheetCustomFiler::TSpreadSheetCustomFiler(TCustomSpreadSheet& owner, TStream& stream)
    : OnProgress(owner.OnProgress),
      spreadSheet_(owner),
      stream_(&stream),
      invariantFormatSettings_(TLocaleFormatData::Invariant()) {}

TSpreadSheetCustomFiler::~TSpreadSheetCustomFiler() = default;

void TSpreadSheetCustomFiler::DoError(const std::string& text, TSpreadSheetMessageType type) {
  // An ignored kind goes to the listener, with the type as its integer value, and execution goes
  // on; any other kind ends the read with an exception.
  if (ignoreMessages_.Contains(type)) {
    if (spreadSheet_.OnDroppedMessage) spreadSheet_.OnDroppedMessage(text, static_cast<int>(type));
    return;
  }
  throw ESpreadSheetReaderError(text);
}

void TSpreadSheetCustomFiler::DoError(TResourceKey key,
                                      std::initializer_list<std::string_view> arguments,
                                      TSpreadSheetMessageType type) {
  // The resource string is formatted only when arguments are given; with none it is used exactly
  // as stored.
  DoError(arguments.size() == 0 ? GetResString(key) : FormatResString(key, arguments), type);
}

// Because a reported kind that is not ignored throws, a false return means that the message was
// ignored and the caller may go on.
bool TSpreadSheetCustomFiler::Check(bool condition, const std::string& text,
                                    TSpreadSheetMessageType type) {
  if (!condition) DoError(text, type);
  return condition;
}

void TSpreadSheetCustomFiler::CreateProgressHelper(int stageCount) {
  // The handler reads OnProgress at each report rather than when the helper is made, so a handler
  // assigned after construction, as the load and save sequences do, is still called.
  progressHelper_ = std::make_unique<TSpreadSheetCustomFilerProgressHelper>(
      [this](int percent) {
        if (OnProgress) OnProgress(spreadSheet_, percent);
      },
      stageCount);
}

TSpreadSheetCustomFilerProgressHelper& TSpreadSheetCustomFiler::ProgressHelper() {
  // A filer that never created a helper gets one with a single stage.
  if (!progressHelper_) CreateProgressHelper(1);
  return *progressHelper_;
}

void TSpreadSheetCustomFiler::FinishProgress() {
  ProgressHelper().Finish();
  // Dropping the helper means the next ProgressHelper call starts a fresh one-stage helper; the
  // old one's destructor does not report again because Finish has already run.
  progressHelper_.reset();
}

void TSpreadSheetCustomFiler::SetOwnedStream(std::unique_ptr<TStream> stream) {
  ownedStream_ = std::move(stream);
  // The filer now reads or writes the owned stream; a stream owned before this call is freed.
  stream_ = ownedStream_.get();
}

// TSpreadSheetCustomReader
// -------------------------------------------------------------------------

TSpreadSheetTableView& TSpreadSheetCustomReader::AddTableView(std::string_view caption) {
  return static_cast<TSpreadSheetTableView&>(*SpreadSheet().AddSheet(caption));
}

TSpreadSheetSharedString* TSpreadSheetCustomReader::AddSharedString(std::string_view text) {
  return SpreadSheet().StringTable().Add(text);
}

TSpreadSheetFormatHandle* TSpreadSheetCustomReader::AddNumberFormat(const std::string& code,
                                                                    int id) {
  TSpreadSheetFormats& formats = SpreadSheet().CellStyles().Formats();
  // A non-negative id without code gives a built-in format when that id has a built-in code or is
  // the General id; any other id falls through and is added with an empty code.
  if (id >= 0 && code.empty()) {
    if (!NumberFormatServices().BuiltInCode(id, SpreadSheet().FormatSettings()).empty() ||
        id == kGeneralFormatId)
      return formats.AddBuiltIn(id, SpreadSheet().FormatSettings());
  }
  if (id < 0 && !code.empty()) {
    // A code without an id takes the first built-in id, from 0 up to the text id, whose built-in
    // code is the same string: a code equal to id 3's built-in code is stored with id 3.
    for (int builtIn = 0; builtIn <= kTextFormatId; ++builtIn) {
      if (NumberFormatServices().BuiltInCode(builtIn, SpreadSheet().FormatSettings()) == code) {
        id = builtIn;
        break;
      }
    }
  }
  // If no built-in code matches, the id stays negative.
  return formats.Add(code, id);
}

std::unique_ptr<TSpreadSheetFontHandle> TSpreadSheetCustomReader::CreateDefaultFont() {
  return SpreadSheet().CellStyles().Fonts().Create();
}

std::unique_ptr<TSpreadSheetBrushHandle> TSpreadSheetCustomReader::CreateDefaultBrush() {
  return SpreadSheet().CellStyles().Brushes().Create();
}

std::unique_ptr<TSpreadSheetBordersHandle> TSpreadSheetCustomReader::CreateDefaultBorders() {
  return SpreadSheet().CellStyles().Borders().Create();
}

TSpreadSheetFontHandle* TSpreadSheetCustomReader::AddFont(
    std::unique_ptr<TSpreadSheetFontHandle> font) {
  return SpreadSheet().CellStyles().Fonts().Add(std::move(font));
}

TSpreadSheetBrushHandle* TSpreadSheetCustomReader::AddBrush(
    std::unique_ptr<TSpreadSheetBrushHandle> brush) {
  return SpreadSheet().CellStyles().Brushes().Add(std::move(brush));
}

TSpreadSheetBordersHandle* TSpreadSheetCustomReader::AddBorders(
    std::unique_ptr<TSpreadSheetBordersHandle> borders) {
  return SpreadSheet().CellStyles().Borders().Add(std::move(borders));
}

TSpreadSheetCellStyleHandle* TSpreadSheetCustomReader::AddStyle(
    TSpreadSheetFontHandle* font, TSpreadSheetFormatHandle* format, TSpreadSheetBrushHandle* brush,
    TSpreadSheetBordersHandle* borders) {
  TSpreadSheetCellStyles& styles = SpreadSheet().CellStyles();
  // The style is built from the given parts and then interned, so equal styles share one handle.
  return styles.AddStyle(styles.CreateStyle(font, format, brush, borders));
}

TSpreadSheetCellStyleHandle* TSpreadSheetCustomReader::AddStyle(
    std::unique_ptr<TSpreadSheetCellStyleHandle> style) {
  return SpreadSheet().CellStyles().AddStyle(std::move(style));
}

}  // namespace vantor
