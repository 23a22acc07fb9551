/*
 * Formats a value through one of the stored sections: non-numeric kinds go to a fourth section or
 * to General, numbers to the section Choose selects by sign or by bracket condition. When the
 * negative section is chosen by sign, it receives the magnitude so that section alone decides how
 * the sign appears.
 */
#include "numfmt/conditional_format.h"

namespace vantor {

const TSimpleNumberFormat* TConditionalNumberFormat::Choose(double number, bool& negate) const {
  negate = false;
  const size_t count = parts_.size();
  // Only the first two sections are checked for a condition to decide the mode.
  const bool conditional =
      parts_[0]->Condition().has_value() || (count > 1 && parts_[1]->Condition().has_value());
  if (conditional) {
    // As spreadsheets do: the first section whose condition holds; a section without a
    // condition after a conditional one takes every other number.
    const size_t numericCount = count > 3 ? 3 : count;
    for (size_t i = 0; i < numericCount; ++i) {
      const TSimpleNumberFormat* part = parts_[i].get();
      if (part->ValueType() == nftText) continue;
      if (!part->Condition() || part->Condition()->Matches(number)) return part;
    }
    // No condition matched, so the caller falls back to General.
    return nullptr;
  }
  // With two sections, zero and positives share the first.
  if (count == 2) {
    if (number < 0) {
      negate = true;
      return parts_[1].get();
    }
    return parts_[0].get();
  }
  // Three or more sections: negatives take the second, zero the third, positives the first; e.g.
  // -5 goes to the second section as 5.
  if (number < 0) {
    negate = true;
    return parts_[1].get();
  }
  if (number == 0) return parts_[2].get();
  return parts_[0].get();
}

void TConditionalNumberFormat::Format(const TVariant& value, TSpreadSheetCellDataType kind,
                                      double number, TNumberFormatContext& context) const {
  if (!IsNumericKind(kind)) {
    if (parts_.size() == 4) {
      parts_[3]->Format(value, kind, number, context);
      return;
    }
    TGeneralNumberFormat::Instance().Format(value, kind, number, context);
    return;
  }
  bool negate = false;
  const TSimpleNumberFormat* part = Choose(number, negate);
  if (!part) {
    TGeneralNumberFormat::Instance().Format(value, kind, number, context);
    return;
  }
  if (negate) {
    part->Format(TVariant(-number), kind, -number, context);
    return;
  }
  part->Format(value, kind, number, context);
}

}  // namespace vantor
