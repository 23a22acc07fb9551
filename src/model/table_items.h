// Row and column items of a sheet: sizes, visibility and styles of whole rows and columns, and
// the lists that hold them with the positions they add up to.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "model/cell.h"
#include "model/dynamic_item_list.h"
#include "model/table_item_groups.h"

namespace vantor {

class TSpreadSheetTableView;
class TSpreadSheetTableItemsBase;

// What rows and columns have in common.
class TSpreadSheetTableItem : public TDynamicListItem, public ISpreadSheetCellStyleOwner {
 public:
  TSpreadSheetTableItem(TSpreadSheetTableItemsBase& owner, int index);
  ~TSpreadSheetTableItem() override;
  TSpreadSheetTableItem(const TSpreadSheetTableItem&) = delete;
  TSpreadSheetTableItem& operator=(const TSpreadSheetTableItem&) = delete;

  TSpreadSheetTableItemsBase& Owner() const noexcept { return *owner_; }
  TSpreadSheetTableView& View() const noexcept;

  // 0 when hidden; the item's own size when it has one; else the list's default size.
  int Size() const noexcept;
  void SetSize(int value);
  bool DefaultSize() const noexcept { return defaultSize_; }
  void SetDefaultSize(bool value);
  bool Visible() const noexcept { return visible_; }
  void SetVisible(bool value);
  int CustomSize() const noexcept { return size_; }
  // The size was set explicitly, not by best fit.
  bool IsCustomSize() const noexcept { return isCustomSize_; }

  TSpreadSheetCellStyleHandle* StyleHandle() const noexcept { return style_; }
  // Sets the handle as it is (readers, inserted items): the cells are not touched.
  void SetStyleHandle(TSpreadSheetCellStyleHandle* handle);
  // The editable style, created on first use; an edit is applied to the crossing cells.
  TSpreadSheetTableItemStyle& Style();
  bool IsRow() const noexcept;

  // The owner of the item's style.
  const TSpreadSheetCustomFormatSettings& QueryFormatSettings() override;
  void CellStyleChanged() override;
  void CellStyleChanging() override {}
  void ProcessStyleChanges(TSpreadSheetCellStyleHandle* prevStyle,
                           TSpreadSheetCellStyleHandle* newStyle) override;
  TSpreadSheetCellStyles& QueryCellStyles() override;
  bool HasDefaultStyle() const noexcept { return style_->IsDefault(); }
  // Default size, visible, default style: the item carries nothing of its own.
  bool IsPlain() const noexcept { return defaultSize_ && visible_ && style_->IsDefault(); }
  // Copies size, visibility and style (inserted rows and columns take their neighbour's).
  void AssignFormat(const TSpreadSheetTableItem& source);

 protected:
  void SizeChanged();
  // Applies a best-fit size: written only when it differs, and never counts as custom.
  void SetBestFitSize(int value);

 private:
  TSpreadSheetTableItemsBase* owner_;
  void TakeStyleHandle(TSpreadSheetCellStyleHandle* handle);

  TSpreadSheetCellStyleHandle* style_;  // one reference held
  std::unique_ptr<TSpreadSheetTableItemStyle> styleObject_;
  int size_ = 0;
  bool visible_ = true;
  bool defaultSize_ = true;
  bool isCustomSize_ = false;
};

class TSpreadSheetTableRow : public TSpreadSheetTableItem {
 public:
  TSpreadSheetTableRow(TSpreadSheetTableItemsBase& owner, int index)
      : TSpreadSheetTableItem(owner, index) {}
  ~TSpreadSheetTableRow();

  TDynamicItemList<TSpreadSheetCell>& Cells() noexcept { return cells_; }
  const TDynamicItemList<TSpreadSheetCell>& Cells() const noexcept { return cells_; }
  int CellCount() const noexcept { return static_cast<int>(cells_.ItemCount()); }
  TSpreadSheetCell* GetCell(int column) const { return cells_.GetItem(column); }
  // The cell in that column, created (with its column item) when missing.
  TSpreadSheetCell& CreateCell(int column);
  // Destroys the cell at `column` when there is one.
  void DeleteCell(int column);
  // Takes a cell over from another row (or puts back one taken out), keeping its value and style.
  void AdoptCell(std::unique_ptr<TSpreadSheetCell> cell);

  bool BestFitIsDirty() const noexcept { return fitQueuePos_ >= 0; }
  // Queues the row for refitting its height after the current changes.
  void SetBestFitDirty();
  // Refits the height unless it is custom, and leaves the queue either way.
  void SettleBestFit();
  void ApplyBestFit();
  // The header text: the row number.
  std::string DisplayText() const;

 private:
  friend class TSpreadSheetTableView;
  TDynamicItemList<TSpreadSheetCell> cells_;
  int fitQueuePos_ = -1;  // place in the sheet's queue of rows to refit, -1 when not queued
};

class TSpreadSheetTableColumn : public TSpreadSheetTableItem {
 public:
  using TSpreadSheetTableItem::TSpreadSheetTableItem;

