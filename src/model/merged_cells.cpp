/*
 * Keeps a worksheet's merged areas: the list owns the items in insertion order, and TRowIndex
 * finds them by row range, so lookups don't scan every item. Add normalizes an area and settles
 * overlaps: while reading it drops the new area with a warning, and otherwise it removes the
 * intersecting items. It then appends and indexes the item and, outside reading, merges the cells'
 * values and styles under an update guard. Each change to the set of items or their areas calls
 * Changed. Changed drops the point and expansion caches, which may point to erased items or stale
 * areas, and records the layout change on the view.
 */
#include "model/merged_cells.h"

#include "model/resources.h"

#include <algorithm>
#include <array>
#include <bit>
#include <optional>
#include <utility>

#include "model/cell.h"
#include "model/cell_area.h"
#include "model/cell_style_handle.h"
#include "model/hash_table.h"
#include "model/spreadsheet.h"
#include "model/table_view.h"

namespace vantor {

namespace {

// Holds the sheet's change records back until the guard ends, so that merging the values of
// many cells is processed once.
class TSheetUpdateGuard {
 public:
  // BeginUpdate here pairs with EndUpdate in the destructor, so the early returns in MergeContent
  // still end the update; copying is deleted so no second EndUpdate can run.
  explicit TSheetUpdateGuard(TSpreadSheetTableView& view) : view_(view) { view_.BeginUpdate(); }
  ~TSheetUpdateGuard() { view_.EndUpdate(); }
  TSheetUpdateGuard(const TSheetUpdateGuard&) = delete;
  TSheetUpdateGuard& operator=(const TSheetUpdateGuard&) = delete;

