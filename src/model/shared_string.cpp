/*
 * Interns cell texts in the workbook's hash table. Keys are the UTF-16 hash of the text, and
 * equality first compares the dynamic type, then the text, and for rich strings the runs too. The
 * text-based Add looks for an existing plain string before it creates one. Rich strings hold one
 * font reference per run and release them when destroyed.
 */
#include "model/shared_string.h"

#include <typeinfo>

#include "model/lookup3.h"

namespace vantor {

uint32_t TSpreadSheetSharedString::CalculateKey() const {
  return HashUtf16(value_, 0);
}

bool TSpreadSheetSharedString::DoIsEqual(const THashTableItem& other) const {
  // Comparing dynamic types keeps a plain and a rich string with the same text apart, and it lets
  // the cast below see only the same type.
  if (typeid(*this) != typeid(other)) return false;
  return value_ == static_cast<const TSpreadSheetSharedString&>(other).value_;
}

// Releases the reference that AddRun took for each run's font.
TSpreadSheetFormattedSharedString::~TSpreadSheetFormattedSharedString() {
  for (auto& run : runs_)
    if (run.FontHandle) run.FontHandle->Release();
}

void TSpreadSheetFormattedSharedString::AddRun(int startIndex, TSpreadSheetFontHandle* fontHandle,
                                               uintptr_t tag) {
  if (fontHandle) fontHandle->AddRef();
  runs_.push_back({startIndex, fontHandle, tag});
}

bool TSpreadSheetFormattedSharedString::DoIsEqual(const THashTableItem& other) const {
  if (!TSpreadSheetSharedString::DoIsEqual(other)) return false;
  const auto& theirs = static_cast<const TSpreadSheetFormattedSharedString&>(other).runs_;
  if (theirs.size() != runs_.size()) return false;
  for (size_t i = 0; i < runs_.size(); ++i)
    if (runs_[i].StartIndex != theirs[i].StartIndex || runs_[i].FontHandle != theirs[i].FontHandle)
      return false;
  return true;
}

TSpreadSheetSharedString* TSpreadSheetSharedStringTable::Add(std::string_view value) {
  const uint32_t key = HashUtf16(value, 0);
  // The lookup matches only plain strings, so a rich string with the same text is never returned
  // for a plain text.
  if (THashTableItem* found = Find(key, [&](const THashTableItem& item) {
        return typeid(item) == typeid(TSpreadSheetSharedString) &&
               static_cast<const TSpreadSheetSharedString&>(item).Value() == value;
      }))
    return static_cast<TSpreadSheetSharedString*>(found);
  return Add(std::make_unique<TSpreadSheetSharedString>(std::string(value)));
}

TSpreadSheetSharedString* TSpreadSheetSharedStringTable::Add(
    std::unique_ptr<TSpreadSheetSharedString> value) {
  // The key is computed from the finished object, runs included, before the table files it.
  value->UpdateKey();
  return static_cast<TSpreadSheetSharedString*>(AddItem(std::move(value)));
}

}  // namespace vantor
