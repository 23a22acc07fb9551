// The workbook: its sheets, shared strings, styles, settings and the processing of changes.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "model/cell_measurer.h"
#include "model/cell_style.h"
#include "model/defined_names.h"
#include "model/format_settings.h"
#include "model/formula.h"
#include "model/options.h"
#include "model/shared_string.h"
#include "model/types.h"
#include "platform/stream.h"

namespace vantor {

class TSpreadSheetCustomView;
class TSpreadSheetTableView;
class TSpreadSheetCell;
struct TSpreadSheetCellStyleSlot;
class TSpreadSheetCustomFormat;

// Loading and saving, supplied by the format layer (which the model does not know).
class TSpreadSheetDocumentServices {
 public:
  virtual ~TSpreadSheetDocumentServices() = default;
  virtual void LoadFromFile(TCustomSpreadSheet& book, const std::string& fileName) = 0;
  virtual void LoadFromStream(TCustomSpreadSheet& book, TStream& stream,
                              const TSpreadSheetCustomFormat* format) = 0;
  virtual void SaveToFile(TCustomSpreadSheet& book, const std::string& fileName) = 0;
  virtual void SaveToStream(TCustomSpreadSheet& book, TStream& stream,
                            const TSpreadSheetCustomFormat* format) = 0;
};
// Installed once at start; none leaves every load and save "Unsupported document format".
void SetDocumentServices(TSpreadSheetDocumentServices* services);

class TCustomSpreadSheet : public ISpreadSheetCellStyleOwner {
 public:
  using TViewFactory = std::function<std::unique_ptr<TSpreadSheetCustomView>(TCustomSpreadSheet&)>;

  // A new workbook holds one table sheet, "Sheet1", and takes the process's regional settings.
  TCustomSpreadSheet();
  // The same with given regional settings (tests, the headless converter).
  explicit TCustomSpreadSheet(const TLocaleFormatData& regional);
  ~TCustomSpreadSheet() override;
  TCustomSpreadSheet(const TCustomSpreadSheet&) = delete;
  TCustomSpreadSheet& operator=(const TCustomSpreadSheet&) = delete;

  // Sheets ------------------------------------------------------------------------------------
  // The sheet named `caption` when there is one; otherwise a new sheet (a table sheet unless a
  // factory is given) at the end, named by the naming rules.
  TSpreadSheetCustomView* AddSheet(std::string_view caption = {}, const TViewFactory& factory = {});
  void DeleteSheet(int index);
  int SheetCount() const noexcept { return static_cast<int>(sheets_.size()); }
  TSpreadSheetCustomView* GetSheet(int index) const;
  int VisibleSheetCount() const noexcept { return static_cast<int>(visibleSheets_.size()); }
  TSpreadSheetCustomView* GetVisibleSheet(int index) const;
  // First sheet whose caption equals `caption` ignoring case, or none.
  TSpreadSheetCustomView* GetSheetByName(std::string_view caption) const;
  int IndexOfSheet(const TSpreadSheetCustomView* sheet) const;

  TSpreadSheetCustomView* ActiveSheet() const;
  int ActiveSheetIndex() const noexcept { return activeSheetIndex_; }
  void SetActiveSheetIndex(int index);
  // The active sheet as a table sheet; none without an active sheet; EInvalidCast when the
  // active sheet is another kind of sheet.
  TSpreadSheetTableView* ActiveSheetAsTable() const;

  // Whole workbook -----------------------------------------------------------------------------
  void ClearAll();
  void CreateNew();

  // Documents ----------------------------------------------------------------------------------
  // The format is chosen by the file's extension and checked against its content.
  virtual void LoadFromFile(const std::string& fileName);
  // The format is the first whose content test accepts the stream (none: by content).
  virtual void LoadFromStream(TStream& stream, const TSpreadSheetCustomFormat* format = nullptr);
  // The format is chosen by the extension; the file is replaced only when the save succeeds.
  virtual void SaveToFile(const std::string& fileName);
  // No format means the native binary format.
  virtual void SaveToStream(TStream& stream, const TSpreadSheetCustomFormat* format = nullptr);
  // Progress of a load or save in percent; each value once, 100 at the end.
  std::function<void(TCustomSpreadSheet& sender, int percent)> OnProgress;
  // Told every message a reader or writer drops (warnings by default), with its kind
  // (0 error, 1 warning, 2 hint): the headless tool shows them.
  std::function<void(const std::string& text, int kind)> OnDroppedMessage;