 private:
  TSpreadSheetTableView& view_;
};

}  // namespace

// Merged cell -----------------------------------------------------------------------------------

TSpreadSheetCell* TSpreadSheetMergedCell::ActiveCell() const {
  return owner_.View().GetCell(area_.Top, area_.Left);
}

bool TSpreadSheetMergedCell::Contains(int row, int column) const noexcept {
  return AreaContains(area_, row, column);
}

bool TSpreadSheetMergedCell::Intersects(const TRect& area) const noexcept {
  return AreaIntersects(area_, area);
}

// Row index -------------------------------------------------------------------------------------

int TSpreadSheetMergedCellList::TRowIndex::LevelOf(const TRect& area) {
  // Top and Bottom share every bit above the level, so the aligned block of 2^level rows at bucket
  // Top >> level holds the item. Example: rows 5..6 give 5 ^ 6 = 3, level 2, bucket 1 (rows 4..7);
  // a single row gives level 0 and bucket Top.
  return static_cast<int>(std::bit_width(static_cast<unsigned>(area.Top ^ area.Bottom)));
}

void TSpreadSheetMergedCellList::TRowIndex::Insert(TSpreadSheetMergedCell* item) {
  const int level = LevelOf(item->Area());
  // operator[] creates the bucket on first use.
  levels_[static_cast<size_t>(level)][item->Area().Top >> level].push_back(item);
}

void TSpreadSheetMergedCellList::TRowIndex::Remove(TSpreadSheetMergedCell* item) {
  // The bucket is found from the item's current area, so callers must remove an item before
  // changing area_ and insert it again afterwards.
  const int level = LevelOf(item->Area());
  auto& buckets = levels_[static_cast<size_t>(level)];
  const auto it = buckets.find(item->Area().Top >> level);
  if (it == buckets.end()) return;
  std::erase(it->second, item);
  // Empty buckets are erased so later queries don't walk them.
  if (it->second.empty()) buckets.erase(it);
}

void TSpreadSheetMergedCellList::TRowIndex::Clear() {
  for (auto& buckets : levels_) buckets.clear();
}

template <class Visit>
void TSpreadSheetMergedCellList::TRowIndex::ForEachInRows(int top, int bottom,
                                                          Visit&& visit) const {
  top = std::max(top, 0);
  if (bottom < top) return;
  for (int level = 0; level < kLevels; ++level) {
    const auto& buckets = levels_[static_cast<size_t>(level)];
    // At each level only buckets top >> level through bottom >> level can hold rows in range.
    // Example: rows 10..10 at level 3 search bucket 1 only, i.e. rows 8..15.
    const int last = bottom >> level;
    for (auto it = buckets.lower_bound(top >> level); it != buckets.end() && it->first <= last;
         ++it) {
      for (TSpreadSheetMergedCell* item : it->second) {
        const TRect& a = item->Area();
        // A bucket only bounds an item's rows, so the exact row overlap is checked; a false from
        // visit ends the whole walk, not just this level.
        if (a.Top <= bottom && a.Bottom >= top && !visit(item)) return;
      }
    }
  }
}

// List ------------------------------------------------------------------------------------------

TSpreadSheetMergedCellList::TSpreadSheetMergedCellList(TSpreadSheetTableView& view) : view_(view) {}

TSpreadSheetMergedCellList::~TSpreadSheetMergedCellList() = default;

TSpreadSheetMergedCell* TSpreadSheetMergedCellList::Add(const TRect& area) {
  if (!IsAreaValid(area)) return nullptr;
  const TRect r = NormalizeArea(area);
  // A merge needs at least two cells.
  if (IsSingleCell(r)) return nullptr;
  const TSpreadSheetStates state = view_.SpreadSheet().State();
  const bool reading = state.Contains(sssReading);
  if (reading) {
    // Any intersecting item is enough for the warning, so the first one met is reported.
    if (const TSpreadSheetMergedCell* existing = FirstIntersecting(r)) {
      if (OnReaderWarning)
        OnReaderWarning(FormatResString(TResourceKey::sMergedAreaOverlaps,
                                        {AreaToText(r), AreaToText(existing->Area())}));
      return nullptr;
    }
  } else {
    // Outside reading, the new area replaces whatever it overlaps.
    DeleteItemsInArea(r);
  }
  TSpreadSheetMergedCell* item = Append(r);
  // The item is appended before its content is merged, and Changed runs last so the caches are
  // cleared after all of it.
  if (!reading && !state.Contains(sssReadingFromClipboard)) MergeContent(r);
  Changed();
  return item;
}

TSpreadSheetMergedCell* TSpreadSheetMergedCellList::Add(std::string_view areaText) {
  const std::optional<TRect> area = TryTextToArea(areaText);
  return area ? Add(*area) : nullptr;
}

TSpreadSheetMergedCell* TSpreadSheetMergedCellList::Append(const TRect& area) {
  // The constructor is private to this friend class, which std::make_unique could not reach. Each
  // unique_ptr keeps its item at a fixed address while the vector grows, and nextOrder_ gives
  // every item a distinct order_ that the lookups sort by.
  items_.push_back(std::unique_ptr<TSpreadSheetMergedCell>(
      new TSpreadSheetMergedCell(*this, area, nextOrder_++)));
  TSpreadSheetMergedCell* item = items_.back().get();
  index_.Insert(item);
  return item;
}

void TSpreadSheetMergedCellList::MergeContent(const TRect& area) {
  TSheetUpdateGuard guard(view_);
  // Row by row from the top-left corner: the first value stays, later ones go.
  TSpreadSheetCell* kept = nullptr;
  std::vector<TSpreadSheetCell*> dropped;
  // Cells to clear are only collected during the row and cell walks and cleared after both end.
  view_.Rows().ForEachItem(area.Top, area.Bottom, [&](TSpreadSheetTableRow& row) {
    row.Cells().ForEachItem(area.Left, area.Right, [&](TSpreadSheetCell& cell) {
      if (cell.IsEmpty()) return true;
      if (kept)
        dropped.push_back(&cell);
      else
        kept = &cell;
      return true;
    });
    return true;
  });
  for (TSpreadSheetCell* cell : dropped) cell->Clear();

  TSpreadSheetCell* topLeft = view_.GetCell(area.Top, area.Left);
  // Held while cells swap styles, so the pattern cannot vanish when its last holder lets go.
  const THashRef<TSpreadSheetCellStyleHandle> pattern(
      kept      ? kept->StyleHandle()
      : topLeft ? topLeft->StyleHandle()
                : view_.SpreadSheet().CellStyles().DefaultStyle());

  // When the kept value is already in the top-left cell nothing moves. Otherwise CreateCell makes
  // the corner cell if needed, copies the kept cell into it and then clears the kept cell; the
  // pattern was taken before that clear.
  if (kept && kept != topLeft) {
    TSpreadSheetCell& target = view_.CreateCell(area.Top, area.Left);
    target.Assign(*kept);
    kept->Clear();
  }

  // Each outer side keeps its border when every cell along that edge has the same one (a
  // missing cell has none); inside the area there are no borders.
  using TSide = std::pair<TSpreadSheetCellBorderStyle, TColor>;
  const TSide none{sscbsDefault, clDefault};
  // Finds the single border shared by one outer edge. Example: the left edge of rows 2..5, columns
  // 3..7 checks column 3 (fixed) in rows 2 through 5.
  auto edge = [&](TcxBorder side) {
    const bool vertical = side == bLeft || side == bRight;
    const int fixed = side == bLeft    ? area.Left
                      : side == bRight ? area.Right
                      : side == bTop   ? area.Top
                                       : area.Bottom;
    const int first = vertical ? area.Top : area.Left;
    const int last = vertical ? area.Bottom : area.Right;
    std::optional<TSide> value;
    bool same = true;
    long long count = 0;
    auto see = [&](const TSpreadSheetCell& cell) {
      const TSpreadSheetBordersHandle& b = *cell.StyleHandle()->Borders();
      const TSide v{b.BorderStyle(side), b.BorderColor(side)};
      if (!value) value = v;
      same = same && *value == v;
      ++count;
    };
    if (vertical) {
      view_.Rows().ForEachItem(first, last, [&](const TSpreadSheetTableRow& row) {
        if (const TSpreadSheetCell* cell = row.GetCell(fixed)) see(*cell);
        // Returning same stops the walk at the first cell whose border differs.
        return same;
      });
    } else if (const TSpreadSheetTableRow* row = view_.Rows().GetItem(fixed)) {
      row->Cells().ForEachItem(first, last, [&](const TSpreadSheetCell& cell) {
        see(cell);
        return same;
      });
    }
    // Missing cells count as having no border. If only 3 of 4 edge cells exist and all have a thin
    // border, count 3 < 4 makes the side none; if the shared value is none already, missing cells
    // change nothing.
    if (same && count < static_cast<long long>(last) - first + 1 && value && *value != none)
      same = false;
    return same && value ? *value : none;
  };
  std::array<TSide, 4> outer{};
  bool anyOuter = false;
  for (TcxBorder side : kAllBorders) {
    outer[side] = edge(side);
    anyOuter = anyOuter || outer[side] != none;
  }
  // With a default pattern and no outer border there is nothing to restyle; the guard still ends
  // the update.
  if (pattern->IsDefault() && !anyOuter) return;

  TSpreadSheetCellStyles& styles = view_.SpreadSheet().CellStyles();
  // At most 16 variants: which of the four sides lie on the area's edge.
  std::array<THashRef<TSpreadSheetCellStyleHandle>, 16> variants;
  // Each mask bit must equal 1 << the side's TcxBorder value, since the loop below tests mask &
  // (1u << side). Example: the top-left cell gives mask 3, so only its left and top take the outer
  // borders. Styles are cached per mask, so at most 16 are built however large the area is.
  auto styleFor = [&](bool left, bool top, bool right, bool bottom) {
    const unsigned mask =
        (left ? 1u : 0u) | (top ? 2u : 0u) | (right ? 4u : 0u) | (bottom ? 8u : 0u);
    THashRef<TSpreadSheetCellStyleHandle>& variant = variants[mask];
    if (!variant) {
      auto borders = pattern->Borders()->Clone();
      for (TcxBorder side : kAllBorders) {
        const TSide& v = (mask & (1u << side)) ? outer[side] : none;
        borders->SetBorderStyle(side, v.first);
        borders->SetBorderColor(side, v.second);
        borders->SetBorderIsAuto(side, false);
      }
      // The new borders and style are registered with the sheet's style store and held through
      // THashRef in variants while cells take them.
      THashRef<TSpreadSheetBordersHandle> part(styles.Borders().AddBorders(std::move(borders)));
      auto style = pattern->Clone();
      style->SetBorders(part.get());
      variant = THashRef<TSpreadSheetCellStyleHandle>(styles.AddStyle(std::move(style)));
    }
    return variant.get();
  };
  auto styleAt = [&](int row, int column) {
    return styleFor(column == area.Left, row == area.Top, column == area.Right, row == area.Bottom);
  };
  // Whole columns or rows are styled through their items and existing cells.
  if (IsWholeColumns(area) || IsWholeRows(area)) {
    // Column items get only left or right outer borders, and row items only top or bottom, since a
    // whole column or row has no inner edge across it.
    if (IsWholeColumns(area))
      for (int c = area.Left; c <= area.Right; ++c)
        view_.Columns().CreateItem(c).SetStyleHandle(
            styleFor(c == area.Left, false, c == area.Right, false));
    else
      for (int r = area.Top; r <= area.Bottom; ++r)
        view_.Rows().CreateItem(r).SetStyleHandle(
            styleFor(false, r == area.Top, false, r == area.Bottom));
    view_.Rows().ForEachItem(area.Top, area.Bottom, [&](TSpreadSheetTableRow& row) {
      row.Cells().ForEachItem(area.Left, area.Right, [&](TSpreadSheetCell& cell) {
        // Existing cells inside whole columns or rows still take their exact position's variant.
        cell.SetStyleHandle(styleAt(row.Index(), cell.ColumnIndex()));
        return true;
      });
      return true;
    });
    return;
  }
  // Otherwise every cell of the area is created, so each one holds its variant.
  for (int r = area.Top; r <= area.Bottom; ++r)
    for (int c = area.Left; c <= area.Right; ++c)
      view_.CreateCell(r, c).SetStyleHandle(styleAt(r, c));
}

void TSpreadSheetMergedCellList::Delete(TSpreadSheetMergedCell* item) {
  // Items of another list, or null, are ignored.
  if (!item || &item->owner_ != this) return;
  index_.Remove(item);
  // EraseItems destroys the item, so the caller's pointer is dangling afterwards; Changed clears
  // cachedCell_, which might point to it.
  EraseItems({item});
  Changed();
}

void TSpreadSheetMergedCellList::Clear() {
  // An empty list records no change.
  if (items_.empty()) return;
  index_.Clear();
  items_.clear();
  Changed();
}

void TSpreadSheetMergedCellList::DeleteItemsInArea(const TRect& area, bool enclosedOnly) {
  // Intersecting returns the items in insertion order, which EraseItems needs.
  std::vector<TSpreadSheetMergedCell*> doomed = Intersecting(area);
  if (enclosedOnly)
    std::erase_if(doomed, [&](const TSpreadSheetMergedCell* item) {
      return !AreaContainsArea(area, item->Area());
    });
  if (doomed.empty()) return;
  for (TSpreadSheetMergedCell* item : doomed) index_.Remove(item);
  EraseItems(doomed);
  Changed();
}

void TSpreadSheetMergedCellList::EraseItems(const std::vector<TSpreadSheetMergedCell*>& doomed) {
  if (doomed.empty()) return;
  // Both lists are in insertion order, so one pass finds every doomed item.
  size_t next = 0;
  std::erase_if(items_, [&](const std::unique_ptr<TSpreadSheetMergedCell>& item) {
    // Works only because doomed follows items_ order. Example: items A, B, C, D with doomed B, D:
    // A stays, B matches (next = 1), C stays, D matches. A doomed list out of order would leave
    // items behind.
    if (next < doomed.size() && item.get() == doomed[next]) {
      ++next;
      return true;
    }
    return false;
  });
}

TSpreadSheetMergedCell* TSpreadSheetMergedCellList::FindCell(int row, int column) const {
  if (row < 0 || column < 0 || items_.empty()) return nullptr;
  // A cached hit is either the same point or any point inside the cached item; a cached miss
  // answers only its own point. The cache fields are mutable so this const lookup can update them.
  if (pointCached_ && ((row == cachedRow_ && column == cachedColumn_) ||
                       (cachedCell_ && cachedCell_->Contains(row, column))))
    return cachedCell_;
  TSpreadSheetMergedCell* found = nullptr;
  // Only the one row is queried; columns are checked per item.
  index_.ForEachInRows(row, row, [&](TSpreadSheetMergedCell* item) {
    // The earliest item wins should areas ever overlap, so the answer never depends on the
    // index's layout.
    if (item->Contains(row, column) && (!found || item->order_ < found->order_)) found = item;
    return true;
  });
  pointCached_ = true;
  cachedRow_ = row;
  cachedColumn_ = column;
  cachedCell_ = found;
  return found;
}

TRect TSpreadSheetMergedCellList::CheckCell(int row, int column) const {
  if (const TSpreadSheetMergedCell* item = FindCell(row, column)) return item->Area();
  return {column, row, column, row};
}

TRect TSpreadSheetMergedCellList::ExpandArea(const TRect& area) const {
  if (area.Left < 0 || area.Top < 0 || area.Right < 0 || area.Bottom < 0 || items_.empty())
    return area;
  if (areaCached_ && cachedSourceArea_ == area) return cachedExpandedArea_;
  // Growing on one side can bring in merged areas met by another side, so repeat until no
  // merged area that the area meets sticks out of it.
  TRect expanded = area;
  // Each growing pass takes in at least one item not yet contained, and contained items stay
  // contained, so there are at most as many growing passes as items.
  for (bool grown = true; grown;) {
    grown = false;
    TRect next = expanded;
    index_.ForEachInRows(expanded.Top, expanded.Bottom, [&](TSpreadSheetMergedCell* item) {
      // Items are tested against the previous pass's rectangle, so one reached only through growth
      // in this pass is taken in on the next. Example: area row 1, item A rows 1..3 and item B
      // rows 3..4: pass 1 grows to rows 1..3, pass 2 takes in B, and pass 3 finds nothing.
      if (item->Intersects(expanded) && !AreaContainsArea(next, item->Area())) {
        next = AreaUnion(next, item->Area());
        grown = true;
      }
      return true;
    });
    expanded = next;
  }
  // Only the last source and result pair is cached.
  areaCached_ = true;
  cachedSourceArea_ = area;
  cachedExpandedArea_ = expanded;
  return expanded;
}

bool TSpreadSheetMergedCellList::HasItemsInArea(const TRect& area) const {
  return FirstIntersecting(area) != nullptr;
}

void TSpreadSheetMergedCellList::EnumCells(
    const TRect& area, const std::function<void(TSpreadSheetMergedCell&)>& proc) const {
  for (TSpreadSheetMergedCell* item : Intersecting(area)) proc(*item);
}

std::vector<TSpreadSheetMergedCell*> TSpreadSheetMergedCellList::Extract(const TRect& area) const {
  return Intersecting(area);
}

TSpreadSheetMergedCell* TSpreadSheetMergedCellList::First() const noexcept {
  return items_.empty() ? nullptr : items_.front().get();
}

TSpreadSheetMergedCell* TSpreadSheetMergedCellList::Last() const noexcept {
  return items_.empty() ? nullptr : items_.back().get();
}

TRect TSpreadSheetMergedCellList::UnionArea() const {
  TRect r = kEmptyArea;
  for (const auto& item : items_) r = AreaUnion(r, item->Area());
  return r;
}

void TSpreadSheetMergedCellList::AdjustAreas(const TRect& movable, int dx, int dy, bool deletion) {
  if (dx == 0 && dy == 0) return;
  const std::vector<TSpreadSheetMergedCell*> touched = Intersecting(movable);
  if (touched.empty()) return;
  std::vector<TSpreadSheetMergedCell*> doomed;
  for (TSpreadSheetMergedCell* item : touched) {
    // The item leaves the index before its area changes and returns with the new area.
    index_.Remove(item);
    TRect r = item->Area();
    if (AdjustMergedArea(r, movable, dx, dy, deletion)) {
      item->area_ = r;
      index_.Insert(item);
    } else {
      // Items that AdjustMergedArea rejects are erased after the loop. touched is sorted, so
      // doomed keeps the insertion order EraseItems needs.
      doomed.push_back(item);
    }
  }
  EraseItems(doomed);
  Changed();
}

std::vector<TSpreadSheetMergedCell*> TSpreadSheetMergedCellList::Intersecting(
    const TRect& area) const {
  std::vector<TSpreadSheetMergedCell*> found;
  if (!IsAreaValid(area) || items_.empty()) return found;
  index_.ForEachInRows(area.Top, area.Bottom, [&](TSpreadSheetMergedCell* item) {
    if (item->Intersects(area)) found.push_back(item);
    return true;
  });
  // The index yields items by level and bucket, so they are sorted to give insertion order.
  std::sort(found.begin(), found.end(),
            [](const TSpreadSheetMergedCell* a, const TSpreadSheetMergedCell* b) {
              return a->order_ < b->order_;
            });
  return found;
}

TSpreadSheetMergedCell* TSpreadSheetMergedCellList::FirstIntersecting(const TRect& area) const {
  TSpreadSheetMergedCell* found = nullptr;
  if (!IsAreaValid(area) || items_.empty()) return found;
  index_.ForEachInRows(area.Top, area.Bottom, [&](TSpreadSheetMergedCell* item) {
    // Returns the first hit met in index order, not the earliest inserted one.
    if (!item->Intersects(area)) return true;
    found = item;
    return false;
  });
  return found;
}

void TSpreadSheetMergedCellList::Changed() {
  ClearCaches();
  view_.AddChanges({sscLayout, sscDimension});
}

void TSpreadSheetMergedCellList::ClearCaches() const {
  pointCached_ = false;
  cachedCell_ = nullptr;
  areaCached_ = false;
}

}  // namespace vantor
