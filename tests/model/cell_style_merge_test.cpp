// Borders of neighbouring cells, the style of new cells, row and column style changes and the
// borders of inserted cells.
#include <gtest/gtest.h>

#include "model/cell_style_helper.h"
#include "model/spreadsheet.h"
#include "model/table_view.h"
#include "support/test_locales.h"

namespace vantor {
namespace {

constexpr TColor kRed = 0x000000FF;
constexpr TColor kBlue = 0x00FF0000;
constexpr TColor kYellow = 0x0000FFFF;

// Weights written down from the border table: default 0, none 1, hair 2 ... double 14.
constexpr int kWeights[15] = {0, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 1};

class CellStyleMergeTest : public ::testing::Test {
 protected:
  TSpreadSheetTableView& view() { return *book.ActiveSheetAsTable(); }
  TSpreadSheetCell& Cell(int row, int column) { return view().CreateCell(row, column); }
  // An interned style with one side set, as a reader would make it.
  TSpreadSheetCellStyleHandle* WithSide(TcxBorder side, TSpreadSheetCellBorderStyle style,
                                        TColor color,
                                        const TSpreadSheetCellStyleHandle* base = nullptr) {
    TSpreadSheetCellStyles& styles = book.CellStyles();
    auto borders = (base ? base : styles.DefaultStyle())->Borders()->Clone();
    borders->SetBorderStyle(side, style);
    borders->SetBorderColor(side, color);
    THashRef<TSpreadSheetBordersHandle> part(styles.Borders().AddBorders(std::move(borders)));
    auto handle = (base ? base : styles.DefaultStyle())->Clone();
    handle->SetBorders(part.get());
    return styles.AddStyle(std::move(handle));
  }
  const TSpreadSheetBordersHandle& Borders(int row, int column) {
    return *view().GetCell(row, column)->StyleHandle()->Borders();
  }
  TSpreadSheet book{testing_locales::EnUS()};
};

TEST_F(CellStyleMergeTest, EveryWeightPairBetweenLeftAndRightNeighbours) {
  for (uint8_t a = 0; a < kCellBorderStyleCount; ++a) {
    for (uint8_t b = 0; b < kCellBorderStyleCount; ++b) {
      SCOPED_TRACE(testing::Message()
                   << "left cell's right side " << int(a) << ", right cell's left side " << int(b));
      const auto sa = static_cast<TSpreadSheetCellBorderStyle>(a);
      const auto sb = static_cast<TSpreadSheetCellBorderStyle>(b);
      view().Rows().Clear();
      Cell(0, 0).SetStyleHandle(WithSide(bRight, sa, kRed));
      Cell(0, 1).SetStyleHandle(WithSide(bLeft, sb, kBlue));
      TSpreadSheetCellStyleHelper::MergeBorders(view());
      // The heavier border wins on both sides; a tie goes to the right-hand cell.
      const bool rightWins = kWeights[b] >= kWeights[a];
      const TSpreadSheetCellBorderStyle style = rightWins ? sb : sa;
      const TColor color = rightWins ? kBlue : kRed;
      EXPECT_EQ(Borders(0, 0).BorderStyle(bRight), style);
      EXPECT_EQ(Borders(0, 1).BorderStyle(bLeft), style);
      EXPECT_EQ(Borders(0, 0).BorderColor(bRight), color);
      EXPECT_EQ(Borders(0, 1).BorderColor(bLeft), color);
      // The side that took the neighbour's value is marked as taken over.
      EXPECT_EQ(Borders(0, 0).BorderIsAuto(bRight), rightWins);
      EXPECT_EQ(Borders(0, 1).BorderIsAuto(bLeft), !rightWins);
    }
  }
}

TEST_F(CellStyleMergeTest, EveryWeightPairBetweenUpperAndLowerNeighbours) {
  for (uint8_t a = 0; a < kCellBorderStyleCount; ++a) {
    for (uint8_t b = 0; b < kCellBorderStyleCount; ++b) {
      SCOPED_TRACE(testing::Message() << int(a) << " over " << int(b));
      const auto sa = static_cast<TSpreadSheetCellBorderStyle>(a);
      const auto sb = static_cast<TSpreadSheetCellBorderStyle>(b);
      view().Rows().Clear();
      Cell(3, 2).SetStyleHandle(WithSide(bBottom, sa, kRed));
      Cell(4, 2).SetStyleHandle(WithSide(bTop, sb, kBlue));
      TSpreadSheetCellStyleHelper::MergeBorders(view());
      const bool lowerWins = kWeights[b] >= kWeights[a];
      EXPECT_EQ(Borders(3, 2).BorderStyle(bBottom), lowerWins ? sb : sa);
      EXPECT_EQ(Borders(4, 2).BorderStyle(bTop), lowerWins ? sb : sa);
      EXPECT_EQ(Borders(3, 2).BorderColor(bBottom), lowerWins ? kBlue : kRed);
      EXPECT_EQ(Borders(4, 2).BorderColor(bTop), lowerWins ? kBlue : kRed);
    }
  }
}

TEST_F(CellStyleMergeTest, DocumentEdgeCases) {
  // Medium against thin: both medium; thin against nothing set: both thin.
  Cell(0, 1).SetStyleHandle(WithSide(bLeft, sscbsMedium, clDefault));
  Cell(0, 0).SetStyleHandle(WithSide(bRight, sscbsThin, clDefault));
  Cell(2, 0).SetStyleHandle(WithSide(bRight, sscbsThin, clDefault));
  Cell(2, 1);
  // Same style, different colours: the lower cell's colour.
  Cell(4, 0).SetStyleHandle(WithSide(bBottom, sscbsDashed, kRed));
  Cell(5, 0).SetStyleHandle(WithSide(bTop, sscbsDashed, kBlue));
  // Not neighbours: a column between them.
  Cell(7, 0).SetStyleHandle(WithSide(bRight, sscbsThick, clDefault));
  Cell(7, 2);
  TSpreadSheetCellStyleHelper::MergeBorders(view());
  EXPECT_EQ(Borders(0, 0).BorderStyle(bRight), sscbsMedium);
  EXPECT_EQ(Borders(0, 1).BorderStyle(bLeft), sscbsMedium);
  EXPECT_EQ(Borders(2, 1).BorderStyle(bLeft), sscbsThin);
  EXPECT_EQ(Borders(4, 0).BorderColor(bBottom), kBlue);
  EXPECT_EQ(Borders(5, 0).BorderColor(bTop), kBlue);
  EXPECT_EQ(Borders(7, 2).BorderStyle(bLeft), sscbsDefault);
}

TEST_F(CellStyleMergeTest, ABorderSetOnACellGoesToTheExistingNeighbourOnly) {
  TSpreadSheetCell& a = Cell(0, 0);
  TSpreadSheetCell& b = Cell(0, 1);
  a.Style().GetBorder(bRight).SetStyle(sscbsThin);
  EXPECT_EQ(Borders(0, 1).BorderStyle(bLeft), sscbsThin);
  EXPECT_TRUE(Borders(0, 1).BorderIsAuto(bLeft));
  EXPECT_FALSE(Borders(0, 0).BorderIsAuto(bRight));
  EXPECT_FALSE(b.HasStyleObject());
  // No cell to the right: nothing is created.
  b.Style().GetBorder(bRight).SetStyle(sscbsThick);
  EXPECT_EQ(view().GetCell(0, 2), nullptr);
  EXPECT_EQ(view().CellCount(), 2u);
  // Removing the border removes it from the neighbour too.
  a.Style().GetBorder(bRight).Reset();
  EXPECT_EQ(Borders(0, 1).BorderStyle(bLeft), sscbsDefault);
}

TEST_F(CellStyleMergeTest, ANeighboursBorderSetsOffNoChain) {
  for (int c = 0; c < 4; ++c) Cell(0, c).SetStyleHandle(WithSide(bLeft, sscbsHair, kRed));
  TSpreadSheetCellStyleHandle* first = view().GetCell(0, 0)->StyleHandle();
  TSpreadSheetCellStyleHandle* last = view().GetCell(0, 3)->StyleHandle();
  view().GetCell(0, 2)->Style().GetBorder(bLeft).SetStyle(sscbsThick);
  // Only the direct neighbour takes the border; nothing moves further along the row.
  EXPECT_EQ(Borders(0, 1).BorderStyle(bRight), sscbsThick);
  EXPECT_EQ(Borders(0, 1).BorderStyle(bLeft), sscbsHair);
  EXPECT_EQ(view().GetCell(0, 0)->StyleHandle(), first);
  EXPECT_EQ(view().GetCell(0, 3)->StyleHandle(), last);
}

TEST_F(CellStyleMergeTest, ANewCellTakesItsStyleFromRowAndColumn) {
  TSpreadSheetTableItemStyle& row = view().Rows().CreateItem(3).Style();
  row.BeginUpdate();
  row.Font().SetStyle({fsBold});
  row.Brush().SetBackgroundColor(kYellow);
  row.GetBorder(bTop).SetStyle(sscbsThin);
  row.GetBorder(bBottom).SetStyle(sscbsMedium);
  row.GetBorder(bLeft).SetStyle(sscbsThick);
  row.EndUpdate();
  view().Columns().CreateItem(2).Style().GetBorder(bLeft).SetStyle(sscbsDashed);
  TSpreadSheetCell& cell = Cell(3, 2);
  const TSpreadSheetCellStyleHandle& style = *cell.StyleHandle();
  EXPECT_EQ(style.Font()->Style(), TFontStyles{fsBold});
  EXPECT_EQ(style.Brush()->BackgroundColor(), kYellow);
  EXPECT_EQ(style.Borders()->BorderStyle(bTop), sscbsThin);
  EXPECT_EQ(style.Borders()->BorderStyle(bBottom), sscbsMedium);
  EXPECT_EQ(style.Borders()->BorderStyle(bLeft), sscbsDashed);  // from the column
  EXPECT_EQ(style.Borders()->BorderStyle(bRight), sscbsDefault);
  // A cell where neither row nor column is styled keeps the default style.
  EXPECT_TRUE(Cell(10, 10).StyleHandle()->IsDefault());
  // Only the column styled: the column's style.
  EXPECT_EQ(Cell(5, 2).StyleHandle(), view().Columns().GetItem(2)->StyleHandle());
}

// The row's borders win over a neighbour's side that is not set; a side that is set wins.
TEST_F(CellStyleMergeTest, TheRowsBordersWinOverAnUnsetNeighbourSide) {
  Cell(1, 0);  // above, no bottom border set
  Cell(1, 1).SetStyleHandle(WithSide(bBottom, sscbsDouble, kRed));
  view().Rows().CreateItem(2).Style().GetBorder(bTop).SetStyle(sscbsThin);
  EXPECT_EQ(Cell(2, 0).StyleHandle()->Borders()->BorderStyle(bTop), sscbsThin);
  const TSpreadSheetBordersHandle& merged = *Cell(2, 1).StyleHandle()->Borders();
  EXPECT_EQ(merged.BorderStyle(bTop), sscbsDouble);
  EXPECT_EQ(merged.BorderColor(bTop), kRed);
  EXPECT_TRUE(merged.BorderIsAuto(bTop));
  // A plain cell next to a bordered one takes the facing side.
  Cell(5, 5).SetStyleHandle(WithSide(bRight, sscbsMedium, clDefault));
  EXPECT_EQ(Cell(5, 6).StyleHandle()->Borders()->BorderStyle(bLeft), sscbsMedium);
}

TEST_F(CellStyleMergeTest, AColumnFillReachesExistingCellsAndStyledRows) {
  TSpreadSheetCell& existing = Cell(0, 1);
  existing.Style().Font().SetStyle({fsItalic});
  view().Rows().CreateItem(4).Style().Font().SetStyle({fsBold});
  view().Rows().CreateItem(6);  // a plain row: no cell is created there
  view().Columns().CreateItem(1).Style().Brush().SetBackgroundColor(kYellow);
  EXPECT_EQ(existing.StyleHandle()->Brush()->BackgroundColor(), kYellow);
  EXPECT_EQ(existing.StyleHandle()->Font()->Style(), TFontStyles{fsItalic});
  TSpreadSheetCell* created = view().GetCell(4, 1);
  ASSERT_NE(created, nullptr);
  // The row's style first, then the fill.
  EXPECT_EQ(created->StyleHandle()->Font()->Style(), TFontStyles{fsBold});
  EXPECT_EQ(created->StyleHandle()->Brush()->BackgroundColor(), kYellow);
  EXPECT_EQ(view().GetCell(6, 1), nullptr);
}

TEST_F(CellStyleMergeTest, AColumnStyleLeavesTheRotation) {
  TSpreadSheetCellStyles& styles = book.CellStyles();
  auto rotated = styles.CreateStyle();
  rotated->SetRotation(90);
  TSpreadSheetCell& cell = Cell(2, 3);
  cell.SetStyleHandle(styles.AddStyle(std::move(rotated)));
  TSpreadSheetTableColumn& column = view().Columns().CreateItem(3);
  column.Style().BeginUpdate();
  column.Style().Brush().SetForegroundColor(kRed);
  column.Style().SetAlignHorz(ssahCenter);
  column.Style().EndUpdate();
  EXPECT_EQ(cell.StyleHandle()->Rotation(), 90);
  EXPECT_EQ(cell.StyleHandle()->AlignHorz(), ssahCenter);
  EXPECT_EQ(cell.StyleHandle()->Brush()->ForegroundColor(), kRed);
}

TEST_F(CellStyleMergeTest, TheMergeCellStylesLockKeepsCellsAsTheyAre) {
  TSpreadSheetCell& cell = Cell(0, 0);
  view().BeginMergeCellStyles();
  view().Rows().GetItem(0)->Style().SetWordWrap(true);
  view().EndMergeCellStyles();
  EXPECT_TRUE(cell.StyleHandle()->IsDefault());
  EXPECT_TRUE(view().Rows().GetItem(0)->StyleHandle()->WordWrap());
}

TEST_F(CellStyleMergeTest, ARowChangeMarksTheRowForRefitting) {
  TSpreadSheetCell& cell = Cell(0, 0);
  cell.SetText("a\nb");
  EXPECT_EQ(view().Rows().GetItem(0)->Size(), 2 * 18);  // two lines of Calibri 11
  view().Rows().GetItem(0)->Style().SetWordWrap(true);
  view().Rows().GetItem(0)->Style().SetWordWrap(false);
  EXPECT_FALSE(cell.StyleHandle()->WordWrap());
  EXPECT_EQ(view().Rows().GetItem(0)->Size(), view().Options().DefaultRowHeight);
}

// An inserted cell keeps a border toward its neighbour in the shift direction only when the
// neighbour's facing side is set too.
TEST_F(CellStyleMergeTest, InsertedCellsKeepBordersSetOnBothSides) {
  TSpreadSheetCellStyles& styles = book.CellStyles();
  auto boxed = [&] {
    auto borders = styles.Borders().CreateBorders();
    for (TcxBorder side : kAllBorders) borders->SetBorderStyle(side, sscbsThin);
    THashRef<TSpreadSheetBordersHandle> part(styles.Borders().AddBorders(std::move(borders)));
    return styles.AddStyle(styles.CreateStyle(nullptr, nullptr, nullptr, part.get()));
  }();
  // Column A: boxed, boxed. Column B: boxed, plain with a value.
  Cell(1, 1).SetAsFloat(1);  // made first: it takes nothing over from B1
  Cell(0, 0).SetStyleHandle(boxed);
  Cell(1, 0).SetStyleHandle(boxed);
  Cell(0, 1).SetStyleHandle(boxed);
  view().InsertCells(TRect{0, 1, 1, 1}, cmShiftCellsVertically);  // A2:B2, cells move down
  const TSpreadSheetBordersHandle& a = Borders(1, 0);
  EXPECT_EQ(a.BorderStyle(bTop), sscbsThin);
  EXPECT_EQ(a.BorderStyle(bBottom), sscbsThin);  // the moved boxed cell below
  EXPECT_EQ(a.BorderStyle(bLeft), sscbsThin);    // across the shift: copied as it is
  const TSpreadSheetBordersHandle& b = Borders(1, 1);
  EXPECT_EQ(b.BorderStyle(bTop), sscbsThin);
  EXPECT_EQ(b.BorderStyle(bBottom), sscbsDefault);  // the plain cell below has none
  EXPECT_EQ(view().GetCell(2, 1)->AsFloat(), 1);

  // Horizontally: the last cell of a row has no neighbour to the right.
  Cell(5, 0).SetStyleHandle(boxed);
  view().InsertCells(TRect{1, 5, 1, 5}, cmShiftCellsHorizontally);
  EXPECT_EQ(Borders(5, 1).BorderStyle(bLeft), sscbsThin);
  EXPECT_EQ(Borders(5, 1).BorderStyle(bRight), sscbsDefault);
  EXPECT_EQ(Borders(5, 1).BorderStyle(bTop), sscbsThin);
}

TEST_F(CellStyleMergeTest, ARowStyleReachesExistingCellsAndStyledColumns) {
  TSpreadSheetCell& existing = Cell(2, 0);
  view().Columns().CreateItem(5).Style().SetAlignHorz(ssahRight);
  view().Columns().CreateItem(6);  // plain: no cell is created there
  view().Rows().CreateItem(2).Style().Font().SetColor(kRed);
  EXPECT_EQ(existing.StyleHandle()->Font()->Color(), kRed);
  TSpreadSheetCell* created = view().GetCell(2, 5);
  ASSERT_NE(created, nullptr);
  EXPECT_EQ(created->StyleHandle()->AlignHorz(), ssahRight);
  EXPECT_EQ(created->StyleHandle()->Font()->Color(), kRed);
  EXPECT_EQ(view().GetCell(2, 6), nullptr);
}

TEST_F(CellStyleMergeTest, CellsReadFromAFileKeepTheirOwnStyle) {
  view().Rows().CreateItem(0).Style().Font().SetStyle({fsBold});
  book.State().Include(sssReadingCells);
  TSpreadSheetCell& read = Cell(0, 3);
  book.State().Exclude(sssReadingCells);
  EXPECT_TRUE(read.StyleHandle()->IsDefault());
  EXPECT_EQ(Cell(0, 4).StyleHandle()->Font()->Style(), TFontStyles{fsBold});
}

TEST_F(CellStyleMergeTest, OnlyRowsNextToEachOtherMerge) {
  Cell(10, 0).SetStyleHandle(WithSide(bBottom, sscbsThick, kRed));
  Cell(12, 0);
  Cell(13, 0).SetStyleHandle(WithSide(bTop, sscbsThin, kBlue));
  TSpreadSheetCellStyleHelper::MergeBorders(view());
  EXPECT_EQ(Borders(12, 0).BorderStyle(bTop), sscbsDefault);
  EXPECT_EQ(Borders(12, 0).BorderStyle(bBottom), sscbsThin);
  EXPECT_TRUE(Borders(12, 0).BorderIsAuto(bBottom));
}

}  // namespace
}  // namespace vantor
