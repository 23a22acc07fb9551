/*
 * Tests the helpers on TRect cell areas, whose fields are Left, Top, Right and Bottom as inclusive
 * zero-based column and row indices. The first tests check validity, whole-row and whole-column
 * tests, normalisation, union, intersection, containment and conversion to and from A1 text. The
 * later tests run AdjustArea, AdjustMergedArea and AdjustHyperlinkArea through one shared table
 * runner. Each case gives an area, the movable area that an insertion or deletion shifts, the
 * shift dx and dy and a deletion flag, and expects either the adjusted area or its removal.
 */
#include "model/cell_area.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace vantor {

// Readable failure messages for areas.
inline void PrintTo(const TRect& r, std::ostream* os) {
  *os << "{" << r.Left << ", " << r.Top << ", " << r.Right << ", " << r.Bottom << "}";
}

namespace {

// Negative indices and swapped corners are invalid, while the single cell A1, {0, 0, 0, 0}, is
// valid; kEmptyArea fails the check.
TEST(CellAreaTest, Validity) {
  EXPECT_TRUE(IsAreaValid({0, 0, 0, 0}));
  EXPECT_TRUE(IsAreaValid(kWholeSheet));
  EXPECT_FALSE(IsAreaValid(kEmptyArea));
  EXPECT_FALSE(IsAreaValid({-1, 0, 0, 0}));
  EXPECT_FALSE(IsAreaValid({0, -1, 0, 0}));
  EXPECT_FALSE(IsAreaValid({2, 0, 1, 0}));
  EXPECT_FALSE(IsAreaValid({0, 3, 0, 2}));
}

// The last row index is 1048575 and the last column index 16383, matching XFD1048576 below. An
// area is whole columns only when it runs from row 0 to the last row, and whole rows only when it
// runs from column 0 to the last column.
TEST(CellAreaTest, WholeRowsAndColumns) {
  EXPECT_TRUE(IsWholeColumns({2, 0, 3, 1048575}));
  EXPECT_FALSE(IsWholeColumns({2, 1, 3, 1048575}));
  EXPECT_FALSE(IsWholeColumns({2, 0, 3, 1048574}));
  EXPECT_TRUE(IsWholeRows({0, 5, 16383, 7}));
  EXPECT_FALSE(IsWholeRows({1, 5, 16383, 7}));
  EXPECT_FALSE(IsWholeRows({0, 5, 16382, 7}));
  EXPECT_TRUE(IsWholeColumns(kWholeSheet));
  EXPECT_TRUE(IsWholeRows(kWholeSheet));
}

TEST(CellAreaTest, NormalizeSwapsCornersAndClamps) {
  // Corners are swapped so that Left <= Right and Top <= Bottom: {3, 7, 1, 2} becomes {1, 2, 3,
  // 7}.
  EXPECT_EQ(NormalizeArea({3, 7, 1, 2}), (TRect{1, 2, 3, 7}));
  // Indices are clamped into the sheet: -5 and -1 rise to 0, and 20000 and 2000000 fall to the
  // last column and row, which gives kWholeSheet.
  EXPECT_EQ(NormalizeArea({-5, -1, 20000, 2000000}), kWholeSheet);
}

TEST(CellAreaTest, UnionAndIntersection) {
  // The union takes the outermost edges: Left min(1, 4) = 1, Top min(1, 0) = 0, Right max(2, 5) =
  // 5, Bottom max(2, 1) = 2.
  EXPECT_EQ(AreaUnion({1, 1, 2, 2}, {4, 0, 5, 1}), (TRect{1, 0, 5, 2}));
  // An empty area on either side leaves the other unchanged, and two empty areas stay empty.
  EXPECT_EQ(AreaUnion(kEmptyArea, {4, 0, 5, 1}), (TRect{4, 0, 5, 1}));
  EXPECT_EQ(AreaUnion({4, 0, 5, 1}, kEmptyArea), (TRect{4, 0, 5, 1}));
  EXPECT_EQ(AreaUnion(kEmptyArea, kEmptyArea), kEmptyArea);

  EXPECT_EQ(AreaIntersection({0, 0, 3, 3}, {2, 2, 5, 5}), (TRect{2, 2, 3, 3}));
  // Edges are inclusive, so columns 0-3 and 3-6 share column 3 and give the single cell {3, 0, 3,
  // 0}; starting at column 4 shares nothing and gives kEmptyArea.
  EXPECT_EQ(AreaIntersection({0, 0, 3, 3}, {3, 0, 6, 0}), (TRect{3, 0, 3, 0}));
  EXPECT_EQ(AreaIntersection({0, 0, 3, 3}, {4, 0, 6, 0}), kEmptyArea);
  // Touching at the one corner cell (3, 3) counts as intersecting; row 4 against rows 0-3 does
  // not.
  EXPECT_TRUE(AreaIntersects({0, 0, 3, 3}, {3, 3, 4, 4}));
  EXPECT_FALSE(AreaIntersects({0, 0, 3, 3}, {0, 4, 3, 4}));
  EXPECT_FALSE(AreaIntersects(kEmptyArea, kWholeSheet));
}

TEST(CellAreaTest, Containment) {
  const TRect area{1, 2, 3, 4};  // B3:D5
  // AreaContains takes the row before the column: row 2, column 1 is inside B3:D5, row 1 is above
  // it and column 4 is right of it.
  EXPECT_TRUE(AreaContains(area, 2, 1));
  EXPECT_TRUE(AreaContains(area, 4, 3));
  EXPECT_FALSE(AreaContains(area, 1, 1));
  EXPECT_FALSE(AreaContains(area, 2, 4));
  EXPECT_TRUE(AreaContainsArea(area, {2, 3, 3, 4}));
  EXPECT_TRUE(AreaContainsArea(area, area));
  EXPECT_FALSE(AreaContainsArea(area, {0, 3, 3, 4}));
  // The empty area is not counted as contained.
  EXPECT_FALSE(AreaContainsArea(area, kEmptyArea));
  EXPECT_TRUE(IsSingleCell({5, 6, 5, 6}));
  EXPECT_FALSE(IsSingleCell({5, 6, 6, 6}));
}

TEST(CellAreaTest, AreaText) {
  // Columns print as letters and rows 1-based; an area of one cell prints as one reference without
  // a colon.
  EXPECT_EQ(AreaToText({0, 0, 2, 2}), "A1:C3");
  EXPECT_EQ(AreaToText({1, 1, 1, 1}), "B2");
  EXPECT_EQ(AreaToText({kMaxColumnIndex, kMaxRowIndex, kMaxColumnIndex, kMaxRowIndex}),
            "XFD1048576");
  EXPECT_EQ(AreaToText({0, 0, 0, kMaxRowIndex}), "A1:A1048576");
  EXPECT_EQ(AreaToText(kEmptyArea), "");

  struct Case {
    const char* text;
    std::optional<TRect> area;
  };
  // Parsing accepts lower case, reversed corners, $ markers, column-only ranges spanning every row
  // and row-only ranges spanning every column ("2:5" is rows 1-4). Row 0, a column past XFD, a row
  // past 1048576, a missing end, mixed column and row parts and trailing characters all give
  // std::nullopt.
  const std::vector<Case> cases = {
      {"A1:C3", TRect{0, 0, 2, 2}},
      {"c3:a1", TRect{0, 0, 2, 2}},
      {"$B$2", TRect{1, 1, 1, 1}},
      {"$A$1:$C$3", TRect{0, 0, 2, 2}},
      {"XFD1048576", TRect{kMaxColumnIndex, kMaxRowIndex, kMaxColumnIndex, kMaxRowIndex}},
      {"A:C", TRect{0, 0, 2, kMaxRowIndex}},
      {"2:5", TRect{0, 1, kMaxColumnIndex, 4}},
      {"", std::nullopt},
      {"A0", std::nullopt},
      {"XFE1", std::nullopt},
      {"A1048577", std::nullopt},
      {"A1:", std::nullopt},
      {"A1:B", std::nullopt},
      {"1:A", std::nullopt},
      {"A1:C3x", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(TryTextToArea(c.text), c.area);
  }
  // Text written by AreaToText reads back to the same area, the whole sheet included.
  for (const TRect& area : {TRect{0, 0, 2, 2}, TRect{3, 9, 3, 9}, kWholeSheet})
    EXPECT_EQ(TryTextToArea(AreaToText(area)), area);
}

// The movable areas of the usual operations.
constexpr TRect RowsFrom(int row) {
  // The movable area of a row insertion or deletion: every column from the given row down to the
  // last row.
  return {0, row, kMaxColumnIndex, kMaxRowIndex};
}
constexpr TRect ColumnsFrom(int column) {
  return {column, 0, kMaxColumnIndex, kMaxRowIndex};
}

// One case: the area before the change, the movable area, the shift, whether cells are deleted,
// and the expected area.
struct AdjustCase {
  const char* name;
  TRect area;
  TRect movable;
  int dx, dy;
  bool deletion;
  std::optional<TRect> expected;  // none: the area disappears
};

// adjust changes the area in place and returns whether it survives; value_or also requires a
// removed area to be reset to kEmptyArea.
void RunAdjustCases(const std::vector<AdjustCase>& cases,
                    bool (*adjust)(TRect&, const TRect&, int, int, bool)) {
  for (const AdjustCase& c : cases) {
    SCOPED_TRACE(c.name);
    TRect r = c.area;
    const bool kept = adjust(r, c.movable, c.dx, c.dy, c.deletion);
    EXPECT_EQ(kept, c.expected.has_value());
    EXPECT_EQ(r, c.expected.value_or(kEmptyArea));
  }
}

// With one row inserted at 5, rows 3-7 straddle the insertion and stretch to 3-8, while rows 5-7
// move to 6-8. Whole columns stay, a bottom already on the last row stays, and an area only in the
// last row is removed. With C3:C5 shifted right, only areas lying within rows 2-4 move.
TEST(AdjustAreaTest, Insertion) {
  RunAdjustCases(
      {
          // One row inserted at row 5.
          {"rows 3-7 stretch", {0, 3, 5, 7}, RowsFrom(5), 0, 1, false, TRect{0, 3, 5, 8}},
          {"starting at the row moves", {0, 5, 5, 7}, RowsFrom(5), 0, 1, false, TRect{0, 6, 5, 8}},
          {"above stays", {0, 0, 5, 2}, RowsFrom(5), 0, 1, false, TRect{0, 0, 5, 2}},
          {"whole columns stay",
           {2, 0, 3, kMaxRowIndex},
           RowsFrom(5),
           0,
           1,
           false,
           TRect{2, 0, 3, kMaxRowIndex}},
          {"clamped at the last row",
           {0, 3, 0, kMaxRowIndex},
           RowsFrom(5),
           0,
           1,
           false,
           TRect{0, 3, 0, kMaxRowIndex}},
          {"pushed off the sheet",
           {0, kMaxRowIndex, 0, kMaxRowIndex},
           RowsFrom(5),
           0,
           1,
           false,
           std::nullopt},
          // Two columns inserted at column C.
          {"columns B-E stretch", {1, 0, 4, 9}, ColumnsFrom(2), 2, 0, false, TRect{1, 0, 6, 9}},
          {"column D moves", {3, 4, 3, 4}, ColumnsFrom(2), 2, 0, false, TRect{5, 4, 5, 4}},
          {"whole rows stay",
           {0, 1, kMaxColumnIndex, 2},
           ColumnsFrom(2),
           2,
           0,
           false,
           TRect{0, 1, kMaxColumnIndex, 2}},
          // Cells C3:C5 inserted, shifting right.
          {"rows outside the shifted rows stay",
           {3, 0, 4, 9},
           {2, 2, kMaxColumnIndex, 4},
           1,
           0,
           false,
           TRect{3, 0, 4, 9}},
          {"rows inside the shifted rows move",
           {3, 2, 4, 3},
           {2, 2, kMaxColumnIndex, 4},
           1,
           0,
           false,
           TRect{4, 2, 5, 3}},
      },
      AdjustArea);
}

// With rows 2-4 deleted (dy -3), an area inside them is removed. Rows 3-10 start at the deletion
// and end at 10 - 3 = 7. Rows 1-6 end at 6 - 3 = 3, rows 1-3 keep only row 1, and rows 10-12 move
// to 7-9.
TEST(AdjustAreaTest, Deletion) {
  const TRect rows2to4 = RowsFrom(2);  // rows 2-4 deleted: dy = -3
  RunAdjustCases(
      {
          {"inside the deleted rows", {0, 3, 5, 4}, rows2to4, 0, -3, true, std::nullopt},
          {"exactly the deleted rows", {0, 2, 5, 4}, rows2to4, 0, -3, true, std::nullopt},
          {"from inside to below", {0, 3, 5, 10}, rows2to4, 0, -3, true, TRect{0, 2, 5, 7}},
          {"from above to below", {0, 1, 5, 6}, rows2to4, 0, -3, true, TRect{0, 1, 5, 3}},
          {"from above to inside", {0, 1, 5, 3}, rows2to4, 0, -3, true, TRect{0, 1, 5, 1}},
          {"wholly below moves up", {1, 10, 2, 12}, rows2to4, 0, -3, true, TRect{1, 7, 2, 9}},
          {"above stays", {0, 0, 5, 1}, rows2to4, 0, -3, true, TRect{0, 0, 5, 1}},
          {"whole columns stay",
           {1, 0, 1, kMaxRowIndex},
           rows2to4,
           0,
           -3,
           true,
           TRect{1, 0, 1, kMaxRowIndex}},
          // Cells B3:C5 deleted, shifting up: only areas within columns B:C follow.
          {"wider than the shifted columns",
           {0, 3, 5, 10},
           {1, 2, 2, kMaxRowIndex},
           0,
           -3,
           true,
           TRect{0, 3, 5, 10}},
          {"within the shifted columns",
           {1, 3, 2, 10},
           {1, 2, 2, kMaxRowIndex},
           0,
           -3,
           true,
           TRect{1, 2, 2, 7}},
          // Columns B:C deleted.
          {"columns C-F", {2, 0, 5, 9}, ColumnsFrom(1), -2, 0, true, TRect{1, 0, 3, 9}},
          {"columns B-C", {1, 0, 2, 9}, ColumnsFrom(1), -2, 0, true, std::nullopt},
          {"column A", {0, 0, 0, 9}, ColumnsFrom(1), -2, 0, true, TRect{0, 0, 0, 9}},
      },
      AdjustArea);
}

// A column inserted at B moves C1:D1 to D1:E1 and stretches A1:C1 to A1:D1. A merged area wider
// than the single shifted column still stretches, from rows 5-6 to rows 5-7.
TEST(AdjustMergedAreaTest, InsertionMovesOrStretches) {
  RunAdjustCases(
      {
          {"rows 3-7, row inserted at 5",
           {0, 3, 1, 7},
           RowsFrom(5),
           0,
           1,
           false,
           TRect{0, 3, 1, 8}},
          {"inside the movable area", {0, 6, 1, 7}, RowsFrom(5), 0, 1, false, TRect{0, 7, 1, 8}},
          {"above", {0, 1, 1, 4}, RowsFrom(5), 0, 1, false, TRect{0, 1, 1, 4}},
          {"wider than the shifted column",
           {0, 5, 2, 6},
           {1, 5, 1, kMaxRowIndex},
           0,
           1,
           false,
           TRect{0, 5, 2, 7}},
          {"column inserted at B, C1:D1",
           {2, 0, 3, 0},
           ColumnsFrom(1),
           1,
           0,
           false,
           TRect{3, 0, 4, 0}},
          {"column inserted at B, A1:C1",
           {0, 0, 2, 0},
           ColumnsFrom(1),
           1,
           0,
           false,
           TRect{0, 0, 3, 0}},
      },
      AdjustMergedArea);
}

// Deleting rows 2-4 cuts rows 1-6 to 1-3 and moves rows 3-10 to 2-7. A merged area left as one
// cell (rows 1-2 cut to row 1) is removed. Deleting columns B:C cuts A1:D1 to A1:B1.
TEST(AdjustMergedAreaTest, DeletionShrinksOrRemoves) {
  const TRect rows2to4 = RowsFrom(2);
  RunAdjustCases(
      {
          {"inside the deleted rows", {0, 3, 1, 4}, rows2to4, 0, -3, true, std::nullopt},
          {"rows 1-6", {0, 1, 1, 6}, rows2to4, 0, -3, true, TRect{0, 1, 1, 3}},
          {"rows 3-10", {0, 3, 1, 10}, rows2to4, 0, -3, true, TRect{0, 2, 1, 7}},
          {"below", {0, 8, 1, 9}, rows2to4, 0, -3, true, TRect{0, 5, 1, 6}},
          {"left as a single cell", {0, 1, 0, 2}, rows2to4, 0, -3, true, std::nullopt},
          {"columns B:C deleted, A1:D1",
           {0, 0, 3, 0},
           ColumnsFrom(1),
           -2,
           0,
           true,
           TRect{0, 0, 1, 0}},
      },
      AdjustMergedArea);
}

TEST(AdjustMergedAreaTest, HyperlinksKeepSingleCells) {
  // The area at column A, rows 1-2, which AdjustMergedArea removes, is kept here as the single
  // cell at row 1, and the call returns true.
  TRect r{0, 1, 0, 2};
  EXPECT_TRUE(AdjustHyperlinkArea(r, RowsFrom(2), 0, -3, true));
  EXPECT_EQ(r, (TRect{0, 1, 0, 1}));
}

}  // namespace
}  // namespace vantor
