#include "model/cell_style_handle.h"

#include "model/lookup3.h"

namespace vantor {

uint32_t TSpreadSheetFormatHandle::CalculateKey() const {
  return HashUtf16(code_, 0);
}

bool TSpreadSheetFormatHandle::DoIsEqual(const THashTableItem& other) const {
  const auto* o = dynamic_cast<const TSpreadSheetFormatHandle*>(&other);
  return o && o->id_ == id_ && o->code_ == code_;
}

const TSpreadSheetCustomNumberFormat& TSpreadSheetFormatHandle::Formatter() const {
  if (!formatter_) formatter_ = NumberFormatServices().Compile(code_, id_);
  return *formatter_;
}

TSpreadSheetFormats::TSpreadSheetFormats() {
  defaultFormat_ = Add("General", kGeneralFormatId);
  defaultFormat_->AddRef();
}

TSpreadSheetFormats::~TSpreadSheetFormats() {
  defaultFormat_->Release();
  Clear();
}

TSpreadSheetFormatHandle* TSpreadSheetFormats::Add(const std::string& code, int id) {
  auto handle = std::make_unique<TSpreadSheetFormatHandle>(code, id);
  handle->UpdateKey();
  return static_cast<TSpreadSheetFormatHandle*>(AddItem(std::move(handle)));
}

TSpreadSheetFormatHandle* TSpreadSheetFormats::AddBuiltIn(
    int id, const TSpreadSheetCustomFormatSettings& settings) {
  return Add(NumberFormatServices().BuiltInCode(id, settings), id);
}

TSpreadSheetCellStyleHandle::TSpreadSheetCellStyleHandle(TSpreadSheetFormatHandle* dataFormat)
    : dataFormat_(dataFormat) {
  dataFormat_->AddRef();
}

TSpreadSheetCellStyleHandle::~TSpreadSheetCellStyleHandle() {
  dataFormat_->Release();
}

void TSpreadSheetCellStyleHandle::SetDataFormat(TSpreadSheetFormatHandle* format) {
  if (format == dataFormat_) return;
  format->AddRef();
  dataFormat_->Release();
  dataFormat_ = format;
}

std::unique_ptr<TSpreadSheetCellStyleHandle> TSpreadSheetCellStyleHandle::Clone() const {
  auto clone = std::make_unique<TSpreadSheetCellStyleHandle>(dataFormat_);
  clone->alignVert_ = alignVert_;
  clone->states_ = states_;
  return clone;
}

uint32_t TSpreadSheetCellStyleHandle::CalculateKey() const {
  // Parts are interned, so a part's own key stands for its value; no addresses are hashed.
  uint32_t key = HashValue(static_cast<uint8_t>(alignVert_), 0);
  key = HashValue(dataFormat_->Key(), key);
  return HashValue(states_.Bits(), key);
}

bool TSpreadSheetCellStyleHandle::DoIsEqual(const THashTableItem& other) const {
  const auto* o = dynamic_cast<const TSpreadSheetCellStyleHandle*>(&other);
  return o && o->alignVert_ == alignVert_ && o->states_ == states_ && o->dataFormat_ == dataFormat_;
}

TSpreadSheetCellStyles::TSpreadSheetCellStyles() {
  defaultStyle_ = new TSpreadSheetCellStyleHandle(formats_.DefaultFormat());
  defaultStyle_->isDefault_ = true;
  defaultStyle_->UpdateKey();
  defaultStyle_->AddRef();
}

TSpreadSheetCellStyles::~TSpreadSheetCellStyles() {
  Clear();
  defaultStyle_->Release();
}

TSpreadSheetCellStyleHandle* TSpreadSheetCellStyles::AddStyle(
    std::unique_ptr<TSpreadSheetCellStyleHandle> style) {
  style->UpdateKey();
  if (style->Key() == defaultStyle_->Key() && defaultStyle_->DoIsEqual(*style))
    return defaultStyle_;
  return static_cast<TSpreadSheetCellStyleHandle*>(AddItem(std::move(style)));
}

TSpreadSheetCellStyleHandle* TSpreadSheetCellStyles::WithDataFormat(
    const TSpreadSheetCellStyleHandle& style, TSpreadSheetFormatHandle* format) {
  auto clone = style.Clone();
  clone->SetDataFormat(format);
  return AddStyle(std::move(clone));
}

TSpreadSheetCellStyleHandle* TSpreadSheetCellStyles::WithWordWrap(
    const TSpreadSheetCellStyleHandle& style, bool on) {
  auto clone = style.Clone();
  clone->SetState(csWordWrap, on);
  return AddStyle(std::move(clone));
}

}  // namespace vantor
