// An indexed list of interned items that holds one reference on each entry: the table a reader
// builds of a file's fonts or styles, so that "style 12" keeps meaning the same interned object
// until the reader is done with it.
#pragma once

#include <type_traits>
#include <utility>
#include <vector>

#include "model/hash_table.h"

namespace vantor {

template <class T = THashTableItem>
class TSpreadSheetHashTableItemList {
  static_assert(std::is_base_of_v<THashTableItem, T>, "the list holds interned items");

 public:
  using const_iterator = typename std::vector<T*>::const_iterator;

  TSpreadSheetHashTableItemList() = default;
  TSpreadSheetHashTableItemList(const TSpreadSheetHashTableItemList&) = delete;
  TSpreadSheetHashTableItemList& operator=(const TSpreadSheetHashTableItemList&) = delete;
  TSpreadSheetHashTableItemList(TSpreadSheetHashTableItemList&& other) noexcept
      : items_(std::exchange(other.items_, {})) {}
  TSpreadSheetHashTableItemList& operator=(TSpreadSheetHashTableItemList&& other) noexcept {
    if (this != &other) {
      Clear();
      items_ = std::exchange(other.items_, {});
    }
    return *this;
  }
  // The items must still be alive: their tables outlive the list.
  ~TSpreadSheetHashTableItemList() { Clear(); }

  // Appends the item, taking a reference, and returns its index. None may be added to keep an
  // index free (an entry a file leaves out); it holds no reference.
  int Add(T* item) {
    items_.push_back(item);
    if (item) item->AddRef();
    return static_cast<int>(items_.size()) - 1;
  }

  // Removes the entry at `index` (callers keep it within 0 .. Count() - 1) and gives back its
  // reference; the entries after it move up.
  void Delete(int index) {
    const auto at = items_.begin() + index;
    T* item = *at;
    items_.erase(at);
    if (item) item->Release();
  }

  // Removes the first entry holding the item; its index, or -1 when there is none.
  int Remove(const T* item) {
    const int index = IndexOf(item);
    if (index >= 0) Delete(index);
    return index;
  }

  // Gives back every reference. The list is emptied first: releasing an item may destroy it,
  // and whatever that destruction touches sees a consistent list.
  void Clear() noexcept {
    std::vector<T*> doomed = std::exchange(items_, {});
    for (T* item : doomed)
      if (item) item->Release();
  }

  // The index of the first entry holding the item, or -1.
  int IndexOf(const T* item) const noexcept {
    for (size_t i = 0; i < items_.size(); ++i)
      if (items_[i] == item) return static_cast<int>(i);
    return -1;
  }

  int Count() const noexcept { return static_cast<int>(items_.size()); }
  bool Empty() const noexcept { return items_.empty(); }
  // Callers check `index` against Count(): an index from a file is untrusted.
  T* operator[](int index) const noexcept { return items_[static_cast<size_t>(index)]; }
  const_iterator begin() const noexcept { return items_.begin(); }
  const_iterator end() const noexcept { return items_.end(); }

 private:
  std::vector<T*> items_;
};

}  // namespace vantor
