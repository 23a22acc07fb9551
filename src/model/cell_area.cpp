#include "model/cell_area.h"

#include <algorithm>
#include <utility>

#include "model/table_view.h"

namespace vantor {

TRect NormalizeArea(const TRect& r) noexcept {
  TRect n = r;
  if (n.Left > n.Right) std::swap(n.Left, n.Right);
  if (n.Top > n.Bottom) std::swap(n.Top, n.Bottom);
  n.Left = std::clamp(n.Left, 0, kMaxColumnIndex);
  n.Right = std::clamp(n.Right, 0, kMaxColumnIndex);
  n.Top = std::clamp(n.Top, 0, kMaxRowIndex);
  n.Bottom = std::clamp(n.Bottom, 0, kMaxRowIndex);
  return n;
}

TRect AreaUnion(const TRect& a, const TRect& b) noexcept {
  if (!IsAreaValid(a)) return IsAreaValid(b) ? b : kEmptyArea;
  if (!IsAreaValid(b)) return a;
  return {std::min(a.Left, b.Left), std::min(a.Top, b.Top), std::max(a.Right, b.Right),
          std::max(a.Bottom, b.Bottom)};
}

TRect AreaIntersection(const TRect& a, const TRect& b) noexcept {
  if (!AreaIntersects(a, b)) return kEmptyArea;
  return {std::max(a.Left, b.Left), std::max(a.Top, b.Top), std::min(a.Right, b.Right),
          std::min(a.Bottom, b.Bottom)};
}

std::string AreaToText(const TRect& area) {
  if (!IsAreaValid(area)) return {};
  std::string text = ColumnName(area.Left) + std::to_string(area.Top + 1);
  if (IsSingleCell(area)) return text;
  return text + ":" + ColumnName(area.Right) + std::to_string(area.Bottom + 1);
}

namespace {

// The column of "AB" or "$AB" (the whole text), or -1.
int ParseColumnOnly(std::string_view text) {
  if (!text.empty() && text.front() == '$') text.remove_prefix(1);
  if (text.empty() || text.size() > 3) return -1;
  int column = 0;
  for (char c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (c < 'A' || c > 'Z') return -1;
    column = column * 26 + (c - 'A' + 1);
  }
  return column - 1 <= kMaxColumnIndex ? column - 1 : -1;
}

// The row of "12" or "$12" (the whole text, 1-based), or -1.
int ParseRowOnly(std::string_view text) {
  if (!text.empty() && text.front() == '$') text.remove_prefix(1);
  if (text.empty() || text.size() > 7) return -1;
  int row = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return -1;
    row = row * 10 + (c - '0');
  }
  return row >= 1 && row - 1 <= kMaxRowIndex ? row - 1 : -1;
}

}  // namespace

std::optional<TRect> TryTextToArea(std::string_view text) {
  const size_t colon = text.find(':');
  if (colon == std::string_view::npos) {
    const auto cell = ParseA1CellReference(text);
    if (!cell) return std::nullopt;
    return TRect{cell->second, cell->first, cell->second, cell->first};
  }
  const std::string_view first = text.substr(0, colon);
  const std::string_view last = text.substr(colon + 1);
  if (const auto a = ParseA1CellReference(first)) {
    const auto b = ParseA1CellReference(last);
    if (!b) return std::nullopt;
    return NormalizeArea({a->second, a->first, b->second, b->first});
  }
  const int c0 = ParseColumnOnly(first), c1 = ParseColumnOnly(last);
  if (c0 >= 0 && c1 >= 0) return NormalizeArea({c0, 0, c1, kMaxRowIndex});
  const int r0 = ParseRowOnly(first), r1 = ParseRowOnly(last);
  if (r0 >= 0 && r1 >= 0) return NormalizeArea({0, r0, kMaxColumnIndex, r1});
  return std::nullopt;
}

