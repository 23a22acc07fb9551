#include "app/application.h"

#include "app/exception_guard.h"
#include "formats/document_io.h"
#include "numfmt/spreadsheet_number_format.h"

namespace vantor {

TVantorApplication::TVantorApplication(int& argc, char** argv) : QApplication(argc, argv) {
  // The name, not the display name: Qt would append a display name to every window caption.
  setApplicationName(QString::fromUtf8(kApplicationTitle));
  setApplicationVersion(QStringLiteral("3.50"));
}

bool TVantorApplication::notify(QObject* receiver, QEvent* event) {
  bool handled = false;
  Guarded([&] { handled = QApplication::notify(receiver, event); });
  return handled;
}

void InitializeServices() {
  RegisterNumberFormats();
  RegisterDocumentFormats();
}

}  // namespace vantor
