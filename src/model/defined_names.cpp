/*
 * Checks, stores and looks up the defined names of a workbook, and tells whether a name's
 * reference text is made only of cell references. TSpreadSheetDefinedNames owns the names in a
 * vector and mirrors each position in the name's index_. It also keeps a case-folded caption index
 * that lists every name sharing a caption, at most one per scope, where a null scope means
 * workbook-wide. Adding, renaming, rescoping and removal keep the vector, the positions and the
 * index in step. TReferenceScanner reads a reference after its leading '=' to decide whether it is
 * a plain reference.
 */
#include "model/defined_names.h"

#include "model/cell_area.h"

#include <algorithm>
#include <utility>

#include "model/exceptions.h"
#include "model/resources.h"
#include "model/sheet.h"
#include "model/spreadsheet.h"
#include "model/table_view.h"
#include "platform/text.h"

namespace vantor {
namespace {

bool IsAsciiLetter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}
bool IsAsciiDigit(char c) {
  return c >= '0' && c <= '9';
}
// Only ASCII letters change; other bytes, including UTF-8 bytes, pass through as they are.
char AsciiUpper(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// Decodes text already known to be valid UTF-8.
std::u32string DecodeUtf8(std::string_view text) {
  std::u32string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    size_t length = 1;
    char32_t c = lead;
    // The lead byte sets the sequence length: 0xF0 and above 4, 0xE0 and above 3, 0xC0 and above
    // 2, else 1. Each continuation byte then adds its low 6 bits: C3 A9 gives (0x03 << 6) | 0x29 =
    // 0xE9.
    if (lead >= 0xF0) {
      length = 4;
      c = lead & 0x07u;
    } else if (lead >= 0xE0) {
      length = 3;
      c = lead & 0x0Fu;
    } else if (lead >= 0xC0) {
      length = 2;
      c = lead & 0x1Fu;
    }
    // The bound stops a sequence cut short at the end of the text from reading past it.
    for (size_t k = 1; k < length && i + k < text.size(); ++k)
      c = (c << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3Fu);
    out.push_back(c);
    i += length;
  }
  return out;
}

// Digits read from `pos` on; saturates so that any number of digits is safe.
long long ReadNumber(std::string_view text, size_t& pos, bool& any) {
  long long value = 0;
  any = false;
  while (pos < text.size() && IsAsciiDigit(text[pos])) {
    // The cap keeps value * 10 far from long long overflow; once reached, the value stays at the
    // cap however many digits follow.
    value = std::min<long long>(value * 10 + (text[pos] - '0'), 1LL << 40);
    ++pos;
    any = true;
  }
  return value;
}

// Accepts R and C parts in that order, case-insensitively, each with an optional number. So "R",
// "C", "RC", "R5" and "r5c3" all pass, and "R0C1" fails because row numbers start at 1. Empty text
// fails because nothing was seen.
bool IsR1C1CellReferenceText(std::string_view text) {
  size_t pos = 0;
  bool any = false;
  bool seen = false;
  if (pos < text.size() && AsciiUpper(text[pos]) == 'R') {
    ++pos;
    const long long row = ReadNumber(text, pos, any);
    if (any && (row < 1 || row > kMaxRowIndex + 1)) return false;
    seen = true;
  }
  if (pos < text.size() && AsciiUpper(text[pos]) == 'C') {
    ++pos;
    const long long column = ReadNumber(text, pos, any);
    if (any && (column < 1 || column > kMaxColumnIndex + 1)) return false;
    seen = true;
  }
  return seen && pos == text.size();
}

// The name is wrapped in single quotes and each quote inside is doubled: it's becomes 'it''s'.
std::string QuoteSheetName(std::string_view name) {
  std::string out = "'";
  for (char c : name) {
    out += c;
    if (c == '\'') out += '\'';
  }
  out += '\'';
  return out;
}

// Reads reference-only formula text: references (cells, areas, whole columns or rows, with an
// optional sheet prefix), parentheses and unions. Anything else (numbers, operators, functions,
// names, errors) makes it more than a reference. Iterative, so that deep nesting in text from
// files costs no stack.
class TReferenceScanner {
 public:
  TReferenceScanner(std::string_view text, const TCustomSpreadSheet& book)
      : text_(text), book_(book) {
    const std::string& op = book.FormatSettings().Operations[opUnion];
    // The union operator comes from the workbook's settings, with "," when none is set.
    unionOp_ = op.empty() ? std::string_view(",") : std::string_view(op);
  }

