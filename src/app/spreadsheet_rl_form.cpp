/*
 * Builds and runs the main window. The constructor creates the workbook, the cell edit logic and
 * the printer link bound to it. It also creates a second tool bar, holding the cell-reference
 * label, a caption and the edit box, and sets the grid control as the central widget. Commands
 * reach their act*Execute methods through BindCommands, and each one runs inside Guarded. Opening,
 * saving, closing and inserting or deleting cells ask the user only through the virtual
 * interaction methods at the end, so each question can be answered without a dialog. The edit box
 * and the grid stay in step through cellEditLogic_, and settingEditText_ tells the window's own
 * text updates apart from typing.
 */
#include "app/spreadsheet_rl_form.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QStatusBar>
#include <QToolBar>
#include <filesystem>

#include "app/clipboard/system_clipboard.h"
#include "app/dialogs/cells_modification_dialog.h"
#include "app/dialogs/format_cells_dialog.h"
#include "app/exception_guard.h"
#include "app/grid/spreadsheet_control.h"
#include "formats/formats_repository.h"
#include "model/resources.h"

namespace vantor {
namespace {

// The default extension of the save dialog when the chosen filter names none.
constexpr std::string_view kSaveDefaultExtension = "xls";

// The hourglass while a document is read or written.
class TWaitCursor {
 public:
  // Sets the application-wide wait cursor here and restores it in the destructor, so the cursor
  // comes back even when the read or write throws.
  TWaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~TWaitCursor() { QApplication::restoreOverrideCursor(); }
  // Copying is deleted so that one override is never restored twice.
  TWaitCursor(const TWaitCursor&) = delete;
  TWaitCursor& operator=(const TWaitCursor&) = delete;
};

// Keeps the order of the items, so an index into the returned list is also an index into items;
// AskSaveFileName relies on this to map a chosen filter back to its item.
QStringList QtNameFilters(const std::vector<TDialogFilterItem>& items) {
  QStringList filters;
  for (const TDialogFilterItem& item : items) filters << QtNameFilter(item);
  return filters;
}

}  // namespace

// A description ending in ')' is taken to carry its patterns already and is returned unchanged.
// Otherwise the patterns are joined with spaces: "Text" with "*.txt" and "*.csv" becomes "Text
// (*.txt *.csv)".
QString QtNameFilter(const TDialogFilterItem& item) {
  QString description = QString::fromStdString(item.Description);
  // The repository's descriptions mostly carry their patterns already: "Comma delimited (*.csv)".
  if (description.endsWith(QLatin1Char(')'))) return description;
  QStringList patterns;
  for (const std::string& pattern : item.Patterns) patterns << QString::fromStdString(pattern);
  return description + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QStringLiteral(")");
}

// Members are initialised in declaration order, and spreadSheet_ is declared before cellEditLogic_
// and componentPrinterLink1_, so both are bound to a workbook that already exists.
TSpreadSheetRLForm::TSpreadSheetRLForm(QWidget* parent)
    : TVantorPreviewMainForm(parent),
      spreadSheet_(std::make_unique<TSpreadSheet>()),
      cellEditLogic_(*spreadSheet_),
      componentPrinterLink1_(spreadSheet_.get()) {
  setObjectName(QStringLiteral("TSpreadSheetRLForm"));
  setWindowTitle(QStringLiteral("Vantor Preview"));
  StatusBarMain()->hide();

  toolBar2_ = new QToolBar(QStringLiteral("ToolBar2"), this);
  toolBar2_->setObjectName(QStringLiteral("ToolBar2"));
  // The break puts ToolBar2 on a row of its own, below the tool bars already added.
  addToolBarBreak();
  addToolBar(toolBar2_);
  pnCellsRect_ = new QLabel(QStringLiteral("A1"), toolBar2_);
  pnCellsRect_->setObjectName(QStringLiteral("pnCellsRect"));
  pnCellsRect_->setFrameShape(QFrame::Panel);
  pnCellsRect_->setFrameShadow(QFrame::Sunken);
  pnCellsRect_->setMinimumWidth(80);
  panel2_ = new QLabel(QStringLiteral("Cell text = "), toolBar2_);
  panel2_->setObjectName(QStringLiteral("Panel2"));
  panel2_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  edtCellEdit_ = new QLineEdit(toolBar2_);
  edtCellEdit_->setObjectName(QStringLiteral("edtCellEdit"));
  edtCellEdit_->setFocusPolicy(Qt::ClickFocus);  // not a tab stop
  edtCellEdit_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  // The filter lets eventFilter see the box lose focus, which ends the edit.
  edtCellEdit_->installEventFilter(this);
  toolBar2_->addWidget(pnCellsRect_);
  toolBar2_->addWidget(panel2_);
  toolBar2_->addWidget(edtCellEdit_);

  spreadSheet1_ = new TSpreadSheetControl(*spreadSheet_, this);
  spreadSheet1_->setObjectName(QStringLiteral("SpreadSheet1"));
  setCentralWidget(spreadSheet1_);
  // Each move of the active cell refills the edit box with that cell's text.
  connect(spreadSheet1_, &TSpreadSheetControl::activeCellChanging, this,
          [this](int column, int row) { SpreadSheet1ActiveCellChanging(column, row); });
  // textChanged fires for setText as well as for typing; edtCellEditChange tells the two apart.
  connect(edtCellEdit_, &QLineEdit::textChanged, this,
          [this](const QString& text) { edtCellEditChange(text); });

  BindCommands();
  // The client area asked for; the tool bars and menu come on top.
  resize(874, 531 + menuBar()->sizeHint().height() + ToolBar1()->sizeHint().height() +
                  toolBar2_->sizeHint().height());
}

TSpreadSheetRLForm::~TSpreadSheetRLForm() {
  // Runs first, while every member still exists; it is noexcept, so nothing escapes the
  // destructor.
  SavePrintingSettings();
  // The grid looks at the workbook until it goes: it goes first.
  delete spreadSheet1_;
  spreadSheet1_ = nullptr;
}

void TSpreadSheetRLForm::BindCommands() {
  // command is a pointer to a member function taking no arguments. Each trigger runs it inside
  // Guarded, so an exception from a command is handled there rather than leaving through Qt's
  // signal dispatch. A returned value, such as actSaveExecute's, is discarded.
  auto bind = [this](QAction* action, auto command) {
    connect(action, &QAction::triggered, this,
            [this, command] { Guarded([&] { (this->*command)(); }); });
  };
  bind(actOpen_, &TSpreadSheetRLForm::actOpenExecute);
  bind(actSave_, &TSpreadSheetRLForm::actSaveExecute);
  bind(actExit_, &TSpreadSheetRLForm::actExitExecute);
  bind(actCut_, &TSpreadSheetRLForm::actCutExecute);
  bind(actCopy_, &TSpreadSheetRLForm::actCopyExecute);
  bind(actPaste_, &TSpreadSheetRLForm::actPasteExecute);
  bind(actFormatCells_, &TSpreadSheetRLForm::actFormatCellsExecute);
  bind(actDeleteCells_, &TSpreadSheetRLForm::actDeleteCellsExecute);
  bind(actInsertCells_, &TSpreadSheetRLForm::actInsertCellsExecute);
  bind(actSetPrintArea_, &TSpreadSheetRLForm::actSetPrintAreaExecute);
  bind(actClearPrintArea_, &TSpreadSheetRLForm::actClearPrintAreaExecute);
  bind(actAbout_, &TSpreadSheetRLForm::actAboutExecute);
  // Page layout, preview, printing and the designer need the page layout engine; until the
  // window has one they stay visible and disabled rather than doing nothing.
  for (QAction* action : {actPageSetup_, actPreview_, actPrint_, actDesigner_})
    action->setEnabled(false);
}

void TSpreadSheetRLForm::FormCreate(const std::vector<std::string>& arguments,
                                    const TEnvironmentLookup& environment) {
  // Only the file name is used here; the whole parsed result also goes to
  // PrintingSettingsFileName.
  const TShellArguments parsed = ParseShellArguments(arguments);
  if (!parsed.FileName.empty()) {
    try {
      LoadDocument(parsed.FileName);
    } catch (...) {
      // Reported, and the printing settings are neither read nor written in this run.
      HandleException(std::current_exception());
      return;
    }
  }
  // If the settings name cannot be worked out it is left empty, which SavePrintingSettings takes
  // as nothing to write.
  try {
    settingsIniFilename_ = PrintingSettingsFileName(parsed, environment);
  } catch (...) {
    settingsIniFilename_.clear();
  }
}

void TSpreadSheetRLForm::SavePrintingSettings() noexcept {
  // The printing settings file is written here once the printer keeps settings; nothing is
  // written without a file name (start-up did not get that far).
}

void TSpreadSheetRLForm::LoadDocument(const std::string& fileName) {
  // The box must let go of anything it holds of the document being replaced.
  cellEditLogic_.EndEdit();
  // Declared before the wait cursor, so on the way out the cursor is restored first and the grid
  // is told of the document afterwards. This also happens when LoadFromFile throws and the
  // exception goes on to the caller.
  struct TRestart {
    TSpreadSheetControl* control;
    ~TRestart() { control->DocumentChanged(); }
  } restart{spreadSheet1_};
  TWaitCursor wait;
  spreadSheet_->LoadFromFile(fileName);
}

// Throws EAbort when the active sheet is not a table, so every command built on it stops before
// touching cells.
TSpreadSheetTableView& TSpreadSheetRLForm::ActiveTable() const {
  TSpreadSheetTableView* table = spreadSheet_->ActiveSheetAsTable();
  if (!table) throw EAbort();
  return *table;
}

// When Save is chosen, the result is whatever actSaveExecute returns, so cancelling the save
// dialog also cancels the open or close that asked. A save that throws leaves this method through
// the exception.
bool TSpreadSheetRLForm::ConfirmDiscardChanges() {
  if (!spreadSheet_->Modified()) return true;
  switch (AskSaveChanges()) {
    case TSaveChangesAnswer::Save:
      return actSaveExecute();
    case TSaveChangesAnswer::Discard:
      return true;
    case TSaveChangesAnswer::Cancel:
      break;
  }
  return false;
}

void TSpreadSheetRLForm::actOpenExecute() {
  // Asked before the file dialog, so cancelling leaves the current workbook untouched.
  if (!ConfirmDiscardChanges()) return;
  const auto filter =
      ParseDialogFilter(TSpreadSheetFormatsRepository::Instance().GetOpenDialogFilter());
  // A cancelled dialog gives no name, and nothing is loaded.
  if (auto fileName = AskOpenFileName(filter)) LoadDocument(*fileName);
}

bool TSpreadSheetRLForm::actSaveExecute() {
  const auto filter =
      ParseDialogFilter(TSpreadSheetFormatsRepository::Instance().GetSaveDialogFilter());
  // The filter used last is offered again; saveFilterIndex_ starts at 0 and changes only when a
  // dialog is accepted.
  auto choice = AskSaveFileName(filter, saveFilterIndex_);
  if (!choice) return false;
  saveFilterIndex_ = choice->FilterIndex;
  std::string extension(kSaveDefaultExtension);
  // An index out of range, including the -1 given when the selected filter text is not in the
  // list, keeps "xls". Otherwise, for index 1 say, the extension comes from
  // DefaultExtensionOf(filter[1], "xls").
  if (choice->FilterIndex >= 0 && static_cast<size_t>(choice->FilterIndex) < filter.size())
    extension =
        DefaultExtensionOf(filter[static_cast<size_t>(choice->FilterIndex)], kSaveDefaultExtension);
  const std::string fileName = WithDefaultExtension(choice->FileName, extension);
  {
    // The block restores the cursor before the flag is cleared. If SaveToFile throws, SetModified
    // is never reached and the workbook stays marked as modified.
    TWaitCursor wait;
    spreadSheet_->SaveToFile(fileName);
  }
  spreadSheet_->SetModified(false);
  return true;
}

void TSpreadSheetRLForm::actExitExecute() {
  // close() goes through closeEvent, where unsaved changes are asked about.
  close();
}

void TSpreadSheetRLForm::actCutExecute() {
  CutToClipboard(ActiveTable());
}
void TSpreadSheetRLForm::actCopyExecute() {
  CopyToClipboard(ActiveTable());
}
void TSpreadSheetRLForm::actPasteExecute() {
  PasteFromClipboard(ActiveTable());
}

void TSpreadSheetRLForm::actFormatCellsExecute() {
  ExecuteFormatCells(ActiveTable());
}

TSpreadSheetTableView& TSpreadSheetRLForm::ActiveTableAskingHere() {
  // Sheets come and go with loads: the sheet asks this window each time a command runs.
  TSpreadSheetTableView& table = ActiveTable();
  // The handlers are set on every call because a load can replace the sheet object; both route
  // their questions through this window's virtual hooks.
  table.OnQueryCellsModification = [this](bool deleting) { return AskCellsModification(deleting); };
  table.OnConfirm = [this](const std::string& text) { return ConfirmWarning(text); };
  return table;
}

void TSpreadSheetRLForm::actInsertCellsExecute() {
  ActiveTableAskingHere().InsertCells();
}

void TSpreadSheetRLForm::actDeleteCellsExecute() {
  ActiveTableAskingHere().DeleteCells();
}

void TSpreadSheetRLForm::actSetPrintAreaExecute() {
  // A one-cell selection (Left equal to Right and Top equal to Bottom) needs confirming first;
  // Cancel leaves the print area as it was.
  const TRect area = ActiveTable().Selection().Area();
  if (area.Left == area.Right && area.Top == area.Bottom &&
      !ConfirmWarning(GetResString(TResourceKey::sSingleCellPrintArea)))
    return;
  componentPrinterLink1_.SetPrintArea(area);
}

void TSpreadSheetRLForm::actClearPrintAreaExecute() {
  componentPrinterLink1_.ClearPrintArea();
}

void TSpreadSheetRLForm::actAboutExecute() {
  ShowPlainMessage("VantorPreview v3.50");
}

void TSpreadSheetRLForm::SpreadSheet1ActiveCellChanging(int column, int row) {
  // The cell text is fetched before the flag is raised. The flag then makes edtCellEditChange
  // return early on the textChanged that setText fires, and TReset lowers it again even if setText
  // throws.
  Guarded([&] {
    const std::string text = cellEditLogic_.ActiveCellChanging(column, row);
    settingEditText_ = true;
    struct TReset {
      bool& flag;
      ~TReset() { flag = false; }
    } reset{settingEditText_};
    edtCellEdit_->setText(QString::fromStdString(text));
  });
}

void TSpreadSheetRLForm::edtCellEditChange(const QString& text) {
  // Only typing reaches the edit logic: text set by this window, or changed while the box lacks
  // focus, is ignored.
  if (settingEditText_ || !edtCellEdit_->hasFocus()) return;
  Guarded([&] { cellEditLogic_.EditChanged(text.toStdString()); });
}

bool TSpreadSheetRLForm::eventFilter(QObject* watched, QEvent* event) {
  // The edit ends when the box loses focus; the event still goes to the base filter, whose result
  // decides whether it is consumed.
  if (watched == edtCellEdit_ && event->type() == QEvent::FocusOut) cellEditLogic_.EndEdit();
  return TVantorPreviewMainForm::eventFilter(watched, event);
}

void TSpreadSheetRLForm::closeEvent(QCloseEvent* event) {
  bool mayClose = false;
  // mayClose stays false when ConfirmDiscardChanges throws, for instance on a failed save, so the
  // window stays open.
  Guarded([&] { mayClose = ConfirmDiscardChanges(); });
  if (mayClose)
    event->accept();
  else
    event->ignore();
}

// The interactions ------------------------------------------------------------------------------

std::optional<std::string> TSpreadSheetRLForm::AskOpenFileName(
    const std::vector<TDialogFilterItem>& filter) {
  QFileDialog dialog(this);
  dialog.setObjectName(QStringLiteral("OpenDialog"));
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setNameFilters(QtNameFilters(filter));
  // An accepted dialog with no selected file counts as cancelled.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return dialog.selectedFiles().front().toStdString();
}

std::optional<TSpreadSheetRLForm::TSaveChoice> TSpreadSheetRLForm::AskSaveFileName(
    const std::vector<TDialogFilterItem>& filter, int filterIndex) {
  QFileDialog dialog(this);
  dialog.setObjectName(QStringLiteral("SaveDialog"));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  const QStringList filters = QtNameFilters(filter);
  dialog.setNameFilters(filters);
  // Any index outside the filter list, including -1, gives kSaveDefaultExtension; any other index
  // gives that item's default extension.
  auto suffixFor = [&](int index) {
    if (index < 0 || index >= static_cast<int>(filter.size()))
      return QString::fromLatin1(kSaveDefaultExtension.data(),
                                 static_cast<qsizetype>(kSaveDefaultExtension.size()));
    return QString::fromStdString(
        DefaultExtensionOf(filter[static_cast<size_t>(index)], kSaveDefaultExtension));
  };
  // The remembered filter is preselected only when its index is in range; the suffix below follows
  // the same index.
  if (filterIndex >= 0 && filterIndex < filters.size())
    dialog.selectNameFilter(filters[filterIndex]);
  dialog.setDefaultSuffix(suffixFor(filterIndex));
  // The default suffix follows whichever filter the user switches to. The dialog is the
  // connection's context, so the connection ends with the dialog, before the captured references
  // go out of scope.
  connect(&dialog, &QFileDialog::filterSelected, &dialog, [&](const QString& chosen) {
    dialog.setDefaultSuffix(suffixFor(static_cast<int>(filters.indexOf(chosen))));
  });
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  // indexOf gives -1 when the selected filter text is not among filters, a case actSaveExecute
  // checks.
  return TSaveChoice{dialog.selectedFiles().front().toStdString(),
                     static_cast<int>(filters.indexOf(dialog.selectedNameFilter()))};
}

bool TSpreadSheetRLForm::ConfirmWarning(const std::string& text) {
  // CR LF pairs in the text become LF before display.
  QMessageBox box(
      QMessageBox::Warning, QApplication::applicationName(),
      QString::fromStdString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")),
      QMessageBox::Ok | QMessageBox::Cancel, this);
  return box.exec() == QMessageBox::Ok;
}

TSpreadSheetRLForm::TSaveChangesAnswer TSpreadSheetRLForm::AskSaveChanges() {
  QMessageBox box(QMessageBox::Question, windowTitle(),
                  QString::fromStdString(GetResString(TResourceKey::sSaveChangesQuestion)),
                  QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, this);
  // Save is the default button; any result other than Save or Discard, such as closing the box,
  // maps to Cancel.
  box.setDefaultButton(QMessageBox::Save);
  switch (box.exec()) {
    case QMessageBox::Save:
      return TSaveChangesAnswer::Save;
    case QMessageBox::Discard:
      return TSaveChangesAnswer::Discard;
    default:
      return TSaveChangesAnswer::Cancel;
  }
}

void TSpreadSheetRLForm::ShowPlainMessage(const std::string& text) {
  QMessageBox::information(this, QApplication::applicationName(), QString::fromStdString(text));
}

std::optional<TSpreadSheetCellsModification> TSpreadSheetRLForm::AskCellsModification(
    bool deleting) {
  return ExecuteCellsModificationDialog(this, deleting);
}

bool TSpreadSheetRLForm::ExecuteFormatCells(TSpreadSheetTableView& view) {
  return ExecuteFormatCellsDialog(this, view);
}

}  // namespace vantor
