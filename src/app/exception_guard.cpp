/*
 * Routes the exceptions caught by Guarded to one replaceable reporter; by default, a critical
 * message box over the active window, titled with the application name. HandleException rethrows
 * the stored exception to pick the message: EAbort is dropped, a std::exception gives its what()
 * text, and anything else gives "Unknown error".
 */
#include "app/exception_guard.h"

#include <QApplication>
#include <QMessageBox>
#include <QString>

#include "model/exceptions.h"

namespace vantor {
namespace {

void ShowInMessageBox(const std::string& message) {
  QMessageBox::critical(QApplication::activeWindow(), QApplication::applicationName(),
                        QString::fromStdString(message));
}

TExceptionReporter& Reporter() {
  static TExceptionReporter reporter = ShowInMessageBox;
  return reporter;
}

}  // namespace

TExceptionReporter SetExceptionReporter(TExceptionReporter reporter) {
  TExceptionReporter previous = std::move(Reporter());
  // A null reporter restores the message box, so Reporter() is never left empty.
  Reporter() = reporter ? std::move(reporter) : TExceptionReporter(ShowInMessageBox);
  return previous;
}

void HandleException(std::exception_ptr error) noexcept {
  try {
    std::string message;
    try {
      std::rethrow_exception(error);
    } catch (const EAbort&) {
      return;
    } catch (const std::exception& e) {
      message = e.what();
    } catch (...) {
      message = "Unknown error";
    }
    Reporter()(message);
  } catch (...) {
    // Reporting must never throw back into the event loop.
  }
}

}  // namespace vantor