  // Alternates between expecting an operand and expecting an operator. While an operand is due,
  // '(' only deepens nesting; after an operand, only ')', the union operator or the end may
  // follow. The end is accepted only at depth 0, so "(A1,B2)" passes and "(A1" or "A1)" fail.
  bool Scan() {
    int depth = 0;
    bool expectOperand = true;
    for (;;) {
      SkipSpaces();
      if (expectOperand) {
        if (pos_ < text_.size() && text_[pos_] == '(') {
          ++depth;
          ++pos_;
          continue;
        }
        if (!Reference()) return false;
        expectOperand = false;
        continue;
      }
      if (pos_ == text_.size()) return depth == 0;
      if (text_[pos_] == ')') {
        if (--depth < 0) return false;
        ++pos_;
      } else if (text_.substr(pos_).starts_with(unionOp_)) {
        pos_ += unionOp_.size();
        expectOperand = true;
      } else {
        return false;
      }
    }
  }

  const TRect& LastArea() const noexcept { return lastArea_; }
  TSpreadSheetCustomView* LastSheet() const noexcept { return lastSheet_; }

 private:
  void SkipSpaces() {
    while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\t' ||
                                   text_[pos_] == '\r' || text_[pos_] == '\n'))
      ++pos_;
  }

  // Unquoted sheet names may use ASCII letters, digits, '_', '.' and any byte of a multi-byte
  // UTF-8 character.
  static bool IsSheetNameChar(char c) {
    return IsAsciiLetter(c) || IsAsciiDigit(c) || c == '_' || c == '.' ||
           static_cast<unsigned char>(c) >= 0x80;
  }
  static bool IsCellChar(char c) { return IsAsciiLetter(c) || IsAsciiDigit(c) || c == '$'; }

  // Each successful reference overwrites lastArea_ and lastSheet_, so after Scan they describe the
  // last reference in the text: for "A1,Sheet2!B2:C3" that is B2:C3 on Sheet2.
  bool Reference() {
    TSpreadSheetCustomView* sheet = nullptr;
    if (!SheetPrefix(sheet)) return false;
    const std::string_view first = Run();
    std::string_view second;
    if (pos_ < text_.size() && text_[pos_] == ':') {
      ++pos_;
      second = Run();
      if (second.empty()) return false;
    }
    TRect area;
    if (!Area(first, second, area)) return false;
    lastArea_ = NormalizeArea(area);
    lastSheet_ = sheet;
    return true;
  }

  // A prefix must name an existing sheet; without one the sheet stays none.
  bool SheetPrefix(TSpreadSheetCustomView*& sheet) {
    // Inside quotes, a doubled quote stands for one quote; the closing quote must be followed
    // directly by '!'.
    if (pos_ < text_.size() && text_[pos_] == '\'') {
      std::string name;
      size_t p = pos_ + 1;
      for (;;) {
        if (p >= text_.size()) return false;
        if (text_[p] == '\'') {
          if (p + 1 < text_.size() && text_[p + 1] == '\'') {
            name += '\'';
            p += 2;
            continue;
          }
          break;
        }
        name += text_[p++];
      }
      if (p + 1 >= text_.size() || text_[p + 1] != '!') return false;
      sheet = book_.GetSheetByName(name);
      pos_ = p + 2;
      return sheet != nullptr;
    }
    size_t p = pos_;
    while (p < text_.size() && IsSheetNameChar(text_[p])) ++p;
    // A run without a following '!' is not a prefix: the position stays put, so "A1" is read as a
    // cell. A prefix naming no sheet of the workbook fails the reference.
    if (p > pos_ && p < text_.size() && text_[p] == '!') {
      sheet = book_.GetSheetByName(text_.substr(pos_, p - pos_));
      pos_ = p + 1;
      return sheet != nullptr;
    }
    return true;
  }

  std::string_view Run() {
    const size_t start = pos_;
    while (pos_ < text_.size() && IsCellChar(text_[pos_])) ++pos_;
    return text_.substr(start, pos_ - start);
  }

  // ParseA1CellReference gives row in first and column in second; the area is built as Left =
  // column, Top = row.
  static bool Area(std::string_view first, std::string_view second, TRect& area) {
    const auto a = ParseA1CellReference(first);
    if (second.empty()) {
      if (!a) return false;
      area = {a->second, a->first, a->second, a->first};
      return true;
    }
    const auto b = ParseA1CellReference(second);
    if (a && b) {
      area = {a->second, a->first, b->second, b->first};
      return true;
    }
    // A cell on one side and a bare column or row on the other ("A1:C") is refused.
    if (a || b) return false;
    // Whole columns ("A:C") read as cells of row 1; whole rows ("1:3") as cells of column A.
    const std::string firstText(first);
    const std::string secondText(second);
    // Appending "1" turns "A:C" into A1 and C1, so columns A to C over every row; prefixing "A"
    // turns "1:3" into A1 and A3, so rows 1 to 3 over every column.
    const auto c1 = ParseA1CellReference(firstText + "1");
    const auto c2 = ParseA1CellReference(secondText + "1");
    if (c1 && c2) {
      area = {c1->second, 0, c2->second, kMaxRowIndex};
      return true;
    }
    const auto r1 = ParseA1CellReference("A" + firstText);
    const auto r2 = ParseA1CellReference("A" + secondText);
    if (r1 && r2) {
      area = {0, r1->first, kMaxColumnIndex, r2->first};
      return true;
    }
    return false;
  }

  std::string_view text_;
  const TCustomSpreadSheet& book_;
  std::string_view unionOp_;
  size_t pos_ = 0;
  // -1 marks no area until a reference has been read.
  TRect lastArea_{-1, -1, -1, -1};
  TSpreadSheetCustomView* lastSheet_ = nullptr;
};

}  // namespace

