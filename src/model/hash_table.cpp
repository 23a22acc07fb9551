#include "model/hash_table.h"

#include <algorithm>

namespace vantor {

void THashTableItem::AddRef() noexcept {
  ++refCount_;
  if (hashTable_) ++hashTable_->count_;
}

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
  if (!buckets_) buckets_ = std::make_unique<std::array<Bucket, kBucketCount>>();
  Bucket& bucket = (*buckets_)[item->Key() % kBucketCount];
  const uint32_t key = item->Key();
  auto first = std::lower_bound(bucket.begin(), bucket.end(), key,
                                [](const THashTableItem* i, uint32_t k) { return i->Key() < k; });
  auto it = first;
  for (; it != bucket.end() && (*it)->Key() == key; ++it)
    if ((*it)->IsEqual(*item)) return *it;  // `item` is destroyed on return
  THashTableItem* stored = item.release();
  stored->hashTable_ = this;
  bucket.insert(it, stored);
  ++itemCount_;
  return stored;
}

void THashTable::Remove(THashTableItem* item) noexcept {
  if (!buckets_) return;
  Bucket& bucket = (*buckets_)[item->Key() % kBucketCount];
  auto it = std::find(bucket.begin(), bucket.end(), item);
  if (it != bucket.end()) {
    bucket.erase(it);
    --itemCount_;
  }
  item->hashTable_ = nullptr;
}

void THashTable::Clear() {
  if (buckets_) {
    auto doomed = std::move(buckets_);
    for (auto& bucket : *doomed)
      for (THashTableItem* item : bucket) {
        item->hashTable_ = nullptr;
        delete item;
      }
  }
  count_ = 0;
  itemCount_ = 0;
}

}  // namespace vantor
