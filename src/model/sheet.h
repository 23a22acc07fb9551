// The base of every sheet of a workbook.
#pragma once

#include <string>
#include <string_view>

#include "model/types.h"

namespace vantor {

class TCustomSpreadSheet;

class TSpreadSheetCustomView {
 public:
  explicit TSpreadSheetCustomView(TCustomSpreadSheet& spreadSheet);
  virtual ~TSpreadSheetCustomView();
  TSpreadSheetCustomView(const TSpreadSheetCustomView&) = delete;
  TSpreadSheetCustomView& operator=(const TSpreadSheetCustomView&) = delete;

  TCustomSpreadSheet& SpreadSheet() const noexcept { return *spreadSheet_; }

  const std::string& Caption() const noexcept { return caption_; }
  // Cleans the text; a name another sheet has (ignoring case) is refused with EAbort and the
  // old name kept.
  void SetCaption(std::string_view caption);
  // The name must be quoted in references ('My Sheet'!A1).
  bool IsCaptionMustBeEscaped() const noexcept { return isCaptionMustBeEscaped_; }

  int Index() const;
  void SetIndex(int index);
  bool Visible() const noexcept { return visible_; }
  void SetVisible(bool visible);
  bool Active() const;
  void SetActive(bool active);

  void BeginUpdate();
  void EndUpdate();
  // Records changes of this sheet and passes them to the workbook unless the sheet is locked.
  void AddChanges(TSpreadSheetChanges changes);
  TSpreadSheetChanges PendingChanges() const noexcept { return changes_; }

  // Called by the workbook's change processing.
  virtual void DataChanged() {}
  virtual void LayoutChanged() {}
  virtual void BiDiModeChanged() {}
  virtual void ProcessChanges() { changes_.Clear(); }

 protected:
  friend class TCustomSpreadSheet;
  // Sets a caption that the workbook has already made valid and unique.
  void SetCaptionInternal(std::string caption);

 private:
  TCustomSpreadSheet* spreadSheet_;  // changes only when a loaded document is swapped in
  std::string caption_;
  bool isCaptionMustBeEscaped_ = false;
  bool visible_ = true;
  int lockCount_ = 0;
  TSpreadSheetChanges changes_;
  TSpreadSheetChanges unsentChanges_;
};

// True when a sheet name must be quoted in formula text: anything but a plain name that
// cannot be read as a cell reference.
bool IsSheetNameMustBeEscaped(std::string_view name);

}  // namespace vantor
