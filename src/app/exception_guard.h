// No exception ever crosses Qt's event loop: every slot and event handler of ours runs its work
// through Guarded, which hands a failure to the application's exception handling (a message
// box with the error's text; the silent abort shows nothing).
#pragma once

#include <exception>
#include <functional>
#include <string>

namespace vantor {

// Reports an exception to the user; EAbort is dropped silently.
void HandleException(std::exception_ptr error) noexcept;

// Where reported messages go: a message box by default; tests record them instead.
using TExceptionReporter = std::function<void(const std::string& message)>;
// Returns the previous reporter.
TExceptionReporter SetExceptionReporter(TExceptionReporter reporter);

template <class Work>
void Guarded(Work&& work) noexcept {
  try {
    work();
  } catch (...) {
    HandleException(std::current_exception());
  }
}

}  // namespace vantor