bool IsCellReferenceText(std::string_view text) {
  // Text in A1 form or in R1C1 form counts; IsValidCaption relies on this to refuse captions such
  // as "B2", "R" or "RC".
  return ParseA1CellReference(text).has_value() || IsR1C1CellReferenceText(text);
}

// TSpreadSheetDefinedName -----------------------------------------------------------------------

TSpreadSheetDefinedName::TSpreadSheetDefinedName(TSpreadSheetDefinedNames& owner,
                                                 std::string caption, TSpreadSheetCustomView* scope)
    : owner_(owner), caption_(std::move(caption)), scope_(scope) {}

// The checks run before the index is touched, so a refused caption throws with the name and index
// unchanged. The entry is removed under the old caption because the index is keyed by the folded
// caption.
void TSpreadSheetDefinedName::SetCaption(std::string_view caption) {
  if (caption == caption_) return;
  owner_.CheckCaption(caption);
  owner_.CheckDuplicate(caption, scope_, this);
  owner_.IndexRemove(this);
  caption_ = std::string(caption);
  owner_.IndexAdd(this);
}

void TSpreadSheetDefinedName::SetReference(std::string_view reference) {
  // reference_ always starts with '='; the IsCellReference overloads rely on this when they drop
  // its first character.
  std::string text =
      reference.starts_with('=') ? std::string(reference) : "=" + std::string(reference);
  // Until the formula engine parses names, the text is the reference itself.
  if (text != reference_) reference_ = std::move(text);
}

// Only the duplicate check is needed: the index key is the caption, which does not change here.
void TSpreadSheetDefinedName::SetScope(TSpreadSheetCustomView* scope) {
  if (scope == scope_) return;
  owner_.CheckDuplicate(caption_, scope, this);
  scope_ = scope;
}

std::string TSpreadSheetDefinedName::ToString() const {
  if (!scope_) return caption_;
  const std::string& sheet = scope_->Caption();
  // A sheet name that must be escaped is quoted by QuoteSheetName before the '!'.
  return (IsSheetNameMustBeEscaped(sheet) ? QuoteSheetName(sheet) : sheet) + "!" + caption_;
}

