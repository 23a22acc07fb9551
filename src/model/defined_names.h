// The workbook's defined names: captions bound to a reference, workbook-wide or local to a sheet.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "model/types.h"

namespace vantor {

class TCustomSpreadSheet;
class TSpreadSheetCustomView;
class TSpreadSheetDefinedNames;

class TSpreadSheetDefinedName {
 public:
  TSpreadSheetDefinedName(const TSpreadSheetDefinedName&) = delete;
  TSpreadSheetDefinedName& operator=(const TSpreadSheetDefinedName&) = delete;

  TSpreadSheetDefinedNames& Owner() const noexcept { return owner_; }

  const std::string& Caption() const noexcept { return caption_; }
  // Refuses a caption of bad syntax or one that another name of the same scope has (ignoring
  // case) with ESpreadSheetDefinedNameError; changing only the case of the caption is allowed.
  void SetCaption(std::string_view caption);

  const std::string& Comment() const noexcept { return comment_; }
  void SetComment(std::string comment) { comment_ = std::move(comment); }

  // "=" followed by the expression.
  const std::string& Reference() const noexcept { return reference_; }
  // Text without a leading "=" gets one. Compared exactly, so that a change of case is kept.
  void SetReference(std::string_view reference);

  // The sheet the name belongs to; none for a workbook-wide name.
  TSpreadSheetCustomView* Scope() const noexcept { return scope_; }
  // Refuses a scope that already has a name of this caption with ESpreadSheetDefinedNameError.
  void SetScope(TSpreadSheetCustomView* scope);

  // Position in the workbook's list.
  int Index() const noexcept { return index_; }

  // The caption, after "Sheet!" for a sheet-level name: 'My Sheet'!Total.
  std::string ToString() const;
  // The text of the name's value.
  std::string ValueAsText() const;

  // True when the reference is made of cell and area references only (with sheet prefixes,
  // "$" markers, parentheses and unions).
  bool IsCellReference() const;
  // Also gives the last referenced area, normalized, and its sheet (the sheet prefix, else the
  // name's scope, else none); true when that area is valid.
  bool IsCellReference(TRect& area, TSpreadSheetCustomView*& view) const;

 private:
  friend class TSpreadSheetDefinedNames;
  TSpreadSheetDefinedName(TSpreadSheetDefinedNames& owner, std::string caption,
                          TSpreadSheetCustomView* scope);

  TSpreadSheetDefinedNames& owner_;
  std::string caption_;
  std::string comment_;
  std::string reference_ = "=";
  TSpreadSheetCustomView* scope_;
  int index_ = -1;
};

class TSpreadSheetDefinedNames {
 public:
  explicit TSpreadSheetDefinedNames(TCustomSpreadSheet& spreadSheet);
  ~TSpreadSheetDefinedNames();
  TSpreadSheetDefinedNames(const TSpreadSheetDefinedNames&) = delete;
  TSpreadSheetDefinedNames& operator=(const TSpreadSheetDefinedNames&) = delete;

  TCustomSpreadSheet& SpreadSheet() const noexcept { return *spreadSheet_; }

  // A new name; a caption of bad syntax or one already used in the scope (ignoring case) is
  // refused with ESpreadSheetDefinedNameError before anything changes.
  TSpreadSheetDefinedName* Add(std::string_view caption, std::string_view reference,
                               TSpreadSheetCustomView* scope = nullptr);
  // The existing name of that caption and scope gets the reference; otherwise Add.
  TSpreadSheetDefinedName* AddOrSet(std::string_view caption, std::string_view reference,
                                    TSpreadSheetCustomView* scope = nullptr);

  // Captions compare ignoring case; the scope must be the same (none = workbook-wide).
  bool Contains(std::string_view caption, const TSpreadSheetCustomView* scope) const {
    return GetItemByName(caption, scope) != nullptr;
  }
  TSpreadSheetDefinedName* GetItemByName(std::string_view caption,
                                         const TSpreadSheetCustomView* scope) const;
  // The workbook-wide name of that caption, else the first one in any scope; -1 when none.
  int IndexOf(std::string_view caption) const;
  int IndexOf(std::string_view caption, const TSpreadSheetCustomView* scope) const;

  // Destroys the item; an item of another list is ignored.
  void Remove(TSpreadSheetDefinedName* item);
  void Clear();

  int Count() const noexcept { return static_cast<int>(items_.size()); }
  TSpreadSheetDefinedName* Item(int index) const {
    return items_.at(static_cast<size_t>(index)).get();
  }
  // In the order the names were added.
  const std::vector<std::unique_ptr<TSpreadSheetDefinedName>>& Items() const noexcept {
    return items_;
  }

  // Told by the workbook before a sheet goes: the names local to that sheet go with it.
  void SheetRemoving(const TSpreadSheetCustomView* sheet);

  // Raises ESpreadSheetDefinedNameError when the caption cannot name anything.
  void CheckCaption(std::string_view caption) const;
  bool IsValidCaption(std::string_view caption) const;

 private:
  friend class TSpreadSheetDefinedName;
  // Raises ESpreadSheetDefinedNameError when another name than `except` has the caption in
  // the scope.
  void CheckDuplicate(std::string_view caption, const TSpreadSheetCustomView* scope,
                      const TSpreadSheetDefinedName* except) const;
  const std::vector<TSpreadSheetDefinedName*>* Find(std::string_view caption) const;
  void IndexAdd(TSpreadSheetDefinedName* item);
  void IndexRemove(TSpreadSheetDefinedName* item);

  friend class TCustomSpreadSheet;
  TCustomSpreadSheet* spreadSheet_;  // changes only when a loaded document is swapped in
  std::vector<std::unique_ptr<TSpreadSheetDefinedName>> items_;
  // Case-folded caption -> the names of that caption, in the order they got it.
  std::unordered_map<std::string, std::vector<TSpreadSheetDefinedName*>> index_;
};

// True when the text reads as a cell reference inside the sheet's limits, in the A1 style
// ("A1", "$B$2", "XFD1048576") or the R1C1 style ("R1C1", "R", "C5", "RC").
bool IsCellReferenceText(std::string_view text);

}  // namespace vantor