  // Exchanges the whole document (sheets, names, styles, strings, options) with another
  // workbook. Loading reads into a fresh document and keeps the old one aside until the read
  // succeeded, so a failed load gives the old one back untouched.
  void SwapDocument(TCustomSpreadSheet& other);

  // The value of a formula text on a table sheet (the active one when none is given); empty
  // without a table sheet or when the evaluation ends with an error code.
  TVariant EvaluateExpression(const std::string& expression, TSpreadSheetTableView* view = nullptr);

  // Changes ------------------------------------------------------------------------------------
  void BeginUpdate();
  void EndUpdate();
  bool IsLocked() const noexcept { return lockCount_ > 0; }
  // Records changes; they are processed at once unless the workbook is update-locked.
  void AddChanges(TSpreadSheetChanges changes);
  TSpreadSheetChanges PendingChanges() const noexcept { return changes_; }

  bool Modified() const noexcept { return modified_; }
  void SetModified(bool value);

  TSpreadSheetStates& State() noexcept { return state_; }

  // Notifications
  std::function<void()> OnModifiedChanged;
  std::function<void()> OnActiveSheetChanged;
  std::function<void()> OnLayoutChanged;
  std::function<void()> OnDataChanged;
  // Listeners told after change processing that data or styles changed.
  void AddDataListener(std::function<void()> listener) {
    dataListeners_.push_back(std::move(listener));
  }

  // Parts --------------------------------------------------------------------------------------
  // The settings in force: the workbook's own, or those a file format put in while it reads or
  // writes.
  TSpreadSheetFormatSettings& FormatSettings() noexcept { return *formatSettingsInUse_; }
  const TSpreadSheetFormatSettings& FormatSettings() const noexcept {
    return *formatSettingsInUse_;
  }
  // The workbook's own settings, from the regional settings and the view options.
  TSpreadSheetControlFormatSettings& ControlFormatSettings() noexcept { return formatSettings_; }
  // Puts other settings in force; none gives the workbook's own back. Returns what was in force.
  TSpreadSheetFormatSettings* SetFormatSettingsInUse(TSpreadSheetFormatSettings* settings) noexcept;
  // The user's regional settings: what the platform conversions (plain text of numbers and
  // dates) use. Setting them refreshes the workbook's format settings.
  const TLocaleFormatData& RegionalSettings() const noexcept { return regional_; }
  void SetRegionalSettings(const TLocaleFormatData& regional);

  TSpreadSheetSharedStringTable& StringTable() noexcept { return *stringTable_; }
  TSpreadSheetDefinedNames& DefinedNames() noexcept { return *definedNames_; }
  const TSpreadSheetDefinedNames& DefinedNames() const noexcept { return *definedNames_; }
  TSpreadSheetCellStyles& CellStyles() noexcept { return *cellStyles_; }
  // Edits the repository's default style in place: every cell and item that shows the default
  // style follows.
  TSpreadSheetDefaultCellStyle& DefaultCellStyle() noexcept { return *defaultCellStyle_; }
  TSpreadSheetOptionsView& OptionsView() noexcept { return optionsView_; }
  const TSpreadSheetOptionsView& OptionsView() const noexcept { return optionsView_; }
  // Applies a change of the view options (date system, reference style) to the settings.
  void OptionsViewChanged();
  TSpreadSheetOptionsBehavior& OptionsBehavior() noexcept { return optionsBehavior_; }
  TSpreadSheetOptionsProtection& OptionsProtection() noexcept { return optionsProtection_; }
  TSpreadSheetOptionsMetadata& OptionsMetadata() noexcept { return optionsMetadata_; }
  TSpreadSheetFormulaController& FormulaController() noexcept { return *formulaController_; }
  void SetFormulaController(std::unique_ptr<TSpreadSheetFormulaController> controller);