std::string TSpreadSheetDefinedName::ValueAsText() const {
  // Until the formula engine evaluates names, a name shows its reference.
  return reference_.starts_with('=') ? reference_.substr(1) : reference_;
}

bool TSpreadSheetDefinedName::IsCellReference() const {
  const std::string_view expression = std::string_view(reference_).substr(1);
  return TReferenceScanner(expression, owner_.SpreadSheet()).Scan();
}

// Gives the normalized area of the last reference and its sheet, or the name's own scope when that
// reference has no sheet prefix. It returns true only when the area has non-negative, ordered
// edges.
bool TSpreadSheetDefinedName::IsCellReference(TRect& area, TSpreadSheetCustomView*& view) const {
  area = {-1, -1, -1, -1};
  view = nullptr;
  const std::string_view expression = std::string_view(reference_).substr(1);
  TReferenceScanner scanner(expression, owner_.SpreadSheet());
  if (!scanner.Scan()) return false;
  area = scanner.LastArea();
  view = scanner.LastSheet() ? scanner.LastSheet() : scope_;
  return area.Left >= 0 && area.Top >= 0 && area.Right >= area.Left && area.Bottom >= area.Top;
}

// TSpreadSheetDefinedNames ----------------------------------------------------------------------

TSpreadSheetDefinedNames::TSpreadSheetDefinedNames(TCustomSpreadSheet& spreadSheet)
    : spreadSheet_(&spreadSheet) {}

TSpreadSheetDefinedNames::~TSpreadSheetDefinedNames() = default;

bool TSpreadSheetDefinedNames::IsValidCaption(std::string_view caption) const {
  if (caption.empty() || !IsValidUtf8(caption)) return false;
  // The one-character built-in names of Excel 97-2003 workbooks.
  if (caption.size() == 1 && static_cast<unsigned char>(caption[0]) < 0x20) return true;
  const std::u32string chars = DecodeUtf8(caption);
  const char32_t first = chars.front();
  // Any character beyond ASCII counts as a letter: names in other scripts are common.
  const bool startsWell =
      (first < 0x80 && IsAsciiLetter(static_cast<char>(first))) || first == U'_' || first >= 0x80;
  if (!startsWell) return false;
  const TSpreadSheetFormatSettings& settings = spreadSheet_->FormatSettings();
  for (char32_t c : chars) {
    // Spaces and controls are refused even when the settings do not list them; brackets too,
    // since R1C1 settings drop them from the break characters but a name written in A1 formula
    // text could not contain them.
    if (c <= 0x20 || c == 0x7F || c == U'[' || c == U']' || settings.IsBreakChar(c)) return false;
  }
  return !IsCellReferenceText(caption);
}

void TSpreadSheetDefinedNames::CheckCaption(std::string_view caption) const {
  if (!IsValidCaption(caption))
    throw ESpreadSheetDefinedNameError(GetResString(TResourceKey::sDefinedNameSyntaxError));
}

void TSpreadSheetDefinedNames::CheckDuplicate(std::string_view caption,
                                              const TSpreadSheetCustomView* scope,
                                              const TSpreadSheetDefinedName* except) const {
  // `except` lets a renamed or rescoped name skip itself; any other name of the same folded
  // caption and scope throws.
  if (const auto* list = Find(caption)) {
    for (const TSpreadSheetDefinedName* item : *list) {
      if (item != except && item->Scope() == scope) {
        throw ESpreadSheetDefinedNameError(
            FormatResString(TResourceKey::sDuplicateDefinedName, {caption}));
      }
    }
  }
}

const std::vector<TSpreadSheetDefinedName*>* TSpreadSheetDefinedNames::Find(
    std::string_view caption) const {
  // Folding makes lookups case-insensitive; each entry lists every name of that caption across all
  // scopes.
  const auto it = index_.find(FoldCase(caption));
  return it == index_.end() ? nullptr : &it->second;
}

void TSpreadSheetDefinedNames::IndexAdd(TSpreadSheetDefinedName* item) {
  index_[FoldCase(item->Caption())].push_back(item);
}

