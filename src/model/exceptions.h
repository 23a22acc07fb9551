// The exception family of the document model and the formats. Messages are resource texts.
#pragma once

#include <string>

#include "platform/exceptions.h"

namespace vantor {

// Ends an operation without a message; the shell swallows it.
class EAbort : public EException {
 public:
  EAbort() : EException("Operation aborted") {}
};

// A value that cannot be converted (a currency amount out of range, a date out of range).
class EConvertError : public EException {
  using EException::EException;
};

// An operation called in a state that does not allow it.
class EInvalidOperation : public EException {
  using EException::EException;
};

// An object used as a class it is not (the active sheet asked for as a table sheet).
class EInvalidCast : public EException {
  using EException::EException;
};

class ESpreadSheetError : public EException {
  using EException::EException;
};
class ESpreadSheetFormatError : public ESpreadSheetError {
  using ESpreadSheetError::ESpreadSheetError;
};
class ESpreadSheetReaderError : public ESpreadSheetFormatError {
  using ESpreadSheetFormatError::ESpreadSheetFormatError;
};
class ESpreadSheetCannotChangePartOfArrayError : public ESpreadSheetError {
  using ESpreadSheetError::ESpreadSheetError;
};
class ESpreadSheetDefinedNameError : public ESpreadSheetError {
  using ESpreadSheetError::ESpreadSheetError;
};
class ESpreadSheetInvalidPasswordError : public ESpreadSheetError {
  using ESpreadSheetError::ESpreadSheetError;
};
class ESpreadSheetProtectionError : public ESpreadSheetError {
  using ESpreadSheetError::ESpreadSheetError;
};
class ESpreadSheetCircularReferencesError : public ESpreadSheetError {
  using ESpreadSheetError::ESpreadSheetError;
};
class ESpreadSheetFormulaIsTooLongError : public ESpreadSheetError {
  using ESpreadSheetError::ESpreadSheetError;
};
class ESpreadSheetNumberFormatError : public ESpreadSheetError {
  using ESpreadSheetError::ESpreadSheetError;
};

}  // namespace vantor
