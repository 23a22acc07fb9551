// A formula engine stand-in for tests below the formula engine: a formula that keeps the text it
// was typed as and evaluates to a fixed value.
#pragma once

#include <memory>
#include <string>

#include "model/formula.h"

namespace vantor::testing_formulas {

class TSourceTextFormula : public TSpreadSheetCustomFormula {
 public:
  TSourceTextFormula(std::string text, double value) : text_(std::move(text)), value_(value) {}
  TVariant Value() const override { return TVariant(value_); }
  TSpreadSheetFormulaErrorCode ErrorCode() const override { return ecNone; }
  std::string SourceText() const override { return text_; }
  std::unique_ptr<TSpreadSheetCustomFormula> Clone() const override {
    return std::make_unique<TSourceTextFormula>(text_, value_);
  }

 private:
  std::string text_;
  double value_;
};

}  // namespace vantor::testing_formulas
