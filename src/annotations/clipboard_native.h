// The private clipboard form of cells: versioned, little-endian and self-describing, lossless
// for values, styles and merged areas. Reading checks the whole payload before anything uses
// it, so a damaged or hostile payload raises instead of half-pasting.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/cell_styles.h"
#include "model/types.h"

namespace vantor {

class TSpreadSheetTableView;

// One cell of a decoded payload, at its position relative to the copied area.
struct TClipboardNativeCell {
  int Row = 0;
  int Column = 0;
  uint32_t Style = 0;  // index into TClipboardNativeCells::StyleList
  TSpreadSheetCellDataType DataType = cdtBlank;
  bool Boolean = false;
  TSpreadSheetFormulaErrorCode Error = ecNone;
  int64_t Currency = 0;
  double Number = 0;  // float and date-time serials
  int32_t Integer = 0;
  std::string Text;  // strings, and formulas as their source text
};

// The style of a column or row item of a whole-column or whole-row copy.
struct TClipboardNativeItemStyle {
  int Index = 0;  // relative to the copied area
  uint32_t Style = 0;
};

// A payload after validation. Its styles live in a repository of their own: reading interns
// nothing into the target workbook, so a payload that fails leaves no trace there.
struct TClipboardNativeCells {
  int RowCount = 0;
  int ColumnCount = 0;
  // Declared before the references so that it outlives them.
  std::unique_ptr<TSpreadSheetCellStyles> Styles;
  std::vector<THashRef<TSpreadSheetCellStyleHandle>> StyleList;
  // Ascending by row, then column; positions are unique.
  std::vector<TClipboardNativeCell> Cells;
  // Relative to the copied area, each inside it.
  std::vector<TRect> MergedAreas;
  // Ascending, only items without the default style; empty unless whole columns (rows) were
  // copied.
  std::vector<TClipboardNativeItemStyle> ColumnStyles;
  std::vector<TClipboardNativeItemStyle> RowStyles;
};

// The existing cells of `area` (only those: a whole-column area costs what its cells cost)
// with their styles, the merged areas wholly inside it, and for whole columns or rows the
// styles of their items.
std::vector<uint8_t> WriteClipboardNative(const TSpreadSheetTableView& view, const TRect& area);

// Decodes and checks a payload; ESpreadSheetReaderError ("Document is corrupted") for anything
// that is not a well-formed payload of a version this program reads.
TClipboardNativeCells ReadClipboardNative(const uint8_t* data, size_t size);
inline TClipboardNativeCells ReadClipboardNative(const std::vector<uint8_t>& data) {
  return ReadClipboardNative(data.data(), data.size());
}

}  // namespace vantor
