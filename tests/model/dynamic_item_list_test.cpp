/*
 * Tests a sparse list keyed by integer index that stores only the items created, kept sorted by
 * index, and reports Count as the last index plus one. The fixture creates items through
 * GetOrCreate with a factory. It reads them back through ForEachItem over FirstIndex to LastIndex,
 * forward or backward, so most checks compare index sequences.
 */
#include "model/dynamic_item_list.h"

#include <gtest/gtest.h>

#include <vector>

namespace vantor {
namespace {

// Minimal item; the base class keeps its index, which ShiftIndexes can change later.
struct Item : TDynamicListItem {
  explicit Item(int index) : TDynamicListItem(index) {}
};

class DynamicItemListTest : public ::testing::Test {
 protected:
  Item& Add(int index) {
    // The factory runs only when no item has that index yet.
    return list.GetOrCreate(index, [](int i) { return std::make_unique<Item>(i); });
  }
  std::vector<int> Indexes(bool forward = true) const {
    std::vector<int> out;
    list.ForEachItem(
        list.FirstIndex(), list.LastIndex(),
        [&](const Item& item) {
          out.push_back(item.Index());
          return true;
        },
        forward);
    return out;
  }
  TDynamicItemList<Item> list;
};

TEST_F(DynamicItemListTest, EmptyListReportsNoIndexes) {
  // An empty list reports FirstIndex 0 and LastIndex -1, so a walk from first to last visits
  // nothing.
  EXPECT_EQ(list.FirstIndex(), 0);
  EXPECT_EQ(list.LastIndex(), -1);
  EXPECT_EQ(list.Count(), 0);
  EXPECT_EQ(list.FindNearest(0), nullptr);
}

TEST_F(DynamicItemListTest, StoresOnlyExistingItemsInOrder) {
  for (int i : {70000, 3, 10}) Add(i);
  EXPECT_EQ(Indexes(), (std::vector<int>{3, 10, 70000}));
  EXPECT_EQ(Indexes(false), (std::vector<int>{70000, 10, 3}));
  EXPECT_EQ(list.ItemCount(), 3u);
  EXPECT_EQ(list.Count(), 70001);  // last index + 1, not the number of items
  EXPECT_EQ(list.FirstIndex(), 3);
}

TEST_F(DynamicItemListTest, GetOrCreateReturnsTheExistingItem) {
  Item& a = Add(5);
  Item& b = Add(5);
  EXPECT_EQ(&a, &b);
  EXPECT_EQ(list.ItemCount(), 1u);
}

// FindNearest returns the item at the index or the next higher one, and nullptr past the last.
// GetItem returns only an exact match.
TEST_F(DynamicItemListTest, FindNearestGivesTheFirstItemNotBelowInsideTheRange) {
  for (int i : {3, 10, 20}) Add(i);
  struct Case {
    int index;
    int expected;  // -1: none
  } cases[] = {{2, -1}, {3, 3}, {4, 10}, {10, 10}, {11, 20}, {20, 20}, {21, -1}};
  for (const Case& c : cases) {
    Item* found = list.FindNearest(c.index);
    if (c.expected < 0) {
      EXPECT_EQ(found, nullptr) << c.index;
    } else {
      ASSERT_NE(found, nullptr) << c.index;
      EXPECT_EQ(found->Index(), c.expected) << c.index;
    }
  }
  EXPECT_EQ(list.GetItem(4), nullptr);
  EXPECT_EQ(list.GetItem(10)->Index(), 10);
}

TEST_F(DynamicItemListTest, ShiftIndexesMovesItemsFromTheStartOn) {
  for (int i : {1, 5, 9}) Add(i);
  // Every item at index 5 or above moves up by 3: 5 and 9 become 8 and 12, while 1 stays.
  list.ShiftIndexes(5, 3);
  EXPECT_EQ(Indexes(), (std::vector<int>{1, 8, 12}));
  list.ShiftIndexes(8, -6);  // 8 -> 2, 12 -> 6
  EXPECT_EQ(Indexes(), (std::vector<int>{1, 2, 6}));
  EXPECT_EQ(list.GetItem(2)->Index(), 2);
}

TEST_F(DynamicItemListTest, CreatingBeforeTheFirstItemWorks) {
  Add(10);
  Add(0);
  EXPECT_EQ(Indexes(), (std::vector<int>{0, 10}));
}

TEST_F(DynamicItemListTest, ForEachItemVisitsARangeAndStops) {
  for (int i = 0; i < 10; ++i) Add(i * 2);
  std::vector<int> seen;
  // A false return stops the walk after that item, so 8 is visited but 10 is not.
  list.ForEachItem(3, 11, [&](const Item& item) {
    seen.push_back(item.Index());
    return item.Index() < 8;
  });
  EXPECT_EQ(seen, (std::vector<int>{4, 6, 8}));
}

TEST_F(DynamicItemListTest, DeleteAndClear) {
  for (int i : {1, 2, 3}) Add(i);
  // Delete reports whether an item existed at that index.
  EXPECT_TRUE(list.Delete(2));
  EXPECT_FALSE(list.Delete(2));
  EXPECT_EQ(Indexes(), (std::vector<int>{1, 3}));
  list.Clear();
  EXPECT_TRUE(list.Empty());
  EXPECT_EQ(list.LastIndex(), -1);
}

TEST_F(DynamicItemListTest, SequentialAndRandomCreationAgree) {
  // Reverse and interleaved orders end in the same sorted list as sequential creation.
  for (int i = 999; i >= 0; i -= 2) Add(i);
  for (int i = 0; i < 1000; i += 2) Add(i);
  std::vector<int> expected(1000);
  for (int i = 0; i < 1000; ++i) expected[static_cast<size_t>(i)] = i;
  EXPECT_EQ(Indexes(), expected);
}

}  // namespace
}  // namespace vantor
