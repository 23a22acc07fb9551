// The root of every exception the system raises on purpose, and the failures of files and
// streams, which the platform layer raises itself.
#pragma once

#include <exception>
#include <string>

namespace vantor {

class EException : public std::exception {
 public:
  explicit EException(std::string message) : message_(std::move(message)) {}
  const char* what() const noexcept override { return message_.c_str(); }
  const std::string& Message() const noexcept { return message_; }

 private:
  std::string message_;
};

// A stream that cannot deliver or take what was asked of it.
class EStreamError : public EException {
  using EException::EException;
};
// A file that cannot be opened for reading: "Cannot open file \"name\". reason".
class EFOpenError : public EStreamError {
  using EStreamError::EStreamError;
};
// A file that cannot be created or written: "Cannot create file \"name\". reason".
class EFCreateError : public EStreamError {
  using EStreamError::EStreamError;
};

}  // namespace vantor
