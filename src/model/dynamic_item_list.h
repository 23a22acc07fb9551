// The sparse index list: items ordered by an integer index, only existing items stored (a list
// of rows may hold rows 3, 10 and 70000 only). Items are owned by the list.
//
// Storage is a sorted vector of owned pointers: appending in index order is amortised O(1),
// lookup is a binary search, and an item costs one pointer beyond its own size. Item addresses
// never change while the item lives.
#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

#include "model/exceptions.h"
#include "model/resources.h"

namespace vantor {

class TDynamicListItem {
 public:
  explicit TDynamicListItem(int index) : index_(index) {}
  int Index() const noexcept { return index_; }
  void ShiftIndex(int delta) noexcept { index_ += delta; }

 protected:
  // Moving an item inside its list goes through the list, which keeps the order.
  void SetIndexUnchecked(int index) noexcept { index_ = index; }
  int index_;
};

template <class T>
class TDynamicItemList {
 public:
  using Storage = std::vector<std::unique_ptr<T>>;
  using const_iterator = typename Storage::const_iterator;

  TDynamicItemList() = default;
  TDynamicItemList(const TDynamicItemList&) = delete;
  TDynamicItemList& operator=(const TDynamicItemList&) = delete;

  // The item whose index is `index`, or none.
  T* GetItem(int index) const {
    const size_t pos = LowerBound(index);
    return pos < items_.size() && items_[pos]->Index() == index ? items_[pos].get() : nullptr;
  }

  // The first item whose index is not below `index`; none when `index` lies outside
  // [FirstIndex, LastIndex].
  T* FindNearest(int index) const {
    if (items_.empty() || index < items_.front()->Index() || index > items_.back()->Index())
      return nullptr;
    return items_[LowerBound(index)].get();
  }

  // The item at `index`, made by `make(index)` when there is none.
  template <class Make>
  T& GetOrCreate(int index, Make&& make) {
    const size_t pos = LowerBound(index);
    if (pos < items_.size() && items_[pos]->Index() == index) return *items_[pos];
    std::unique_ptr<T> item = make(index);
    T& ref = *item;
    items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(pos), std::move(item));
    cursor_ = pos;
    return ref;
  }

  // Destroys the item at `index` when there is one.
  bool Delete(int index) {
    const size_t pos = LowerBound(index);
    if (pos >= items_.size() || items_[pos]->Index() != index) return false;
    std::unique_ptr<T> doomed = std::move(items_[pos]);
    items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(pos));
    cursor_ = 0;
    return true;  // `doomed` is destroyed after the list is consistent again
  }

  // Takes the item out of the list without destroying it.
  std::unique_ptr<T> Extract(int index) {
    const size_t pos = LowerBound(index);
    if (pos >= items_.size() || items_[pos]->Index() != index) return nullptr;
    std::unique_ptr<T> item = std::move(items_[pos]);
    items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(pos));
    cursor_ = 0;
    return item;
  }

  // Puts an item (whose index is free in this list) into its place.
  T& Insert(std::unique_ptr<T> item) {
    const size_t pos = LowerBound(item->Index());
    if (pos < items_.size() && items_[pos]->Index() == item->Index())
      throw EException(GetResString(TResourceKey::sInternalListError));
    T& ref = *item;
    items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(pos), std::move(item));
    return ref;
  }

  // Adds `delta` to the index of every item whose index is at least `start`. The shifted items
  // must not reach or pass the items before `start` (callers remove what lies in the way first).
  void ShiftIndexes(int start, int delta) {
    const size_t first = LowerBound(start);
    if (delta < 0 && first > 0 && first < items_.size() &&
        items_[first - 1]->Index() >= items_[first]->Index() + delta)
      throw EException(GetResString(TResourceKey::sInternalListError));
    for (size_t pos = first; pos < items_.size(); ++pos) items_[pos]->ShiftIndex(delta);
  }

  // Removes and destroys the items with first <= index <= last.
  void DeleteRange(int firstIndex, int lastIndex) {
    if (firstIndex > lastIndex) return;
    const size_t lo = LowerBound(firstIndex);
    size_t hi = lo;
    while (hi < items_.size() && items_[hi]->Index() <= lastIndex) ++hi;
    if (lo == hi) return;
    Storage doomed(std::make_move_iterator(items_.begin() + static_cast<std::ptrdiff_t>(lo)),
                   std::make_move_iterator(items_.begin() + static_cast<std::ptrdiff_t>(hi)));
    items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(lo),
                 items_.begin() + static_cast<std::ptrdiff_t>(hi));
    cursor_ = 0;
  }

  // Calls `visit(item)` for the items with first <= index <= last, in ascending order, or
  // descending when `forward` is false. `visit` returns false to stop. Visiting must not add or
  // remove items.
  template <class Visit>
  void ForEachItem(int first, int last, Visit&& visit, bool forward = true) const {
    if (items_.empty() || first > last) return;
    const size_t lo = LowerBound(first);
    size_t hi = LowerBound(last);
    if (hi < items_.size() && items_[hi]->Index() == last) ++hi;
    if (forward) {
      for (size_t i = lo; i < hi; ++i)
        if (!visit(*items_[i])) return;
    } else {
      for (size_t i = hi; i > lo; --i)
        if (!visit(*items_[i - 1])) return;
    }
  }

  void Clear() {
    Storage doomed;
    doomed.swap(items_);
    cursor_ = 0;
    // Destroy front to back.
    for (auto& item : doomed) item.reset();
  }

  // LastIndex + 1, not the number of stored items.
  int Count() const { return LastIndex() + 1; }
  size_t ItemCount() const { return items_.size(); }
  bool Empty() const { return items_.empty(); }
  int FirstIndex() const { return items_.empty() ? 0 : items_.front()->Index(); }
  int LastIndex() const { return items_.empty() ? -1 : items_.back()->Index(); }
  T* First() const { return items_.empty() ? nullptr : items_.front().get(); }
  T* Last() const { return items_.empty() ? nullptr : items_.back().get(); }

  const_iterator begin() const { return items_.begin(); }
  const_iterator end() const { return items_.end(); }

 private:
  // Position of the first item whose index is not below `index`. The cursor makes scanning
  // neighbouring indexes (and appending) O(1).
  size_t LowerBound(int index) const {
    const size_t n = items_.size();
    if (n == 0 || items_.back()->Index() < index) return n;
    if (cursor_ < n) {
      const int at = items_[cursor_]->Index();
      if (at == index) return cursor_;
      if (at < index && cursor_ + 1 < n && items_[cursor_ + 1]->Index() >= index)
        return cursor_ = cursor_ + 1;
    }
    auto it =
        std::lower_bound(items_.begin(), items_.end(), index,
                         [](const std::unique_ptr<T>& item, int i) { return item->Index() < i; });
    cursor_ = static_cast<size_t>(it - items_.begin());
    return cursor_;
  }

  Storage items_;
  mutable size_t cursor_ = 0;
};

}  // namespace vantor
