/*
 * Holds what every sheet shares. Caption, position, visibility and activity are kept in or
 * delegated to the owning workbook, and change flags go to the workbook at once or are held while
 * BeginUpdate/EndUpdate nesting is open. Also decides when a sheet name must be quoted in formula
 * text: names with other characters, a leading digit, or a shape that reads as an A1 or R1C1
 * reference.
 */
#include "model/sheet.h"

#include <cctype>

#include "model/exceptions.h"
#include "model/spreadsheet.h"
#include "platform/text.h"

namespace vantor {

TSpreadSheetCustomView::TSpreadSheetCustomView(TCustomSpreadSheet& spreadSheet)
    : spreadSheet_(&spreadSheet) {}

TSpreadSheetCustomView::~TSpreadSheetCustomView() = default;

void TSpreadSheetCustomView::SetCaptionInternal(std::string caption) {
  caption_ = std::move(caption);
  // The quoting flag is recomputed each time, so it always matches the stored caption.
  isCaptionMustBeEscaped_ = IsSheetNameMustBeEscaped(caption_);
}

void TSpreadSheetCustomView::SetCaption(std::string_view caption) {
  std::string cleaned = TCustomSpreadSheet::CleanCaption(caption);
  // Because case is ignored, a case-only rename such as "Sheet1" to "SHEET1" returns here and
  // keeps the old spelling.
  if (SameTextIgnoreCase(cleaned, caption_)) return;
  // A sheet needs a name, and no two sheets may share one: refused silently, old name kept.
  if (cleaned.empty() || spreadSheet_->IsCaptionUsed(cleaned, this)) throw EAbort();
  SetCaptionInternal(std::move(cleaned));
  AddChanges({sscLayout, sscModified});
}

int TSpreadSheetCustomView::Index() const {
  return spreadSheet_->IndexOfSheet(this);
}

void TSpreadSheetCustomView::SetIndex(int index) {
  spreadSheet_->MoveSheet(this, index);
}

void TSpreadSheetCustomView::SetVisible(bool visible) {
  if (visible_ == visible) return;
  visible_ = visible;
  spreadSheet_->SheetVisibilityChanged();
}

bool TSpreadSheetCustomView::Active() const {
  return spreadSheet_->ActiveSheet() == this;
}

void TSpreadSheetCustomView::SetActive(bool active) {
  // Passing false does nothing. If this sheet is hidden, the workbook activates an earlier visible
  // sheet instead.
  if (active) spreadSheet_->SetActiveSheetIndex(Index());
}

void TSpreadSheetCustomView::BeginUpdate() {
  ++lockCount_;
}

void TSpreadSheetCustomView::EndUpdate() {
  // Only the outermost EndUpdate sends, and a surplus EndUpdate at zero is ignored. The pending
  // set is copied and cleared before sending, so changes added while the workbook processes start
  // from an empty set.
  if (lockCount_ > 0 && --lockCount_ == 0 && !unsentChanges_.Empty()) {
    const TSpreadSheetChanges changes = unsentChanges_;
    unsentChanges_.Clear();
    spreadSheet_->AddChanges(changes);
  }
}

void TSpreadSheetCustomView::AddChanges(TSpreadSheetChanges changes) {
  // changes_ collects everything, locked or not, until ProcessChanges clears it.
  changes_ += changes;
  if (lockCount_ > 0) {
    unsentChanges_ += changes;
    return;
  }
  spreadSheet_->AddChanges(changes);
}

namespace {

bool IsAsciiLetter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}
bool IsAsciiDigit(char c) {
  return c >= '0' && c <= '9';
}

// "A1", "XFD1048576", "R1C1", "R", "C" and their relatives read as references.
bool LooksLikeReference(std::string_view name) {
  const std::string upper = UpperCase(name);
  size_t i = 0;
  while (i < upper.size() && IsAsciiLetter(upper[i])) ++i;
  // A run of one to three letters followed by at least one character, all digits; for example,
  // "AB12" matches and "ABCD1" does not.
  if (i > 0 && i <= 3 && i < upper.size()) {
    size_t j = i;
    while (j < upper.size() && IsAsciiDigit(upper[j])) ++j;
    if (j == upper.size()) return true;
  }
  // R1C1 forms: R, C, Rn, Cn, RnCn.
  if (upper.empty() || (upper[0] != 'R' && upper[0] != 'C')) return false;
  size_t k = 0;
  auto part = [&](char letter) {
    if (k < upper.size() && upper[k] == letter) {
      ++k;
      while (k < upper.size() && IsAsciiDigit(upper[k])) ++k;
      return true;
    }
    return false;
  };
  // Each part is optional, so "R", "C", "RC" and "R5C3" are fully consumed. For "CR", the C part
  // stops before the R, so the name is not a reference.
  part('R');
  part('C');
  return k == upper.size();
}

}  // namespace

bool IsSheetNameMustBeEscaped(std::string_view name) {
  // An empty name or a leading digit always needs quotes.
  if (name.empty() || IsAsciiDigit(name[0])) return true;
  for (char c : name) {
    const auto u = static_cast<unsigned char>(c);
    // Bytes of 0x80 and above are parts of UTF-8 sequences and are accepted as name characters.
    if (u >= 0x80) continue;  // letters of other scripts read as name characters
    if (!IsAsciiLetter(c) && !IsAsciiDigit(c) && c != '_' && c != '.') return true;
  }
  return LooksLikeReference(name);
}

}  // namespace vantor
