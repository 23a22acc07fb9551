// Cell areas: the rectangle terms every part of the model shares, their A1 text, and how areas
// that live on a sheet follow cells that are inserted or deleted.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "model/types.h"

namespace vantor {

// The "no area" value.
constexpr TRect kEmptyArea{-1, -1, -1, -1};
// Every cell of a sheet.
constexpr TRect kWholeSheet{0, 0, kMaxColumnIndex, kMaxRowIndex};

constexpr bool IsAreaValid(const TRect& r) noexcept {
  return r.Left >= 0 && r.Top >= 0 && r.Right >= r.Left && r.Bottom >= r.Top;
}

// Every row of some columns: the area starts at the first row and reaches the last.
constexpr bool IsWholeColumns(const TRect& r) noexcept {
  return r.Top == 0 && r.Bottom >= kMaxRowIndex;
}

// Every column of some rows.
constexpr bool IsWholeRows(const TRect& r) noexcept {
  return r.Left == 0 && r.Right >= kMaxColumnIndex;
}

constexpr bool IsSingleCell(const TRect& r) noexcept {
  return r.Left == r.Right && r.Top == r.Bottom;
}

// Corners swapped into order, then every side clamped to the sheet.
TRect NormalizeArea(const TRect& r) noexcept;

// The bounding rectangle of both. An invalid operand (kEmptyArea, typically) does not count, so
// a union can be accumulated starting from kEmptyArea; both invalid gives kEmptyArea.
TRect AreaUnion(const TRect& a, const TRect& b) noexcept;

// The overlapping rectangle; kEmptyArea when it is not valid.
TRect AreaIntersection(const TRect& a, const TRect& b) noexcept;

constexpr bool AreaIntersects(const TRect& a, const TRect& b) noexcept {
  return IsAreaValid(a) && IsAreaValid(b) && a.Left <= b.Right && b.Left <= a.Right &&
         a.Top <= b.Bottom && b.Top <= a.Bottom;
}

constexpr bool AreaContains(const TRect& area, int row, int column) noexcept {
  return column >= area.Left && column <= area.Right && row >= area.Top && row <= area.Bottom;
}

// True when every cell of a valid `inner` lies in `outer`.
constexpr bool AreaContainsArea(const TRect& outer, const TRect& inner) noexcept {
  return IsAreaValid(inner) && inner.Left >= outer.Left && inner.Right <= outer.Right &&
         inner.Top >= outer.Top && inner.Bottom <= outer.Bottom;
}

// "A1:C3"; a single cell is written alone ("B2"); an invalid area gives empty text. Whole rows
// and columns are written with both corners ("A1:A1048576") so the text always reads back.
std::string AreaToText(const TRect& area);

// Reads "A1:C3", "B2", "$A$1:$C$3", whole columns "A:C" and whole rows "2:5", in any case. The
// corners may come in either order; the result is normalized. None for anything else,
// including references beyond the sheet.
std::optional<TRect> TryTextToArea(std::string_view text);

// How an area that lives on a sheet (print area, print titles, conditional formatting) follows
// an insertion or deletion of cells. `movable` is the area whose cells shift, from the inserted
// or deleted block to the sheet's edge in the direction of the shift; (`dx`, `dy`) is the shift,
// positive for an insertion and negative for a deletion, and only one of them is non-zero in
// practice; `deletion` tells the two apart.
//
// An area that does not intersect `movable` stays. Along x, only an area that is not whole rows
// and whose rows lie within the movable rows is touched; along y, only one that is not whole
// columns and whose columns lie within the movable columns.
// - Insertion: the far side moves by the delta; the near side moves too when it lies beyond
//   the movable area's near side or on it (so inserting at an area's first row pushes the area,
//   inserting inside it stretches it). Sides pushed past the sheet's edge are clamped to it.
// - Deletion: the deleted block is the N = -delta rows (columns) starting at the movable
//   area's first row (column). An area lying wholly inside it disappears; otherwise a side
//   before the block stays, a side after it moves back by N, and a side inside it lands at the
//   block's start (the first side) or just before it (the last side).
// Returns whether the result is a valid area on the sheet; when it is not, `r` becomes
// kEmptyArea and the caller drops the area.
bool AdjustArea(TRect& r, const TRect& movable, int dx, int dy, bool deletion);

// The same shift for areas that are tied to cells: merged areas and hyperlink areas. With the
// arguments of AdjustArea, for the shifted axis (x when dx != 0, y when dy != 0):
// - an area that does not intersect `movable` stays;
// - deletion: an area that meets the deleted block (its N rows or columns within the movable
//   area) disappears when it lies wholly inside the block and otherwise shrinks by the deletion
//   rule of AdjustArea, also when it sticks out of the movable area;
// - an area inside `movable` moves by the delta;
// - any other area that intersects `movable` (it sticks out of it) is stretched: its far side
//   moves by the delta and its near side stays.
// The result is normalized (clamped to the sheet). Returns false, with `r` set to kEmptyArea,
// when the result is not valid, or when `dropSingleCell` is set (merged areas) and the result
// is a single cell.
bool AdjustCellBoundArea(TRect& r, const TRect& movable, int dx, int dy, bool deletion,
                         bool dropSingleCell);

inline bool AdjustMergedArea(TRect& r, const TRect& movable, int dx, int dy, bool deletion) {
  return AdjustCellBoundArea(r, movable, dx, dy, deletion, true);
}

inline bool AdjustHyperlinkArea(TRect& r, const TRect& movable, int dx, int dy, bool deletion) {
  return AdjustCellBoundArea(r, movable, dx, dy, deletion, false);
}

}  // namespace vantor
