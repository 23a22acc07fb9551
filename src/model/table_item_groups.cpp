/*
 * Keeps the outline groups of one axis of items as a tree of nested ranges, whose siblings Add and
 * SetRange keep sorted by start and free of overlap. Locate finds where a new range belongs, under
 * which parent and taking in which siblings, and Add and CanAdd rest on it; Remove lifts a group's
 * children into its slot. InsertItems and DeleteItems shift all ranges through Remap, which drops
 * groups left without items. Edits end in Changed, which posts layout and modified changes to the
 * view, or only notes them while update-locked.
 */
#include "model/table_item_groups.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "model/exceptions.h"
#include "model/resources.h"
#include "model/table_items.h"
#include "model/table_view.h"

namespace vantor {

namespace {

// Excel's answer to a grouping it cannot do.
constexpr const char* kCannotGroupSelection = "Cannot group that selection.";

using TGroupList = TSpreadSheetTableItemGroup::TGroupList;

// The position of the first group of a sibling list that starts after `index`.
size_t UpperByStart(const TGroupList& list, int index) {
  // Example: with sibling starts 2, 8 and 15 and index 8 the result is 2, so list[pos - 1] is the
  // last group starting at or before index.
  auto it = std::upper_bound(list.begin(), list.end(), index,
                             [](int i, const auto& group) { return i < group->StartIndex(); });
  return static_cast<size_t>(it - list.begin());
}

// The position of the first group of a sibling list that finishes at or after `index`; siblings
// do not overlap, so their finishes are ordered as their starts are.
size_t LowerByFinish(const TGroupList& list, int index) {
  // Example: with finishes 5, 12 and 20 and index 6 the result is 1, the first sibling that still
  // reaches index.
  auto it = std::lower_bound(list.begin(), list.end(), index,
                             [](const auto& group, int i) { return group->FinishIndex() < i; });
  return static_cast<size_t>(it - list.begin());
}

// The number of levels a group and its descendants occupy.
int Height(const TSpreadSheetTableItemGroup& group) {
  int height = 0;
  for (const auto& child : group.Children()) height = std::max(height, Height(*child));
  return height + 1;
}

// The group plus all its descendants; Remap subtracts this from count_ when it drops a whole
// subtree.
int SubtreeSize(const TSpreadSheetTableItemGroup& group) {
  int size = 1;
  for (const auto& child : group.Children()) size += SubtreeSize(*child);
  return size;
}

// The place of a group in its sibling list (siblings have distinct starts).
size_t PositionIn(const TGroupList& list, const TSpreadSheetTableItemGroup& group) {
  // Distinct starts put the group just before the upper bound of its own start; list.size() means
  // it is not in this list.
  const size_t pos = UpperByStart(list, group.StartIndex());
  if (pos > 0 && list[pos - 1].get() == &group) return pos - 1;
  return list.size();
}

}  // namespace

// Group ----------------------------------------------------------------------------------------

void TSpreadSheetTableItemGroup::SetCollapsedByUser(bool value) {
  if (collapsedByUser_ == value) return;
  collapsedByUser_ = value;
  owner_->Changed();
}

int TSpreadSheetTableItemGroup::Level() const noexcept {
  int level = 0;
  for (const TSpreadSheetTableItemGroup* p = parent_; p; p = p->parent_) ++level;
  return level;
}

// Groups ---------------------------------------------------------------------------------------

struct TSpreadSheetTableItemGroups::TPlace {
  enum TError : uint8_t { eNone, eOutOfRange, eOverlap, eTooDeep };
  TSpreadSheetTableItemGroup* parent = nullptr;
  size_t first = 0, last = 0;  // the siblings that the new group takes in
  TError error = eNone;
};

TSpreadSheetTableItemGroups::~TSpreadSheetTableItemGroups() = default;

TSpreadSheetTableItemGroups::TPlace TSpreadSheetTableItemGroups::Locate(int start,
                                                                        int finish) const {
  TPlace place;
  if (start < 0 || finish < start || finish > owner_.MaxIndex()) {
    place.error = TPlace::eOutOfRange;
    return place;
  }
  // Down to the innermost group holding the whole range.
  for (;;) {
    const TGroupList& list = ChildrenOf(place.parent);
    const size_t pos = UpperByStart(list, start);
    // The candidate is the last sibling starting at or before start, and it holds the range only
    // if it also reaches finish. An equal range holds too, so the same range added twice nests the
    // new group inside the old one.
    if (pos == 0 || list[pos - 1]->finish_ < finish) break;
    place.parent = list[pos - 1].get();
  }
  const TGroupList& list = ChildrenOf(place.parent);
  // Siblings from first up to last touch the range: with siblings 2-5, 8-12 and 15-20 and a new
  // range 6-14, first is 1 and last is 2, so 8-12 is taken in.
  place.first = LowerByFinish(list, start);
  place.last = UpperByStart(list, finish);
  // A touched sibling sticking out at either end would cross the new group: a range 4-14 over
  // those siblings gives first 0, and 2-5 starts before 4.
  if (place.first < place.last &&
      (list[place.first]->start_ < start || list[place.last - 1]->finish_ > finish)) {
    place.error = TPlace::eOverlap;
    return place;
  }
  // The new group stands one level above the tallest subtree it takes in and one level below its
  // parent, roots being level 0.
  int height = 1;
  for (size_t i = place.first; i < place.last; ++i) height = std::max(height, Height(*list[i]) + 1);
  const int level = place.parent ? place.parent->Level() + 1 : 0;
  if (level + height > kMaxLevelCount) place.error = TPlace::eTooDeep;
  return place;
}

bool TSpreadSheetTableItemGroups::CanAdd(int start, int finish) const {
  return Locate(start, finish).error == TPlace::eNone;
}

TSpreadSheetTableItemGroup& TSpreadSheetTableItemGroups::Add(int start, int finish) {
  const TPlace place = Locate(start, finish);
  // Only a range outside the items gets the index message; overlap and too many levels share the
  // grouping message.
  if (place.error == TPlace::eOutOfRange)
    throw ESpreadSheetError(GetResString(owner_.IsRows() ? TResourceKey::sRowIndexOutOfRange
                                                         : TResourceKey::sColumnIndexOutOfRange));
  if (place.error != TPlace::eNone) throw ESpreadSheetError(kCannotGroupSelection);

  std::unique_ptr<TSpreadSheetTableItemGroup> group(
      new TSpreadSheetTableItemGroup(*this, start, finish));
  group->parent_ = place.parent;
  TGroupList& list = ChildrenOf(place.parent);
  const auto first = list.begin() + static_cast<std::ptrdiff_t>(place.first);
  const auto last = list.begin() + static_cast<std::ptrdiff_t>(place.last);
  // The taken-in siblings become the new group's children in their order and point back at it.
  group->children_.reserve(place.last - place.first);
  group->children_.insert(group->children_.end(), std::make_move_iterator(first),
                          std::make_move_iterator(last));
  for (const auto& child : group->children_) child->parent_ = group.get();
  TSpreadSheetTableItemGroup& result = *group;
  // With nothing taken in, inserting at first keeps the start order.
  if (first == last) {
    list.insert(first, std::move(group));
  } else {
    // The first moved-from slot takes the new group and the others are closed up.
    *first = std::move(group);
    list.erase(first + 1, last);
  }
  ++count_;
  StructureChanged();
  Changed();
  return result;
}

void TSpreadSheetTableItemGroups::SetRange(TSpreadSheetTableItemGroup& group, int start,
                                           int finish) {
  if (group.owner_ != this) return;
  if (start == group.start_ && finish == group.finish_) return;
  if (start < 0 || finish < start || finish > owner_.MaxIndex())
    throw ESpreadSheetError(GetResString(owner_.IsRows() ? TResourceKey::sRowIndexOutOfRange
                                                         : TResourceKey::sColumnIndexOutOfRange));
  const TGroupList& siblings = ChildrenOf(group.parent_);
  // Looked up before the range changes, since PositionIn searches by the old start.
  const size_t pos = PositionIn(siblings, group);
  const TSpreadSheetTableItemGroup* parent = group.parent_;
  // The new range must stay inside the parent, clear of both neighbours and around all of the
  // group's own children, so neither order nor nesting changes.
  const bool fits = (!parent || (parent->start_ <= start && finish <= parent->finish_)) &&
                    (pos == 0 || siblings[pos - 1]->finish_ < start) &&
                    (pos + 1 >= siblings.size() || siblings[pos + 1]->start_ > finish) &&
                    (group.children_.empty() || (group.children_.front()->start_ >= start &&
                                                 group.children_.back()->finish_ <= finish));
  if (!fits) throw ESpreadSheetError(kCannotGroupSelection);
  group.start_ = start;
  group.finish_ = finish;
  Changed();
}

void TSpreadSheetTableItemGroups::Remove(TSpreadSheetTableItemGroup& group) {
  if (group.owner_ != this) return;
  TGroupList& list = ChildrenOf(group.parent_);
  const size_t pos = PositionIn(list, group);
  if (pos >= list.size()) return;
  // Moved out before the erase destroys the group; only the group itself leaves count_.
  TGroupList children = std::move(group.children_);
  for (const auto& child : children) child->parent_ = group.parent_;
  const auto at = list.begin() + static_cast<std::ptrdiff_t>(pos);
  // The children lie inside the group's range, so they fit into its slot in order.
  list.insert(list.erase(at), std::make_move_iterator(children.begin()),
              std::make_move_iterator(children.end()));
  --count_;
  StructureChanged();
  Changed();
}

void TSpreadSheetTableItemGroups::Clear() {
  if (roots_.empty()) return;
  roots_.clear();
  count_ = 0;
  StructureChanged();
  Changed();
}

TSpreadSheetTableItemGroup* TSpreadSheetTableItemGroups::FindChild(
    const TSpreadSheetTableItemGroup* parent, int index) const {
  const TGroupList& list = ChildrenOf(parent);
  const size_t pos = UpperByStart(list, index);
  // Null when no child of parent holds index; a null parent searches the roots.
  if (pos == 0 || list[pos - 1]->finish_ < index) return nullptr;
  return list[pos - 1].get();
}

// Walks down from the roots to the innermost group holding index, or null when no root holds it.
TSpreadSheetTableItemGroup* TSpreadSheetTableItemGroups::Find(int index) const {
  TSpreadSheetTableItemGroup* found = nullptr;
  while (TSpreadSheetTableItemGroup* child = FindChild(found, index)) found = child;
  return found;
}

const std::vector<TSpreadSheetTableItemGroup*>& TSpreadSheetTableItemGroups::Items() const {
  // Rebuilt in pre-order, each group before its children; maxLevel_ counts the levels of the
  // deepest group, so a root with one child gives 2.
  if (itemsDirty_) {
    items_.clear();
    items_.reserve(static_cast<size_t>(count_));
    maxLevel_ = 0;
    // Depth is at most kMaxLevelCount, so recursion stays shallow.
    auto visit = [this](const TGroupList& list, int level, auto& self) -> void {
      for (const auto& group : list) {
        items_.push_back(group.get());
        maxLevel_ = std::max(maxLevel_, level + 1);
        self(group->children_, level + 1, self);
      }
    };
    visit(roots_, 0, visit);
    itemsDirty_ = false;
  }
  return items_;
}

int TSpreadSheetTableItemGroups::MaxLevel() const {
  Items();
  return maxLevel_;
}

void TSpreadSheetTableItemGroups::SetExpandButtonPosition(
    TSpreadSheetTableItemGroupExpandButtonPosition value) {
  if (expandButtonPosition_ == value) return;
  expandButtonPosition_ = value;
  Changed();
}

void TSpreadSheetTableItemGroups::EndUpdate() {
  // A call without a matching BeginUpdate is ignored; only the outermost one reports, once for all
  // changes made meanwhile.
  if (lockCount_ == 0 || --lockCount_ > 0) return;
  if (changedWhileLocked_) {
    changedWhileLocked_ = false;
    Changed();
  }
}

void TSpreadSheetTableItemGroups::Changed() {
  if (lockCount_ > 0) {
    changedWhileLocked_ = true;
    return;
  }
  owner_.View().AddChanges({sscLayout, sscModified});
}

template <class Map>
bool TSpreadSheetTableItemGroups::Remap(TGroupList& list, const Map& map) {
  bool changed = false;
  bool removed = false;
  for (auto& group : list) {
    const auto [start, finish] = map(group->start_, group->finish_);
    if (start != group->start_ || finish != group->finish_) changed = true;
    if (start > finish) {
      // Its children lie inside it, so they have no items left either.
      count_ -= SubtreeSize(*group);
      group.reset();
      removed = true;
      continue;
    }
    group->start_ = start;
    group->finish_ = finish;
    if (Remap(group->children_, map)) changed = true;
  }
  if (removed) {
    std::erase_if(list, [](const auto& group) { return !group; });
    StructureChanged();
  }
  return changed;
}

void TSpreadSheetTableItemGroups::InsertItems(int index, int count) {
  const int maxIndex = owner_.MaxIndex();
  if (count <= 0 || index < 0 || index > maxIndex) return;
  // Both ends follow the item they are on, so the order of all ends is kept.
  auto move = [&](int i) { return i >= index ? i + count : i; };
  // Example: 3 items inserted at 7 turn 5-9 into 5-12, and inserted at 5 into 8-12. Finishes are
  // capped at the last index, so with a last index of 100 and 5 items inserted at 10, a group
  // 99-100 becomes 104-100 and is dropped.
  if (Remap(roots_, [&](int start, int finish) {
        return std::pair(move(start), std::min(move(finish), maxIndex));
      }))
    Changed();
}

void TSpreadSheetTableItemGroups::DeleteItems(int start, int count) {
  if (count <= 0 || start < 0 || start > owner_.MaxIndex()) return;
  const int last = start + count - 1;
  // A start among the deleted items moves to the first item after them, a finish to the last
  // item before them; a group that held only deleted items ends up with start > finish.
  if (Remap(roots_, [&](int groupStart, int groupFinish) {
        const int s = groupStart < start  ? groupStart
                      : groupStart > last ? groupStart - count
                                          : start;
        const int f = groupFinish < start  ? groupFinish
                      : groupFinish > last ? groupFinish - count
                                           : start - 1;
        return std::pair(s, f);
      }))
    Changed();
}

}  // namespace vantor
