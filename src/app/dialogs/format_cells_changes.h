// What the Format Cells dialog changes, attribute by attribute, and how those changes are
// written to a sheet's selection. Qt-free, so the writing can be tested on its own.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "model/cell_style_parts.h"
#include "model/types.h"

namespace vantor {

class TSpreadSheetCellStyle;
class TSpreadSheetTableView;

// Every field is an attribute the user touched; the ones left empty are not written, so cells
// that differ in them keep their own values.
struct TFormatCellsChanges {
  // A built-in format chosen from the list wins over a typed code.
  std::optional<int> FormatCodeID;
  std::optional<std::string> FormatCode;

  std::optional<TSpreadSheetDataAlignHorz> AlignHorz;
  std::optional<TSpreadSheetDataAlignVert> AlignVert;
  std::optional<int> AlignHorzIndent;
  std::optional<bool> WordWrap;
  std::optional<bool> ShrinkToFit;
  std::optional<int> Rotation;

  std::optional<std::string> FontName;
  std::optional<int> FontSize;
  std::optional<bool> Bold;
  std::optional<bool> Italic;
  std::optional<bool> Underline;
  std::optional<bool> StrikeOut;
  std::optional<TColor> FontColor;

  // Indexed by TcxBorder.
  std::array<std::optional<TSpreadSheetCellBorderStyle>, kBorderCount> BorderStyle;
  std::array<std::optional<TColor>, kBorderCount> BorderColor;

  std::optional<TSpreadSheetCellFillStyle> FillStyle;
  std::optional<TColor> BackgroundColor;
  std::optional<TColor> PatternColor;

  std::optional<bool> Locked;
  std::optional<bool> Hidden;

  bool Empty() const;
};

// Writes the changes into one style, in one update of it.
void ApplyFormatCellsChanges(TSpreadSheetCellStyle& style, const TFormatCellsChanges& changes);

// Writes the changes to every selected area (the focused cell when nothing is selected), in one
// update of the workbook: an area of whole columns styles the column items, one of whole rows
// the row items (the items carry the change to their existing cells), the whole sheet every
// column item, the existing row items and the existing cells, and any other area every cell
// position in it.
void ApplyFormatCellsChanges(TSpreadSheetTableView& view, const TFormatCellsChanges& changes);

}  // namespace vantor
