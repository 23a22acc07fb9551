// Outline groups of rows or columns: ranges of indexes that the user can fold away, nested up
// to seven levels deep as in Excel.
//
// The groups of one list form a tree. A group's children lie inside its range (a child may
// cover the whole range of its parent: two levels over the same rows), children are ordered by
// their start and never overlap one another. Levels count from 0 for the outermost groups.
// Collapsing only records the user's choice; hiding the rows is the view's business.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace vantor {

class TSpreadSheetTableItemsBase;
class TSpreadSheetTableItemGroups;

// Where the button that folds a group sits: on the item before the group's first one, or on the
// item after its last one (Excel's "summary rows below detail").
enum TSpreadSheetTableItemGroupExpandButtonPosition : uint8_t { gebpGroupStart, gebpGroupFinish };

class TSpreadSheetTableItemGroup {
 public:
  using TGroupList = std::vector<std::unique_ptr<TSpreadSheetTableItemGroup>>;

  TSpreadSheetTableItemGroup(const TSpreadSheetTableItemGroup&) = delete;
  TSpreadSheetTableItemGroup& operator=(const TSpreadSheetTableItemGroup&) = delete;

  TSpreadSheetTableItemGroups& Owner() const noexcept { return *owner_; }
  int StartIndex() const noexcept { return start_; }
  int FinishIndex() const noexcept { return finish_; }
  bool Contains(int index) const noexcept { return index >= start_ && index <= finish_; }

  bool CollapsedByUser() const noexcept { return collapsedByUser_; }
  void SetCollapsedByUser(bool value);

  // 0 for an outermost group.
  int Level() const noexcept;
  // None for an outermost group.
  TSpreadSheetTableItemGroup* Parent() const noexcept { return parent_; }
  // The groups directly inside this one, ordered by start.
  const TGroupList& Children() const noexcept { return children_; }

 private:
  friend class TSpreadSheetTableItemGroups;
  TSpreadSheetTableItemGroup(TSpreadSheetTableItemGroups& owner, int start, int finish)
      : owner_(&owner), start_(start), finish_(finish) {}

  TSpreadSheetTableItemGroups* owner_;
  TSpreadSheetTableItemGroup* parent_ = nullptr;
  TGroupList children_;
  int start_;
  int finish_;
  bool collapsedByUser_ = false;
};

class TSpreadSheetTableItemGroups {
 public:
  using TGroupList = TSpreadSheetTableItemGroup::TGroupList;
  // Excel folds at most seven levels; a file cannot describe more (three bits of a level).
  static constexpr int kMaxLevelCount = 7;

  explicit TSpreadSheetTableItemGroups(TSpreadSheetTableItemsBase& owner) : owner_(owner) {}
  ~TSpreadSheetTableItemGroups();
  TSpreadSheetTableItemGroups(const TSpreadSheetTableItemGroups&) = delete;
  TSpreadSheetTableItemGroups& operator=(const TSpreadSheetTableItemGroups&) = delete;

  TSpreadSheetTableItemsBase& Owner() const noexcept { return owner_; }

  // Adds the group start..finish where it belongs: inside the innermost group that contains the
  // whole range (so a range equal to an existing group's becomes its child), and around the
  // groups it contains, which move one level deeper. Raises ESpreadSheetError, changing
  // nothing, for indexes outside the list, a range that overlaps a group without containing it
  // or lying inside it, and a result deeper than kMaxLevelCount levels.
  TSpreadSheetTableItemGroup& Add(int start, int finish);
  // Whether Add would accept the range.
  bool CanAdd(int start, int finish) const;
  // Moves a group's ends without changing the tree: the new range must stay inside the parent,
  // clear of the siblings and around the children, else ESpreadSheetError and nothing changes.
  void SetRange(TSpreadSheetTableItemGroup& group, int start, int finish);
  // Ungroups: the group is destroyed and its children take its place, one level higher.
  void Remove(TSpreadSheetTableItemGroup& group);
  void Clear();

  // The innermost group containing the index, or none.
  TSpreadSheetTableItemGroup* Find(int index) const;
  // The group directly inside `parent` (an outermost group for none) containing the index.
  TSpreadSheetTableItemGroup* FindChild(const TSpreadSheetTableItemGroup* parent, int index) const;

  // The number of levels in use: the deepest level + 1, 0 without groups.
  int MaxLevel() const;
  int Count() const noexcept { return count_; }
  bool Empty() const noexcept { return count_ == 0; }
  // Every group in document order: each group before its children, children by start.
  const std::vector<TSpreadSheetTableItemGroup*>& Items() const;
  // The outermost groups, ordered by start.
  const TGroupList& Roots() const noexcept { return roots_; }
  // The first group's start and the last group's finish; -1 without groups.
  int FirstStartIndex() const noexcept { return roots_.empty() ? -1 : roots_.front()->start_; }
  int LastFinishIndex() const noexcept { return roots_.empty() ? -1 : roots_.back()->finish_; }

  TSpreadSheetTableItemGroupExpandButtonPosition ExpandButtonPosition() const noexcept {
    return expandButtonPosition_;
  }
  void SetExpandButtonPosition(TSpreadSheetTableItemGroupExpandButtonPosition value);

  // Changes inside an update tell the sheet once, at the last EndUpdate.
  void BeginUpdate() noexcept { ++lockCount_; }
  void EndUpdate();

  // The list's items moved: `count` items were inserted before `index`. A group that starts at
  // or after `index` moves; one that holds `index` past its start grows. Groups pushed off the
  // end of the sheet are dropped, cut ones end at the last index.
  void InsertItems(int index, int count);
  // The items start..start + count - 1 were deleted: groups after them move back, groups that
  // held some of them shrink, groups that lay entirely among them disappear.
  void DeleteItems(int start, int count);

  // Told by groups about their own changes.
  void Changed();

 private:
  struct TPlace;
  TPlace Locate(int start, int finish) const;
  TGroupList& ChildrenOf(TSpreadSheetTableItemGroup* parent) noexcept {
    return parent ? parent->children_ : roots_;
  }
  const TGroupList& ChildrenOf(const TSpreadSheetTableItemGroup* parent) const noexcept {
    return parent ? parent->children_ : roots_;
  }
  // Maps both ends of every group; a group whose range becomes empty goes with its children.
  template <class Map>
  bool Remap(TGroupList& list, const Map& map);
  void StructureChanged() noexcept { itemsDirty_ = true; }

  TSpreadSheetTableItemsBase& owner_;
  TGroupList roots_;
  int count_ = 0;
  TSpreadSheetTableItemGroupExpandButtonPosition expandButtonPosition_ = gebpGroupFinish;
  int lockCount_ = 0;
  bool changedWhileLocked_ = false;
  // Pre-order list and deepest level, rebuilt on demand after the tree changed: a reader adds
  // groups one by one and asks for neither until it is done.
  mutable std::vector<TSpreadSheetTableItemGroup*> items_;
  mutable int maxLevel_ = 0;
  mutable bool itemsDirty_ = false;
};

}  // namespace vantor
