/*
 * Holds a workbook's sheets, visible-sheet list, style and string tables, defined names and
 * formula controller, and tracks the active sheet by index. Edits report change flags through
 * AddChanges. While BeginUpdate nesting is open the flags accumulate; otherwise ProcessChanges
 * turns them at once into sheet callbacks, recalculation, layout and modified notifications in a
 * fixed order. Loading and saving go to a process-wide document service that must be registered
 * with SetDocumentServices first. SwapDocument exchanges document contents between two workbooks
 * and points every back-pointer at its new owner.
 */
#include "model/spreadsheet.h"

#include "model/exceptions.h"
#include "model/resources.h"
#include "model/sheet.h"
#include "model/table_view.h"
#include "platform/numbers.h"
#include "platform/text.h"

namespace vantor {

const TLocaleFormatData& ProcessRegionalSettings() {
  // Locale data is read once per process, on first use, and every default-constructed workbook
  // shares it.
  static const TLocaleFormatData data = ProcessLocaleFormatData();
  return data;
}

TCustomSpreadSheet::TCustomSpreadSheet() {
  Init(ProcessRegionalSettings());
}

TCustomSpreadSheet::TCustomSpreadSheet(const TLocaleFormatData& regional) {
  Init(regional);
}

void TCustomSpreadSheet::Init(const TLocaleFormatData& regional) {
  // The formula controller must exist before EndUpdate below, because processing calls its
  // ProcessPending.
  defaultCellStyle_ = std::make_unique<TSpreadSheetDefaultCellStyle>(*this);
  // Gives the string table the workbook's fonts for rich-text runs.
  stringTable_->SetFontTable(&cellStyles_->Fonts());
  formulaController_ = std::make_unique<TSpreadSheetFormulaController>();
  definedNames_ = std::make_unique<TSpreadSheetDefinedNames>(*this);
  SetRegionalSettings(regional);
  // The first sheet is added inside an update so its changes are processed once. modified_ is then
  // reset directly, without an event, because that processing marks the workbook modified.
  BeginUpdate();
  AddSheet();
  EndUpdate();
  modified_ = false;
}

TCustomSpreadSheet::~TCustomSpreadSheet() {
  // destroying_ makes AddChanges and ProcessChanges skip processing while members are torn down.
  destroying_ = true;
  // Names point at their sheets; cells release their strings and styles, so the sheets go
  // before the tables.
  definedNames_->Clear();
  visibleSheets_.clear();
  while (!sheets_.empty()) sheets_.pop_back();
  // Rich strings hold fonts: they go before the style repository.
  stringTable_->Clear();
}

TSpreadSheetCellStyle& TCustomSpreadSheet::CellStyleObject(TSpreadSheetCell& cell) {
  // The first request for a cell creates its slot. The style object then lives, keyed by the
  // cell's address, until ReleaseCellStyleObject erases it.
  std::unique_ptr<TSpreadSheetCellStyleSlot>& slot = cellStyleObjects_[&cell];
  if (!slot) slot = std::make_unique<TSpreadSheetCellStyleSlot>(cell);
  return slot->Style;
}

void TCustomSpreadSheet::ReleaseCellStyleObject(const TSpreadSheetCell* cell) noexcept {
  cellStyleObjects_.erase(cell);
}

void TCustomSpreadSheet::CellStyleChanged() {
  AddChanges({sscLayout, sscStyle, sscModified});
}

void TCustomSpreadSheet::SetRegionalSettings(const TLocaleFormatData& regional) {
  regional_ = regional;
  formatSettings_.UpdateSettingsFrom(regional_);
}

void TCustomSpreadSheet::OptionsViewChanged() {
  // The settings are rebuilt because view options such as the date system feed them.
  formatSettings_.UpdateSettingsFrom(regional_);
  AddChanges({sscLayout, sscModified});
}

void TCustomSpreadSheet::SetFormulaController(
    std::unique_ptr<TSpreadSheetFormulaController> controller) {
  // A null controller is replaced with a default one, so formulaController_ is never null.
  formulaController_ =
      controller ? std::move(controller) : std::make_unique<TSpreadSheetFormulaController>();
}

// Sheets ----------------------------------------------------------------------------------------

std::string TCustomSpreadSheet::CleanCaption(std::string_view caption) {
  std::string cleaned;
  cleaned.reserve(caption.size());
  for (size_t i = 0; i < caption.size(); ++i) {
    const auto c = static_cast<unsigned char>(caption[i]);
    // C1 controls (U+0080..U+009F) arrive as C2 80..C2 9F.
    if (c == 0xC2 && i + 1 < caption.size() && static_cast<unsigned char>(caption[i + 1]) >= 0x80 &&
        static_cast<unsigned char>(caption[i + 1]) <= 0x9F) {
      cleaned += ' ';
      ++i;
      continue;
    }
    switch (c) {
      case '*':
      case '/':
      case ':':
      case '?':
      case '[':
      case '\\':
      case ']':
        cleaned += ' ';
        break;
      default:
        cleaned += (c < 0x20 || c == 0x7F) ? ' ' : static_cast<char>(c);
    }
  }
  // The cut happens before apostrophes are stripped, so the result can be shorter than 31.
  cleaned = Utf16Left(cleaned, 31);
  const size_t first = cleaned.find_first_not_of('\'');
  if (first == std::string::npos) return {};
  const size_t last = cleaned.find_last_not_of('\'');
  return cleaned.substr(first, last - first + 1);
}

bool TCustomSpreadSheet::IsCaptionUsed(std::string_view caption,
                                       const TSpreadSheetCustomView* except) const {
  for (const auto& sheet : sheets_)
    if (sheet.get() != except && SameTextIgnoreCase(sheet->Caption(), caption)) return true;
  return false;
}

std::string TCustomSpreadSheet::MakeUniqueCaption(std::string_view cleaned) const {
  // An empty name takes the first free default name; for example, with Sheet1 and Sheet2 taken it
  // gives Sheet3.
  if (cleaned.empty()) {
    for (long long n = 1;; ++n) {
      std::string name = FormatResString(TResourceKey::sSheetDefaultName, n);
      if (!IsCaptionUsed(name)) return name;
    }
  }
  std::string cut = Utf16Left(cleaned, 31);
  if (!IsCaptionUsed(cut)) return cut;
  // The name is shortened by n characters and numbered 1, 2 and so on, until the number no longer
  // fits in 31. For example, a taken 31-character name tries 30 characters plus 1..9, then 29
  // characters plus 1..99; a taken "Data" gives "Data1".
  for (size_t n = 1; n < 31; ++n) {
    const std::string prefix = Utf16Left(cut, 31 - n);
    for (long long k = 1;; ++k) {
      std::string name = prefix + FormatInt(k);
      if (Utf16Length(name) > 31) break;
      if (!IsCaptionUsed(name)) return name;
    }
  }
  // Unreachable in practice: 31 one-character prefixes with up to 30-digit numbers.
  for (long long n = 1;; ++n) {
    std::string name = FormatResString(TResourceKey::sSheetDefaultName, n);
    if (!IsCaptionUsed(name)) return name;
  }
}

TSpreadSheetCustomView* TCustomSpreadSheet::AddSheet(std::string_view caption,
                                                     const TViewFactory& factory) {
  const std::string cleaned = CleanCaption(caption);
  // An existing sheet of that name is returned unchanged only when the caption was not cut, so a
  // caption over 31 characters always makes a new sheet.
  if (!cleaned.empty() && Utf16Length(caption) <= 31)
    if (TSpreadSheetCustomView* existing = GetSheetByName(cleaned)) return existing;
  std::unique_ptr<TSpreadSheetCustomView> sheet =
      factory ? factory(*this) : std::make_unique<TSpreadSheetTableView>(*this);
  // Cleaning cuts a long caption to 31 characters; the cut name is made unique.
  sheet->SetCaptionInternal(MakeUniqueCaption(cleaned));
  TSpreadSheetCustomView* result = sheet.get();
  sheets_.push_back(std::move(sheet));
  RebuildVisibleSheets();
  // A negative index means no sheet is active, so the first sheet added becomes active.
  if (activeSheetIndex_ < 0) SetActiveSheetIndex(0);
  AddChanges({sscLayout, sscModified});
  return result;
}

void TCustomSpreadSheet::DeleteSheet(int index) {
  // An out-of-range index is ignored.
  if (index < 0 || index >= SheetCount()) return;
  BeginUpdate();
  // Names of the sheet go with it: made workbook-wide they could clash with a workbook name.
  definedNames_->SheetRemoving(sheets_[static_cast<size_t>(index)].get());
  // The sheet leaves the list now but is destroyed only after the active index has been fixed,
  // still inside the update lock.
  std::unique_ptr<TSpreadSheetCustomView> doomed = std::move(sheets_[static_cast<size_t>(index)]);
  sheets_.erase(sheets_.begin() + index);
  RebuildVisibleSheets();
  const int previous = activeSheetIndex_;
  if (previous > index) {
    activeSheetIndex_ = previous - 1;  // the same sheet stays active
  } else if (previous == index) {
    // -2 is never a result of SetActiveSheetIndex, so the event fires even when the new index
    // equals the old one. For example, deleting the active sheet 1 of 3 activates the sheet that
    // moved to 1. Deleting the only sheet leaves the index at -1.
    activeSheetIndex_ = -2;  // another sheet becomes active, and is announced
    SetActiveSheetIndex(std::min(index, SheetCount() - 1));
  }
  doomed.reset();
  AddChanges({sscData, sscLayout, sscModified});
  EndUpdate();
}

TSpreadSheetCustomView* TCustomSpreadSheet::GetSheet(int index) const {
  return index >= 0 && index < SheetCount() ? sheets_[static_cast<size_t>(index)].get() : nullptr;
}

TSpreadSheetCustomView* TCustomSpreadSheet::GetVisibleSheet(int index) const {
  return index >= 0 && index < VisibleSheetCount() ? visibleSheets_[static_cast<size_t>(index)]
                                                   : nullptr;
}

TSpreadSheetCustomView* TCustomSpreadSheet::GetSheetByName(std::string_view caption) const {
  for (const auto& sheet : sheets_)
    if (SameTextIgnoreCase(sheet->Caption(), caption)) return sheet.get();
  return nullptr;
}

int TCustomSpreadSheet::IndexOfSheet(const TSpreadSheetCustomView* sheet) const {
  for (size_t i = 0; i < sheets_.size(); ++i)
    if (sheets_[i].get() == sheet) return static_cast<int>(i);
  return -1;
}

TSpreadSheetCustomView* TCustomSpreadSheet::ActiveSheet() const {
  return GetSheet(activeSheetIndex_);
}

void TCustomSpreadSheet::SetActiveSheetIndex(int index) {
  int result = -1;
  // Searches backward from the clamped index for a visible sheet, and falls back to the first
  // visible one. For example, with sheet 0 visible, sheet 1 hidden and sheet 2 visible, asking for
  // 1 gives 0. With no visible sheet the result is -1.
  for (int i = std::min(index, SheetCount() - 1); i >= 0; --i)
    if (sheets_[static_cast<size_t>(i)]->Visible()) {
      result = i;
      break;
    }
  if (result < 0 && !visibleSheets_.empty()) result = IndexOfSheet(visibleSheets_.front());
  if (result == activeSheetIndex_) return;
  activeSheetIndex_ = result;
  if (OnActiveSheetChanged) OnActiveSheetChanged();
}

TSpreadSheetTableView* TCustomSpreadSheet::ActiveSheetAsTable() const {
  TSpreadSheetCustomView* sheet = ActiveSheet();
  if (!sheet) return nullptr;
  auto* table = dynamic_cast<TSpreadSheetTableView*>(sheet);
  // Returns null when there is no sheet, and throws when the active sheet is not a table view.
  if (!table) throw EInvalidCast(GetResString(TResourceKey::sInvalidCastActiveSheet));
  return table;
}

void TCustomSpreadSheet::RebuildVisibleSheets() {
  visibleSheets_.clear();
  for (const auto& sheet : sheets_)
    if (sheet->Visible()) visibleSheets_.push_back(sheet.get());
}

void TCustomSpreadSheet::MoveSheet(TSpreadSheetCustomView* sheet, int newIndex) {
  const int oldIndex = IndexOfSheet(sheet);
  if (oldIndex < 0) return;
  // The target is clamped into range, so a move past the end puts the sheet last.
  newIndex = std::clamp(newIndex, 0, SheetCount() - 1);
  if (newIndex == oldIndex) return;
  const bool wasActive = oldIndex == activeSheetIndex_;
  TSpreadSheetCustomView* active = ActiveSheet();
  std::unique_ptr<TSpreadSheetCustomView> moving =
      std::move(sheets_[static_cast<size_t>(oldIndex)]);
  sheets_.erase(sheets_.begin() + oldIndex);
  sheets_.insert(sheets_.begin() + newIndex, std::move(moving));
  RebuildVisibleSheets();
  // The same sheet stays active, wherever it now stands.
  activeSheetIndex_ = wasActive ? newIndex : IndexOfSheet(active);
  AddChanges({sscLayout, sscModified});
}

void TCustomSpreadSheet::SheetVisibilityChanged() {
  RebuildVisibleSheets();
  TSpreadSheetCustomView* active = ActiveSheet();
  // A hidden active sheet is replaced by searching backward from its old position. The -2 forces
  // the change to be announced.
  if (active && !active->Visible()) {
    const int wanted = activeSheetIndex_;
    activeSheetIndex_ = -2;
    SetActiveSheetIndex(wanted);
  } else if (!active && !visibleSheets_.empty()) {
    SetActiveSheetIndex(0);
  }
  AddChanges({sscLayout, sscModified});
}

TVariant TCustomSpreadSheet::EvaluateExpression(const std::string& expression,
                                                TSpreadSheetTableView* view) {
  // Without a view the active sheet is used, but only if it is a table view. Anything else yields
  // an empty TVariant rather than an exception.
  if (!view) {
    TSpreadSheetCustomView* active = ActiveSheet();
    view = active ? dynamic_cast<TSpreadSheetTableView*>(active) : nullptr;
  }
  if (!view) return TVariant();
  return formulaController_->EvaluateExpression(expression, *view);
}

// Whole workbook --------------------------------------------------------------------------------

void TCustomSpreadSheet::ClearAll() {
  // Leaves no sheets and no active sheet, and reports layout only, without marking the workbook
  // modified.
  BeginUpdate();
  optionsMetadata_.Reset();
  definedNames_->Clear();
  while (!sheets_.empty()) sheets_.pop_back();
  visibleSheets_.clear();
  defaultCellStyle_->Reset();
  activeSheetIndex_ = -1;
  AddChanges({sscLayout});
  EndUpdate();
}

void TCustomSpreadSheet::CreateNew() {
  BeginUpdate();
  // The nested update keeps ClearAll's EndUpdate from processing, so everything is processed once
  // at the outer EndUpdate.
  ClearAll();
  AddSheet();
  optionsMetadata_.Reset();
  EndUpdate();
  // Sheets drop their pending flags, and the modified mark set by processing is undone.
  for (const auto& sheet : sheets_) sheet->ProcessChanges();
  SetModified(false);
}

// Changes ---------------------------------------------------------------------------------------

void TCustomSpreadSheet::BeginUpdate() {
  ++lockCount_;
}

void TCustomSpreadSheet::EndUpdate() {
  // A surplus EndUpdate at zero is ignored, and only the outermost call processes.
  if (lockCount_ > 0 && --lockCount_ == 0) ProcessChanges();
}

void TCustomSpreadSheet::AddChanges(TSpreadSheetChanges changes) {
  // What a recalculation writes is the result of the data change being processed, not a new
  // one; recording it would process data changes forever.
  if (recalculating_) changes.Exclude(sscData);
  changes_ += changes;
  // Processing runs immediately unless an update is open or the workbook is being destroyed.
  if (lockCount_ == 0 && !destroying_) ProcessChanges();
}

void TCustomSpreadSheet::SetModified(bool value) {
  if (modified_ == value) return;
  modified_ = value;
  if (OnModifiedChanged) OnModifiedChanged();
}

void TCustomSpreadSheet::ProcessChanges() {
  // A re-entrant call from a callback returns here, and the flags it added are picked up by the
  // running loop.
  if (processing_ || destroying_) return;
  processing_ = true;
  TSpreadSheetChanges processed;
  try {
    // The loop repeats until callbacks stop adding flags. Each pass handles reading order, then
    // data with recalculation, then layout, then modified.
    while (!changes_.Empty()) {
      // processed keeps every flag seen, for the listener check at the end.
      processed += changes_;
      if (changes_.Contains(sscBiDiMode)) {
        for (const auto& sheet : sheets_) sheet->BiDiModeChanged();
        changes_.Exclude(sscBiDiMode);
        changes_.Include(sscLayout);
      }
      if (changes_.Contains(sscData)) {
        for (const auto& sheet : sheets_) sheet->DataChanged();
        changes_.Exclude(sscData);
        if (optionsBehavior_.AutomaticCalculation) {
          // While this is set, AddChanges drops sscData from writes made by recalculation. It is
          // cleared on exceptions too.
          recalculating_ = true;
          try {
            formulaController_->Recalculate();
          } catch (...) {
            recalculating_ = false;
            throw;
          }
          recalculating_ = false;
        }
        // A data change always gets a layout pass in the same iteration, because the layout check
        // comes after.
        changes_.Include(sscLayout);
        if (OnDataChanged) OnDataChanged();
      }
      if (changes_.Contains(sscLayout)) {
        changes_.Exclude(sscLayout);
        for (const auto& sheet : sheets_) sheet->LayoutChanged();
        if (OnLayoutChanged) OnLayoutChanged();
      }
      if (changes_.Contains(sscModified)) {
        changes_.Exclude(sscModified);
        SetModified(true);
      }
      // These flags get no workbook-level handling here and are cleared so the loop can end.
      // sscStyle still reaches listeners through processed.
      changes_.Exclude(sscStyle);
      changes_.Exclude(sscMetadata);
      changes_.Exclude(sscZoom);
      changes_.Exclude(sscDimension);
      changes_.Exclude(sscOptionsPrint);
      for (const auto& sheet : sheets_) sheet->ProcessChanges();
    }
    // Runs once, after the flag loop has settled.
    formulaController_->ProcessPending();
  } catch (...) {
    // The flag is reset so later calls process again. Flags not yet handled stay in changes_.
    processing_ = false;
    throw;
  }
  processing_ = false;
  // Listeners are told only about data or style changes.
  if (processed.Contains(sscData) || processed.Contains(sscStyle))
    for (const auto& listener : dataListeners_) listener();
}

// Documents --------------------------------------------------------------------------------------

namespace {

TSpreadSheetDocumentServices*& DocumentServices() {
  // Null until SetDocumentServices is called; the pointer is not owned.
  static TSpreadSheetDocumentServices* services = nullptr;
  return services;
}

TSpreadSheetDocumentServices& RequireDocumentServices() {
  TSpreadSheetDocumentServices* services = DocumentServices();
  // Without registered services, every load and save throws ESpreadSheetFormatError with the
  // sUnsupportedDocumentFormat text.
  if (!services)
    throw ESpreadSheetFormatError(GetResString(TResourceKey::sUnsupportedDocumentFormat));
  return *services;
}

}  // namespace

void SetDocumentServices(TSpreadSheetDocumentServices* services) {
  // Passing null unregisters the services.
  DocumentServices() = services;
}

void TCustomSpreadSheet::LoadFromFile(const std::string& fileName) {
  RequireDocumentServices().LoadFromFile(*this, fileName);
}

void TCustomSpreadSheet::LoadFromStream(TStream& stream, const TSpreadSheetCustomFormat* format) {
  RequireDocumentServices().LoadFromStream(*this, stream, format);
}

void TCustomSpreadSheet::SaveToFile(const std::string& fileName) {
  RequireDocumentServices().SaveToFile(*this, fileName);
}

void TCustomSpreadSheet::SaveToStream(TStream& stream, const TSpreadSheetCustomFormat* format) {
  RequireDocumentServices().SaveToStream(*this, stream, format);
}

TSpreadSheetFormatSettings* TCustomSpreadSheet::SetFormatSettingsInUse(
    TSpreadSheetFormatSettings* settings) noexcept {
  // Null restores the workbook's own settings. The return value is the previous override, or null
  // if none was set, so passing it back restores the earlier state.
  TSpreadSheetFormatSettings* previous = formatSettingsInUse_;
  formatSettingsInUse_ = settings ? settings : &formatSettings_;
  return previous == &formatSettings_ ? nullptr : previous;
}

void TCustomSpreadSheet::SwapDocument(TCustomSpreadSheet& other) {
  // Swapping with itself does nothing.
  if (&other == this) return;
  // Regional data, format settings, formula controller, lock counts, change flags and modified
  // state are not swapped; they stay with each object.
  std::swap(sheets_, other.sheets_);
  std::swap(visibleSheets_, other.visibleSheets_);
  std::swap(activeSheetIndex_, other.activeSheetIndex_);
  std::swap(optionsView_, other.optionsView_);
  std::swap(optionsBehavior_, other.optionsBehavior_);
  std::swap(optionsProtection_, other.optionsProtection_);
  std::swap(optionsMetadata_, other.optionsMetadata_);
  std::swap(cellStyles_, other.cellStyles_);
  std::swap(defaultCellStyle_, other.defaultCellStyle_);
  std::swap(cellStyleObjects_, other.cellStyleObjects_);
  std::swap(stringTable_, other.stringTable_);
  std::swap(definedNames_, other.definedNames_);
  for (TCustomSpreadSheet* book : {this, &other}) {
    // Each sheet, default style and name list now belongs to the other workbook, so their
    // back-pointers are reset.
    for (const auto& sheet : book->sheets_) sheet->spreadSheet_ = book;
    book->defaultCellStyle_->SetOwner(*book);
    book->definedNames_->spreadSheet_ = book;
    // The date system and reference style follow the view options.
    book->formatSettings_.UpdateSettingsFrom(book->regional_);
  }
  // Only this workbook records changes; the other receives none.
  AddChanges({sscLayout, sscData, sscStyle});
}

}  // namespace vantor
