// The value type cells exchange with formulas, formats and the shell (what AsVariant reads and
// writes). A date holds the spreadsheet serial number of the workbook's date system.
#pragma once

#include <cstdint>
#include <string>
#include <variant>

namespace vantor {

struct TVarCurrency {
  int64_t Scaled = 0;  // the amount times 10000
  bool operator==(const TVarCurrency&) const = default;
};

struct TVarDate {
  double Serial = 0;
  bool operator==(const TVarDate&) const = default;
};

struct TVarNull {
  bool operator==(const TVarNull&) const = default;
};

class TVariant {
 public:
  using Data = std::variant<std::monostate, TVarNull, bool, uint8_t, int32_t, int64_t, double,
                            TVarCurrency, TVarDate, std::string>;

  TVariant() = default;
  TVariant(bool v) : data_(v) {}
  TVariant(uint8_t v) : data_(v) {}
  TVariant(int32_t v) : data_(v) {}
  TVariant(int64_t v) : data_(v) {}
  TVariant(double v) : data_(v) {}
  TVariant(TVarCurrency v) : data_(v) {}
  TVariant(TVarDate v) : data_(v) {}
  TVariant(TVarNull v) : data_(v) {}
  TVariant(std::string v) : data_(std::move(v)) {}
  TVariant(const char* v) : data_(std::string(v)) {}

  bool IsEmpty() const { return std::holds_alternative<std::monostate>(data_); }
  bool IsNull() const { return std::holds_alternative<TVarNull>(data_); }
  bool IsEmptyOrNull() const { return IsEmpty() || IsNull(); }
  bool IsBoolean() const { return std::holds_alternative<bool>(data_); }
  bool IsByte() const { return std::holds_alternative<uint8_t>(data_); }
  bool IsString() const { return std::holds_alternative<std::string>(data_); }
  bool IsDate() const { return std::holds_alternative<TVarDate>(data_); }
  bool IsCurrency() const { return std::holds_alternative<TVarCurrency>(data_); }
  // Any numeric kind: integers, double, currency and date.
  bool IsNumeric() const;

  template <class T>
  bool Is() const {
    return std::holds_alternative<T>(data_);
  }
  template <class T>
  const T& Get() const {
    return std::get<T>(data_);
  }
  const Data& Value() const { return data_; }

  // The number a numeric or Boolean value stands for; 0 for anything else.
  double AsNumber() const;

  bool operator==(const TVariant&) const = default;

 private:
  Data data_;
};

}  // namespace vantor
