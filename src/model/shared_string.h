// Cell strings, interned in the workbook's string table.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "model/cell_style_parts.h"
#include "model/hash_table.h"

namespace vantor {

class TSpreadSheetSharedString : public THashTableItem {
 public:
  explicit TSpreadSheetSharedString(std::string value) : value_(std::move(value)) {}
  const std::string& Value() const noexcept { return value_; }

 protected:
  uint32_t CalculateKey() const override;
  // Equal only when of the same kind and the texts are identical: "abc" and "ABC" are two
  // strings, so a cell never shows another cell's spelling.
  bool DoIsEqual(const THashTableItem& other) const override;

 private:
  std::string value_;
};

// A run of rich text: from `StartIndex` (a UTF-16 position in the text) on, the font `FontHandle`
// (an interned font part, one reference held) applies.
struct TSpreadSheetFormattedSharedStringRun {
  int StartIndex = 0;
  TSpreadSheetFontHandle* FontHandle = nullptr;
  uintptr_t Tag = 0;
};

class TSpreadSheetFormattedSharedString : public TSpreadSheetSharedString {
 public:
  using TSpreadSheetSharedString::TSpreadSheetSharedString;
  ~TSpreadSheetFormattedSharedString() override;

  const std::vector<TSpreadSheetFormattedSharedStringRun>& Runs() const noexcept { return runs_; }
  // Only while the string is being prepared, before it is added to the table. Takes a reference
  // on the font.
  void AddRun(int startIndex, TSpreadSheetFontHandle* fontHandle, uintptr_t tag = 0);

 protected:
  // Rich strings with the same text but other runs are different values.
  bool DoIsEqual(const THashTableItem& other) const override;

 private:
  std::vector<TSpreadSheetFormattedSharedStringRun> runs_;
};

class TSpreadSheetSharedStringTable : public THashTable {
 public:
  // The shared string for the text, new or existing; no reference taken.
  TSpreadSheetSharedString* Add(std::string_view value);
  // The same for a prepared object (a rich string, say).
  TSpreadSheetSharedString* Add(std::unique_ptr<TSpreadSheetSharedString> value);
  // Number of distinct strings.
  size_t UniqueCount() const noexcept { return ItemCount(); }

  // The workbook's font table, for rich-text runs.
  TSpreadSheetFonts* FontTable() const noexcept { return fontTable_; }
  void SetFontTable(TSpreadSheetFonts* table) noexcept { fontTable_ = table; }

 private:
  TSpreadSheetFonts* fontTable_ = nullptr;
};

}  // namespace vantor