  // A column's cells live in the rows.
  int CellCount() const;
  TSpreadSheetCell* GetCell(int row) const;
  TSpreadSheetCell& CreateCell(int row);
  void ApplyBestFit();
  // The header text: the column letters, or its number in the R1C1 reference style.
  std::string DisplayText() const;
};

// The part of a row or column list that does not depend on the item type.
class TSpreadSheetTableItemsBase {
 public:
  TSpreadSheetTableItemsBase(TSpreadSheetTableView& view, bool rows);
  virtual ~TSpreadSheetTableItemsBase() = default;

  TSpreadSheetTableView& View() const noexcept { return view_; }
  bool IsRows() const noexcept { return rows_; }
  int MaxIndex() const noexcept { return rows_ ? kMaxRowIndex : kMaxColumnIndex; }
  // The size of items without one of their own (the sheet's default row height or column width).
  int DefaultSize() const noexcept;
  void SetDefaultSize(int value);

  // Sum of the sizes of all items before `index` (missing items count the default size, hidden
  // ones nothing), plus the frozen-pane separator when a frozen pane lies before `index`.
  int64_t GetPosition(int index) const;
  // Sum of the sizes from `start` to `finish` inclusive; 0 when finish is before start.
  int64_t GetDistance(int start, int finish) const;
  // The index reached by going `distance` pixels from the start of item `start`.
  int GetItemIndexFromDistance(int start, int64_t distance) const;
  // The nearest index in the direction whose size is at least 1, or `index` when there is none.
  int GetNextVisibleItemIndex(int index, bool goForward) const;

  // Told by items whose size or visibility changed.
  void ItemSizeChanged();

  // The outline groups of these rows or columns.
  TSpreadSheetTableItemGroups& Groups() noexcept { return groups_; }
  const TSpreadSheetTableItemGroups& Groups() const noexcept { return groups_; }

 protected:
  // Size of the item at `index` when one exists, nullptr otherwise (hook into the typed list).
  virtual const TSpreadSheetTableItem* FindItem(int index) const = 0;
  // Calls `visit(index, size - default size)` for every stored item, in index order.
  virtual void ForEachDeviation(const std::function<void(int, int)>& visit) const = 0;

 private:
  int64_t SumOfSizes(int first, int last) const;
  // Sum of the sizes of all items before `index`, without the frozen-pane separator.
  int64_t PlainPosition(int index) const;
  void EnsureDeviations() const;

  TSpreadSheetTableView& view_;
  bool rows_;
  TSpreadSheetTableItemGroups groups_{*this};
  // The items whose size is not the default, with running sums of their deviations, so that
  // positions are found by binary search; rebuilt after any size change.
  mutable std::vector<int> deviationIndexes_;
  mutable std::vector<int64_t> deviationSums_;  // sum over deviationIndexes_[0 .. i - 1]
  mutable int deviationsDefaultSize_ = -1;
  mutable bool deviationsValid_ = false;
};

template <class T>
class TSpreadSheetTableItems : public TSpreadSheetTableItemsBase, public TDynamicItemList<T> {
 public:
  using TSpreadSheetTableItemsBase::TSpreadSheetTableItemsBase;

  // The item at `index`, created when missing; indexes outside the sheet raise ESpreadSheetError.
  T& CreateItem(int index);

 protected:
  const TSpreadSheetTableItem* FindItem(int index) const override { return this->GetItem(index); }
  void ForEachDeviation(const std::function<void(int, int)>& visit) const override {
    const int defaultSize = DefaultSize();
    for (const auto& item : *this)
      if (item->Size() != defaultSize) visit(item->Index(), item->Size() - defaultSize);
  }
};

class TSpreadSheetTableRows : public TSpreadSheetTableItems<TSpreadSheetTableRow> {
 public:
  explicit TSpreadSheetTableRows(TSpreadSheetTableView& view)
      : TSpreadSheetTableItems(view, true) {}
};

class TSpreadSheetTableColumns : public TSpreadSheetTableItems<TSpreadSheetTableColumn> {
 public:
  explicit TSpreadSheetTableColumns(TSpreadSheetTableView& view)
      : TSpreadSheetTableItems(view, false) {}
  using TSpreadSheetTableItems::CreateItem;
  // The item of a column named by its letters ("AB").
  TSpreadSheetTableColumn& CreateItem(std::string_view name);
};

// The letters of a column: 0 -> "A", 26 -> "AA", 16383 -> "XFD".
std::string ColumnName(int column);
// The column of a name of letters ("xfd" -> 16383); none for anything else or beyond XFD.
std::optional<int> ColumnIndexFromName(std::string_view name);

}  // namespace vantor
