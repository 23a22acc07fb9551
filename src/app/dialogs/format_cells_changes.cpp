/*
 * Applies a set of optional formatting changes to styles: each field that holds a value is written
 * into a style, and each empty field leaves that property as it is. The view overload walks the
 * selection's areas and picks the target for each area. Whole columns style their column items,
 * whole rows their row items, and a plain area each of its cells. For the whole sheet it styles
 * all column items, the existing row items and the existing cells. Each level brackets its writes
 * in BeginUpdate and EndUpdate, closing the bracket again when a write throws.
 */
#include "app/dialogs/format_cells_changes.h"

#include <vector>

#include "model/cell_area.h"
#include "model/spreadsheet.h"
#include "model/table_view.h"

namespace vantor {
namespace {

// An empty choice leaves the flag as it was; true adds it and false removes it.
void SetFontStyle(TFontStyles& styles, TFontStyle style, const std::optional<bool>& on) {
  if (!on) return;
  *on ? styles.Include(style) : styles.Exclude(style);
}

void ApplyToWholeSheet(TSpreadSheetTableView& view, const TFormatCellsChanges& changes) {
  // Carried from every column item to the cells, the change would visit each row once per
  // column; the items and the existing cells are styled once each instead.
  view.BeginMergeCellStyles();
  // EndMergeCellStyles runs on both paths, so a throwing change does not leave the merge open.
  try {
    // Every column up to kMaxColumnIndex gets an item, while only rows that already exist are
    // visited.
    for (int column = 0; column <= kMaxColumnIndex; ++column)
      ApplyFormatCellsChanges(view.Columns().CreateItem(column).Style(), changes);
    for (const auto& row : view.Rows()) ApplyFormatCellsChanges(row->Style(), changes);
  } catch (...) {
    view.EndMergeCellStyles();
    throw;
  }
  view.EndMergeCellStyles();
  // Only cells that already exist are restyled here; none are created.
  for (const auto& row : view.Rows())
    for (const auto& cell : row->Cells())
      cell->EditStyle(
          [&](TSpreadSheetCellStyle& style) { ApplyFormatCellsChanges(style, changes); });
}

}  // namespace

// True when no field holds a value, so applying the changes would alter nothing.
bool TFormatCellsChanges::Empty() const {
  for (TcxBorder side : kAllBorders)
    if (BorderStyle[side] || BorderColor[side]) return false;
  return !FormatCodeID && !FormatCode && !AlignHorz && !AlignVert && !AlignHorzIndent &&
         !WordWrap && !ShrinkToFit && !Rotation && !FontName && !FontSize && !Bold && !Italic &&
         !Underline && !StrikeOut && !FontColor && !FillStyle && !BackgroundColor &&
         !PatternColor && !Locked && !Hidden;
}

void ApplyFormatCellsChanges(TSpreadSheetCellStyle& style, const TFormatCellsChanges& changes) {
  style.BeginUpdate();
  try {
    // A format code ID takes precedence: the format code is ignored when both are set.
    if (changes.FormatCodeID)
      style.DataFormat().SetFormatCodeID(*changes.FormatCodeID);
    else if (changes.FormatCode)
      style.DataFormat().SetFormatCode(*changes.FormatCode);

    if (changes.AlignHorz) style.SetAlignHorz(*changes.AlignHorz);
    if (changes.AlignVert) style.SetAlignVert(*changes.AlignVert);
    if (changes.AlignHorzIndent) style.SetAlignHorzIndent(*changes.AlignHorzIndent);
    if (changes.WordWrap) style.SetWordWrap(*changes.WordWrap);
    if (changes.ShrinkToFit) style.SetShrinkToFit(*changes.ShrinkToFit);
    if (changes.Rotation) style.SetRotation(*changes.Rotation);

    if (changes.FontName) style.Font().SetName(*changes.FontName);
    if (changes.FontSize) style.Font().SetSize(*changes.FontSize);
    // The four flags share one font style value, which is read once, changed, and written back
    // once.
    if (changes.Bold || changes.Italic || changes.Underline || changes.StrikeOut) {
      TFontStyles styles = style.Font().Style();
      SetFontStyle(styles, fsBold, changes.Bold);
      SetFontStyle(styles, fsItalic, changes.Italic);
      SetFontStyle(styles, fsUnderline, changes.Underline);
      SetFontStyle(styles, fsStrikeOut, changes.StrikeOut);
      style.Font().SetStyle(styles);
    }
    if (changes.FontColor) style.Font().SetColor(*changes.FontColor);

    for (TcxBorder side : kAllBorders) {
      if (changes.BorderStyle[side]) style.GetBorder(side).SetStyle(*changes.BorderStyle[side]);
      if (changes.BorderColor[side]) style.GetBorder(side).SetColor(*changes.BorderColor[side]);
    }

    if (changes.FillStyle) style.Brush().SetStyle(*changes.FillStyle);
    if (changes.BackgroundColor) style.Brush().SetBackgroundColor(*changes.BackgroundColor);
    if (changes.PatternColor) style.Brush().SetForegroundColor(*changes.PatternColor);

    if (changes.Locked) style.SetLocked(*changes.Locked);
    if (changes.Hidden) style.SetHidden(*changes.Hidden);
  } catch (...) {
    style.EndUpdate();
    throw;
  }
  style.EndUpdate();
}

void ApplyFormatCellsChanges(TSpreadSheetTableView& view, const TFormatCellsChanges& changes) {
  if (changes.Empty()) return;
  std::vector<TRect> areas = view.Selection().Items();
  // Without selection items, the selection's area is the one target.
  if (areas.empty()) areas.push_back(view.Selection().Area());

  TCustomSpreadSheet& book = view.SpreadSheet();
  book.BeginUpdate();
  try {
    for (const TRect& area : areas) {
      // Areas are normalized first, and invalid ones are skipped rather than reported.
      const TRect a = NormalizeArea(area);
      if (!IsAreaValid(a)) continue;
      // An area that is whole rows and whole columns at once is the whole sheet.
      if (IsWholeColumns(a) && IsWholeRows(a)) {
        ApplyToWholeSheet(view, changes);
      } else if (IsWholeColumns(a)) {
        for (int column = a.Left; column <= a.Right; ++column)
          ApplyFormatCellsChanges(view.Columns().CreateItem(column).Style(), changes);
      } else if (IsWholeRows(a)) {
        for (int row = a.Top; row <= a.Bottom; ++row)
          ApplyFormatCellsChanges(view.Rows().CreateItem(row).Style(), changes);
      } else {
        for (int row = a.Top; row <= a.Bottom; ++row)
          for (int column = a.Left; column <= a.Right; ++column)
            view.CreateCell(row, column).EditStyle([&](TSpreadSheetCellStyle& style) {
              ApplyFormatCellsChanges(style, changes);
            });
      }
    }
  } catch (...) {
    book.EndUpdate();
    throw;
  }
  book.EndUpdate();
}

}  // namespace vantor
