// The Format Cells dialog: number format, alignment, font, border, fill and protection of the
// selected cells, written through the style wrappers on OK.
#pragma once

#include <array>

#include <QDialog>

#include "app/dialogs/format_cells_changes.h"
#include "model/cell_style_handle.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QSpinBox;
class QTabWidget;

namespace vantor {

class TColorButton;
class TSpreadSheetTableView;

// The dialog without its modal loop, so that tests can set values and accept directly. It shows
// the focused cell's style (the default style when there is no cell) and remembers which
// attributes the user touched; accepting writes exactly those to the selection. Widgets carry
// object names ("bold", "fillStyle", "borderStyleLeft", ...) for tests to find them.
class TFormatCellsDialog : public QDialog {
  Q_OBJECT

 public:
  TFormatCellsDialog(QWidget* parent, TSpreadSheetTableView& view);

  // The attributes touched so far, with their current values.
  const TFormatCellsChanges& Changes() const noexcept { return changes_; }

  // Writes the changes (inside the exception guard: a failure keeps the dialog open).
  void accept() override;

 private:
  QWidget* CreateNumberPage();
  QWidget* CreateAlignmentPage();
  QWidget* CreateFontPage();
  QWidget* CreateBorderPage();
  QWidget* CreateFillPage();
  QWidget* CreateProtectionPage();
  void LoadStyle(const TSpreadSheetCellStyleHandle& style);
  void FillFormatList();
  void UpdateSample();
  void SetAllBorders(TSpreadSheetCellBorderStyle style);
  TColorButton* AddColorButton(const char* name);

  TSpreadSheetTableView& view_;
  TFormatCellsChanges changes_;
  bool loading_ = true;  // values shown by the dialog itself are no user changes

  QTabWidget* tabs_ = nullptr;
  QComboBox* category_ = nullptr;
  QListWidget* formats_ = nullptr;
  QLineEdit* formatCode_ = nullptr;
  QLabel* sample_ = nullptr;
  QComboBox* alignHorz_ = nullptr;
  QComboBox* alignVert_ = nullptr;
  QSpinBox* indent_ = nullptr;
  QCheckBox* wordWrap_ = nullptr;
  QCheckBox* shrinkToFit_ = nullptr;
  QSpinBox* rotation_ = nullptr;
  QComboBox* fontName_ = nullptr;
  QSpinBox* fontSize_ = nullptr;
  QCheckBox* bold_ = nullptr;
  QCheckBox* italic_ = nullptr;
  QCheckBox* underline_ = nullptr;
  QCheckBox* strikeOut_ = nullptr;
  TColorButton* fontColor_ = nullptr;
  std::array<QComboBox*, kBorderCount> borderStyle_{};
  std::array<TColorButton*, kBorderCount> borderColor_{};
  QComboBox* fillStyle_ = nullptr;
  TColorButton* backgroundColor_ = nullptr;
  TColorButton* patternColor_ = nullptr;
  QCheckBox* locked_ = nullptr;
  QCheckBox* hidden_ = nullptr;
};

// Shows the modal dialog for the sheet's selection; true when the user pressed OK and the
// styles were written.
bool ExecuteFormatCellsDialog(QWidget* parent, TSpreadSheetTableView& view);

}  // namespace vantor
