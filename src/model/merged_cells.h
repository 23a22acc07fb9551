// The merged areas of a worksheet.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "model/types.h"

namespace vantor {

class TSpreadSheetCell;
class TSpreadSheetMergedCellList;
class TSpreadSheetTableView;

class TSpreadSheetMergedCell {
 public:
  TSpreadSheetMergedCell(const TSpreadSheetMergedCell&) = delete;
  TSpreadSheetMergedCell& operator=(const TSpreadSheetMergedCell&) = delete;

  // Normalized, at least two cells.
  const TRect& Area() const noexcept { return area_; }
  // The existing cell at the area's top-left corner, or none.
  TSpreadSheetCell* ActiveCell() const;
  bool Contains(int row, int column) const noexcept;
  bool Intersects(const TRect& area) const noexcept;
  TSpreadSheetMergedCellList& Owner() const noexcept { return owner_; }

 private:
  friend class TSpreadSheetMergedCellList;
  TSpreadSheetMergedCell(TSpreadSheetMergedCellList& owner, const TRect& area, uint64_t order)
      : owner_(owner), area_(area), order_(order) {}

  TSpreadSheetMergedCellList& owner_;
  TRect area_;
  uint64_t order_;  // position in the insertion order, ascending in the item list
};

// One per worksheet. Items are kept in insertion order; their addresses never change while
// they live. Every change drops the lookup caches and records sscLayout and sscDimension on the
// sheet; the destructor records nothing.
class TSpreadSheetMergedCellList {
 public:
  using TItems = std::vector<std::unique_ptr<TSpreadSheetMergedCell>>;

  // Only the reference is kept: the list may be built while the sheet is being constructed.
  explicit TSpreadSheetMergedCellList(TSpreadSheetTableView& view);
  ~TSpreadSheetMergedCellList();
  TSpreadSheetMergedCellList(const TSpreadSheetMergedCellList&) = delete;
  TSpreadSheetMergedCellList& operator=(const TSpreadSheetMergedCellList&) = delete;

  TSpreadSheetTableView& View() const noexcept { return view_; }

  // Merges an area. Returns the new item, or none when nothing was added:
  // - an invalid area, or one that is a single cell once clamped to the sheet, is ignored;
  // - while the workbook reads a file (sssReading), an area that intersects an existing merged
  //   area is dropped and reported through OnReaderWarning (damaged files hold such pairs);
  //   otherwise every merged area that intersects the new one is removed first;
  // - unless the workbook reads a file or the clipboard (sssReading, sssReadingFromClipboard),
  //   the values of the area are merged: the first non-empty cell (row by row) keeps its value,
  //   every later one is cleared, and the kept value moves into the top-left cell. The pattern
  //   style is the kept cell's style, else the top-left cell's, else the default style; when it
  //   is not the default style, every existing cell of the area gets it. Only existing cells
  //   are visited, so merging whole columns costs what the cells in them cost.
  TSpreadSheetMergedCell* Add(const TRect& area);
  // The same for an area text such as "A1:B2"; text that is not an area adds nothing.
  TSpreadSheetMergedCell* Add(std::string_view areaText);
  // Unmerges one item (which must belong to this list); the cells keep their values and styles.
  void Delete(TSpreadSheetMergedCell* item);
  void Clear();
  // Unmerges every item that intersects `area`, or with `enclosedOnly` every item that lies
  // wholly inside it.
  void DeleteItemsInArea(const TRect& area, bool enclosedOnly = false);

  // The merged cell covering a cell, or none.
  TSpreadSheetMergedCell* FindCell(int row, int column) const;
  // The merged area covering a cell, else the cell's own one-cell area.
  TRect CheckCell(int row, int column) const;
  // `area` grown until no merged area that intersects it sticks out of it on any side.
  // An area with a negative corner comes back unchanged.
  TRect ExpandArea(const TRect& area) const;
  bool HasItemsInArea(const TRect& area) const;
  // Calls `proc` for every merged cell intersecting `area`, in insertion order. `proc` must not
  // change the list.
  void EnumCells(const TRect& area, const std::function<void(TSpreadSheetMergedCell&)>& proc) const;
  // The merged cells intersecting `area`, in insertion order.
  std::vector<TSpreadSheetMergedCell*> Extract(const TRect& area) const;

  int Count() const noexcept { return static_cast<int>(items_.size()); }
  TSpreadSheetMergedCell* First() const noexcept;
  TSpreadSheetMergedCell* Last() const noexcept;
  // In insertion order.
  const TItems& Items() const noexcept { return items_; }
  TItems::const_iterator begin() const noexcept { return items_.begin(); }
  TItems::const_iterator end() const noexcept { return items_.end(); }

  // The bounding rectangle of all merged areas; kEmptyArea when there are none.
  TRect UnionArea() const;

  // Follows an insertion or deletion of cells (AdjustMergedArea in cell_area.h, with the same
  // arguments): items that do not intersect `movable` stay; the others move, stretch or
  // shrink, and those that become invalid or a single cell are unmerged. Overlaps that a
  // stretch may produce are not resolved here: the sheet removes merged areas that an
  // operation would cut before it shifts cells.
  void AdjustAreas(const TRect& movable, int dx, int dy, bool deletion);

  // Told about merged areas dropped while a file is read.
  std::function<void(const std::string&)> OnReaderWarning;

 private:
  // Finds merged areas by rows without one entry per covered row: an item whose rows are
  // [Top, Bottom] lives at level L = bit width of (Top xor Bottom), in the bucket Top >> L,
  // i.e. in the smallest aligned power-of-two block of rows that holds it. A query looks at one
  // range of buckets per level (21 levels cover every row), so a merge of whole columns is a
  // single entry and a lookup costs a few map searches plus the items met.
  class TRowIndex {
   public:
    void Insert(TSpreadSheetMergedCell* item);
    void Remove(TSpreadSheetMergedCell* item);
    void Clear();
    // Calls `visit(item)` for every item whose rows meet [top, bottom] (columns unchecked), in
    // no particular order; `visit` returns false to stop.
    template <class Visit>
    void ForEachInRows(int top, int bottom, Visit&& visit) const;

   private:
    static constexpr int kLevels = 21;
    static int LevelOf(const TRect& area);
    std::array<std::map<int, std::vector<TSpreadSheetMergedCell*>>, kLevels> levels_;
  };

  // The items intersecting `area`, in insertion order.
  std::vector<TSpreadSheetMergedCell*> Intersecting(const TRect& area) const;
  TSpreadSheetMergedCell* FirstIntersecting(const TRect& area) const;
  TSpreadSheetMergedCell* Append(const TRect& area);
  void MergeContent(const TRect& area);
  // Drops items (already out of the index) from the item list.
  void EraseItems(const std::vector<TSpreadSheetMergedCell*>& doomed);
  void Changed();
  void ClearCaches() const;

  TSpreadSheetTableView& view_;
  TItems items_;
  TRowIndex index_;
  uint64_t nextOrder_ = 0;

  mutable bool pointCached_ = false;
  mutable int cachedRow_ = 0, cachedColumn_ = 0;
  mutable TSpreadSheetMergedCell* cachedCell_ = nullptr;
  mutable bool areaCached_ = false;
  mutable TRect cachedSourceArea_, cachedExpandedArea_;
};

}  // namespace vantor
