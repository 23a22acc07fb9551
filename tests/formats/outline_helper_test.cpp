// Outline groups built from the per-row and per-column levels that readers find in files.
#include "formats/outline_helper.h"

#include <gtest/gtest.h>

#include <string>

#include "model/spreadsheet.h"
#include "model/table_item_groups.h"
#include "model/table_view.h"
#include "support/test_locales.h"

namespace vantor {
namespace {

// "2-5(3-4) 8-9": every group by its range, its children in brackets.
std::string Shape(const TSpreadSheetTableItemGroup::TGroupList& list) {
  std::string out;
  for (const auto& group : list) {
    if (!out.empty()) out += ' ';
    out += std::to_string(group->StartIndex()) + '-' + std::to_string(group->FinishIndex());
    if (!group->Children().empty()) out += '(' + Shape(group->Children()) + ')';
  }
  return out;
}

class OutlineHelperTest : public ::testing::Test {
 protected:
  TSpreadSheetTableView& view() { return *book.ActiveSheetAsTable(); }
  TSpreadSheet book{testing_locales::EnUS()};
};

// Levels as a reader passes them, one character per row from row 0: '.' for a row outside any
// group, a digit for (the file's outline level - 1).
TEST_F(OutlineHelperTest, RowByRowLevelsBecomeNestedGroups) {
  struct Case {
    const char* levels;
    const char* shape;
  } cases[] = {
      {"..0110.", "2-5(3-4)"},
      {"...101", "3-5(3-3 5-5)"},
      {".0.0", "1-1 3-3"},  // a row outside the groups separates them
      {".00.0", "1-2 4-4"},
      {".2", "1-1(1-1(1-1))"},
      {"0121210", "0-6(1-5(2-2 4-4))"},
      {"01234566543210", "0-13(1-12(2-11(3-10(4-9(5-8(6-7))))))"},
      {"1..1", "0-0(0-0) 3-3(3-3)"},
  };
  for (const Case& c : cases) {
    view().Rows().Groups().Clear();
    const std::string levels = c.levels;
    for (size_t i = 0; i < levels.size(); ++i)
      TSpreadSheetOutlineHelper::IncreaseOutlineLevelTo(view().Rows(), static_cast<int>(i),
                                                        levels[i] == '.' ? -1 : levels[i] - '0');
    const TSpreadSheetTableItemGroups& groups = view().Rows().Groups();
    EXPECT_EQ(Shape(groups.Roots()), c.shape) << c.levels;
    // What a writer reads back per row is what the reader was given.
    for (size_t i = 0; i < levels.size(); ++i) {
      const TSpreadSheetTableItemGroup* found = groups.Find(static_cast<int>(i));
      EXPECT_EQ(found ? found->Level() : -1, levels[i] == '.' ? -1 : levels[i] - '0')
          << c.levels << " row " << i;
    }
  }
}

TEST_F(OutlineHelperTest, NegativeLevelsAndIndexesOutsideDoNothing) {
  int layouts = 0;
  book.OnLayoutChanged = [&] { ++layouts; };
  TSpreadSheetOutlineHelper::IncreaseOutlineLevelTo(view().Rows(), 4, -1);
  TSpreadSheetOutlineHelper::IncreaseOutlineLevelTo(view().Columns(), 0, 100, -3);
  TSpreadSheetOutlineHelper::IncreaseOutlineLevelTo(view().Rows(), -1, 2);
  TSpreadSheetOutlineHelper::IncreaseOutlineLevelTo(view().Columns(), kMaxColumnIndex + 1, 0);
  EXPECT_TRUE(view().Rows().Groups().Empty());
  EXPECT_TRUE(view().Columns().Groups().Empty());
  EXPECT_EQ(layouts, 0);
}

TEST_F(OutlineHelperTest, LevelsOnlyRiseAndStopAtTheDeepest) {
  TSpreadSheetTableItemGroups& groups = view().Rows().Groups();
  TSpreadSheetOutlineHelper::IncreaseOutlineLevelTo(view().Rows(), 3, 1);
  TSpreadSheetOutlineHelper::IncreaseOutlineLevelTo(view().Rows(), 3, 0);
  EXPECT_EQ(Shape(groups.Roots()), "3-3(3-3)");
  // A level from a file beyond what outlines allow is read as the deepest level.
  TSpreadSheetOutlineHelper::IncreaseOutlineLevelTo(view().Rows(), 5, 1000);
  EXPECT_EQ(groups.Find(5)->Level(), TSpreadSheetTableItemGroups::kMaxLevelCount - 1);
  EXPECT_EQ(groups.MaxLevel(), TSpreadSheetTableItemGroups::kMaxLevelCount);
}

TEST_F(OutlineHelperTest, RangesRaiseEveryIndexInOneUpdate) {
  int layouts = 0;
  book.OnLayoutChanged = [&] { ++layouts; };
  TSpreadSheetTableColumns& columns = view().Columns();
  // As column ranges come from a file: the outer range, then the inner one.
  TSpreadSheetOutlineHelper::IncreaseOutlineLevelTo(columns, 2, 5, 0);
  TSpreadSheetOutlineHelper::IncreaseOutlineLevelTo(columns, 3, 4, 1);
  EXPECT_EQ(Shape(columns.Groups().Roots()), "2-5(3-4)");
  EXPECT_EQ(layouts, 2);
  // Ends outside the columns are cut to them.
  TSpreadSheetOutlineHelper::IncreaseOutlineLevelTo(columns, kMaxColumnIndex - 1,
                                                    kMaxColumnIndex + 10, 0);
  TSpreadSheetOutlineHelper::IncreaseOutlineLevelTo(columns, -5, 0, 0);
  EXPECT_EQ(Shape(columns.Groups().Roots()), "0-0 2-5(3-4) 16382-16383");
  TSpreadSheetOutlineHelper::IncreaseOutlineLevelTo(columns, 5, 3, 0);  // reversed: nothing
  EXPECT_EQ(columns.Groups().Count(), 4);
}

}  // namespace
}  // namespace vantor
