// The reference-holding list of interned items that readers keep their font and style tables in.
#include "model/hash_table_item_list.h"

#include <gtest/gtest.h>

#include <utility>

#include "model/shared_string.h"

namespace vantor {
namespace {

class HashTableItemListTest : public ::testing::Test {
 protected:
  TSpreadSheetSharedStringTable table;
  // Held by the test throughout, so the counts below are the list's own.
  THashRef<TSpreadSheetSharedString> a{table.Add("a")};
  THashRef<TSpreadSheetSharedString> b{table.Add("b")};
};

TEST_F(HashTableItemListTest, EveryEntryHoldsAReferenceUntilItLeaves) {
  {
    TSpreadSheetHashTableItemList<TSpreadSheetSharedString> list;
    EXPECT_EQ(list.Add(a.get()), 0);
    EXPECT_EQ(list.Add(b.get()), 1);
    EXPECT_EQ(list.Add(a.get()), 2);  // an entry per add, a reference per entry
    EXPECT_EQ(list.Add(nullptr), 3);  // an index left free holds nothing
    EXPECT_EQ(list.Count(), 4);
    EXPECT_EQ(a->RefCount(), 3);
    EXPECT_EQ(b->RefCount(), 2);
    EXPECT_EQ(table.Count(), 5);
    EXPECT_EQ(list[1], b.get());
    EXPECT_EQ(list[3], nullptr);
    EXPECT_EQ(list.IndexOf(a.get()), 0);
    EXPECT_EQ(list.IndexOf(nullptr), 3);

    list.Delete(0);
    EXPECT_EQ(a->RefCount(), 2);
    EXPECT_EQ(list[0], b.get());
    EXPECT_EQ(list.IndexOf(a.get()), 1);
    EXPECT_EQ(list.Remove(b.get()), 0);
    EXPECT_EQ(b->RefCount(), 1);
    EXPECT_EQ(list.Remove(b.get()), -1);
    EXPECT_EQ(list.Count(), 2);
  }  // destruction gives back the rest
  EXPECT_EQ(a->RefCount(), 1);
  EXPECT_EQ(b->RefCount(), 1);
  EXPECT_EQ(table.Count(), 2);
}

TEST_F(HashTableItemListTest, ClearAndMoveKeepTheCountsRight) {
  TSpreadSheetHashTableItemList<TSpreadSheetSharedString> list;
  list.Add(a.get());
  list.Add(b.get());
  TSpreadSheetHashTableItemList<TSpreadSheetSharedString> moved(std::move(list));
  EXPECT_EQ(moved.Count(), 2);
  EXPECT_EQ(a->RefCount(), 2);
  TSpreadSheetHashTableItemList<TSpreadSheetSharedString> other;
  other.Add(a.get());
  other = std::move(moved);  // what `other` held is given back
  EXPECT_EQ(a->RefCount(), 2);
  EXPECT_EQ(b->RefCount(), 2);
  other.Clear();
  EXPECT_TRUE(other.Empty());
  EXPECT_EQ(a->RefCount(), 1);
  EXPECT_EQ(b->RefCount(), 1);
  EXPECT_EQ(table.Count(), 2);
}

TEST_F(HashTableItemListTest, AnItemOnlyTheListHeldIsDestroyedWithItsEntry) {
  TSpreadSheetHashTableItemList<> list;  // the generic form, as a reader's part table
  list.Add(table.Add("only here"));
  list.Add(table.Add("also only here"));
  EXPECT_EQ(table.ItemCount(), 4u);
  list.Delete(0);
  EXPECT_EQ(table.ItemCount(), 3u);
  list.Clear();
  EXPECT_EQ(table.ItemCount(), 2u);
  EXPECT_EQ(table.Count(), 2);
}

}  // namespace
}  // namespace vantor
