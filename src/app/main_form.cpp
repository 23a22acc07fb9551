/*
 * Builds the base main window in three stages whose order matters: the constructor first creates
 * every named action through AddAction, then BuildMenus and BuildToolBar place those same action
 * pointers into menus and the tool bar, and last the status bar is attached. Each action and menu
 * is also stored by name, so derived windows can reach them through Action and Menu. The
 * look-and-feel menu items route their clicks to LookAndFeelClick, which keeps the check marks and
 * psEngineController1_ in step.
 */
#include "app/main_form.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>

#include "app/exception_guard.h"
#include "printing/image_smoothing.h"

namespace vantor {

TVantorPreviewMainForm::TVantorPreviewMainForm(QWidget* parent) : QMainWindow(parent) {
  setObjectName(QStringLiteral("TVantorPreviewMainForm"));
  // Always replaced by the program's window.
  setWindowTitle(QStringLiteral("Vuzazur Irizivor Aravez Basic Demo"));

  // `none` is a default-constructed, empty QString, so the printing actions carry an empty
  // category.
  const QString file = QStringLiteral("File"), edit = QStringLiteral("Edit"),
                cells = QStringLiteral("Cells"), help = QStringLiteral("Help"), none;
  // With no hint, AddAction sets no tool tip, so Qt shows the action text as the tip instead.
  actOpen_ = AddAction("actOpen", QStringLiteral("&Open"), file, {}, {});
  actSave_ = AddAction("actSave", QStringLiteral("&Save"), file,
                       QKeySequence(QStringLiteral("Ctrl+S")), {});
  actExit_ =
      AddAction("actExit", QStringLiteral("E&xit"), file, QKeySequence(QStringLiteral("Alt+X")),
                QStringLiteral("Press to quit the demo-program"));
  actCut_ = AddAction("actCut", QStringLiteral("Cu&t"), edit,
                      QKeySequence(QStringLiteral("Ctrl+X")), QStringLiteral("Cut"));
  actCopy_ = AddAction("actCopy", QStringLiteral("&Copy"), edit,
                       QKeySequence(QStringLiteral("Ctrl+C")), QStringLiteral("Copy"));
  actPaste_ = AddAction("actPaste", QStringLiteral("&Paste"), edit,
                        QKeySequence(QStringLiteral("Ctrl+V")), QStringLiteral("Paste"));
  actFormatCells_ = AddAction("actFormatCells", QStringLiteral("Format Cells..."), cells, {}, {});
  actDeleteCells_ = AddAction("actDeleteCells", QStringLiteral("Delete..."), cells, {}, {});
  actInsertCells_ = AddAction("actInsertCells", QStringLiteral("Insert..."), cells, {}, {});
  actSetPrintArea_ = AddAction("actSetPrintArea", QStringLiteral("&Set Print Area"), none, {}, {});
  actClearPrintArea_ =
      AddAction("actClearPrintArea", QStringLiteral("&Clear Print Area"), none, {}, {});
  actPageSetup_ = AddAction("actPageSetup", QStringLiteral("Page &Setup"), none, {},
                            QStringLiteral("Page Setup"));
  actPreview_ = AddAction("actPreview", QStringLiteral("Print Pre&view"), none, {},
                          QStringLiteral("Print Preview"));
  actPrint_ = AddAction("actPrint", QStringLiteral("&Print"), none, {}, QStringLiteral("Print"));
  actDesigner_ = AddAction("actDesigner", QStringLiteral("Printing &Designer"), none, {},
                           QStringLiteral("Printing Designer"));
  actImageAntiAliasing_ =
      AddAction("actImageAntiAliasing", QStringLiteral("Image Anti-Aliasing"), none, {},
                QStringLiteral("Improve the quality of resized images"));
  actAbout_ =
      AddAction("actAbout", QStringLiteral("&About this demo"), help, {},
                QStringLiteral("Displays the brief description of the current demo features"));

  // The check mark starts on, but setChecked emits no triggered signal, so SetImageSmoothing is
  // not called here, only when the user toggles the action.
  actImageAntiAliasing_->setCheckable(true);
  actImageAntiAliasing_->setChecked(true);
  connect(actImageAntiAliasing_, &QAction::triggered, this,
          [this] { SetImageSmoothing(actImageAntiAliasing_->isChecked()); });

  // Must follow the AddAction calls above, because BuildMenus and BuildToolBar insert the act*_
  // pointers as they are at that moment.
  BuildMenus();
  BuildToolBar();
  sbMain_ = new QStatusBar(this);
  sbMain_->setObjectName(QStringLiteral("sbMain"));
  setStatusBar(sbMain_);
}

TVantorPreviewMainForm::~TVantorPreviewMainForm() = default;

// The action is parented to the window, so the window deletes it. A second call with the same name
// replaces the earlier entry in actions_.
QAction* TVantorPreviewMainForm::AddAction(const char* name, const QString& caption,
                                           const QString& category, const QKeySequence& shortcut,
                                           const QString& hint) {
  auto* action = new QAction(caption, this);
  action->setObjectName(QString::fromLatin1(name));
  action->setProperty("category", category);
  action->setShortcut(shortcut);
  // Window-wide shortcuts, so they work wherever the focus is inside the window.
  action->setShortcutContext(Qt::WindowShortcut);
  // Skipping an empty hint leaves Qt's fallback tip (the caption) in place. The status tip is
  // always set, even to an empty string.
  if (!hint.isEmpty()) action->setToolTip(hint);
  action->setStatusTip(hint);
  // Adding the action to the window itself keeps its window-wide shortcut working even when it
  // appears in no visible menu.
  addAction(action);
  actions_[name] = action;
  return action;
}

void TVantorPreviewMainForm::BuildMenus() {
  mmMain_ = menuBar();
  mmMain_->setObjectName(QStringLiteral("mmMain"));
  // `parent` is either the menu bar or a menu. Anything that is not a QMenuBar is assumed to be a
  // QMenu.
  auto addMenu = [this](QWidget* parent, const char* name, const QString& caption) {
    QMenu* menu = nullptr;
    if (auto* bar = qobject_cast<QMenuBar*>(parent))
      menu = bar->addMenu(caption);
    else
      menu = static_cast<QMenu*>(parent)->addMenu(caption);
    menu->setObjectName(QString::fromLatin1(name));
    menus_[name] = menu;
    return menu;
  };

  QMenu* fileMenu = addMenu(mmMain_, "miFile", QStringLiteral("&File"));
  fileMenu->addAction(actOpen_);
  fileMenu->addAction(actSave_);
  fileMenu->addSeparator();
  QMenu* printArea = addMenu(fileMenu, "miPrintArea", QStringLiteral("Print &Area"));
  printArea->addAction(actSetPrintArea_);
  printArea->addAction(actClearPrintArea_);
  fileMenu->addAction(actPageSetup_);
  fileMenu->addAction(actPreview_);
  fileMenu->addAction(actPrint_);
  fileMenu->addSeparator();
  fileMenu->addAction(actExit_);

  QMenu* editMenu = addMenu(mmMain_, "miEdit", QStringLiteral("&Edit"));
  editMenu->addAction(actCut_);
  editMenu->addAction(actCopy_);
  editMenu->addAction(actPaste_);
  editMenu->addSeparator();
  QMenu* cellsMenu = addMenu(editMenu, "miCells", QStringLiteral("C&ells"));
  cellsMenu->addAction(actFormatCells_);
  cellsMenu->addAction(actDeleteCells_);
  cellsMenu->addAction(actInsertCells_);

  QMenu* optionsMenu = addMenu(mmMain_, "miOptions", QStringLiteral("&Options"));
  // The designer stays in the menu but hidden: the item is there for the tool bar's sake.
  auto* designerItem = new QAction(actDesigner_->text(), optionsMenu);
  designerItem->setObjectName(QStringLiteral("miDesigner"));
  // A separate action that forwards to actDesigner_, so hiding it leaves actDesigner_ and its tool
  // bar button visible.
  connect(designerItem, &QAction::triggered, actDesigner_, &QAction::trigger);
  designerItem->setVisible(false);
  optionsMenu->addAction(designerItem);
  optionsMenu->addAction(actImageAntiAliasing_);
  QMenu* previewStyle =
      addMenu(optionsMenu, "miPreviewDialogStyle", QStringLiteral("Preview Dialog Style"));
  // Hidden menus still exist and stay in menus_, so Menu("miPreviewDialogStyle") and
  // Menu("miDialogsLookAndFeel") still return them.
  previewStyle->menuAction()->setVisible(false);
  QMenu* lookAndFeel =
      addMenu(optionsMenu, "miDialogsLookAndFeel", QStringLiteral("Dialogs LookAndFeel"));
  lookAndFeel->menuAction()->setVisible(false);
  QMenu* kind = addMenu(lookAndFeel, "miKind", QStringLiteral("&Kind"));
  // A QActionGroup is exclusive by default, so checking one kind unchecks the others.
  kindGroup_ = new QActionGroup(this);
  // The order matches TKind, so each index equals its enum value: 0 flat, 1 standard, 2 ultra
  // flat, 3 Office 11.
  const std::pair<const char*, const char*> kinds[] = {{"miKindFlat", "&Flat"},
                                                       {"miKindStandard", "&Standard"},
                                                       {"miKindUltraFlat", "&Ultra Flat"},
                                                       {"miKindOffice11", "Office 11"}};
  for (int tag = 0; tag < 4; ++tag) {
    auto* item = kind->addAction(QString::fromUtf8(kinds[tag].second));
    item->setObjectName(QString::fromLatin1(kinds[tag].first));
    item->setCheckable(true);
    // Starts with the ultra flat item checked, matching the default Kind of TPSDialogsLookAndFeel.
    item->setChecked(tag == TPSDialogsLookAndFeel::lfUltraFlat);
    item->setData(tag);
    kindGroup_->addAction(item);
    // Registering the kind items in actions_ lets Action("miKindFlat") find them, even though
    // AddAction did not create them.
    actions_[kinds[tag].first] = item;
    connect(item, &QAction::triggered, this, [this, tag] { LookAndFeelClick(tag); });
  }
  // Kept outside the kind group so it can be checked together with a kind. Checked at start to
  // match the default NativeStyle of true.
  auto* nativeStyle = lookAndFeel->addAction(QStringLiteral("&Native Style"));
  nativeStyle->setObjectName(QStringLiteral("miNativeStyle"));
  nativeStyle->setCheckable(true);
  nativeStyle->setChecked(true);
  nativeStyle->setData(4);
  actions_["miNativeStyle"] = nativeStyle;
  connect(nativeStyle, &QAction::triggered, this, [this] { LookAndFeelClick(4); });

  QMenu* helpMenu = addMenu(mmMain_, "miHelp", QStringLiteral("&Help"));
  // A separate item, so the menu shows "&About..." while the triggered signal still reaches
  // actAbout_.
  auto* aboutItem = new QAction(QStringLiteral("&About..."), helpMenu);
  aboutItem->setObjectName(QStringLiteral("miAbout"));
  connect(aboutItem, &QAction::triggered, actAbout_, &QAction::trigger);
  helpMenu->addAction(aboutItem);
}

void TVantorPreviewMainForm::BuildToolBar() {
  toolBar1_ = addToolBar(QStringLiteral("ToolBar1"));
  toolBar1_->setObjectName(QStringLiteral("ToolBar1"));
  // The printing actions come first, then a separator, then the file and edit actions.
  // actDesigner_ is visible here although its menu item is hidden.
  for (QAction* action :
       {actPageSetup_, actPreview_, actPrint_, actDesigner_, actImageAntiAliasing_})
    toolBar1_->addAction(action);
  toolBar1_->addSeparator();
  for (QAction* action : {actOpen_, actSave_, actCut_, actCopy_, actPaste_})
    toolBar1_->addAction(action);
}

// For example, clicking Flat (tag 0) checks group item 0, sets Kind to 0, unchecks native style
// and so stores NativeStyle false. For tag 4 (or higher), Qt has already toggled the native item
// before triggered fires, so NativeStyle takes its new state and Kind stays as it was.
void TVantorPreviewMainForm::LookAndFeelClick(int tag) {
  // at() throws for a missing name, but BuildMenus always registers "miNativeStyle".
  QAction* nativeStyle = actions_.at("miNativeStyle");
  if (tag < 4) {
    // Indexes the group by tag, which works because the items were added in tag order.
    kindGroup_->actions().at(tag)->setChecked(true);
    psEngineController1_.DialogsLookAndFeel.Kind = tag;
    nativeStyle->setChecked(false);
  }
  psEngineController1_.DialogsLookAndFeel.NativeStyle = nativeStyle->isChecked();
}

// Unlike at(), an unknown name yields nullptr rather than an exception.
QAction* TVantorPreviewMainForm::Action(const std::string& name) const {
  auto it = actions_.find(name);
  return it == actions_.end() ? nullptr : it->second;
}

QMenu* TVantorPreviewMainForm::Menu(const std::string& name) const {
  auto it = menus_.find(name);
  return it == menus_.end() ? nullptr : it->second;
}

}  // namespace vantor
