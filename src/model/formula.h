// What the document model needs of formulas. The formula engine derives its formula class from
// TSpreadSheetCustomFormula and installs its parser and controller; until then cells hold no
// formulas and typed "=..." text stays a string.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/types.h"
#include "model/variant.h"

namespace vantor {

class TSpreadSheetCell;
class TCustomSpreadSheet;
class TSpreadSheetTableView;

class TSpreadSheetCustomFormula {
 public:
  virtual ~TSpreadSheetCustomFormula() = default;

  TSpreadSheetCell* Owner() const noexcept { return owner_; }
  void SetOwner(TSpreadSheetCell* owner) noexcept { owner_ = owner; }

  // The current result.
  virtual TVariant Value() const = 0;
  virtual TSpreadSheetFormulaErrorCode ErrorCode() const = 0;
  // The formula text as written in the cell, with the leading "=".
  virtual std::string SourceText() const = 0;
  virtual bool IsArrayFormula() const { return false; }
  virtual std::unique_ptr<TSpreadSheetCustomFormula> Clone() const = 0;

 private:
  TSpreadSheetCell* owner_ = nullptr;
};

// The workbook's formula bookkeeping; the formula engine replaces it with its own.
class TSpreadSheetFormulaController {
 public:
  virtual ~TSpreadSheetFormulaController() = default;
  // Recalculates every formula (automatic calculation). Must not record data changes.
  virtual void Recalculate() {}
  // Finishes pending work after change processing.
  virtual void ProcessPending() {}
  // True while the controller writes the cells of an array formula.
  virtual bool IsUpdatingArrayDependents() const { return false; }
  // The areas of the multi-cell array formulas of a sheet.
  virtual std::vector<TRect> ArrayFormulaAreas(const TSpreadSheetTableView&) const { return {}; }
  // Rewrites every formula and defined name after cells of `area` were inserted (moving what
  // was there to the target origin) or deleted (target origin -1 on the shifted axis).
  virtual void UpdateReferences(TSpreadSheetTableView&, bool /*inserting*/, const TRect& /*area*/,
                                int /*targetColumn*/, int /*targetRow*/) {}
  // The area of the array formula a cell belongs to, when it belongs to one.
  virtual std::optional<TRect> ArrayFormulaArea(const TSpreadSheetCell&) const {
    return std::nullopt;
  }
  // The value of a formula text evaluated on a sheet; empty when it cannot be evaluated or ends
  // with an error code.
  virtual TVariant EvaluateExpression(const std::string&, TSpreadSheetTableView&) {
    return TVariant();
  }
  // Parses formula text for a cell; none when the text is not a formula or does not parse.
  virtual std::unique_ptr<TSpreadSheetCustomFormula> Parse(TSpreadSheetCell&, const std::string&) {
    return nullptr;
  }
};

}  // namespace vantor
