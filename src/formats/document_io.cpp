#include "formats/document_io.h"

#include <exception>

#include "formats/builtin_format_classes.h"
#include "formats/filer.h"
#include "formats/formats_repository.h"
#include "model/cell_style_helper.h"
#include "model/exceptions.h"
#include "model/resources.h"
#include "model/spreadsheet.h"
#include "model/table_view.h"

namespace vantor {
namespace {

[[noreturn]] void RaiseUnsupportedFormat() {
  throw ESpreadSheetFormatError(GetResString(TResourceKey::sUnsupportedDocumentFormat));
}

// Puts a format's settings in force for one read or write, keeping the workbook's date system
// so that dates typed or shown meanwhile mean the same days.
class TFormatSettingsSwap {
 public:
  TFormatSettingsSwap(TCustomSpreadSheet& book, const TSpreadSheetCustomFormat& format)
      : book_(book), settings_(format.CreateFormatSettings()) {
    if (!settings_) return;
    settings_->DateTimeSystem = book.ControlFormatSettings().DateTimeSystem;
    settings_->CurrencyFormat = book.ControlFormatSettings().CurrencyFormat;
    previous_ = book.SetFormatSettingsInUse(settings_.get());
  }
  ~TFormatSettingsSwap() { Restore(); }
  TFormatSettingsSwap(const TFormatSettingsSwap&) = delete;
  TFormatSettingsSwap& operator=(const TFormatSettingsSwap&) = delete;
  void Restore() noexcept {
    if (settings_ && !restored_) book_.SetFormatSettingsInUse(previous_);
    restored_ = true;
  }

 private:
  TCustomSpreadSheet& book_;
  std::unique_ptr<TSpreadSheetFormatSettings> settings_;
  TSpreadSheetFormatSettings* previous_ = nullptr;
  bool restored_ = false;
};

// Holds a state flag for as long as it lives.
class TStateScope {
 public:
  TStateScope(TCustomSpreadSheet& book, TSpreadSheetState state) : book_(book), state_(state) {
    book_.State().Include(state_);
  }
  ~TStateScope() { book_.State().Exclude(state_); }
  TStateScope(const TStateScope&) = delete;
  TStateScope& operator=(const TStateScope&) = delete;

