// The interning table: immutable value objects stored once and shared by reference count.
// Every cell string and every style part lives in one of these.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace vantor {

class THashTable;

class THashTableItem {
 public:
  THashTableItem() = default;
  THashTableItem(const THashTableItem&) = delete;
  THashTableItem& operator=(const THashTableItem&) = delete;
  virtual ~THashTableItem() = default;

  uint32_t Key() const noexcept { return key_; }
  int RefCount() const noexcept { return refCount_; }
  THashTable* HashTable() const noexcept { return hashTable_; }

  // The identical object, or an equal value of the same kind.
  bool IsEqual(const THashTableItem& other) const { return this == &other || DoIsEqual(other); }

  void AddRef() noexcept;
  // Destroys the item (removing it from its table) when no reference is left.
  void Release() noexcept;

  // Computes the key from the value; done once before the item is added to a table.
  void UpdateKey() { key_ = CalculateKey(); }

 protected:
  virtual uint32_t CalculateKey() const { return 0; }
  virtual bool DoIsEqual(const THashTableItem&) const { return false; }

 private:
  friend class THashTable;
  uint32_t key_ = 0;
  int refCount_ = 0;
  THashTable* hashTable_ = nullptr;
};

class THashTable {
 public:
  static constexpr uint32_t kBucketCount = 0xFFFF;

  THashTable() = default;
  THashTable(const THashTable&) = delete;
  THashTable& operator=(const THashTable&) = delete;
  virtual ~THashTable();

  // Stores a new item whose key has been calculated, or destroys it and returns the stored
  // equal one. Takes no reference.
  THashTableItem* AddItem(std::unique_ptr<THashTableItem> item);

  // The first stored item with this key that `match` accepts, or none; lets a caller look a
  // value up without building an item first.
  template <class Match>
  THashTableItem* Find(uint32_t key, Match&& match) const {
    const Bucket* bucket = FindBucket(key % kBucketCount);
    if (!bucket) return nullptr;
    for (THashTableItem* item : *bucket)
      if (item->Key() == key && match(*item)) return item;
    return nullptr;
  }

  // Total number of references held on the items.
  int Count() const noexcept { return count_; }
  // Number of distinct items stored.
  size_t ItemCount() const noexcept { return itemCount_; }

  // Destroys every item. References held elsewhere become invalid: owners release theirs first.
  void Clear();

  // Visits the items bucket by bucket, and by key and age inside a bucket.
  template <class Visit>
  void ForEachItem(Visit&& visit) const {
    for (const auto& group : groups_)
      if (group)
        for (const auto& bucket : *group)
          for (THashTableItem* item : bucket) visit(*item);
  }

 private:
  friend class THashTableItem;
  using Bucket = std::vector<THashTableItem*>;

  void Remove(THashTableItem* item) noexcept;

  // The buckets in groups made on first use: a table with few items (a style part table) costs
  // a few kilobytes instead of a megabyte and a half.
  static constexpr uint32_t kGroupSize = 256;
  using Group = std::array<Bucket, kGroupSize>;
  const Bucket* FindBucket(uint32_t index) const noexcept {
    const auto& group = groups_[index / kGroupSize];
    return group ? &(*group)[index % kGroupSize] : nullptr;
  }
  Bucket& GetBucket(uint32_t index);

  std::array<std::unique_ptr<Group>, (kBucketCount + kGroupSize - 1) / kGroupSize> groups_;
  int count_ = 0;
  size_t itemCount_ = 0;
};

// An owning reference to an interned item: takes one reference, gives it back when dropped.
template <class T>
class THashRef {
 public:
  THashRef() = default;
  explicit THashRef(T* item) : item_(item) {
    if (item_) item_->AddRef();
  }
  THashRef(const THashRef& other) : THashRef(other.item_) {}
  THashRef(THashRef&& other) noexcept : item_(other.item_) { other.item_ = nullptr; }
  THashRef& operator=(THashRef other) noexcept {
    std::swap(item_, other.item_);
    return *this;
  }
  ~THashRef() {
    if (item_) item_->Release();
  }
  T* get() const noexcept { return item_; }
  T* operator->() const noexcept { return item_; }
  T& operator*() const noexcept { return *item_; }
  explicit operator bool() const noexcept { return item_ != nullptr; }
  bool operator==(const THashRef& other) const noexcept { return item_ == other.item_; }

 private:
  T* item_ = nullptr;
};

}  // namespace vantor
