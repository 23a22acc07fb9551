/*
 * Implements the two TVariant queries that must inspect every alternative: the numeric-kind test
 * and the conversion to double.
 */
#include "model/variant.h"

namespace vantor {

bool TVariant::IsNumeric() const {
  // Boolean is not numeric here, although AsNumber still turns it into 1 or 0.
  return Is<uint8_t>() || Is<int32_t>() || Is<int64_t>() || Is<double>() || Is<TVarCurrency>() ||
         Is<TVarDate>();
}

double TVariant::AsNumber() const {
  struct Visitor {
    double operator()(bool v) const { return v ? 1.0 : 0.0; }
    double operator()(uint8_t v) const { return v; }
    double operator()(int32_t v) const { return v; }
    double operator()(int64_t v) const { return static_cast<double>(v); }
    double operator()(double v) const { return v; }
    // Scaled holds the amount times 10000, so 12345 gives 1.2345.
    double operator()(TVarCurrency v) const { return static_cast<double>(v.Scaled) / 10000.0; }
    double operator()(TVarDate v) const { return v.Serial; }
    // Empty, null and text values all read as 0.
    double operator()(std::monostate) const { return 0.0; }
    double operator()(TVarNull) const { return 0.0; }
    double operator()(const std::string&) const { return 0.0; }
  };
  return std::visit(Visitor{}, data_);
}

}  // namespace vantor
