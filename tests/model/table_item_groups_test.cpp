// Outline groups of rows and columns: nesting, levels, lookups, and how they follow inserted and
// deleted rows and columns.
#include "model/table_item_groups.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "model/exceptions.h"
#include "model/spreadsheet.h"
#include "model/table_view.h"
#include "support/test_locales.h"

namespace vantor {
namespace {

using TRange = std::pair<int, int>;

// "2-5(3-4 5-5) 8-9": every group by its range, its children in brackets, "*" when collapsed.
std::string Shape(const TSpreadSheetTableItemGroup::TGroupList& list) {
  std::string out;
  for (const auto& group : list) {
    if (!out.empty()) out += ' ';
    out += std::to_string(group->StartIndex()) + '-' + std::to_string(group->FinishIndex());
    if (group->CollapsedByUser()) out += '*';
    if (!group->Children().empty()) out += '(' + Shape(group->Children()) + ')';
  }
  return out;
}

std::string Shape(const TSpreadSheetTableItemGroups& groups) {
  return Shape(groups.Roots());
}

// The invariants every change must keep, checked through the public view of the tree.
void ExpectSound(const TSpreadSheetTableItemGroups& groups) {
  int maxLevel = 0;
  size_t seen = 0;
  auto check = [&](const TSpreadSheetTableItemGroup::TGroupList& list,
                   const TSpreadSheetTableItemGroup* parent, int level, auto& self) -> void {
    for (size_t i = 0; i < list.size(); ++i) {
      const TSpreadSheetTableItemGroup& g = *list[i];
      ASSERT_LT(seen, groups.Items().size());
      EXPECT_EQ(groups.Items()[seen], &g) << "pre-order position " << seen;
      ++seen;
      EXPECT_EQ(g.Parent(), parent);
      EXPECT_EQ(g.Level(), level);
      EXPECT_LE(g.StartIndex(), g.FinishIndex());
      if (parent) {
        EXPECT_GE(g.StartIndex(), parent->StartIndex());
        EXPECT_LE(g.FinishIndex(), parent->FinishIndex());
      }
      if (i > 0) {
        EXPECT_LT(list[i - 1]->FinishIndex(), g.StartIndex());
      }
      maxLevel = std::max(maxLevel, level + 1);
      self(g.Children(), &g, level + 1, self);
    }
  };
  check(groups.Roots(), nullptr, 0, check);
  EXPECT_EQ(seen, groups.Items().size());
  EXPECT_EQ(groups.Count(), static_cast<int>(seen));
  EXPECT_EQ(groups.MaxLevel(), maxLevel);
  EXPECT_LE(maxLevel, TSpreadSheetTableItemGroups::kMaxLevelCount);
}

class TableItemGroupsTest : public ::testing::Test {
 protected:
  TSpreadSheetTableView& view() { return *book.ActiveSheetAsTable(); }
  TSpreadSheetTableItemGroups& rows() { return view().Rows().Groups(); }
  TSpreadSheetTableItemGroups& columns() { return view().Columns().Groups(); }
  void AddAll(TSpreadSheetTableItemGroups& groups, const std::vector<TRange>& ranges) {
    for (auto [start, finish] : ranges) groups.Add(start, finish);
  }
  TSpreadSheet book{testing_locales::EnUS()};
};

TEST_F(TableItemGroupsTest, NewListsHaveNoGroupsAndButtonsAfterTheGroup) {
  for (TSpreadSheetTableItemGroups* groups : {&rows(), &columns()}) {
    EXPECT_TRUE(groups->Empty());
    EXPECT_EQ(groups->MaxLevel(), 0);
    EXPECT_EQ(groups->Find(0), nullptr);
    EXPECT_EQ(groups->FirstStartIndex(), -1);
    EXPECT_EQ(groups->LastFinishIndex(), -1);
    EXPECT_EQ(groups->ExpandButtonPosition(), gebpGroupFinish);
  }
}

TEST_F(TableItemGroupsTest, AddedRangesNestWhereTheyBelong) {
  struct Case {
    std::vector<TRange> added;
    const char* shape;
    int maxLevel;
  } cases[] = {
      {{{2, 5}, {3, 4}}, "2-5(3-4)", 2},
      // A range around existing groups becomes their parent.
      {{{3, 4}, {2, 5}}, "2-5(3-4)", 2},
      {{{2, 3}, {6, 7}, {1, 9}}, "1-9(2-3 6-7)", 2},
      {{{1, 9}, {2, 3}, {6, 7}, {2, 7}}, "1-9(2-7(2-3 6-7))", 3},
      // The same range again is one level deeper, and goes round what the first one held.
      {{{2, 5}, {2, 5}}, "2-5(2-5)", 2},
      {{{2, 5}, {3, 3}, {2, 5}}, "2-5(2-5(3-3))", 3},
      {{{6, 7}, {2, 3}, {0, 0}, {4, 4}}, "0-0 2-3 4-4 6-7", 1},
      {{{0, 9}, {5, 5}, {5, 9}, {0, 4}}, "0-9(0-4 5-9(5-5))", 3},
  };
  for (const Case& c : cases) {
    rows().Clear();
    AddAll(rows(), c.added);
    EXPECT_EQ(Shape(rows()), c.shape);
    EXPECT_EQ(rows().MaxLevel(), c.maxLevel) << c.shape;
    ExpectSound(rows());
  }
}

TEST_F(TableItemGroupsTest, RefusedRangesChangeNothing) {
  AddAll(rows(), {{2, 5}, {3, 4}, {8, 9}});
  const std::string before = Shape(rows());
  const TRange refused[] = {
      {4, 8},                 // across two groups' edges
      {0, 3},                 // over the start of 2-5
      {4, 6},                 // over the end of 2-5, cutting 3-4 as well
      {3, 8},                 // cuts both groups
      {-1, 3},                // outside the sheet
      {5, 4},                 // reversed
      {0, kMaxRowIndex + 1},  // past the last row
  };
  for (auto [start, finish] : refused) {
    EXPECT_FALSE(rows().CanAdd(start, finish)) << start << "-" << finish;
    EXPECT_THROW(rows().Add(start, finish), ESpreadSheetError) << start << "-" << finish;
    EXPECT_EQ(Shape(rows()), before);
  }
  EXPECT_TRUE(rows().CanAdd(0, kMaxRowIndex));
  EXPECT_THROW(columns().Add(0, kMaxColumnIndex + 1), ESpreadSheetError);
  EXPECT_NO_THROW(columns().Add(0, kMaxColumnIndex));
  ExpectSound(rows());
}

TEST_F(TableItemGroupsTest, SevenLevelsAtMost) {
  // Seven levels, the outermost first.
  for (int i = 0; i < 7; ++i) rows().Add(10 + i, 30 - i);
  EXPECT_EQ(rows().MaxLevel(), 7);
  EXPECT_FALSE(rows().CanAdd(16, 24));  // an eighth level inside
  EXPECT_THROW(rows().Add(16, 16), ESpreadSheetError);
  EXPECT_THROW(rows().Add(0, 40), ESpreadSheetError);  // an eighth level around
  EXPECT_THROW(rows().Add(9, 31), ESpreadSheetError);
  EXPECT_EQ(rows().Count(), 7);
  // Another branch with room to spare is fine, beside or inside the outer levels.
  EXPECT_NO_THROW(rows().Add(40, 41));
  EXPECT_NO_THROW(rows().Add(10, 10));
  EXPECT_EQ(rows().Find(10)->Level(), 1);
  ExpectSound(rows());
}

TEST_F(TableItemGroupsTest, FindReturnsTheInnermostGroup) {
  AddAll(rows(), {{2, 9}, {3, 5}, {4, 4}, {7, 8}, {12, 12}});
  struct Case {
    int index;
    int start, finish, level;  // start -1: none
  } cases[] = {
      {0, -1, 0, 0},   {1, -1, 0, 0},
      {2, 2, 9, 0},    {3, 3, 5, 1},
      {4, 4, 4, 2},    {5, 3, 5, 1},
      {6, 2, 9, 0},    {8, 7, 8, 1},
      {9, 2, 9, 0},    {10, -1, 0, 0},
      {12, 12, 12, 0}, {13, -1, 0, 0},
      {-1, -1, 0, 0},  {kMaxRowIndex + 1, -1, 0, 0},
  };
  for (const Case& c : cases) {
    const TSpreadSheetTableItemGroup* found = rows().Find(c.index);
    if (c.start < 0) {
      EXPECT_EQ(found, nullptr) << c.index;
      continue;
    }
    ASSERT_NE(found, nullptr) << c.index;
    EXPECT_EQ(found->StartIndex(), c.start) << c.index;
    EXPECT_EQ(found->FinishIndex(), c.finish) << c.index;
    EXPECT_EQ(found->Level(), c.level) << c.index;
  }
  EXPECT_EQ(rows().FirstStartIndex(), 2);
  EXPECT_EQ(rows().LastFinishIndex(), 12);
}

TEST_F(TableItemGroupsTest, ItemsInDocumentOrder) {
  AddAll(rows(), {{12, 12}, {4, 4}, {2, 9}, {7, 8}, {3, 5}});
  std::vector<TRange> order;
  for (const TSpreadSheetTableItemGroup* g : rows().Items())
    order.emplace_back(g->StartIndex(), g->FinishIndex());
  EXPECT_EQ(order, (std::vector<TRange>{{2, 9}, {3, 5}, {4, 4}, {7, 8}, {12, 12}}));
  ExpectSound(rows());
}

TEST_F(TableItemGroupsTest, RemovingAGroupLiftsItsChildren) {
  AddAll(rows(), {{1, 20}, {2, 9}, {3, 5}, {4, 4}, {7, 8}});
  rows().Find(2)->SetCollapsedByUser(true);
  rows().Remove(*rows().Find(6));  // 2-9
  EXPECT_EQ(Shape(rows()), "1-20(3-5(4-4) 7-8)");
  EXPECT_EQ(rows().MaxLevel(), 3);
  ExpectSound(rows());
  rows().Remove(*rows().Find(1));
  EXPECT_EQ(Shape(rows()), "3-5(4-4) 7-8");
  ExpectSound(rows());
  rows().Clear();
  EXPECT_TRUE(rows().Empty());
  EXPECT_EQ(rows().MaxLevel(), 0);
}

TEST_F(TableItemGroupsTest, SetRangeKeepsTheTreeSound) {
  AddAll(rows(), {{2, 9}, {3, 5}, {7, 8}});
  TSpreadSheetTableItemGroup& inner = *rows().Find(3);
  rows().SetRange(inner, 3, 6);
  EXPECT_EQ(Shape(rows()), "2-9(3-6 7-8)");
  // Onto the sibling, out of the parent at either end, reversed.
  const TRange refused[] = {{3, 7}, {1, 5}, {3, 10}, {6, 3}};
  for (auto [start, finish] : refused)
    EXPECT_THROW(rows().SetRange(inner, start, finish), ESpreadSheetError)
        << start << "-" << finish;
  TSpreadSheetTableItemGroup& outer = *rows().Find(2);
  EXPECT_THROW(rows().SetRange(outer, 4, 9), ESpreadSheetError);  // would lose child 3-6
  rows().SetRange(outer, 0, 15);
  EXPECT_EQ(Shape(rows()), "0-15(3-6 7-8)");
  ExpectSound(rows());
}

TEST_F(TableItemGroupsTest, InsertingAndDeletingRowsMovesGroups) {
  struct Case {
    std::vector<TRange> groups;
    bool insert;
    int row, count;
    const char* shape;
  } cases[] = {
      // Inserted rows inside a group (after its first row) enlarge it.
      {{{2, 5}, {3, 4}}, true, 4, 2, "2-7(3-6)"},
      {{{2, 5}, {3, 4}}, true, 3, 2, "2-7(5-6)"},
      {{{2, 5}, {3, 4}}, true, 5, 1, "2-6(3-4)"},
      // Rows inserted at or before a group's first row push it down.
      {{{2, 5}, {3, 4}}, true, 2, 1, "3-6(4-5)"},
      {{{2, 5}, {3, 4}}, true, 0, 3, "5-8(6-7)"},
      // Rows inserted just after a group stay out of it.
      {{{2, 5}, {3, 4}}, true, 6, 4, "2-5(3-4)"},
      // Deleted rows shrink the groups holding them and pull later ones up.
      {{{2, 5}, {3, 4}, {8, 9}}, false, 4, 1, "2-4(3-3) 7-8"},
      {{{2, 5}, {3, 4}, {8, 9}}, false, 0, 3, "0-2(0-1) 5-6"},
      {{{2, 5}, {3, 4}, {8, 9}}, false, 5, 4, "2-4(3-4) 5-5"},
      // A group whose rows are all deleted disappears, with the groups inside it.
      {{{2, 5}, {3, 4}, {8, 9}}, false, 3, 2, "2-3 6-7"},
      {{{2, 5}, {3, 4}, {8, 9}}, false, 1, 6, "2-3"},
      {{{2, 5}, {2, 5}, {3, 3}}, false, 2, 4, ""},
      {{{0, 0}, {1, 1}, {2, 2}}, false, 1, 1, "0-0 1-1"},
  };
  for (const Case& c : cases) {
    rows().Clear();
    AddAll(rows(), c.groups);
    if (c.insert) {
      view().InsertRows(c.row, c.count);
    } else {
      view().DeleteRows(c.row, c.count);
    }
    EXPECT_EQ(Shape(rows()), c.shape)
        << (c.insert ? "insert " : "delete ") << c.row << "+" << c.count;
    ExpectSound(rows());
  }
}

TEST_F(TableItemGroupsTest, ColumnsMoveAndCollapsedFlagsStay) {
  AddAll(columns(), {{2, 5}, {3, 4}});
  AddAll(rows(), {{2, 5}});
  columns().Find(2)->SetCollapsedByUser(true);
  view().InsertColumns(3, 2);
  EXPECT_EQ(Shape(columns()), "2-7*(5-6)");
  view().DeleteColumns(0, 3);
  EXPECT_EQ(Shape(columns()), "0-4*(2-3)");
  EXPECT_EQ(Shape(rows()), "2-5");  // column changes leave row groups alone
}

TEST_F(TableItemGroupsTest, ShiftingCellRangesLeavesGroupsAlone) {
  AddAll(rows(), {{2, 5}});
  AddAll(columns(), {{2, 5}});
  view().InsertCells(TRect{0, 3, 4, 4}, cmShiftCellsVertically, mccrRaiseException);
  view().DeleteCells(TRect{3, 0, 3, 10}, cmShiftCellsHorizontally, mccrRaiseException);
  EXPECT_EQ(Shape(rows()), "2-5");
  EXPECT_EQ(Shape(columns()), "2-5");
  // Whole rows given as a cell range are whole rows.
  view().InsertCells(TRect{0, 3, kMaxColumnIndex, 3}, cmShiftCellsVertically, mccrRaiseException);
  EXPECT_EQ(Shape(rows()), "2-6");
}

TEST_F(TableItemGroupsTest, GroupsPushedOffTheSheetAreCutOrDropped) {
  AddAll(rows(), {{kMaxRowIndex - 5, kMaxRowIndex}, {kMaxRowIndex - 1, kMaxRowIndex}});
  view().InsertRows(0, 3);
  ASSERT_EQ(rows().Count(), 1);
  EXPECT_EQ(rows().Find(kMaxRowIndex)->StartIndex(), kMaxRowIndex - 2);
  EXPECT_EQ(rows().Find(kMaxRowIndex)->FinishIndex(), kMaxRowIndex);
  ExpectSound(rows());
}

TEST_F(TableItemGroupsTest, ChangesTellTheSheetOnceInAnUpdate) {
  int layouts = 0;
  book.OnLayoutChanged = [&] { ++layouts; };
  rows().Add(2, 5);
  EXPECT_EQ(layouts, 1);
  rows().BeginUpdate();
  rows().Add(3, 4);
  rows().Add(8, 9);
  rows().Find(3)->SetCollapsedByUser(true);
  rows().SetExpandButtonPosition(gebpGroupStart);
  rows().BeginUpdate();
  rows().Remove(*rows().Find(8));
  rows().EndUpdate();
  EXPECT_EQ(layouts, 1);
  rows().EndUpdate();
  EXPECT_EQ(layouts, 2);
  EXPECT_TRUE(book.Modified());
  // Nothing changed, nothing told.
  rows().BeginUpdate();
  rows().Find(3)->SetCollapsedByUser(true);
  rows().SetExpandButtonPosition(gebpGroupStart);
  rows().EndUpdate();
  EXPECT_EQ(layouts, 2);
}

}  // namespace
}  // namespace vantor
