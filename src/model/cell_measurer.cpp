#include "model/cell_measurer.h"

#include <algorithm>

#include "model/cell.h"
#include "model/table_view.h"
#include "platform/text.h"

namespace vantor {
namespace {

// The default font (11-point Calibri at 96 per inch) averages 7 pixels a character and needs
// 20 pixels a line; cells keep 5 pixels of padding.
constexpr int kCharacterWidth = 7;
constexpr int kPadding = 5;

}  // namespace

int TSpreadSheetCellMeasurer::Width(const TSpreadSheetCell& cell) const {
  const std::string text = cell.DisplayText();
  if (text.empty()) return 0;
  size_t longest = 0, start = 0;
  for (size_t end = 0; end <= text.size(); ++end) {
    if (end == text.size() || text[end] == '\n') {
      longest = std::max(longest, Utf16Length(std::string_view(text).substr(start, end - start)));
      start = end + 1;
    }
  }
  return static_cast<int>(longest) * kCharacterWidth + kPadding;
}

int TSpreadSheetCellMeasurer::Height(const TSpreadSheetCell& cell) const {
  const int line = cell.View().Options().DefaultRowHeight;
  if (!cell.StyleHandle()->WordWrap()) return line;
  const std::string text = cell.DisplayText();
  return line * static_cast<int>(1 + std::count(text.begin(), text.end(), '\n'));
}

}  // namespace vantor