  // Measures cells for best-fit sizes.
  const TSpreadSheetCellMeasurer& CellMeasurer() const noexcept { return *cellMeasurer_; }
  void SetCellMeasurer(std::unique_ptr<TSpreadSheetCellMeasurer> measurer) {
    cellMeasurer_ = measurer ? std::move(measurer) : std::make_unique<TSpreadSheetCellMeasurer>();
  }

  // Held in memory only, never written anywhere.
  const std::string& Password() const noexcept { return password_; }
  void SetPassword(std::string password) { password_ = std::move(password); }

  // Sheet naming (also used by sheets when their caption changes).
  static std::string CleanCaption(std::string_view caption);
  bool IsCaptionUsed(std::string_view caption,
                     const TSpreadSheetCustomView* except = nullptr) const;

  // The owner of the default cell style.
  const TSpreadSheetCustomFormatSettings& QueryFormatSettings() override {
    return *formatSettingsInUse_;
  }
  void CellStyleChanged() override;
  void CellStyleChanging() override {}
  void ProcessStyleChanges(TSpreadSheetCellStyleHandle*, TSpreadSheetCellStyleHandle*) override {}
  TSpreadSheetCellStyles& QueryCellStyles() override { return *cellStyles_; }

 private:
  friend class TSpreadSheetCustomView;
  friend class TSpreadSheetCell;
  // The style wrappers of cells, kept beside the cells so that a cell stays small.
  TSpreadSheetCellStyle& CellStyleObject(TSpreadSheetCell& cell);
  void ReleaseCellStyleObject(const TSpreadSheetCell* cell) noexcept;
  void Init(const TLocaleFormatData& regional);
  std::string MakeUniqueCaption(std::string_view cleaned) const;
  void RebuildVisibleSheets();
  void ProcessChanges();
  void MoveSheet(TSpreadSheetCustomView* sheet, int newIndex);
  void SheetVisibilityChanged();

  std::vector<std::unique_ptr<TSpreadSheetCustomView>> sheets_;
  std::vector<TSpreadSheetCustomView*> visibleSheets_;
  int activeSheetIndex_ = -1;

  TLocaleFormatData regional_;
  TSpreadSheetOptionsView optionsView_;
  TSpreadSheetOptionsBehavior optionsBehavior_;
  TSpreadSheetOptionsProtection optionsProtection_;
  TSpreadSheetOptionsMetadata optionsMetadata_;
  TSpreadSheetControlFormatSettings formatSettings_{&optionsView_};
  TSpreadSheetFormatSettings* formatSettingsInUse_ = &formatSettings_;
  // Declared before the sheets are destroyed in the destructor body, after them in memory.
  // Held by pointer so that a swapped-in document keeps the addresses its parts point at.
  std::unique_ptr<TSpreadSheetCellStyles> cellStyles_ = std::make_unique<TSpreadSheetCellStyles>();
  std::unique_ptr<TSpreadSheetDefaultCellStyle> defaultCellStyle_;
  std::unordered_map<const TSpreadSheetCell*, std::unique_ptr<TSpreadSheetCellStyleSlot>>
      cellStyleObjects_;
  std::unique_ptr<TSpreadSheetSharedStringTable> stringTable_ =
      std::make_unique<TSpreadSheetSharedStringTable>();
  std::unique_ptr<TSpreadSheetFormulaController> formulaController_;
  std::unique_ptr<TSpreadSheetCellMeasurer> cellMeasurer_ =
      std::make_unique<TSpreadSheetCellMeasurer>();
  std::unique_ptr<TSpreadSheetDefinedNames> definedNames_;
  std::string password_;

  bool modified_ = false;
  TSpreadSheetChanges changes_;
  int lockCount_ = 0;
  bool processing_ = false;
  bool recalculating_ = false;
  bool destroying_ = false;
  TSpreadSheetStates state_;
  std::vector<std::function<void()>> dataListeners_;
};

class TSpreadSheet : public TCustomSpreadSheet {
 public:
  using TCustomSpreadSheet::TCustomSpreadSheet;
};

// The process's regional settings, read once.
const TLocaleFormatData& ProcessRegionalSettings();

}  // namespace vantor
