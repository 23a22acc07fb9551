#include "formats/outline_helper.h"

#include <algorithm>

#include "model/table_item_groups.h"
#include "model/table_items.h"

namespace vantor {

namespace {

void IncreaseAt(TSpreadSheetTableItemGroups& groups, int index, int level) {
  for (;;) {
    TSpreadSheetTableItemGroup* innermost = groups.Find(index);
    if (innermost && innermost->Level() >= level) return;
    // The group one level deeper that ends on the previous index lies inside `innermost`
    // (or is an outermost one) and holds that index.
    TSpreadSheetTableItemGroup* before =
        index > 0 ? groups.FindChild(innermost, index - 1) : nullptr;
    if (before && before->FinishIndex() == index - 1) {
      groups.SetRange(*before, before->StartIndex(), index);
    } else {
      groups.Add(index, index);
    }
  }
}

class TGroupsUpdate {
 public:
  explicit TGroupsUpdate(TSpreadSheetTableItemGroups& groups) : groups_(groups) {
    groups_.BeginUpdate();
  }
  ~TGroupsUpdate() { groups_.EndUpdate(); }
  TGroupsUpdate(const TGroupsUpdate&) = delete;
  TGroupsUpdate& operator=(const TGroupsUpdate&) = delete;

 private:
  TSpreadSheetTableItemGroups& groups_;
};

}  // namespace

void TSpreadSheetOutlineHelper::IncreaseOutlineLevelTo(TSpreadSheetTableItemsBase& items, int index,
                                                       int level) {
  IncreaseOutlineLevelTo(items, index, index, level);
}

void TSpreadSheetOutlineHelper::IncreaseOutlineLevelTo(TSpreadSheetTableItemsBase& items, int start,
                                                       int finish, int level) {
  if (level < 0) return;
  // Files carry levels in a few bits, or as any number at all; more than the deepest level is
  // read as the deepest.
  level = std::min(level, TSpreadSheetTableItemGroups::kMaxLevelCount - 1);
  start = std::max(start, 0);
  finish = std::min(finish, items.MaxIndex());
  if (start > finish) return;
  TSpreadSheetTableItemGroups& groups = items.Groups();
  TGroupsUpdate update(groups);
  for (int index = start; index <= finish; ++index) IncreaseAt(groups, index, level);
}

}  // namespace vantor
