/*
 * Answers position queries for one axis from the default size plus the stored sizes that differ
 * from it. indexes_ stays sorted with sizes_ parallel to it, and deviationSums_[k] adds (size -
 * default) over the first k entries. A position is index times the default plus the deviations of
 * the stored entries below it, found by binary search. IndexAt and NextVisible search over
 * Position, so hidden items are skipped because their start equals their end.
 */
#include "app/grid/grid_axis.h"

#include <algorithm>

namespace vantor {

void TGridAxis::Reset(int defaultSize, int maxIndex) {
  defaultSize_ = defaultSize;
  maxIndex_ = maxIndex;
  indexes_.clear();
  sizes_.clear();
  deviationSums_.assign(1, 0);
}

// Replaces the size of an existing entry or inserts one at its sorted place. It then recomputes
// every running sum, since an insert shifts all the later ones.
void TGridAxis::SetSize(int index, int size) {
  const size_t pos = CountBelow(index);
  if (pos < indexes_.size() && indexes_[pos] == index) {
    sizes_[pos] = size;
  } else {
    indexes_.insert(indexes_.begin() + static_cast<std::ptrdiff_t>(pos), index);
    sizes_.insert(sizes_.begin() + static_cast<std::ptrdiff_t>(pos), size);
  }
  deviationSums_.assign(1, 0);
  for (int s : sizes_) deviationSums_.push_back(deviationSums_.back() + (s - defaultSize_));
}

size_t TGridAxis::CountBelow(int index) const {
  return static_cast<size_t>(std::lower_bound(indexes_.begin(), indexes_.end(), index) -
                             indexes_.begin());
}

int TGridAxis::Size(int index) const {
  const size_t pos = CountBelow(index);
  return pos < indexes_.size() && indexes_[pos] == index ? sizes_[pos] : defaultSize_;
}

// Example: default 20 and a stored size 50 at index 3 give Position(3) = 60 and Position(5) = 5 *
// 20 + 30 = 130. The clamp makes -1 give 0 and any index past the end give Total().
int64_t TGridAxis::Position(int index) const {
  index = std::clamp(index, 0, maxIndex_ + 1);
  return static_cast<int64_t>(index) * defaultSize_ + deviationSums_[CountBelow(index)];
}

int TGridAxis::IndexAt(int64_t position) const {
  if (position < 0) return VisibleAtOrNear(0);
  if (position >= Total()) return VisibleAtOrNear(maxIndex_);
  // The first index whose end lies beyond the position.
  int lo = 0, hi = maxIndex_;
  while (lo < hi) {
    const int mid = lo + (hi - lo) / 2;
    // A hidden item's end equals its start, so it never meets this test and the search lands on a
    // visible item.
    if (Position(mid + 1) > position)
      hi = mid;
    else
      lo = mid + 1;
  }
  return lo;
}

int TGridAxis::NextVisible(int index, int step) const {
  // Most neighbours are visible; the search is for runs of hidden items.
  const int neighbour = index + (step > 0 ? 1 : -1);
  if (neighbour >= 0 && neighbour <= maxIndex_ && Size(neighbour) > 0) return neighbour;
  // Forward, the item covering the first pixel after `index` is the next visible one. Backward, it
  // is the item covering the pixel just before `index` starts.
  if (step > 0) {
    if (index >= maxIndex_) return index;
    const int64_t start = Position(index + 1);
    return start >= Total() ? index : IndexAt(start);
  }
  if (index <= 0) return index;
  const int64_t end = Position(index);
  if (end <= 0) return index;
  return IndexAt(end - 1);
}

// When no item has a size, both searches return `index` unchanged, so the clamped index is
// returned.
int TGridAxis::VisibleAtOrNear(int index) const {
  index = std::clamp(index, 0, maxIndex_);
  if (Size(index) > 0) return index;
  const int forward = NextVisible(index, 1);
  if (forward != index) return forward;
  return NextVisible(index, -1);
}

}  // namespace vantor
