/*
 * Tests the merged-area list of a sheet view: which areas Add accepts, how a new area replaces
 * intersecting ones, point and area lookups, and growing an area over merges. It also checks what
 * merging does to the cells underneath. Each test uses the active table view of a fresh en-US
 * workbook and a list bound to it, and Areas() reads areas back in list order. Inserting and
 * deleting rows moves or shrinks areas. While the workbook is in the reading state, overlaps are
 * dropped with a warning instead.
 */
#include "model/merged_cells.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "model/cell_area.h"
#include "model/spreadsheet.h"
#include "model/table_view.h"
#include "support/test_locales.h"

namespace vantor {

// Prints areas in A1 text form in gtest failure messages.
inline void PrintTo(const TRect& r, std::ostream* os) {
  *os << AreaToText(r);
}

namespace {

class MergedCellsTest : public ::testing::Test {
 protected:
  std::vector<TRect> Areas() const {
    std::vector<TRect> out;
    // Follows Items() order, which is insertion order after any replacements.
    for (const auto& item : merged.Items()) out.push_back(item->Area());
    return out;
  }

  TSpreadSheet book{testing_locales::EnUS()};
  TSpreadSheetTableView& view = *book.ActiveSheetAsTable();
  // Bound to the view so merging can read and change its cells.
  TSpreadSheetMergedCellList merged{view};
};

TEST_F(MergedCellsTest, SingleCellsAndInvalidAreasAreIgnored) {
  // A single cell, reversed corners and text that does not parse all give nullptr and add nothing.
  EXPECT_EQ(merged.Add(TRect{1, 1, 1, 1}), nullptr);
  EXPECT_EQ(merged.Add(TRect{2, 0, 1, 0}), nullptr);
  EXPECT_EQ(merged.Add(TRect{kMaxColumnIndex, 0, 20000, 0}), nullptr);  // one cell once clamped
  EXPECT_EQ(merged.Add("nonsense"), nullptr);
  EXPECT_EQ(merged.Count(), 0);
  ASSERT_NE(merged.Add("A1:B2"), nullptr);
  EXPECT_EQ(Areas(), (std::vector<TRect>{{0, 0, 1, 1}}));
}

TEST_F(MergedCellsTest, NewAreaReplacesIntersectingOnes) {
  merged.Add("A1:B2");
  merged.Add("D1:E2");
  merged.Add("G1:H2");
  // B2:D3 touches A1:B2 and D1:E2, so both are removed and the new area is appended after G1:H2.
  // First and Last reflect that order.
  merged.Add("B2:D3");
  EXPECT_EQ(Areas(), (std::vector<TRect>{{6, 0, 7, 1}, {1, 1, 3, 2}}));
  EXPECT_EQ(merged.First()->Area(), (TRect{6, 0, 7, 1}));
  EXPECT_EQ(merged.Last()->Area(), (TRect{1, 1, 3, 2}));
}

TEST_F(MergedCellsTest, FindCellAndCheckCell) {
  TSpreadSheetMergedCell* item = merged.Add("B2:C4");
  ASSERT_NE(item, nullptr);
  // FindCell takes row then column, while TRect lists column first: B2:C4 is {1,1,2,3}. CheckCell
  // returns the merge area holding the cell, or the cell alone.
  EXPECT_EQ(merged.FindCell(3, 2), item);
  EXPECT_EQ(merged.FindCell(1, 1), item);
  EXPECT_EQ(merged.FindCell(0, 0), nullptr);
  EXPECT_EQ(merged.FindCell(4, 1), nullptr);
  EXPECT_EQ(merged.FindCell(-1, 1), nullptr);
  EXPECT_EQ(merged.CheckCell(2, 1), (TRect{1, 1, 2, 3}));
  EXPECT_EQ(merged.CheckCell(5, 5), (TRect{5, 5, 5, 5}));
  EXPECT_TRUE(item->Contains(3, 2));
  EXPECT_TRUE(item->Intersects({2, 3, 9, 9}));
  EXPECT_FALSE(item->Intersects({3, 0, 9, 9}));

  merged.Delete(item);
  EXPECT_EQ(merged.Count(), 0);
  EXPECT_EQ(merged.FindCell(3, 2), nullptr);
}

TEST_F(MergedCellsTest, ActiveCellIsTheTopLeftCell) {
  TSpreadSheetMergedCell* item = merged.Add("B2:C4");
  // ActiveCell is the existing cell at the top-left corner, and nullptr until CreateCell(1,1)
  // makes B2.
  EXPECT_EQ(item->ActiveCell(), nullptr);
  TSpreadSheetCell& cell = view.CreateCell(1, 1);
  EXPECT_EQ(item->ActiveCell(), &cell);
}

TEST_F(MergedCellsTest, ExpandAreaRepeatsUntilNothingSticksOut) {
  // Each step of the chain is met only after the previous one grew the area.
  merged.Add("A1:B2");
  merged.Add("C2:C5");
  merged.Add("A5:A6");
  merged.Add("B6:D6");
  merged.Add("D1:E1");
  merged.Add("G10:H11");
  EXPECT_EQ(merged.ExpandArea({1, 1, 2, 1}), (TRect{0, 0, 4, 5}));  // B2:C2 -> A1:E6
  EXPECT_EQ(merged.ExpandArea({1, 1, 2, 1}), (TRect{0, 0, 4, 5}));
  // A cell outside every merge comes back unchanged, and kEmptyArea stays empty.
  EXPECT_EQ(merged.ExpandArea({5, 5, 5, 5}), (TRect{5, 5, 5, 5}));
  // H10 lies in G10:H11, so the area grows to {6,9,7,10}.
  EXPECT_EQ(merged.ExpandArea({7, 9, 7, 9}), (TRect{6, 9, 7, 10}));
  EXPECT_EQ(merged.ExpandArea(kEmptyArea), kEmptyArea);
}

TEST_F(MergedCellsTest, ExpandAreaFindsAVerticalMergeInAMiddleColumn) {
  merged.Add("C2:C5");
  // Neither the first nor the last column of A3:E3 meets the merge, which still sticks out.
  EXPECT_EQ(merged.ExpandArea(*TryTextToArea("A3:E3")), *TryTextToArea("A2:E5"));
}

TEST_F(MergedCellsTest, MergingKeepsTheFirstValueRowByRow) {
  TSpreadSheetCellStyleHandle* wrapped =
      book.CellStyles().WithWordWrap(*book.CellStyles().DefaultStyle(), true);
  // Before merging, A2 holds 2 and B1 holds "b" with a wrap style. Reading row by row, B1 is the
  // first value, so it moves to A1 with its style. The others are emptied, and A2 keeps an empty
  // cell carrying that style.
  view.CreateCell(1, 0).SetAsFloat(2);  // A2
  TSpreadSheetCell& b1 = view.CreateCell(0, 1);
  b1.SetAsString("b");
  b1.SetStyleHandle(wrapped);

  merged.Add("A1:B2");

  const TSpreadSheetCell* a1 = view.GetCell(0, 0);
  ASSERT_NE(a1, nullptr);
  EXPECT_EQ(a1->AsString(), "b");
  EXPECT_EQ(a1->StyleHandle(), wrapped);
  EXPECT_TRUE(view.GetCell(0, 1)->IsEmpty());
  EXPECT_TRUE(view.GetCell(1, 0)->IsEmpty());
  EXPECT_EQ(view.GetCell(1, 0)->StyleHandle(), wrapped);
}

TEST_F(MergedCellsTest, DefaultPatternLeavesOtherStylesAlone) {
  TSpreadSheetCellStyleHandle* wrapped =
      book.CellStyles().WithWordWrap(*book.CellStyles().DefaultStyle(), true);
  // With no value in the area, no A1 is created and the empty B2 keeps its own style.
  view.CreateCell(1, 1).SetStyleHandle(wrapped);  // B2, empty
  merged.Add("A1:B2");
  EXPECT_EQ(view.GetCell(0, 0), nullptr);
  EXPECT_EQ(view.GetCell(1, 1)->StyleHandle(), wrapped);
}

TEST_F(MergedCellsTest, WholeColumnMerge) {
  // Column A holds values at rows 1, 500001 and the last row, and B500001 holds 4. Column C:D gets
  // 1000 two-row merges. Merging all of A keeps only A1's value, while B lies outside the area.
  view.CreateCell(0, 0).SetAsFloat(1);
  view.CreateCell(500000, 0).SetAsFloat(2);
  view.CreateCell(kMaxRowIndex, 0).SetAsFloat(3);
  view.CreateCell(500000, 1).SetAsFloat(4);
  for (int row = 0; row < 1000; ++row) merged.Add(TRect{2, row * 2, 3, row * 2 + 1});

  TSpreadSheetMergedCell* column = merged.Add("A1:A1048576");
  ASSERT_NE(column, nullptr);
  EXPECT_EQ(view.GetCell(0, 0)->AsFloat(), 1);
  EXPECT_TRUE(view.GetCell(500000, 0)->IsEmpty());
  EXPECT_TRUE(view.GetCell(kMaxRowIndex, 0)->IsEmpty());
  EXPECT_EQ(view.GetCell(500000, 1)->AsFloat(), 4);

  // Row 1000000 finds the column merge in A but nothing in B. Row 1001, column 3 lies in the C:D
  // merge over rows 1000 to 1001.
  EXPECT_EQ(merged.FindCell(1000000, 0), column);
  EXPECT_EQ(merged.FindCell(1000000, 1), nullptr);
  EXPECT_EQ(merged.FindCell(1001, 3)->Area(), (TRect{2, 1000, 3, 1001}));
  // Rows 700 to 703 across A:D meet the column merge and the two C:D merges covering rows 700-701
  // and 702-703, three in all.
  EXPECT_EQ(merged.Extract({0, 700, 3, 703}).size(), 3u);
  EXPECT_EQ(merged.UnionArea(), (TRect{0, 0, 3, kMaxRowIndex}));
}

TEST_F(MergedCellsTest, OverlapWhileReadingIsDroppedWithAWarning) {
  std::vector<std::string> warnings;
  merged.OnReaderWarning = [&](const std::string& text) { warnings.push_back(text); };
  view.CreateCell(0, 1).SetAsFloat(5);  // B1
  // While the reading state is set, an area overlapping an existing merge is refused with one
  // warning instead of replacing it. Cell contents are not moved.
  book.State().Include(sssReading);
  merged.Add("A1:B2");
  EXPECT_EQ(merged.Add("B2:C3"), nullptr);
  book.State().Exclude(sssReading);

  EXPECT_EQ(Areas(), (std::vector<TRect>{{0, 0, 1, 1}}));
  EXPECT_EQ(warnings.size(), 1u);
  EXPECT_EQ(view.GetCell(0, 1)->AsFloat(), 5);  // values are not merged while reading
  EXPECT_EQ(view.GetCell(0, 0), nullptr);
}

TEST_F(MergedCellsTest, InsertingARowStretchesASpanningMerge) {
  merged.Add(TRect{0, 3, 1, 7});
  merged.Add(TRect{3, 6, 4, 7});
  merged.Add(TRect{3, 1, 4, 2});
  // Rows shift by 1 from row 5 down. The merge spanning row 5 (rows 3-7) grows to 8, the one
  // starting below moves to 7-8, and the one above stays.
  merged.AdjustAreas({0, 5, kMaxColumnIndex, kMaxRowIndex}, 0, 1, false);
  EXPECT_EQ(Areas(), (std::vector<TRect>{{0, 3, 1, 8}, {3, 7, 4, 8}, {3, 1, 4, 2}}));
  EXPECT_EQ(merged.FindCell(8, 4)->Area(), (TRect{3, 7, 4, 8}));
  // Row 6, column 4 is now above the moved merge.
  EXPECT_EQ(merged.FindCell(6, 4), nullptr);
}

TEST_F(MergedCellsTest, DeletingRowsRemovesOrShrinksMerges) {
  merged.Add(TRect{0, 2, 1, 4});  // inside rows 2-4
  merged.Add(TRect{3, 1, 4, 6});
  merged.Add(TRect{0, 8, 0, 9});
  // Three rows are deleted from row 2. The merge inside them is removed, the one spanning them
  // loses three rows, and the one below moves up three.
  merged.AdjustAreas({0, 2, kMaxColumnIndex, kMaxRowIndex}, 0, -3, true);
  EXPECT_EQ(Areas(), (std::vector<TRect>{{3, 1, 4, 3}, {0, 5, 0, 6}}));
  EXPECT_EQ(merged.FindCell(8, 0), nullptr);
  EXPECT_NE(merged.FindCell(5, 0), nullptr);
}

TEST_F(MergedCellsTest, DeleteItemsInArea) {
  merged.Add("A1:B2");
  merged.Add("C1:D4");
  merged.Add("F1:G2");
  // With true, only merges wholly inside A1:D3 go, so C1:D4, which reaches row 4, stays. The
  // default call then removes C1:D4 because it covers D4.
  merged.DeleteItemsInArea({0, 0, 3, 2}, true);
  EXPECT_EQ(Areas(), (std::vector<TRect>{{2, 0, 3, 3}, {5, 0, 6, 1}}));
  EXPECT_TRUE(merged.HasItemsInArea({3, 3, 3, 3}));
  EXPECT_FALSE(merged.HasItemsInArea({4, 0, 4, 9}));
  merged.DeleteItemsInArea({3, 3, 3, 3});
  EXPECT_EQ(Areas(), (std::vector<TRect>{{5, 0, 6, 1}}));
  merged.Clear();
  EXPECT_EQ(merged.Count(), 0);
  EXPECT_EQ(merged.UnionArea(), kEmptyArea);
}

TEST_F(MergedCellsTest, EnumCellsInInsertionOrder) {
  merged.Add("A5:B6");
  merged.Add("A1:B2");
  merged.Add("D1:D9");
  std::vector<TRect> seen;
  // Merges meeting the area are visited in the order they were added, not by position.
  merged.EnumCells({0, 0, 3, 5},
                   [&](TSpreadSheetMergedCell& item) { seen.push_back(item.Area()); });
  EXPECT_EQ(seen, (std::vector<TRect>{{0, 4, 1, 5}, {0, 0, 1, 1}, {3, 0, 3, 8}}));
  EXPECT_EQ(merged.Extract({0, 0, 0, 0}).size(), 1u);
}

TEST_F(MergedCellsTest, ChangesRecordLayoutAndDimension) {
  // A merge added inside an update records both layout and dimension in the workbook's pending
  // changes.
  book.BeginUpdate();
  merged.Add("A1:B2");
  EXPECT_TRUE(book.PendingChanges().Contains(sscLayout));
  EXPECT_TRUE(book.PendingChanges().Contains(sscDimension));
  book.EndUpdate();
}

// The index must agree with a plain scan for merges of every height at every position.
TEST_F(MergedCellsTest, LookupsAgreeWithAScan) {
  // Linear congruential generator with a fixed seed, so every run probes the same cells.
  uint32_t seed = 12345;
  auto next = [&](int bound) {
    seed = seed * 1664525u + 1013904223u;
    return static_cast<int>((seed >> 8) % static_cast<uint32_t>(bound));
  };
  // One merge per block of a grid, so none overlap; block heights vary from 1 row to 65536.
  for (int band = 0, top = 0; band < 40 && top <= kMaxRowIndex; ++band) {
    // Heights cycle through powers of two, reaching 65536 when band % 17 is 16.
    const int height = 1 << (band % 17);
    for (int block = 0; block < 20; ++block) {
      // Blocks start 8 columns apart and a merge reaches at most 6 columns past its block start,
      // so no two overlap.
      const int left = block * 8;
      TRect r{left + next(4), top + next(height), 0, 0};
      r.Right = r.Left + next(4);
      r.Bottom = std::min(r.Top + next(height), kMaxRowIndex);
      // Add refuses single cells, so they are skipped.
      if (!IsSingleCell(r)) merged.Add(r);
    }
    top += height;
  }
  ASSERT_GT(merged.Count(), 700);
  // Each probe compares FindCell with a scan for the merge holding the cell. It then compares
  // Extract with a scan, in list order, for every merge meeting a random area.
  for (int probe = 0; probe < 2000; ++probe) {
    const int row = next(400000), column = next(170);
    const TSpreadSheetMergedCell* expected = nullptr;
    for (const auto& item : merged.Items())
      if (item->Contains(row, column)) expected = item.get();
    ASSERT_EQ(merged.FindCell(row, column), expected) << row << ", " << column;

    TRect area{column, row, column + next(20), std::min(row + next(100000), kMaxRowIndex)};
    std::vector<TSpreadSheetMergedCell*> scanned;
    for (const auto& item : merged.Items())
      if (item->Intersects(area)) scanned.push_back(item.get());
    ASSERT_EQ(merged.Extract(area), scanned);
  }
}

TEST_F(MergedCellsTest, MergingKeepsOuterBordersSharedByAWholeEdge) {
  TSpreadSheetCellStyles& styles = book.CellStyles();
  auto sides = [&](std::initializer_list<std::pair<TcxBorder, TSpreadSheetCellBorderStyle>> set) {
    auto borders = styles.Borders().CreateBorders();
    for (const auto& [side, style] : set) borders->SetBorderStyle(side, style);
    THashRef<TSpreadSheetBordersHandle> part(styles.Borders().AddBorders(std::move(borders)));
    return styles.AddStyle(styles.CreateStyle(nullptr, nullptr, nullptr, part.get()));
  };
  for (int r = 0; r < 2; ++r)
    for (int c = 0; c < 2; ++c) view.CreateCell(r, c);
  // Each cell of A1:B2 gets thin borders on its two outer sides, except B2's thick right side.
  // After merging, an outer side keeps its style only where all cells along that edge agree, and
  // sides facing inside are cleared.
  view.GetCell(0, 0)->SetStyleHandle(sides({{bTop, sscbsThin}, {bLeft, sscbsThin}}));
  view.GetCell(0, 1)->SetStyleHandle(sides({{bTop, sscbsThin}, {bRight, sscbsThin}}));
  view.GetCell(1, 0)->SetStyleHandle(sides({{bLeft, sscbsThin}, {bBottom, sscbsThin}}));
  view.GetCell(1, 1)->SetStyleHandle(sides({{bBottom, sscbsThin}, {bRight, sscbsThick}}));
  merged.Add("A1:B2");
  auto side = [&](int r, int c, TcxBorder s) {
    return view.GetCell(r, c)->StyleHandle()->Borders()->BorderStyle(s);
  };
  // Top, left and bottom agree along their edges; the right edge does not.
  EXPECT_EQ(side(0, 0, bTop), sscbsThin);
  EXPECT_EQ(side(0, 0, bLeft), sscbsThin);
  EXPECT_EQ(side(0, 0, bRight), sscbsDefault);  // inside the area
  EXPECT_EQ(side(0, 0, bBottom), sscbsDefault);
  EXPECT_EQ(side(1, 1, bBottom), sscbsThin);
  EXPECT_EQ(side(1, 1, bRight), sscbsDefault);
  EXPECT_EQ(side(0, 1, bRight), sscbsDefault);
  EXPECT_EQ(side(1, 0, bLeft), sscbsThin);

  // An area with a missing cell along an edge keeps no border there, and missing cells are made.
  view.CreateCell(5, 0).SetStyleHandle(sides({{bTop, sscbsMedium}}));
  // A6:C6 has only A6 carrying a top border, so the top edge disagrees and is cleared, while C6 is
  // created.
  merged.Add("A6:C6");
  ASSERT_NE(view.GetCell(5, 2), nullptr);
  EXPECT_EQ(side(5, 0, bTop), sscbsDefault);
}

}  // namespace
}  // namespace vantor