 private:
  TCustomSpreadSheet& book_;
  TSpreadSheetState state_;
};

void PackSheets(TCustomSpreadSheet& book) {
  for (int i = 0; i < book.SheetCount(); ++i)
    if (auto* view = dynamic_cast<TSpreadSheetTableView*>(book.GetSheet(i))) view->Pack();
}

// What every loaded document gets once it is in: borders shared by neighbouring cells agree,
// and rows take the height their content needs.
void AfterLoad(TCustomSpreadSheet& book) {
  for (int i = 0; i < book.SheetCount(); ++i) {
    auto* view = dynamic_cast<TSpreadSheetTableView*>(book.GetSheet(i));
    if (!view) continue;
    TSpreadSheetCellStyleHelper::MergeBorders(*view);
    if (book.OptionsView().CellAutoHeight)
      for (const auto& row : view->Rows()) row->SetBestFitDirty();
  }
}

class TFormatsDocumentServices final : public TSpreadSheetDocumentServices {
 public:
  void LoadFromFile(TCustomSpreadSheet& book, const std::string& fileName) override {
    LoadDocumentFromFile(book, fileName);
  }
  void LoadFromStream(TCustomSpreadSheet& book, TStream& stream,
                      const TSpreadSheetCustomFormat* format) override {
    LoadDocumentFromStream(book, stream, format);
  }
  void SaveToFile(TCustomSpreadSheet& book, const std::string& fileName) override {
    SaveDocumentToFile(book, fileName);
  }
  void SaveToStream(TCustomSpreadSheet& book, TStream& stream,
                    const TSpreadSheetCustomFormat* format) override {
    SaveDocumentToStream(book, stream, format);
  }
};

const TSpreadSheetCustomFormat* FindFormatByContent(TStream& stream) {
  const TSpreadSheetFormatsRepository& repository = TSpreadSheetFormatsRepository::Instance();
  for (int i = 0; i < repository.Count(); ++i) {
    const TSpreadSheetCustomFormat& format = repository.GetItem(i);
    if (format.CanCheckByContent() && format.CanReadFromStream(stream)) return &format;
  }
  return nullptr;
}

void Load(TCustomSpreadSheet& book, TStream& stream, const TSpreadSheetCustomFormat& format) {
  if (!format.GetReader()) RaiseUnsupportedFormat();

  // The document being read lives in the workbook while the old one waits in `aside`, with the
  // options the reader starts from copied over. A failed read swaps the old document back:
  // nothing of it was touched meanwhile, so the workbook is exactly as it was, and keeps its
  // modified mark (clearing it would lose the prompt to save unsaved edits).
  const bool wasModified = book.Modified();
  TCustomSpreadSheet aside(book.RegionalSettings());
  aside.OptionsView() = book.OptionsView();
  aside.OptionsBehavior() = book.OptionsBehavior();
  aside.OptionsProtection() = book.OptionsProtection();
  aside.OptionsMetadata() = book.OptionsMetadata();
  book.BeginUpdate();
  book.SwapDocument(aside);
  try {
    {
      TStateScope reading(book, sssReading);
      TFormatSettingsSwap settings(book, format);
      book.ClearAll();
      std::unique_ptr<TSpreadSheetCustomReader> reader = format.CreateReader(book, stream);
      if (!reader) RaiseUnsupportedFormat();
      reader->OnProgress = book.OnProgress;
      reader->ReadData();
      if (book.SheetCount() == 0) book.AddSheet();
      PackSheets(book);
      settings.Restore();
      AfterLoad(book);
      reader->FinishProgress();
    }
    for (int i = 0; i < book.SheetCount(); ++i) book.GetSheet(i)->ProcessChanges();
  } catch (...) {
    book.SwapDocument(aside);
    try {
      book.EndUpdate();
    } catch (...) {
      // The load's own failure is the one to report.
    }
    book.SetModified(wasModified);
    throw;
  }
  book.EndUpdate();
  // After the update lock is gone, so that the changes the load made do not mark it again.
  book.SetModified(false);
}

}  // namespace

void RegisterDocumentFormats() {
  static TFormatsDocumentServices services;
  SetDocumentServices(&services);
  TSpreadSheetFormatsRepository::Instance();
}

void LoadDocumentFromFile(TCustomSpreadSheet& book, const std::string& fileName) {
  TMemoryStream stream(ReadFileBytes(fileName));
  const TSpreadSheetCustomFormat* format = TSpreadSheetFormatsRepository::Instance().Find(fileName);
  if (format && format->CanCheckByContent() && !format->CanReadFromStream(stream)) format = nullptr;
  LoadDocumentFromStream(book, stream, format);
}

void LoadDocumentFromStream(TCustomSpreadSheet& book, TStream& stream,
                            const TSpreadSheetCustomFormat* format) {
  if (!format) format = FindFormatByContent(stream);
  if (!format) RaiseUnsupportedFormat();
  Load(book, stream, *format);
}

void SaveDocumentToFile(TCustomSpreadSheet& book, const std::string& fileName) {
  const TSpreadSheetCustomFormat* format = TSpreadSheetFormatsRepository::Instance().Find(fileName);
  // Checked before anything is created: a format without a writer leaves no file behind.
  if (!format || !format->GetWriter()) RaiseUnsupportedFormat();
  TSafeFileStream file(fileName);
  SaveDocumentToStream(book, file, format);
  file.Commit();
}

void SaveDocumentToStream(TCustomSpreadSheet& book, TStream& stream,
                          const TSpreadSheetCustomFormat* format) {
  if (!format) format = &TSpreadSheetBinaryFormat::Instance();
  if (!format->GetWriter()) RaiseUnsupportedFormat();
  book.BeginUpdate();
  try {
    TStateScope writing(book, sssWriting);
    PackSheets(book);
    TFormatSettingsSwap settings(book, *format);
    std::unique_ptr<TSpreadSheetCustomWriter> writer = format->CreateWriter(book, stream);
    if (!writer) RaiseUnsupportedFormat();
    writer->OnProgress = book.OnProgress;
    writer->WriteData();
    writer->Finish();
    writer->FinishProgress();
  } catch (...) {
    try {
      book.EndUpdate();
    } catch (...) {
      // The save's own failure is the one to report.
    }
    throw;
  }
  book.EndUpdate();
}

}  // namespace vantor
