/*
 * Implements section condition matching and the General and Text section renderings. A General or
 * Text section applies its colour, builds the General text of the value, and then runs every
 * element's FormatEmpty into the result text while a TValueTextScope holds that value text. The
 * shared element-less General instance is both the plain General rendering and where a Text
 * section sends values it does not render.
 */
#include "numfmt/simple_number_format.h"

namespace vantor {

// Compares the value against the bound with the chosen operator; an operator outside the
// enumeration falls through to false.
bool TFormatCondition::Matches(double value) const {
  switch (Operator) {
    case coEqual:
      return value == Value;
    case coNotEqual:
      return value != Value;
    case coLess:
      return value < Value;
    case coLessOrEqual:
      return value <= Value;
    case coGreater:
      return value > Value;
    case coGreaterOrEqual:
      return value >= Value;
  }
  return false;
}

void TSimpleNumberFormat::FormatAllEmpty(TNumberFormatContext& context, std::string& out) const {
  for (const auto& element : list_) element->FormatEmpty(context, out);
}

const TGeneralNumberFormat& TGeneralNumberFormat::Instance() {
  static const TGeneralNumberFormat instance{TNumberFormatElements{}};
  return instance;
}

void TGeneralNumberFormat::Format(const TVariant& value, TSpreadSheetCellDataType kind,
                                  double number, TNumberFormatContext& context) const {
  // With no elements the base rendering is used, and numeric kinds are then marked as not text.
  if (list_.empty()) {
    TNumberFormat::Format(value, kind, number, context);
    if (IsNumericKind(kind)) context.Result.IsText = bFalse;
    return;
  }
  ApplyColor(context);
  std::string valueText;
  AppendGeneralValueText(value, kind, number, context.Data, valueText);
  // IsText is saved before the element pass and restored after it, so the elements cannot change
  // whether the result counts as text.
  const TDefaultBoolean isText = context.Result.IsText;
  TValueTextScope scope(&valueText);
  FormatAllEmpty(context, context.Result.Text);
  context.Result.IsText = isText;
}

void TTextNumberFormat::Format(const TVariant& value, TSpreadSheetCellDataType kind, double number,
                               TNumberFormatContext& context) const {
  // Only blank, boolean and string values run this section's elements. Any other kind goes to the
  // shared General instance, which does not apply this section's colour.
  if (kind != cdtBlank && kind != cdtBoolean && kind != cdtString) {
    TGeneralNumberFormat::Instance().Format(value, kind, number, context);
    return;
  }
  ApplyColor(context);
  std::string valueText;
  AppendGeneralValueText(value, kind, number, context.Data, valueText);
  TValueTextScope scope(&valueText);
  FormatAllEmpty(context, context.Result.Text);
}

}  // namespace vantor
