/*
 * Keeps reference counts and sorted key buckets for the interning table. AddRef and Release update
 * both the item's own count and the table's total, and the last Release unlinks the item before
 * deleting it. AddItem returns an existing equal item instead of storing a duplicate.
 */
#include "model/hash_table.h"

#include <algorithm>

namespace vantor {

void THashTableItem::AddRef() noexcept {
  ++refCount_;
  if (hashTable_) ++hashTable_->count_;
}

// The table's total is lowered only for a reference the item actually holds.
void THashTableItem::Release() noexcept {
  if (refCount_ > 0 && hashTable_) --hashTable_->count_;
  if (--refCount_ > 0) return;
  if (hashTable_) hashTable_->Remove(this);
  delete this;
}

THashTable::~THashTable() {
  Clear();
}

THashTableItem* THashTable::AddItem(std::unique_ptr<THashTableItem> item) {
  Bucket& bucket = GetBucket(item->Key() % kBucketCount);
  const uint32_t key = item->Key();
  auto first = std::lower_bound(bucket.begin(), bucket.end(), key,
                                [](const THashTableItem* i, uint32_t k) { return i->Key() < k; });
  auto it = first;
  // Equal items share a key, so only the run of that key is compared. A new item goes after that
  // run, which keeps older items first.
  for (; it != bucket.end() && (*it)->Key() == key; ++it)
    if ((*it)->IsEqual(*item)) return *it;  // `item` is destroyed on return
  THashTableItem* stored = item.release();
  stored->hashTable_ = this;
  bucket.insert(it, stored);
  ++itemCount_;
  return stored;
}

void THashTable::Remove(THashTableItem* item) noexcept {
  auto* bucket = const_cast<Bucket*>(FindBucket(item->Key() % kBucketCount));
  if (!bucket) {
    item->hashTable_ = nullptr;
    return;
  }
  auto it = std::find(bucket->begin(), bucket->end(), item);
  if (it != bucket->end()) {
    bucket->erase(it);
    --itemCount_;
  }
  item->hashTable_ = nullptr;
}

THashTable::Bucket& THashTable::GetBucket(uint32_t index) {
  // For example, bucket 1000 lies in group 3 at slot 232; the group is allocated on first use.
  auto& group = groups_[index / kGroupSize];
  if (!group) group = std::make_unique<Group>();
  return (*group)[index % kGroupSize];
}

void THashTable::Clear() {
  // Taken out first: a dying item that releases others finds no bucket to change.
  auto doomed = std::move(groups_);
  groups_ = {};
  for (auto& group : doomed)
    if (group)
      for (auto& bucket : *group)
        for (THashTableItem* item : bucket) {
          item->hashTable_ = nullptr;
          delete item;
        }
  count_ = 0;
  itemCount_ = 0;
}

}  // namespace vantor
