// The dialog that asks how Insert... and Delete... shift the cells.
#pragma once

#include <optional>

#include <QDialog>

#include "model/table_view.h"

class QRadioButton;

namespace vantor {

// The dialog without its modal loop, so that tests can choose and accept directly. The radio
// buttons are named "shiftHorizontally", "shiftVertically", "entireRow" and "entireColumn", the
// buttons box "buttons".
class TCellsModificationDialog : public QDialog {
  Q_OBJECT

 public:
  TCellsModificationDialog(QWidget* parent, bool deleting);

  TSpreadSheetCellsModification Modification() const;
  void SetModification(TSpreadSheetCellsModification value);

 private:
  QRadioButton* shiftHorizontally_;
  QRadioButton* shiftVertically_;
  QRadioButton* entireRow_;
  QRadioButton* entireColumn_;
};

// Shows the modal dialog; none when the user cancels.
std::optional<TSpreadSheetCellsModification> ExecuteCellsModificationDialog(QWidget* parent,
                                                                            bool deleting);

}  // namespace vantor
