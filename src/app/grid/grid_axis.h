// Pixel positions of the rows or the columns of a sheet as the grid shows them: zoomed, and
// asked for on every paint and mouse move (positions, the item under a pixel, the next visible
// item past a hidden run). The sizes that differ from the default are kept in a sorted list with
// running sums, so every answer takes logarithmic time. Rebuilt whenever the layout changes.
#pragma once

#include <cstdint>
#include <vector>

#include "model/table_items.h"

namespace vantor {

class TGridAxis {
 public:
  // Takes the sizes of a row or column list; `maxIndex` is the last index of the axis. Sizes
  // are pixels at 100 %, scaled by `zoom` percent.
  template <class T>
  void Rebuild(const TDynamicItemList<T>& items, int defaultSize, int maxIndex, int zoom = 100) {
    defaultSize = Zoomed(defaultSize, zoom);
    defaultSize_ = defaultSize;
    maxIndex_ = maxIndex;
    indexes_.clear();
    sizes_.clear();
    deviationSums_.assign(1, 0);
    for (const auto& item : items) {
      const int size = Zoomed(item->Size(), zoom);
      if (size == defaultSize) continue;
      indexes_.push_back(item->Index());
      sizes_.push_back(size);
      deviationSums_.push_back(deviationSums_.back() + (size - defaultSize));
    }
  }
  // The same for an axis without items of its own (tests).
  void Reset(int defaultSize, int maxIndex);
  // Overrides one size (tests build axes without a sheet).
  void SetSize(int index, int size);

  int MaxIndex() const noexcept { return maxIndex_; }
  int DefaultSize() const noexcept { return defaultSize_; }
  // 0 for a hidden item.
  int Size(int index) const;
  // Sum of the sizes before `index` (0..MaxIndex()+1).
  int64_t Position(int index) const;
  int64_t Total() const { return Position(maxIndex_ + 1); }
  // The item that covers pixel `position`; hidden items never do. Positions past the end give
  // the last visible item, negative ones the first.
  int IndexAt(int64_t position) const;
  // The nearest item after (step 1) or before (step -1) `index` with a size, or `index` when
  // there is none.
  int NextVisible(int index, int step) const;
  // `index` when it is visible, else the next visible one forward, else backward.
  int VisibleAtOrNear(int index) const;

 private:
  static int Zoomed(int size, int zoom) {
    return zoom == 100 ? size : static_cast<int>((static_cast<int64_t>(size) * zoom + 50) / 100);
  }
  // Number of stored entries with an index below `index`.
  size_t CountBelow(int index) const;

  int defaultSize_ = 20;
  int maxIndex_ = 0;
  std::vector<int> indexes_;
  std::vector<int> sizes_;
  std::vector<int64_t> deviationSums_{0};  // deviationSums_[k]: sum over the first k entries
};

}  // namespace vantor
