// The main window on the offscreen platform: start-up, the menus and actions, the edit box,
// each command's effect on the workbook and the exception guard. Dialogs are answered by a
// scripted window instead of a screen.
#include <sys/stat.h>

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>
#include <deque>
#include <filesystem>
#include <map>

#include "app/application.h"
#include "app/exception_guard.h"
#include "app/spreadsheet_rl_form.h"
#include "formats/formats_repository.h"
#include "formats/formats_test_support.h"
#include "model/exceptions.h"
#include "printing/image_smoothing.h"
#include "support/test_locales.h"

namespace vantor {
namespace {

using testing_formats::TempFolder;

// A window whose questions are answered from scripts, recording what it was asked.
class TScriptedForm final : public TSpreadSheetRLForm {
 public:
  // Each open dialog takes the front answer; a nullopt or an empty queue acts as a cancelled
  // dialog.
  std::deque<std::optional<std::string>> openAnswers;
  // Each answer is a file name and a filter index; nullopt or an empty queue cancels the save
  // dialog.
  std::deque<std::optional<TSaveChoice>> saveAnswers;
  // When the queue is empty, a warning gets the answer false, as if Cancel were pressed.
  std::deque<bool> confirmAnswers;
  // When the queue is empty, the question is answered Cancel, so an unscripted prompt never drops
  // or writes data.
  std::deque<TSaveChangesAnswer> saveChangesAnswers;
  std::deque<std::optional<TSpreadSheetCellsModification>> modificationAnswers;
  // The texts passed to ConfirmWarning and ShowPlainMessage, in the order they were shown, for
  // tests to compare.
  std::vector<std::string> confirmations, messages;
  std::vector<std::vector<TDialogFilterItem>> openFilters;
  // The filter index each save dialog was opened with, so a test can check which filter is
  // preselected.
  std::vector<int> saveFilterIndexesOffered;
  int saveChangesQuestions = 0, formatCellsCalls = 0;

 protected:
  // Records the filter list each time, so a test can tell whether the dialog was reached at all.
  std::optional<std::string> AskOpenFileName(const std::vector<TDialogFilterItem>& f) override {
    openFilters.push_back(f);
    return Take(openAnswers, std::optional<std::string>());
  }
  std::optional<TSaveChoice> AskSaveFileName(const std::vector<TDialogFilterItem>&,
                                             int filterIndex) override {
    saveFilterIndexesOffered.push_back(filterIndex);
    return Take(saveAnswers, std::optional<TSaveChoice>());
  }
  bool ConfirmWarning(const std::string& text) override {
    confirmations.push_back(text);
    return Take(confirmAnswers, false);
  }
  TSaveChangesAnswer AskSaveChanges() override {
    ++saveChangesQuestions;
    return Take(saveChangesAnswers, TSaveChangesAnswer::Cancel);
  }
  void ShowPlainMessage(const std::string& text) override { messages.push_back(text); }
  // The bool argument is ignored; only the queued answers decide the shift.
  std::optional<TSpreadSheetCellsModification> AskCellsModification(bool) override {
    return Take(modificationAnswers, std::optional<TSpreadSheetCellsModification>());
  }
  // Counts the calls and reports the dialog as not confirmed, so nothing in the sheet changes.
  bool ExecuteFormatCells(TSpreadSheetTableView&) override {
    ++formatCellsCalls;
    return false;
  }

 private:
  // Pops the front answer, or returns the fallback converted to T when nothing is queued; for
  // example, Take(confirmAnswers, false) on an empty queue returns false.
  template <class T, class U>
  static T Take(std::deque<T>& answers, U fallback) {
    if (answers.empty()) return fallback;
    T answer = answers.front();
    answers.pop_front();
    return answer;
  }
};

// Collects what the exception guard reports.
class TReportedErrors {
 public:
  // SetExceptionReporter returns the reporter it replaces, which is kept so the destructor can put
  // it back.
  TReportedErrors() {
    previous_ = SetExceptionReporter([this](const std::string& m) { messages.push_back(m); });
  }
  // Restoring the previous reporter stops a lambda that captures this from being called after the
  // object is gone.
  ~TReportedErrors() { SetExceptionReporter(previous_); }
  std::vector<std::string> messages;

