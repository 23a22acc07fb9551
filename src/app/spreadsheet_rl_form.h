// The program's main window: the workbook in its grid, the cell edit box and the commands.
#pragma once

#include <QPointer>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/cell_edit_box.h"
#include "app/dialog_filter.h"
#include "app/main_form.h"
#include "app/shell_arguments.h"
#include "model/spreadsheet.h"
#include "model/table_view.h"
#include "printing/report_link.h"

class QLabel;
class QLineEdit;
class QToolBar;

namespace vantor {

class TSpreadSheetControl;

class TSpreadSheetRLForm : public TVantorPreviewMainForm {
  Q_OBJECT

 public:
  explicit TSpreadSheetRLForm(QWidget* parent = nullptr);
  ~TSpreadSheetRLForm() override;

  // Start-up with the program's arguments (without the program path): opens the file they
  // name, then works out the printing settings file. A failing file is reported, and the
  // settings are then left alone for this run.
  void FormCreate(const std::vector<std::string>& arguments,
                  const TEnvironmentLookup& environment = ProcessEnvironment());

  TSpreadSheet& SpreadSheet() noexcept { return *spreadSheet_; }
  TSpreadSheetControl& SpreadSheet1() noexcept { return *spreadSheet1_; }
  QLineEdit& EdtCellEdit() noexcept { return *edtCellEdit_; }
  QLabel& PnCellsRect() noexcept { return *pnCellsRect_; }
  QLabel& Panel2() noexcept { return *panel2_; }
  QToolBar& ToolBar2() noexcept { return *toolBar2_; }
  TSpreadSheetReportLnk& ComponentPrinterLink1() noexcept { return componentPrinterLink1_; }
  // Empty until start-up worked it out.
  const std::string& SettingsIniFilename() const noexcept { return settingsIniFilename_; }
  int SaveFilterIndex() const noexcept { return saveFilterIndex_; }

  // The commands.
  void actOpenExecute();
  // True when the workbook was saved.
  bool actSaveExecute();
  void actExitExecute();
  void actCutExecute();
  void actCopyExecute();
  void actPasteExecute();
  void actFormatCellsExecute();
  void actInsertCellsExecute();
  void actDeleteCellsExecute();
  void actSetPrintAreaExecute();
  void actClearPrintAreaExecute();
  void actAboutExecute();

  // The edit box's handlers.
  void SpreadSheet1ActiveCellChanging(int column, int row);
  void edtCellEditChange(const QString& text);

  // Loads a file into the workbook; the grid starts over on it, also when loading fails.
  void LoadDocument(const std::string& fileName);

  enum class TSaveChangesAnswer { Save, Discard, Cancel };
  struct TSaveChoice {
    std::string FileName;
    int FilterIndex = 0;
  };

 protected:
  // The user interactions, one place each, so that they can be answered without a screen.
  virtual std::optional<std::string> AskOpenFileName(const std::vector<TDialogFilterItem>& filter);
  virtual std::optional<TSaveChoice> AskSaveFileName(const std::vector<TDialogFilterItem>& filter,
                                                     int filterIndex);
  // A warning with OK and Cancel; true for OK.
  virtual bool ConfirmWarning(const std::string& text);
  virtual TSaveChangesAnswer AskSaveChanges();
  virtual void ShowPlainMessage(const std::string& text);
  virtual std::optional<TSpreadSheetCellsModification> AskCellsModification(bool deleting);
  virtual bool ExecuteFormatCells(TSpreadSheetTableView& view);

  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // True when the workbook may be replaced or closed: unmodified, saved, or changes discarded.
  bool ConfirmDiscardChanges();
  TSpreadSheetTableView& ActiveTable() const;
  // The active sheet, with its questions (how to shift, confirmations) put to this window.
  TSpreadSheetTableView& ActiveTableAskingHere();
  void BindCommands();
  void SavePrintingSettings() noexcept;

  std::unique_ptr<TSpreadSheet> spreadSheet_;
  TSpreadSheetControl* spreadSheet1_ = nullptr;
  QToolBar* toolBar2_ = nullptr;
  QLabel* pnCellsRect_ = nullptr;
  QLabel* panel2_ = nullptr;
  QLineEdit* edtCellEdit_ = nullptr;
  TCellEditBoxLogic cellEditLogic_;
  bool settingEditText_ = false;
  TSpreadSheetReportLnk componentPrinterLink1_;
  std::string settingsIniFilename_;
  int saveFilterIndex_ = 0;
};

// The Qt form of a filter item: "Description (*.a *.b)".
QString QtNameFilter(const TDialogFilterItem& item);

}  // namespace vantor
