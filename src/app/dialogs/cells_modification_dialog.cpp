/*
 * Builds the Insert or Delete dialog with four exclusive radio choices and OK/Cancel, and maps
 * between the checked choice and a TSpreadSheetCellsModification. The deleting flag only changes
 * the title and the wording of the two shift choices. Modification reads the buttons back in a
 * fixed order, and ExecuteCellsModificationDialog wraps the modal run.
 */
#include "app/dialogs/cells_modification_dialog.h"

#include <QDialogButtonBox>
#include <QRadioButton>
#include <QVBoxLayout>

namespace vantor {

TCellsModificationDialog::TCellsModificationDialog(QWidget* parent, bool deleting)
    : QDialog(parent) {
  setObjectName("cellsModificationDialog");
  setWindowTitle(deleting ? tr("Delete") : tr("Insert"));
  auto* layout = new QVBoxLayout(this);
  // Every choice is a child of the dialog, so Qt's auto-exclusive radio buttons form one group;
  // the object names let tests find them.
  auto addChoice = [&](const QString& text, const char* name) {
    auto* button = new QRadioButton(text, this);
    button->setObjectName(name);
    layout->addWidget(button);
    return button;
  };
  shiftHorizontally_ =
      addChoice(deleting ? tr("Shift cells &left") : tr("Shift cells &right"), "shiftHorizontally");
  shiftVertically_ =
      addChoice(deleting ? tr("Shift cells &up") : tr("Shift cells &down"), "shiftVertically");
  entireRow_ = addChoice(tr("Entire &row"), "entireRow");
  entireColumn_ = addChoice(tr("Entire &column"), "entireColumn");
  // Shift vertically is the initial choice, so Modification returns cmShiftCellsVertically until
  // another choice is checked.
  shiftVertically_->setChecked(true);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  buttons->setObjectName("buttons");
  layout->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

TSpreadSheetCellsModification TCellsModificationDialog::Modification() const {
  if (shiftHorizontally_->isChecked()) return cmShiftCellsHorizontally;
  if (entireRow_->isChecked()) return cmShiftRows;
  if (entireColumn_->isChecked()) return cmShiftColumns;
  // This is also what remains when none of the other three choices is checked.
  return cmShiftCellsVertically;
}

void TCellsModificationDialog::SetModification(TSpreadSheetCellsModification value) {
  switch (value) {
    case cmShiftCellsHorizontally:
      shiftHorizontally_->setChecked(true);
      break;
    case cmShiftCellsVertically:
      shiftVertically_->setChecked(true);
      break;
    case cmShiftRows:
      entireRow_->setChecked(true);
      break;
    case cmShiftColumns:
      entireColumn_->setChecked(true);
      break;
  }
}

std::optional<TSpreadSheetCellsModification> ExecuteCellsModificationDialog(QWidget* parent,
                                                                            bool deleting) {
  TCellsModificationDialog dialog(parent, deleting);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.Modification();
}

}  // namespace vantor