 private:
  TExceptionReporter previous_;
};

// Fixed US regional settings keep number parsing and formatting the same on every machine.
std::unique_ptr<TScriptedForm> NewForm() {
  auto form = std::make_unique<TScriptedForm>();
  form->SpreadSheet().SetRegionalSettings(testing_locales::EnUS());
  return form;
}

// Both XDG_CONFIG_HOME and HOME point into the test's temporary folder, and every other variable
// reads as unset. This keeps the settings files FormCreate makes out of the real home folder.
TEnvironmentLookup ConfigIn(const std::string& folder) {
  return [folder](const char* name) -> std::optional<std::string> {
    if (std::string_view(name) == "XDG_CONFIG_HOME") return folder;
    if (std::string_view(name) == "HOME") return folder;
    return std::nullopt;
  };
}

// A missing action fails with its name. QVERIFY2 then returns from this helper only, so the caller
// goes on to its next check.
void Trigger(TSpreadSheetRLForm& form, const char* action) {
  QAction* a = form.Action(action);
  QVERIFY2(a, action);
  a->trigger();
}

}  // namespace

class MainWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void startsWithTheEmptyOneSheetWorkbook() {
    TempFolder temp;
    auto form = NewForm();
    TReportedErrors errors;
    // With no arguments, the workbook keeps its default contents, and the settings file goes under
    // the configuration folder.
    form->FormCreate({}, ConfigIn(temp.File("cfg")));
    QVERIFY(errors.messages.empty());
    QCOMPARE(form->windowTitle(), QStringLiteral("Vantor Preview"));
    QVERIFY(form->StatusBarMain()->isHidden());
    TSpreadSheet& book = form->SpreadSheet();
    QCOMPARE(book.SheetCount(), 1);
    QCOMPARE(book.GetSheet(0)->Caption(), std::string("Sheet1"));
    QCOMPARE(book.DefaultCellStyle().Font().Name(), std::string("Calibri"));
    QCOMPARE(book.DefaultCellStyle().Font().Size(), 11);
    QCOMPARE(book.DefaultCellStyle().DataFormat().FormatCode(), std::string("General"));
    // The settings file is named under cfg/Corvane/VantorPreview.
    const std::string expected = temp.File("cfg") + "/Corvane/VantorPreview/VantorPreview.pso";
    QCOMPARE(form->SettingsIniFilename(), expected);
    struct stat info {};
    // The settings folder is created and may be read only by its owner, mode 0700.
    QCOMPARE(stat((temp.File("cfg") + "/Corvane/VantorPreview").c_str(), &info), 0);
    QCOMPARE(static_cast<int>(info.st_mode & 0777), 0700);
    QCOMPARE(form->PnCellsRect().text(), QStringLiteral("A1"));
    QCOMPARE(form->Panel2().text(), QStringLiteral("Cell text = "));
    QVERIFY(form->Panel2().alignment() & Qt::AlignRight);
    QCOMPARE(form->EdtCellEdit().focusPolicy(), Qt::ClickFocus);
  }

  // The file's second row and second column, "12.5", must arrive at row 1, column 1 as a number.
  void startsWithTheFileNamedOnTheCommandLine() {
    TempFolder temp;
    testing_formats::WriteFile(temp.File("data.csv"), "Name,Value\nAnn,12.5\n");
    auto form = NewForm();
    TReportedErrors errors;
    form->FormCreate({temp.File("data.csv")}, ConfigIn(temp.File("cfg")));
    QVERIFY(errors.messages.empty());
    const TSpreadSheetTableView* sheet = form->SpreadSheet().ActiveSheetAsTable();
    QVERIFY(sheet->GetCell(1, 1));
    QCOMPARE(sheet->GetCell(1, 1)->AsFloat(), 12.5);
    QVERIFY(!form->SettingsIniFilename().empty());
    // Loading from the command line does not count as a change to the workbook.
    QVERIFY(!form->SpreadSheet().Modified());
  }

