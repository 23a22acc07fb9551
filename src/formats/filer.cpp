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
  if (ignoreMessages_.Contains(type)) {
    if (spreadSheet_.OnDroppedMessage) spreadSheet_.OnDroppedMessage(text, static_cast<int>(type));
    return;
  }
  throw ESpreadSheetReaderError(text);
}

void TSpreadSheetCustomFiler::DoError(TResourceKey key,
                                      std::initializer_list<std::string_view> arguments,
                                      TSpreadSheetMessageType type) {
  DoError(arguments.size() == 0 ? GetResString(key) : FormatResString(key, arguments), type);
}

bool TSpreadSheetCustomFiler::Check(bool condition, const std::string& text,
                                    TSpreadSheetMessageType type) {
  if (!condition) DoError(text, type);
  return condition;
}

void TSpreadSheetCustomFiler::CreateProgressHelper(int stageCount) {
  progressHelper_ = std::make_unique<TSpreadSheetCustomFilerProgressHelper>(
      [this](int percent) {
        if (OnProgress) OnProgress(spreadSheet_, percent);
      },
      stageCount);
}

TSpreadSheetCustomFilerProgressHelper& TSpreadSheetCustomFiler::ProgressHelper() {
  if (!progressHelper_) CreateProgressHelper(1);
  return *progressHelper_;
}

void TSpreadSheetCustomFiler::FinishProgress() {
  ProgressHelper().Finish();
  progressHelper_.reset();
}

void TSpreadSheetCustomFiler::SetOwnedStream(std::unique_ptr<TStream> stream) {
  ownedStream_ = std::move(stream);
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
  if (id >= 0 && code.empty()) {
    if (!NumberFormatServices().BuiltInCode(id, SpreadSheet().FormatSettings()).empty() ||
        id == kGeneralFormatId)
      return formats.AddBuiltIn(id, SpreadSheet().FormatSettings());
  }
  // A negative id is looked up from the code among the built-in formats by the table itself.
  return formats.Add(code, id);
}

}  // namespace vantor
