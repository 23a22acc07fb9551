// The base main window: menus, the action list, the tool bar and the printing components. The
// program's window (TSpreadSheetRLForm) adds the workbook and its commands.
#pragma once

#include <QMainWindow>
#include <map>
#include <string>

class QAction;
class QActionGroup;
class QMenu;
class QStatusBar;
class QToolBar;

namespace vantor {

// How the printing dialogs look.
struct TPSDialogsLookAndFeel {
  enum TKind { lfFlat, lfStandard, lfUltraFlat, lfOffice11 };
  int Kind = lfUltraFlat;
  bool NativeStyle = true;
};

// The printing engine controller: the look of the printing dialogs.
struct TPSEngineController {
  bool Active = true;
  TPSDialogsLookAndFeel DialogsLookAndFeel;
};

class TVantorPreviewMainForm : public QMainWindow {
  Q_OBJECT

 public:
  explicit TVantorPreviewMainForm(QWidget* parent = nullptr);
  ~TVantorPreviewMainForm() override;

  // The actions by name ("actOpen", ...), and the menu items that are no action ("miKindFlat").
  QAction* Action(const std::string& name) const;
  QMenu* Menu(const std::string& name) const;
  QToolBar* ToolBar1() const noexcept { return toolBar1_; }
  QStatusBar* StatusBarMain() const noexcept { return sbMain_; }
  TPSEngineController& PSEngineController1() noexcept { return psEngineController1_; }

  // The look-and-feel items' click handler, by tag (0..3 the kinds, 4 the native style).
  void LookAndFeelClick(int tag);

 protected:
  QAction* actOpen_ = nullptr;
  QAction* actSave_ = nullptr;
  QAction* actExit_ = nullptr;
  QAction* actCut_ = nullptr;
  QAction* actCopy_ = nullptr;
  QAction* actPaste_ = nullptr;
  QAction* actFormatCells_ = nullptr;
  QAction* actDeleteCells_ = nullptr;
  QAction* actInsertCells_ = nullptr;
  QAction* actSetPrintArea_ = nullptr;
  QAction* actClearPrintArea_ = nullptr;
  QAction* actPageSetup_ = nullptr;
  QAction* actPreview_ = nullptr;
  QAction* actPrint_ = nullptr;
  QAction* actDesigner_ = nullptr;
  QAction* actImageAntiAliasing_ = nullptr;
  QAction* actAbout_ = nullptr;

 private:
  QAction* AddAction(const char* name, const QString& caption, const QString& category,
                     const QKeySequence& shortcut, const QString& hint);
  void BuildMenus();
  void BuildToolBar();

  QMenuBar* mmMain_ = nullptr;
  QStatusBar* sbMain_ = nullptr;
  QToolBar* toolBar1_ = nullptr;
  QActionGroup* kindGroup_ = nullptr;
  std::map<std::string, QAction*> actions_;
  std::map<std::string, QMenu*> menus_;
  TPSEngineController psEngineController1_;
};

}  // namespace vantor
