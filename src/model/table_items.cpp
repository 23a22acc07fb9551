/*
 * Implements row and column items and the lists that hold them. Each item keeps its own size,
 * visibility and one reference to a style handle. Every size change goes through SizeChanged,
 * which marks the owning list's deviation cache stale and, except while the sheet is reading,
 * reports layout changes to the view. The list answers position queries from that cache: the
 * stored items whose size differs from the default, with running sums of the differences, searched
 * by binary search. Rows own their cells and join or leave the view's refit queue; columns reach
 * their cells through the rows.
 */
#include "model/table_items.h"

#include <algorithm>

#include "model/cell_style_helper.h"
#include "model/exceptions.h"
#include "model/resources.h"
#include "model/spreadsheet.h"
#include "model/table_view.h"
#include "platform/numbers.h"
#include "platform/text.h"

namespace vantor {

// Items ----------------------------------------------------------------------------------------

TSpreadSheetTableItem::TSpreadSheetTableItem(TSpreadSheetTableItemsBase& owner, int index)
    : TDynamicListItem(index), owner_(&owner) {
  // Every item starts on the sheet's default style and holds one reference to it; the destructor
  // gives that reference back.
  style_ = owner.View().SpreadSheet().CellStyles().DefaultStyle();
  style_->AddRef();
}

TSpreadSheetTableItem::~TSpreadSheetTableItem() {
  // The style object goes first, while style_ still holds the reference that it was created over.
  styleObject_.reset();
  style_->Release();
}

bool TSpreadSheetTableItem::IsRow() const noexcept {
  return owner_->IsRows();
}

TSpreadSheetTableView& TSpreadSheetTableItem::View() const noexcept {
  return owner_->View();
}

int TSpreadSheetTableItem::Size() const noexcept {
  if (!visible_) return 0;
  return defaultSize_ ? owner_->DefaultSize() : size_;
}

void TSpreadSheetTableItem::SetSize(int value) {
  value = std::max(0, value);
  // An item on the default size is always written, even when the value equals the default, so that
  // it gets a size of its own: with a default of 20, SetSize(20) still clears defaultSize_ and
  // marks the size custom.
  if (!defaultSize_ && value == Size()) return;
  size_ = value;
  defaultSize_ = false;
  isCustomSize_ = true;
  visible_ = true;
  SizeChanged();
}

void TSpreadSheetTableItem::SetBestFitSize(int value) {
  // A best fit of 0 means no measured content, so the item goes back to the list's default size
  // instead of becoming 0 wide.
  if (value == 0) {
    if (!defaultSize_) {
      defaultSize_ = true;
      SizeChanged();
    }
  } else if (value != Size()) {
    SetSize(value);
  }
  // Cleared last because SetSize marks the size custom.
  isCustomSize_ = false;
}

void TSpreadSheetTableItem::SetDefaultSize(bool value) {
  if (defaultSize_ == value) return;
  defaultSize_ = value;
  isCustomSize_ = !value;
  SizeChanged();
}

void TSpreadSheetTableItem::SetVisible(bool value) {
  // Showing an item whose own size is 0 always goes on, even when it is already visible: after
  // SetSize(0), SetVisible(true) moves it back to the default size.
  if (visible_ == value && !(value && size_ == 0)) return;
  // An item shown again without a size of its own goes back to the default size.
  if (value && size_ == 0) defaultSize_ = true;
  visible_ = value;
  SizeChanged();
}

void TSpreadSheetTableItem::SetStyleHandle(TSpreadSheetCellStyleHandle* handle) {
  if (!handle || handle == style_) return;
  // With a style object alive, the change goes through it so that both stay in step; the object
  // reports back and TakeStyleHandle does the swap.
  if (styleObject_) {
    styleObject_->SetHandle(handle);  // comes back through CellStyleChanged
    return;
  }
  TakeStyleHandle(handle);
}

void TSpreadSheetTableItem::TakeStyleHandle(TSpreadSheetCellStyleHandle* handle) {
  if (!handle || handle == style_) return;
  handle->AddRef();
  style_->Release();
  style_ = handle;
  View().AddChanges({sscLayout, sscStyle, sscModified});
}

TSpreadSheetTableItemStyle& TSpreadSheetTableItem::Style() {
  // Created on demand over the current handle; later handle changes reach the item through
  // CellStyleChanged.
  if (!styleObject_) styleObject_ = std::make_unique<TSpreadSheetTableItemStyle>(*this, style_);
  return *styleObject_;
}

const TSpreadSheetCustomFormatSettings& TSpreadSheetTableItem::QueryFormatSettings() {
  return View().SpreadSheet().FormatSettings();
}

void TSpreadSheetTableItem::CellStyleChanged() {
  if (styleObject_) TakeStyleHandle(styleObject_->Handle());
}

void TSpreadSheetTableItem::ProcessStyleChanges(TSpreadSheetCellStyleHandle* prevStyle,
                                                TSpreadSheetCellStyleHandle* newStyle) {
  TSpreadSheetCellStyleHelper::ProcessTableItemStyleChanges(*this, prevStyle, newStyle);
}

TSpreadSheetCellStyles& TSpreadSheetTableItem::QueryCellStyles() {
  return View().SpreadSheet().CellStyles();
}

void TSpreadSheetTableItem::AssignFormat(const TSpreadSheetTableItem& source) {
  size_ = source.size_;
  visible_ = source.visible_;
  defaultSize_ = source.defaultSize_;
  isCustomSize_ = source.isCustomSize_;
  // Sizes are copied before the style so that the single SizeChanged below reports the copied
  // size.
  SetStyleHandle(source.style_);
  SizeChanged();
}

void TSpreadSheetTableItem::SizeChanged() {
  owner_->ItemSizeChanged();
  // While a file is being read, only the list's cache is marked stale, and no change is reported
  // to the view.
  if (!View().SpreadSheet().State().Contains(sssReading))
    View().AddChanges({sscData, sscLayout, sscModified});
}

// Rows -----------------------------------------------------------------------------------------

TSpreadSheetTableRow::~TSpreadSheetTableRow() {
  // A destroyed row must not stay in the view's queue of rows waiting to be refitted.
  View().RowBestFitSettled(*this);
}

void TSpreadSheetTableRow::SetBestFitDirty() {
  View().RowBestFitDirty(*this);
}

TSpreadSheetCell& TSpreadSheetTableRow::CreateCell(int column) {
  if (column < 0 || column > kMaxColumnIndex)
    throw ESpreadSheetError(GetResString(TResourceKey::sColumnIndexOutOfRange));
  bool added = false;
  // The factory runs only for a missing cell, so `added` tells a new cell from an existing one and
  // the view hears of each cell once.
  TSpreadSheetCell& cell = cells_.GetOrCreate(column, [&](int index) {
    added = true;
    return std::make_unique<TSpreadSheetCell>(*this, index);
  });
  if (added) View().CellAdded(cell);
  return cell;
}

void TSpreadSheetTableRow::DeleteCell(int column) {
  if (TSpreadSheetCell* cell = cells_.GetItem(column)) {
    // The view is told while the cell still exists and is still in the list.
    View().CellRemoving(*cell);
    cells_.Delete(column);
  }
}

void TSpreadSheetTableRow::AdoptCell(std::unique_ptr<TSpreadSheetCell> cell) {
  // A cell already in that column is kept; the incoming one is rejected before it is moved.
  if (cells_.GetItem(cell->ColumnIndex()))
    throw ESpreadSheetError(
        FormatResString(TResourceKey::sCellIndexAlreadyExists, cell->ColumnIndex()));
  cell->MoveToRow(*this);
  cells_.Insert(std::move(cell));
}

std::string TSpreadSheetTableRow::DisplayText() const {
  return FormatInt(Index() + 1);
}

void TSpreadSheetTableRow::SettleBestFit() {
  // A row with a custom height is not refitted, but it still leaves the queue.
  if (!IsCustomSize()) {
    ApplyBestFit();
  } else {
    View().RowBestFitSettled(*this);
  }
}

void TSpreadSheetTableRow::ApplyBestFit() {
  // The row leaves the queue first, so a hidden row is settled too.
  View().RowBestFitSettled(*this);
  if (!Visible()) return;
  const TSpreadSheetCellMeasurer& measure = View().SpreadSheet().CellMeasurer();
  // A row never fits below the default height, even when all of its cells are shorter.
  int best = Owner().DefaultSize();
  for (const auto& cell : cells_) best = std::max(best, measure.Height(*cell));
  SetBestFitSize(best);
}

// Columns --------------------------------------------------------------------------------------

int TSpreadSheetTableColumn::CellCount() const {
  int count = 0;
  // Scans every stored row, so the cost grows with the number of rows.
  for (const auto& row : View().Rows())
    if (row->GetCell(Index())) ++count;
  return count;
}

TSpreadSheetCell* TSpreadSheetTableColumn::GetCell(int row) const {
  return View().GetCell(row, Index());
}

TSpreadSheetCell& TSpreadSheetTableColumn::CreateCell(int row) {
  return View().CreateCell(row, Index());
}

void TSpreadSheetTableColumn::ApplyBestFit() {
  if (!Visible()) return;
  const TSpreadSheetCellMeasurer& measure = View().SpreadSheet().CellMeasurer();
  // Starts at 0, so a column without cells gives SetBestFitSize(0) and goes back to the default
  // width.
  int best = 0;
  for (const auto& row : View().Rows())
    if (const TSpreadSheetCell* cell = row->GetCell(Index()))
      best = std::max(best, measure.Width(*cell));
  SetBestFitSize(best);
}

std::string TSpreadSheetTableColumn::DisplayText() const {
  if (View().SpreadSheet().OptionsView().R1C1Reference) return FormatInt(Index() + 1);
  return ColumnName(Index());
}

// Lists ----------------------------------------------------------------------------------------

TSpreadSheetTableItemsBase::TSpreadSheetTableItemsBase(TSpreadSheetTableView& view, bool rows)
    : view_(view), rows_(rows) {}

int TSpreadSheetTableItemsBase::DefaultSize() const noexcept {
  const TSpreadSheetTableViewOptions& options = view_.Options();
  return rows_ ? options.DefaultRowHeight : options.DefaultColumnWidth;
}

void TSpreadSheetTableItemsBase::SetDefaultSize(int value) {
  value = std::max(0, value);
  TSpreadSheetTableViewOptions& options = view_.Options();
  (rows_ ? options.DefaultRowHeight : options.DefaultColumnWidth) = value;
  ItemSizeChanged();
  view_.AddChanges({sscLayout, sscModified});
}

void TSpreadSheetTableItemsBase::ItemSizeChanged() {
  deviationsValid_ = false;
}

void TSpreadSheetTableItemsBase::EnsureDeviations() const {
  // The default size lives in the sheet options, which can change without telling the list.
  if (deviationsValid_ && deviationsDefaultSize_ == DefaultSize()) return;
  deviationIndexes_.clear();
  // The sums start with 0 and so are one longer than the indexes: with a default of 20, item 3 at
  // 30 and item 7 hidden give indexes [3, 7] and sums [0, 10, -10].
  deviationSums_.assign(1, 0);
  ForEachDeviation([this](int index, int deviation) {
    deviationIndexes_.push_back(index);
    deviationSums_.push_back(deviationSums_.back() + deviation);
  });
  deviationsDefaultSize_ = DefaultSize();
  deviationsValid_ = true;
}

int64_t TSpreadSheetTableItemsBase::PlainPosition(int index) const {
  EnsureDeviations();
  // lower_bound counts the stored deviating items before `index`. Continuing the example:
  // PlainPosition(5) = 5 * 20 + 10 = 110, and PlainPosition(8) = 160 - 10 = 150.
  const auto stored = std::lower_bound(deviationIndexes_.begin(), deviationIndexes_.end(), index);
  return static_cast<int64_t>(index) * DefaultSize() +
         deviationSums_[static_cast<size_t>(stored - deviationIndexes_.begin())];
}

int64_t TSpreadSheetTableItemsBase::SumOfSizes(int first, int last) const {
  if (last < first) return 0;
  // The end of `last` is the position of last + 1, so both ends are inclusive.
  return PlainPosition(last + 1) - PlainPosition(first);
}

int64_t TSpreadSheetTableItemsBase::GetPosition(int index) const {
  // MaxIndex() + 1 is allowed so that the end of the last item has a position too.
  index = std::clamp(index, 0, MaxIndex() + 1);
  int64_t position = PlainPosition(index);
  const int frozen = rows_ ? view_.FrozenRow() : view_.FrozenColumn();
  // Every index after the frozen item is moved by the separator width less one.
  if (frozen >= 0 && frozen < index)
    position += view_.SpreadSheet().OptionsView().FrozenPaneSeparatorWidth - 1;
  return position;
}

int64_t TSpreadSheetTableItemsBase::GetDistance(int start, int finish) const {
  start = std::clamp(start, 0, MaxIndex() + 1);
  finish = std::clamp(finish, 0, MaxIndex() + 1);
  // finish is limited to MaxIndex() because SumOfSizes reads the position of finish + 1.
  return SumOfSizes(start, std::min(finish, MaxIndex()));
}

int TSpreadSheetTableItemsBase::GetItemIndexFromDistance(int start, int64_t distance) const {
  // The first index whose end lies beyond `distance` from the start of `start`; positions only
  // grow, so a binary search finds it.
  int low = std::clamp(start, 0, MaxIndex());
  const int64_t origin = PlainPosition(low);
  int high = MaxIndex();
  // With a default of 20 and no deviations, start 0 and distance 45 give 2, since item 2 ends at
  // 60. Distance 40 also gives 2: a boundary belongs to the next item. Any distance past the end
  // gives MaxIndex().
  while (low < high) {
    const int middle = low + (high - low) / 2;
    if (PlainPosition(middle + 1) - origin > distance)
      high = middle;
    else
      low = middle + 1;
  }
  return low;
}

int TSpreadSheetTableItemsBase::GetNextVisibleItemIndex(int index, bool goForward) const {
  const int step = goForward ? 1 : -1;
  for (int i = index + step; i >= 0 && i <= MaxIndex(); i += step) {
    const TSpreadSheetTableItem* item = FindItem(i);
    // Missing items count the default size, so with a default of 0 they are skipped like hidden
    // ones.
    if ((item ? item->Size() : DefaultSize()) >= 1) return i;
  }
  return index;
}

template <class T>
T& TSpreadSheetTableItems<T>::CreateItem(int index) {
  if (index < 0 || index > MaxIndex())
    throw ESpreadSheetError(GetResString(IsRows() ? TResourceKey::sRowIndexOutOfRange
                                                  : TResourceKey::sColumnIndexOutOfRange));
  bool added = false;
  T& item = this->GetOrCreate(index, [&](int i) {
    added = true;
    return std::make_unique<T>(*this, i);
  });
  // A row item extends the used range even without cells.
  if (added && IsRows()) View().AddChanges({sscDimension});
  return item;
}

// Explicit instantiation makes CreateItem, which is defined only in this file, available to other
// files for both item types.
template class TSpreadSheetTableItems<TSpreadSheetTableRow>;
template class TSpreadSheetTableItems<TSpreadSheetTableColumn>;

TSpreadSheetTableColumn& TSpreadSheetTableColumns::CreateItem(std::string_view name) {
  std::optional<int> index = ColumnIndexFromName(name);
  if (!index) throw ESpreadSheetError(GetResString(TResourceKey::sColumnIndexOutOfRange));
  return CreateItem(*index);
}

std::string ColumnName(int column) {
  std::string name;
  // Bijective base 26 with no zero digit. For column 26, n = 27 gives 'A' and then n = 1 gives
  // 'A', so the name is "AA". long long keeps column + 1 from overflowing, and a negative column
  // gives an empty name.
  for (long long n = static_cast<long long>(column) + 1; n > 0; n = (n - 1) / 26)
    name.insert(name.begin(), static_cast<char>('A' + (n - 1) % 26));
  return name;
}

std::optional<int> ColumnIndexFromName(std::string_view name) {
  // Three letters reach ZZZ, which is index 18277, so the range check below is still needed.
  if (name.empty() || name.size() > 3) return std::nullopt;
  int column = 0;
  for (char c : name) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (c < 'A' || c > 'Z') return std::nullopt;
    // "AB" gives 1 * 26 + 2 = 28, which is column 27.
    column = column * 26 + (c - 'A' + 1);
  }
  if (column - 1 > kMaxColumnIndex) return std::nullopt;
  return column - 1;
}

}  // namespace vantor
