// The rules that give a new cell its style, keep the borders of neighbouring cells in agreement
// and carry a row's or column's style change over to its cells.
#pragma once

#include <memory>

#include "model/cell_style.h"
#include "model/dynamic_item_list.h"

namespace vantor {

class TSpreadSheetCell;
class TSpreadSheetTableItem;
class TSpreadSheetTableView;

// A borders value being merged: the stored part until the first change, then an unstored
// clone of it.
class TSpreadSheetBordersEdit {
 public:
  explicit TSpreadSheetBordersEdit(TSpreadSheetBordersHandle* borders) : stored_(borders) {}
  explicit TSpreadSheetBordersEdit(std::unique_ptr<TSpreadSheetBordersHandle> borders)
      : stored_(nullptr), clone_(std::move(borders)) {}
  const TSpreadSheetBordersHandle& Current() const { return clone_ ? *clone_ : *stored_; }
  TSpreadSheetBordersHandle& Writable();
  bool IsChanged() const noexcept { return clone_ != nullptr; }
  // The interned result: the stored part itself when nothing changed. No reference taken.
  TSpreadSheetBordersHandle* Intern(TSpreadSheetBorders& table);

 private:
  TSpreadSheetBordersHandle* stored_;
  std::unique_ptr<TSpreadSheetBordersHandle> clone_;
};

class TSpreadSheetCellStyleHelper {
 public:
  // The style of a new cell from its row, its column and its neighbours.
  static void Calculate(TSpreadSheetCell& cell);

  // Merges the facing sides of the given neighbours (any may be none) into `borders`, in the
  // order top, left, right, bottom. With weights the heavier border wins and a tie goes to the
  // neighbour; without, the neighbour always wins.
  static void MergeBorders(TSpreadSheetBordersEdit& borders, const TSpreadSheetCell* left,
                           const TSpreadSheetCell* top, const TSpreadSheetCell* right,
                           const TSpreadSheetCell* bottom, bool takeWeightIntoAccount);
  // The same on a cell: a changed result becomes the cell's style (set as a handle, so that
  // merging never sets off further style changes).
  static void MergeBorders(TSpreadSheetCell& cell, const TSpreadSheetCell* left,
                           const TSpreadSheetCell* top, const TSpreadSheetCell* right,
                           const TSpreadSheetCell* bottom, TSpreadSheetCellStyles& cellStyles,
                           bool takeWeightIntoAccount);
  // Every cell of a row with its neighbours, with weights. The previous and next row lists are
  // given only for the rows just above and below.
  static void MergeBorders(const TDynamicItemList<TSpreadSheetCell>& currRowCells,
                           const TDynamicItemList<TSpreadSheetCell>* prevRowCells,
                           const TDynamicItemList<TSpreadSheetCell>* nextRowCells,
                           TSpreadSheetCellStyles& cellStyles);
  // Every row of a sheet (after a document has been read).
  static void MergeBorders(TSpreadSheetTableView& view);

  // After an edit of a cell's style: changed sides go to the neighbours, rich-text runs follow
  // the font.
  static void ProcessCellStyleChanges(TSpreadSheetCell& cell, TSpreadSheetCellStyleHandle* prev,
                                      TSpreadSheetCellStyleHandle* next);
  // After an edit of a row's or column's style: the crossing cells take what changed.
  static void ProcessTableItemStyleChanges(TSpreadSheetTableItem& item,
                                           TSpreadSheetCellStyleHandle* prev,
                                           TSpreadSheetCellStyleHandle* next);
};

// Applies what differs between two styles to another style, attribute by attribute.
class TSpreadSheetCellStyleMergeHelper {
 public:
  TSpreadSheetCellStyleMergeHelper(TSpreadSheetCellStyleHandle* prevStyle,
                                   TSpreadSheetCellStyleHandle* newStyle)
      : prev_(prevStyle), new_(newStyle) {}
  // Number format, font, states or borders differ: sizes that fit the content may change.
  bool IsUpdateBestFitNeeded() const;
  // Call inside one update of `style`. The text rotation is not carried over.
  void ProcessCellStyle(TSpreadSheetCellStyle& style) const;

 private:
  THashRef<TSpreadSheetCellStyleHandle> prev_;
  THashRef<TSpreadSheetCellStyleHandle> new_;
};

}  // namespace vantor