namespace {

// One axis of a rectangle seen as a pair of spans, so that the rules are written once for
// rows and columns: `lo`/`hi` along the shifted axis, `crossLo`/`crossHi` across it.
struct TAxisView {
  int& lo;
  int& hi;
  int& crossLo;
  int& crossHi;
};

TAxisView Horizontal(TRect& r) {
  return {r.Left, r.Right, r.Top, r.Bottom};
}
TAxisView Vertical(TRect& r) {
  return {r.Top, r.Bottom, r.Left, r.Right};
}

// The deletion of the `count` indexes starting at `blockStart` applied to the span [lo, hi].
// False when the whole span was deleted.
bool ShrinkSpan(int& lo, int& hi, int blockStart, int count) {
  const int blockEnd = blockStart + count - 1;
  if (lo >= blockStart && hi <= blockEnd) return false;
  lo = lo < blockStart ? lo : (lo > blockEnd ? lo - count : blockStart);
  hi = hi < blockStart ? hi : (hi > blockEnd ? hi - count : blockStart - 1);
  return true;
}

// Clamps a shifted area to the sheet; false when it is no longer a valid area on it.
bool FinishArea(TRect& r, bool dropSingleCell) {
  if (!IsAreaValid(r) || r.Left > kMaxColumnIndex || r.Top > kMaxRowIndex ||
      (dropSingleCell && IsSingleCell(NormalizeArea(r)))) {
    r = kEmptyArea;
    return false;
  }
  r = NormalizeArea(r);
  return true;
}

// One axis of AdjustArea. False when the area disappeared.
bool AdjustAreaAxis(TAxisView area, TAxisView movable, bool wholeAcross, int delta, bool deletion) {
  if (delta == 0 || wholeAcross) return true;
  if (area.crossLo < movable.crossLo || area.crossHi > movable.crossHi) return true;
  if (deletion && delta < 0) return ShrinkSpan(area.lo, area.hi, movable.lo, -delta);
  area.hi += delta;
  if (movable.lo < area.lo || (movable.lo == area.lo && !deletion))
    area.lo = std::max(0, area.lo + delta);
  return true;
}

// One axis of AdjustCellBoundArea. False when the area disappeared.
bool AdjustCellBoundAxis(TAxisView area, TAxisView movable, int delta, bool deletion) {
  if (delta == 0) return true;
  const bool acrossInside = area.crossLo >= movable.crossLo && area.crossHi <= movable.crossHi;
  if (deletion && delta < 0) {
    const int count = -delta;
    const int blockEnd = movable.lo + count - 1;
    if (area.lo <= blockEnd && area.hi >= movable.lo)
      return ShrinkSpan(area.lo, area.hi, movable.lo, count);
  }
  if (acrossInside && area.lo >= movable.lo && area.hi <= movable.hi) {
    area.lo += delta;
    area.hi += delta;
  } else {
    area.hi += delta;
  }
  return true;
}

}  // namespace

bool AdjustArea(TRect& r, const TRect& movable, int dx, int dy, bool deletion) {
  if (!AreaIntersects(r, movable)) return FinishArea(r, false);
  TRect m = movable;
  const TRect original = r;
  bool alive = AdjustAreaAxis(Horizontal(r), Horizontal(m), IsWholeRows(original), dx, deletion);
  // The vertical conditions look at the area as it was, not as the horizontal part left it.
  if (alive && dy != 0) {
    TRect probe = original;
    probe.Top = r.Top;
    probe.Bottom = r.Bottom;
    alive = AdjustAreaAxis(Vertical(probe), Vertical(m), IsWholeColumns(original), dy, deletion);
    r.Top = probe.Top;
    r.Bottom = probe.Bottom;
  }
  if (!alive) {
    r = kEmptyArea;
    return false;
  }
  return FinishArea(r, false);
}

bool AdjustCellBoundArea(TRect& r, const TRect& movable, int dx, int dy, bool deletion,
                         bool dropSingleCell) {
  if (!AreaIntersects(r, movable)) return FinishArea(r, dropSingleCell);
  TRect m = movable;
  const TRect original = r;
  bool alive = AdjustCellBoundAxis(Horizontal(r), Horizontal(m), dx, deletion);
  if (alive && dy != 0) {
    TRect probe = original;
    probe.Top = r.Top;
    probe.Bottom = r.Bottom;
    alive = AdjustCellBoundAxis(Vertical(probe), Vertical(m), dy, deletion);
    r.Top = probe.Top;
    r.Bottom = probe.Bottom;
  }
  if (!alive) {
    r = kEmptyArea;
    return false;
  }
  return FinishArea(r, dropSingleCell);
}

}  // namespace vantor