  // A file that fails to open is reported once. The settings name stays empty, no configuration
  // folder is created, and the workbook keeps the cell it had.
  void aFailingFileIsReportedAndTheSettingsAreLeftAlone() {
    TempFolder temp;
    auto form = NewForm();
    form->SpreadSheet().ActiveSheetAsTable()->CreateCell(0, 0).SetText("kept");
    TReportedErrors errors;
    form->FormCreate({temp.File("missing.csv")}, ConfigIn(temp.File("cfg")));
    QCOMPARE(errors.messages.size(), size_t(1));
    QVERIFY(form->SettingsIniFilename().empty());
    QVERIFY(!std::filesystem::exists(temp.File("cfg")));
    QCOMPARE(form->SpreadSheet().ActiveSheetAsTable()->GetCell(0, 0)->AsString(),
             std::string("kept"));

    testing_formats::WriteFile(temp.File("book.xyz"), "whatever");
    auto other = NewForm();
    other->FormCreate({temp.File("book.xyz")}, ConfigIn(temp.File("cfg")));
    // A file that exists but has an unknown extension is reported as an unsupported format.
    QCOMPARE(errors.messages.back(), std::string("Unsupported document format"));
  }

  // Each row pairs command-line arguments with the settings file they should name.
  void switchesNameTheSettingsFolderAndAreNeverOpened_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("settingsFile");
    // Upper case is accepted, and a trailing slash does not double the separator.
    QTest::newRow("first, upper case")
        << QStringList{"/PP=/Cfg/Mixed/"} << "/Cfg/Mixed/VantorPreview.pso";
    QTest::newRow("double dash, after a name")
        << QStringList{"--pp=/srv/Folder", "/nonexistent/dir/"} << "/srv/Folder/VantorPreview.pso";
    QTest::newRow("single dash, mixed case") << QStringList{"-Pp=/a/B"} << "/a/B/VantorPreview.pso";
  }
  void switchesNameTheSettingsFolderAndAreNeverOpened() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, settingsFile);
    TempFolder temp;
    std::vector<std::string> args;
    bool hasFile = false;
    // Any argument that is not a printing-settings switch is taken as a file to open.
    for (const QString& a : arguments) {
      args.push_back(a.toStdString());
      hasFile = hasFile || !IsPrintingSettingsSwitch(a.toStdString());
    }
    auto form = NewForm();
    TReportedErrors errors;
    form->FormCreate(args, ConfigIn(temp.File("cfg")));
    if (hasFile) {
      // The one plain argument is opened (and fails): the settings stay untouched.
      QCOMPARE(errors.messages.size(), size_t(1));
      QVERIFY(form->SettingsIniFilename().empty());
    } else {
      QVERIFY(errors.messages.empty());
      QCOMPARE(QString::fromStdString(form->SettingsIniFilename()), settingsFile);
      QVERIFY(!std::filesystem::exists(temp.File("cfg")));  // the default folder is not made
    }
  }

  // An empty hint means the tooltip is not checked; an empty shortcut compares equal to an empty
  // key sequence.
  void menusActionsAndToolBarsHaveTheirTexts() {
    auto form = NewForm();
    struct Expected {
      const char *name, *caption, *category, *shortcut, *hint;
    };
    const Expected actions[] = {
        {"actOpen", "&Open", "File", "", ""},
        {"actSave", "&Save", "File", "Ctrl+S", ""},
        {"actExit", "E&xit", "File", "Alt+X", "Press to quit the demo-program"},
        {"actCut", "Cu&t", "Edit", "Ctrl+X", "Cut"},
        {"actCopy", "&Copy", "Edit", "Ctrl+C", "Copy"},
        {"actPaste", "&Paste", "Edit", "Ctrl+V", "Paste"},
        {"actFormatCells", "Format Cells...", "Cells", "", ""},
        {"actDeleteCells", "Delete...", "Cells", "", ""},
        {"actInsertCells", "Insert...", "Cells", "", ""},
        {"actSetPrintArea", "&Set Print Area", "", "", ""},
        {"actClearPrintArea", "&Clear Print Area", "", "", ""},
        {"actPageSetup", "Page &Setup", "", "", "Page Setup"},
        {"actPreview", "Print Pre&view", "", "", "Print Preview"},
        {"actPrint", "&Print", "", "", "Print"},
        {"actDesigner", "Printing &Designer", "", "", "Printing Designer"},
        {"actImageAntiAliasing", "Image Anti-Aliasing", "", "",
         "Improve the quality of resized images"},
        {"actAbout", "&About this demo", "Help", "",
         "Displays the brief description of the current demo features"},
    };
    for (const Expected& e : actions) {
      QAction* action = form->Action(e.name);
      QVERIFY2(action, e.name);
      QCOMPARE(action->text(), QString::fromUtf8(e.caption));
      QCOMPARE(action->property("category").toString(), QString::fromUtf8(e.category));
      QCOMPARE(action->shortcut(), QKeySequence(QString::fromUtf8(e.shortcut)));
      if (*e.hint) QCOMPARE(action->toolTip(), QString::fromUtf8(e.hint));
    }
    QVERIFY(form->Action("actImageAntiAliasing")->isCheckable());
    QVERIFY(form->Action("actImageAntiAliasing")->isChecked());

    // Separators show as "-", so a menu's layout can be compared as one string list.
    auto captions = [](const QList<QAction*>& items) {
      QStringList texts;
      for (QAction* a : items) texts << (a->isSeparator() ? QStringLiteral("-") : a->text());
      return texts;
    };
    QCOMPARE(captions(form->menuBar()->actions()),
             (QStringList{"&File", "&Edit", "&Options", "&Help"}));
    QCOMPARE(captions(form->Menu("miFile")->actions()),
             (QStringList{"&Open", "&Save", "-", "Print &Area", "Page &Setup", "Print Pre&view",
                          "&Print", "-", "E&xit"}));
    QCOMPARE(captions(form->Menu("miPrintArea")->actions()),
             (QStringList{"&Set Print Area", "&Clear Print Area"}));
    QCOMPARE(captions(form->Menu("miEdit")->actions()),
             (QStringList{"Cu&t", "&Copy", "&Paste", "-", "C&ells"}));
    QCOMPARE(captions(form->Menu("miCells")->actions()),
             (QStringList{"Format Cells...", "Delete...", "Insert..."}));
    QCOMPARE(captions(form->Menu("miOptions")->actions()),
             (QStringList{"Printing &Designer", "Image Anti-Aliasing", "Preview Dialog Style",
                          "Dialogs LookAndFeel"}));
    const QList<QAction*> options = form->Menu("miOptions")->actions();
    // Of the Options items, only Image Anti-Aliasing is visible.
    QVERIFY(!options[0]->isVisible());
    QVERIFY(options[1]->isVisible());
    QVERIFY(!options[2]->isVisible());
    QVERIFY(!options[3]->isVisible());
    QVERIFY(form->Menu("miPreviewDialogStyle")->actions().isEmpty());
    QCOMPARE(captions(form->Menu("miKind")->actions()),
             (QStringList{"&Flat", "&Standard", "&Ultra Flat", "Office 11"}));
    QVERIFY(form->Action("miKindUltraFlat")->isChecked());
    QVERIFY(form->Action("miNativeStyle")->isChecked());
    QCOMPARE(captions(form->Menu("miHelp")->actions()), (QStringList{"&About..."}));
    QCOMPARE(
        captions(form->ToolBar1()->actions()),
        (QStringList{"Page &Setup", "Print Pre&view", "&Print", "Printing &Designer",
                     "Image Anti-Aliasing", "-", "&Open", "&Save", "Cu&t", "&Copy", "&Paste"}));
  }

  // Choosing Flat sets Kind to 0 and unchecks Ultra Flat and Native Style. Native Style toggles
  // itself back on and leaves Kind at 0.
  void lookAndFeelItemsShareOneHandler() {
    auto form = NewForm();
    form->Action("miKindFlat")->trigger();
    QCOMPARE(form->PSEngineController1().DialogsLookAndFeel.Kind, 0);
    QVERIFY(form->Action("miKindFlat")->isChecked());
    QVERIFY(!form->Action("miKindUltraFlat")->isChecked());
    QVERIFY(!form->Action("miNativeStyle")->isChecked());
    QVERIFY(!form->PSEngineController1().DialogsLookAndFeel.NativeStyle);
    form->Action("miNativeStyle")->trigger();  // toggles itself on again
    QVERIFY(form->PSEngineController1().DialogsLookAndFeel.NativeStyle);
    QCOMPARE(form->PSEngineController1().DialogsLookAndFeel.Kind, 0);
  }

  void editBoxMirrorsAndWritesTheFocusedCell() {
    auto form = NewForm();
    form->show();
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    TSpreadSheetTableView& sheet = *form->SpreadSheet().ActiveSheetAsTable();
    sheet.CreateCell(1, 2).SetText("abc");
    // The arguments are column then row: (2, 1) is the cell created at row 1, column 2.
    form->SpreadSheet1ActiveCellChanging(2, 1);
    QCOMPARE(form->EdtCellEdit().text(), QStringLiteral("abc"));
    // Moving to a cell that doesn't exist clears the edit box without creating the cell.
    form->SpreadSheet1ActiveCellChanging(5, 7);
    QCOMPARE(form->EdtCellEdit().text(), QString());
    QVERIFY(!sheet.GetCell(7, 5));

    // Without the focus a change writes nothing.
    form->EdtCellEdit().setText(QStringLiteral("ignored"));
    QVERIFY(!sheet.GetCell(7, 5));

    sheet.Selection().Clear();
    // The selection starts at (0, 0), but typing must go to the cell last passed to
    // ActiveCellChanging: column 5, row 7.
    sheet.Selection().Add(TRect{0, 0, 6, 8});
    form->EdtCellEdit().setFocus();
    QVERIFY(QTest::qWaitFor([&] { return form->EdtCellEdit().hasFocus(); }));
    form->EdtCellEdit().clear();
    QTest::keyClicks(&form->EdtCellEdit(), QStringLiteral("1/2x"));
    QVERIFY(sheet.GetCell(7, 5));
    QCOMPARE(sheet.GetCell(7, 5)->AsString(), std::string("1/2x"));
    QVERIFY(!sheet.GetCell(7, 5)->DataFormat().IsDateTime());
    QVERIFY(!sheet.GetCell(0, 0));  // not the corner of the selection
  }

  void saveUsesTheFilterKeepsItsIndexAndAddsTheExtension() {
    TempFolder temp;
    auto form = NewForm();
    form->SpreadSheet().ActiveSheetAsTable()->CreateCell(0, 0).SetText("x,y");
    QVERIFY(form->SpreadSheet().Modified());
    const auto filter =
        ParseDialogFilter(TSpreadSheetFormatsRepository::Instance().GetSaveDialogFilter());
    // The CSV filter's position is found by its pattern, not assumed, since the repository decides
    // the order.
    int csvIndex = -1;
    for (size_t i = 0; i < filter.size(); ++i)
      if (filter[i].Patterns == std::vector<std::string>{"*.csv"}) csvIndex = static_cast<int>(i);
    QVERIFY(csvIndex >= 0);
    form->saveAnswers.push_back(TScriptedForm::TSaveChoice{temp.File("out"), csvIndex});
    Trigger(*form, "actSave");
    // The chosen name gets the filter's extension, and text holding a comma is written in quotes.
    QCOMPARE(testing_formats::ReadFile(temp.File("out.csv")), std::string("\"x,y\""));
    QVERIFY(!form->SpreadSheet().Modified());
    form->saveAnswers.push_back(std::nullopt);
    Trigger(*form, "actSave");
    // The first save dialog preselects filter 0; the next one reopens on the filter used last.
    QCOMPARE(form->saveFilterIndexesOffered, (std::vector<int>{0, csvIndex}));
  }

  void savingToAnUnknownExtensionReportsAndWritesNothing() {
    TempFolder temp;
    auto form = NewForm();
    TReportedErrors errors;
    // The .ods extension is unknown even though filter 0 was chosen, so an error is reported and
    // no file is written.
    form->saveAnswers.push_back(TScriptedForm::TSaveChoice{temp.File("book.ods"), 0});
    Trigger(*form, "actSave");
    QCOMPARE(errors.messages, std::vector<std::string>{"Unsupported document format"});
    QVERIFY(std::filesystem::is_empty(temp.Path()));
  }

  // An unmodified workbook opens without a question, and the open filter list starts with All
  // Supported.
  void openLoadsTheChosenFileAndAsksBeforeDroppingChanges() {
    TempFolder temp;
    testing_formats::WriteFile(temp.File("a.csv"), "7\n");
    auto form = NewForm();
    form->openAnswers.push_back(temp.File("a.csv"));
    Trigger(*form, "actOpen");
    QCOMPARE(form->openFilters.size(), size_t(1));
    QCOMPARE(form->openFilters[0].front().Description, std::string("All Supported"));
    QCOMPARE(form->SpreadSheet().ActiveSheetAsTable()->GetCell(0, 0)->AsFloat(), 7.0);
    QCOMPARE(form->saveChangesQuestions, 0);

    form->SpreadSheet().ActiveSheetAsTable()->CreateCell(0, 0).SetText("edited");
    // Cancel stops before the open dialog and keeps the edited cell.
    form->saveChangesAnswers.push_back(TSpreadSheetRLForm::TSaveChangesAnswer::Cancel);
    Trigger(*form, "actOpen");
    QCOMPARE(form->saveChangesQuestions, 1);
    QCOMPARE(form->openFilters.size(), size_t(1));  // cancelled before the dialog
    QCOMPARE(form->SpreadSheet().ActiveSheetAsTable()->GetCell(0, 0)->AsString(),
             std::string("edited"));

    form->saveChangesAnswers.push_back(TSpreadSheetRLForm::TSaveChangesAnswer::Discard);
    form->openAnswers.push_back(temp.File("a.csv"));
    Trigger(*form, "actOpen");
    QCOMPARE(form->SpreadSheet().ActiveSheetAsTable()->GetCell(0, 0)->AsFloat(), 7.0);

    // Save first: the workbook is written, then replaced.
    form->SpreadSheet().ActiveSheetAsTable()->CreateCell(0, 0).SetText("new");
    // Save runs the save dialog before the open dialog, so the edited workbook reaches saved.csv
    // before it is replaced.
    form->saveChangesAnswers.push_back(TSpreadSheetRLForm::TSaveChangesAnswer::Save);
    form->saveAnswers.push_back(TScriptedForm::TSaveChoice{temp.File("saved.csv"), 0});
    form->openAnswers.push_back(temp.File("a.csv"));
    Trigger(*form, "actOpen");
    QCOMPARE(testing_formats::ReadFile(temp.File("saved.csv")), std::string("\"new\""));
  }

  void closingAsksWhenModified() {
    auto form = NewForm();
    form->show();
    // Closing an unchanged workbook asks nothing and succeeds.
    QVERIFY(form->close());  // nothing changed: no question
    QCOMPARE(form->saveChangesQuestions, 0);

    auto edited = NewForm();
    edited->show();
    edited->SpreadSheet().ActiveSheetAsTable()->CreateCell(0, 0).SetText("1");
    edited->saveChangesAnswers.push_back(TSpreadSheetRLForm::TSaveChangesAnswer::Cancel);
    // Exit with Cancel keeps the window shown; Save followed by a cancelled save dialog also
    // refuses to close.
    Trigger(*edited, "actExit");
    QVERIFY(edited->isVisible());
    edited->saveChangesAnswers.push_back(TSpreadSheetRLForm::TSaveChangesAnswer::Save);
    edited->saveAnswers.push_back(std::nullopt);  // the save dialog cancelled: stay open
    QVERIFY(!edited->close());
    edited->saveChangesAnswers.push_back(TSpreadSheetRLForm::TSaveChangesAnswer::Discard);
    QVERIFY(edited->close());
    // One question was asked for each of the three attempts to close.
    QCOMPARE(edited->saveChangesQuestions, 3);
  }

  void setPrintAreaAsksForASingleCell() {
    auto form = NewForm();
    TSpreadSheetTableView& sheet = *form->SpreadSheet().ActiveSheetAsTable();
    TSpreadSheetReportLnk& link = form->ComponentPrinterLink1();
    sheet.Selection().Clear();
    // The arguments are row 3, column 2, which gives TRect{2, 3, 2, 3} in left, top, right, bottom
    // order.
    sheet.Selection().SetFocused(3, 2);
    // Declining the single-cell warning leaves no print area.
    form->confirmAnswers.push_back(false);
    Trigger(*form, "actSetPrintArea");
    QCOMPARE(form->confirmations.size(), size_t(1));
    QCOMPARE(form->confirmations[0],
             std::string("You've selected a single cell for print area.\r\n\r\nIf this is correct, "
                         "click OK.\r\nIf you selected single cell by mistake, click Cancel, "
                         "select the cell you want to include, and then click Set Print Area "
                         "again."));
    QVERIFY(!link.PrintAreaExists());
    form->confirmAnswers.push_back(true);
    Trigger(*form, "actSetPrintArea");
    QCOMPARE(link.PrintArea(), (TRect{2, 3, 2, 3}));

    // Several areas: their bounding rectangle, without a question.
    sheet.Selection().Add(TRect{1, 1, 2, 2});
    sheet.Selection().Add(TRect{4, 6, 5, 9});
    Trigger(*form, "actSetPrintArea");
    QCOMPARE(form->confirmations.size(), size_t(2));
    QCOMPARE(link.PrintArea(), (TRect{1, 1, 5, 9}));
    Trigger(*form, "actClearPrintArea");
    QVERIFY(!link.PrintAreaExists());
  }

  void insertAndDeleteAskHowToShift() {
    auto form = NewForm();
    TSpreadSheetTableView& sheet = *form->SpreadSheet().ActiveSheetAsTable();
    sheet.CreateCell(0, 0).SetText("a");
    sheet.CreateCell(1, 0).SetText("b");
    sheet.Selection().Clear();
    sheet.Selection().Add(TRect{0, 0, 0, 0});
    // Shifting down leaves A1 empty and moves "a" and "b" one row lower.
    form->modificationAnswers.push_back(cmShiftCellsVertically);
    Trigger(*form, "actInsertCells");
    QVERIFY(!sheet.GetCell(0, 0) || sheet.GetCell(0, 0)->IsEmpty());
    QCOMPARE(sheet.GetCell(1, 0)->AsString(), std::string("a"));
    QCOMPARE(sheet.GetCell(2, 0)->AsString(), std::string("b"));

    // A cancelled question changes nothing.
    form->modificationAnswers.push_back(std::nullopt);  // cancelled
    Trigger(*form, "actDeleteCells");
    QCOMPARE(sheet.GetCell(1, 0)->AsString(), std::string("a"));
    // Deleting row 0 brings "a" back up to A1.
    form->modificationAnswers.push_back(cmShiftRows);
    Trigger(*form, "actDeleteCells");
    QCOMPARE(sheet.GetCell(0, 0)->AsString(), std::string("a"));

    TReportedErrors errors;
    // After this Add the selection holds two areas, so the insert is refused with an error.
    sheet.Selection().Add(TRect{3, 3, 4, 4});
    Trigger(*form, "actInsertCells");
    QCOMPARE(errors.messages,
             std::vector<std::string>{
                 "This command cannot be used on multiple selections or an empty selection"});
  }

  void clipboardCommandsWorkOnTheActiveSheet() {
    auto form = NewForm();
    TSpreadSheetTableView& sheet = *form->SpreadSheet().ActiveSheetAsTable();
    sheet.CreateCell(0, 0).SetText("x");
    auto select = [&](int row, int column) {
      sheet.Selection().Clear();
      sheet.Selection().Add(TRect{column, row, column, row});
      sheet.Selection().SetFocused(row, column);
    };
    // Copy and Paste work on the focused cell. Cut empties the source, and a later paste still
    // gives "x".
    select(0, 0);
    Trigger(*form, "actCopy");
    select(2, 2);
    Trigger(*form, "actPaste");
    QVERIFY(sheet.GetCell(2, 2));
    QCOMPARE(sheet.GetCell(2, 2)->AsString(), std::string("x"));
    select(0, 0);
    Trigger(*form, "actCut");
    QVERIFY(!sheet.GetCell(0, 0) || sheet.GetCell(0, 0)->IsEmpty());
    select(3, 3);
    Trigger(*form, "actPaste");
    QCOMPARE(sheet.GetCell(3, 3)->AsString(), std::string("x"));
  }

  void theOtherCommands() {
    auto form = NewForm();
    Trigger(*form, "actAbout");
    // About shows one message, and Format Cells reaches the overridable hook exactly once.
    QCOMPARE(form->messages, std::vector<std::string>{"VantorPreview v3.50"});
    Trigger(*form, "actFormatCells");
    QCOMPARE(form->formatCellsCalls, 1);
    // Image smoothing is a global switch, on at start; each trigger of the action flips it.
    QVERIFY(ImageSmoothing());
    Trigger(*form, "actImageAntiAliasing");
    QVERIFY(!ImageSmoothing());
    Trigger(*form, "actImageAntiAliasing");
    QVERIFY(ImageSmoothing());
  }

  void theExceptionGuardReportsAndTheSilentAbortShowsNothing() {
    TReportedErrors errors;
    // A spreadsheet error reports its own text, EAbort reports nothing, and any other thrown
    // value, here an int, reports Unknown error.
    Guarded([] { throw ESpreadSheetError("You cannot change part of an array."); });
    Guarded([] { throw EAbort(); });
    Guarded([] { throw 42; });
    QCOMPARE(errors.messages,
             (std::vector<std::string>{"You cannot change part of an array.", "Unknown error"}));

    // An event handler that lets an exception through ends in the application's guard.
    class TThrowing : public QWidget {
     protected:
      void keyPressEvent(QKeyEvent*) override { throw EConvertError("bad key"); }
    } widget;
    widget.show();
    // The exception from the key handler passes through Qt's event dispatch and is caught by the
    // application object made in main.
    QTest::keyClick(&widget, Qt::Key_A);
    QCOMPARE(errors.messages.back(), std::string("bad key"));
  }
};

}  // namespace vantor

int main(int argc, char** argv) {
  // The tests need TVantorApplication rather than a plain application object, so that exceptions
  // thrown from event handlers reach its guard; services are set up before any test runs.
  vantor::TVantorApplication application(argc, argv);
  vantor::InitializeServices();
  vantor::MainWindowTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "main_window_test.moc"
