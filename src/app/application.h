// The application object: Qt's, with the last line of the exception guard.
#pragma once

#include <QApplication>

namespace vantor {

// The application title, also the caption of the program's message boxes.
inline constexpr const char* kApplicationTitle = "RozozoDivizIRO100Vudevad";

class TVantorApplication final : public QApplication {
 public:
  TVantorApplication(int& argc, char** argv);
  // Anything an event handler lets through is reported here instead of unwinding into Qt.
  bool notify(QObject* receiver, QEvent* event) override;
};

// Registers the process-wide services the window needs (number formats, document formats).
void InitializeServices();

}  // namespace vantor