void TSpreadSheetDefinedNames::IndexRemove(TSpreadSheetDefinedName* item) {
  const auto it = index_.find(FoldCase(item->Caption()));
  if (it == index_.end()) return;
  std::erase(it->second, item);
  // An emptied entry is erased, so Find returns null for captions no longer in use.
  if (it->second.empty()) index_.erase(it);
}

TSpreadSheetDefinedName* TSpreadSheetDefinedNames::Add(std::string_view caption,
                                                       std::string_view reference,
                                                       TSpreadSheetCustomView* scope) {
  CheckCaption(caption);
  CheckDuplicate(caption, scope, nullptr);
  std::unique_ptr<TSpreadSheetDefinedName> item(
      new TSpreadSheetDefinedName(*this, std::string(caption), scope));
  item->SetReference(reference);
  // index_ records the item's position in items_; Remove and SheetRemoving renumber the later
  // items to keep it accurate.
  item->index_ = Count();
  items_.push_back(std::move(item));
  IndexAdd(items_.back().get());
  return items_.back().get();
}

TSpreadSheetDefinedName* TSpreadSheetDefinedNames::AddOrSet(std::string_view caption,
                                                            std::string_view reference,
                                                            TSpreadSheetCustomView* scope) {
  // An existing name of this caption and scope only gets its reference replaced; otherwise Add
  // checks the caption and appends a new name.
  if (TSpreadSheetDefinedName* item = GetItemByName(caption, scope)) {
    item->SetReference(reference);
    return item;
  }
  return Add(caption, reference, scope);
}

TSpreadSheetDefinedName* TSpreadSheetDefinedNames::GetItemByName(
    std::string_view caption, const TSpreadSheetCustomView* scope) const {
  if (const auto* list = Find(caption))
    for (TSpreadSheetDefinedName* item : *list)
      if (item->Scope() == scope) return item;
  return nullptr;
}

// Prefers the workbook-wide name; otherwise it returns the lowest position among sheet-scoped
// ones. With "Total" at 4 on one sheet and at 2 on another, and none workbook-wide, the result is
// 2.
int TSpreadSheetDefinedNames::IndexOf(std::string_view caption) const {
  const auto* list = Find(caption);
  if (!list) return -1;
  int first = -1;
  for (const TSpreadSheetDefinedName* item : *list) {
    if (!item->Scope()) return item->Index();
    if (first < 0 || item->Index() < first) first = item->Index();
  }
  return first;
}

int TSpreadSheetDefinedNames::IndexOf(std::string_view caption,
                                      const TSpreadSheetCustomView* scope) const {
  const TSpreadSheetDefinedName* item = GetItemByName(caption, scope);
  return item ? item->Index() : -1;
}

void TSpreadSheetDefinedNames::Remove(TSpreadSheetDefinedName* item) {
  // Names of another owner, or whose stored position no longer points at them, are ignored.
  // Erasing destroys the name, so the caller's pointer must not be used afterwards.
  if (!item || &item->Owner() != this) return;
  const int index = item->Index();
  if (index < 0 || index >= Count() || items_[static_cast<size_t>(index)].get() != item) return;
  IndexRemove(item);
  items_.erase(items_.begin() + index);
  // Every name after the removed one moves down by one position.
  for (size_t i = static_cast<size_t>(index); i < items_.size(); ++i)
    items_[i]->index_ = static_cast<int>(i);
}

void TSpreadSheetDefinedNames::Clear() {
  index_.clear();
  items_.clear();
}

void TSpreadSheetDefinedNames::SheetRemoving(const TSpreadSheetCustomView* sheet) {
  // Names scoped to the removed sheet are deleted.
  if (!sheet) return;
  // Making them workbook-wide instead could leave two names of one caption and scope.
  for (const auto& item : items_)
    if (item->Scope() == sheet) IndexRemove(item.get());
  std::erase_if(items_, [sheet](const auto& item) { return item->Scope() == sheet; });
  // Positions are renumbered from zero after the erase.
  for (size_t i = 0; i < items_.size(); ++i) items_[i]->index_ = static_cast<int>(i);
}

}  // namespace vantor
