/*
 * Measures, in pixels, how much room a cell's displayed text needs. Width is the widest line of
 * the display text plus a fixed padding. Height is the font's line height times the number of
 * lines, and never less than the view's default row height. Both measurements get the font through
 * FontOf, which copies the style's font into one cached description, so a run of cells that share
 * a font reuses that description.
 */
#include "model/cell_measurer.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string_view>

#include "model/cell.h"
#include "model/cell_style_handle.h"
#include "model/cell_style_parts.h"
#include "model/table_view.h"

namespace vantor {
namespace {

// Room kept beside the text inside a cell.
constexpr int kPadding = 5;

}  // namespace

// A style with no font falls back to the description cached last; before any font is seen, that is
// the default set in the header. Fields are rewritten only when one of them differs. The reference
// points at the member, so it stays meaningful only until the next FontOf call.
const TFontDescription& TSpreadSheetCellMeasurer::FontOf(const TSpreadSheetCell& cell) const {
  const TSpreadSheetFontHandle* font = cell.StyleHandle()->Font();
  if (!font) return font_;
  const bool bold = font->Style().Contains(fsBold);
  const bool italic = font->Style().Contains(fsItalic);
  if (font->Name() != font_.Family || font->Size() != font_.SizePoints || bold != font_.Bold ||
      italic != font_.Italic) {
    font_.Family = font->Name();
    font_.SizePoints = font->Size();
    font_.Bold = bold;
    font_.Italic = italic;
  }
  return font_;
}

int TSpreadSheetCellMeasurer::Width(const TSpreadSheetCell& cell) const {
  const std::string text = cell.DisplayText();
  if (text.empty()) return 0;
  const TFontDescription& font = FontOf(cell);
  TFontMetricsService& service = TFontMetricsService::Default();
  const std::string_view view = text;
  int widest = 0;
  size_t start = 0;
  // The test is start <= size, so text ending in a line break still measures an empty last line.
  // For example, "ab\ncd" measures "ab" and "cd", while "ab\n" measures "ab" and "".
  while (start <= view.size()) {
    size_t end = view.find('\n', start);
    if (end == std::string_view::npos) end = view.size();
    widest = std::max(widest, service.TextWidth(font, view.substr(start, end - start)));
    start = end + 1;
  }
  // The padding is added without overflowing int: a width within kPadding of the int maximum
  // saturates at the maximum.
  return widest > std::numeric_limits<int>::max() - kPadding ? std::numeric_limits<int>::max()
                                                             : widest + kPadding;
}

int TSpreadSheetCellMeasurer::Height(const TSpreadSheetCell& cell) const {
  const int minimum = cell.View().Options().DefaultRowHeight;
  const int line = TFontMetricsService::Default().Metrics(FontOf(cell)).Height();
  int64_t lines = 1;
  // Line breaks only show in cells that wrap their text.
  if (cell.StyleHandle()->WordWrap()) {
    const std::string text = cell.DisplayText();
    lines += std::count(text.begin(), text.end(), '\n');
  }
  // The product is taken in 64 bits so that it cannot overflow before clamping. For example, 3
  // lines of 15 pixels give 45, which is raised to the default row height if that is larger.
  const int64_t height = lines * line;
  return static_cast<int>(std::clamp<int64_t>(height, minimum, std::numeric_limits<int>::max()));
}

}  // namespace vantor
