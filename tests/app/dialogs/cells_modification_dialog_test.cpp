/*
 * Checks the dialog that asks how cells are inserted or deleted, using data-driven Qt Test slots.
 * Insertion offers right and down shifts, deletion offers left and up, and both start with the
 * vertical shift chosen. The modal helper is driven by a zero-delay timer that clicks a radio
 * button and then OK or Cancel once the dialog's event loop runs. OK yields the chosen
 * TSpreadSheetCellsModification and Cancel yields an empty optional.
 */
#include <QApplication>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QtTest>

#include "app/dialogs/cells_modification_dialog.h"

namespace vantor {

class CellsModificationDialogTest : public QObject {
  Q_OBJECT

 private slots:
  // Each row gives the deleting flag and the expected title and labels. Labels are compared with
  // their '&' mnemonic markers removed.
  void ShowsTheChoicesOfTheCommand_data() {
    QTest::addColumn<bool>("deleting");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("horizontal");
    QTest::addColumn<QString>("vertical");
    QTest::newRow("insert") << false << "Insert"
                            << "Shift cells right"
                            << "Shift cells down";
    QTest::newRow("delete") << true << "Delete"
                            << "Shift cells left"
                            << "Shift cells up";
  }
  void ShowsTheChoicesOfTheCommand() {
    QFETCH(bool, deleting);
    QFETCH(QString, title);
    QFETCH(QString, horizontal);
    QFETCH(QString, vertical);
    TCellsModificationDialog dialog(nullptr, deleting);
    QCOMPARE(dialog.windowTitle(), title);
    QCOMPARE(Label(dialog, "shiftHorizontally"), horizontal);
    QCOMPARE(Label(dialog, "shiftVertically"), vertical);
    QCOMPARE(Label(dialog, "entireRow"), QString("Entire row"));
    QCOMPARE(Label(dialog, "entireColumn"), QString("Entire column"));
    // Excel's default: the cells below move.
    QVERIFY(dialog.findChild<QRadioButton*>("shiftVertically")->isChecked());
    QCOMPARE(dialog.Modification(), cmShiftCellsVertically);
  }

  void ReturnsTheChosenModification_data() {
    QTest::addColumn<bool>("deleting");
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("expected");
    for (bool deleting : {false, true}) {
      const char* command = deleting ? "delete " : "insert ";
      // Rows are named like "insert horizontally". The enum goes in as int to match the int column
      // declared above, and the test compares it as int.
      QTest::addRow("%shorizontally", command)
          << deleting << "shiftHorizontally" << int{cmShiftCellsHorizontally};
      QTest::addRow("%svertically", command)
          << deleting << "shiftVertically" << int{cmShiftCellsVertically};
      QTest::addRow("%srow", command) << deleting << "entireRow" << int{cmShiftRows};
      QTest::addRow("%scolumn", command) << deleting << "entireColumn" << int{cmShiftColumns};
    }
  }
  void ReturnsTheChosenModification() {
    QFETCH(bool, deleting);
    QFETCH(QString, button);
    QFETCH(int, expected);
    // Through the real modal loop: the choice is clicked and OK pressed once it is shown.
    QTimer::singleShot(0, [button] {
      // activeModalWidget is non-null only once the dialog's modal loop is running, which is why
      // this lambda is queued by the timer rather than run before the call.
      QWidget* dialog = QApplication::activeModalWidget();
      QVERIFY(dialog);
      dialog->findChild<QRadioButton*>(button)->click();
      dialog->findChild<QDialogButtonBox*>("buttons")->button(QDialogButtonBox::Ok)->click();
    });
    const std::optional<TSpreadSheetCellsModification> result =
        ExecuteCellsModificationDialog(nullptr, deleting);
    QVERIFY(result.has_value());
    QCOMPARE(int{*result}, expected);
  }

  void CancelReturnsNothing() {
    QTimer::singleShot(0, [] {
      QWidget* dialog = QApplication::activeModalWidget();
      QVERIFY(dialog);
      // Picking a choice other than the default before Cancel shows that the choice is discarded,
      // not merely left unset.
      dialog->findChild<QRadioButton*>("entireRow")->click();
      dialog->findChild<QDialogButtonBox*>("buttons")->button(QDialogButtonBox::Cancel)->click();
    });
    QVERIFY(!ExecuteCellsModificationDialog(nullptr, true).has_value());
  }

 private:
  // Returns the radio button's text without '&' markers. When the button is missing it returns
  // "<missing name>", so the comparison fails with a readable value instead of dereferencing null.
  static QString Label(const QWidget& dialog, const char* name) {
    const auto* button = dialog.findChild<QRadioButton*>(name);
    return button ? button->text().remove('&') : QString("<missing %1>").arg(name);
  }
};

}  // namespace vantor

QTEST_MAIN(vantor::CellsModificationDialogTest)
#include "cells_modification_dialog_test.moc"
