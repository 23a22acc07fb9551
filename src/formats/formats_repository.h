// The registered document formats, in registration order, and the dialog filters made from
// them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "formats/format.h"

namespace vantor {

class TSpreadSheetFormatsRepository {
 public:
  // The process's repository, holding the built-in formats from its first use.
  static TSpreadSheetFormatsRepository& Instance();

  void Register(const TSpreadSheetCustomFormat& format);
  void Unregister(const TSpreadSheetCustomFormat& format);
  int Count() const noexcept { return static_cast<int>(list_.size()); }
  const TSpreadSheetCustomFormat& GetItem(int index) const {
    return *list_.at(static_cast<size_t>(index));
  }
  std::string GetDescriptions(int index) const { return GetItem(index).GetDescription(); }
  std::string GetExt(int index) const { return GetItem(index).GetExt(); }

  // The first format whose extension equals the file name's (from the last dot), ignoring
  // case.
  const TSpreadSheetCustomFormat* Find(std::string_view fileName) const;
  // "description (*.ext)|*.ext|" per readable or writable format with a description; the open
  // filter starts with an "All Supported" entry.
  std::string GetOpenDialogFilter() const;
  std::string GetSaveDialogFilter() const;

 private:
  TSpreadSheetFormatsRepository();
  std::vector<const TSpreadSheetCustomFormat*> list_;
};

// The extension of a file name from its last dot (dot included); empty when there is none
// after the last slash.
std::string_view ExtractFileExt(std::string_view fileName);

}  // namespace vantor
