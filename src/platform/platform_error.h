// Failures of the platform layer, under the system's exception root; the format layer catches
// these and reports them with its own messages ("Document is corrupted" and the like).
#pragma once

#include <stdexcept>
#include <string>

#include "platform/exceptions.h"

namespace vantor {

// Root of the failures that come from the data the platform was given (a damaged archive, a
// malformed XML part, a limit exceeded). Misuse by the calling code (a duplicate entry name, an
// end tag without a start tag) raises std::logic_error or std::invalid_argument instead.
class EPlatformError : public EException {
 public:
  using EException::EException;
};

}  // namespace vantor
