// Rows, columns and cells of a sheet: sizes, positions, the used range, inserting, deleting,
// clearing and packing.
#include <gtest/gtest.h>

#include "model/cell_area.h"
#include "model/exceptions.h"
#include "model/merged_cells.h"
#include "model/spreadsheet.h"
#include "model/table_view.h"
#include "support/test_locales.h"

namespace vantor {
namespace {

// Each test gets a fresh workbook in the en-US test locale; view() looks up its active sheet on
// every call, so all helpers act on that one sheet.
class TableStorageTest : public ::testing::Test {
 protected:
  TSpreadSheetTableView& view() { return *book.ActiveSheetAsTable(); }
  // The stored number tags the cell so a check can find where a move put it; no test stores -1,
  // which At uses for a missing cell.
  void Put(int row, int column, double value) { view().CreateCell(row, column).SetAsFloat(value); }
  // The value at a position, or -1 when there is no cell.
  double At(int row, int column) {
    const TSpreadSheetCell* cell = view().GetCell(row, column);
    return cell ? cell->AsFloat() : -1;
  }
  std::vector<TRect> Merges() {
    std::vector<TRect> out;
    for (const auto& merged : view().MergedCells()) out.push_back(merged->Area());
    return out;
  }
  TSpreadSheet book{testing_locales::EnUS()};
};

TEST_F(TableStorageTest, NewSheetHasNoItemsAndTheFirstCellAsUsedRange) {
  EXPECT_TRUE(view().Rows().Empty());
  EXPECT_TRUE(view().Columns().Empty());
  EXPECT_EQ(view().Dimensions(), (TRect{0, 0, 0, 0}));
}

TEST_F(TableStorageTest, CreatingACellCreatesItsRowAndColumnItems) {
  view().CreateCell(10, 3);
  EXPECT_NE(view().Rows().GetItem(10), nullptr);
  EXPECT_NE(view().Columns().GetItem(3), nullptr);
  EXPECT_EQ(view().Rows().ItemCount(), 1u);
  // TRect runs left column, top row, right column, bottom row: the cell at row 10, column 3 gives
  // right 3 and bottom 10, while left and top stay 0.
  EXPECT_EQ(view().Dimensions(), (TRect{0, 0, 3, 10}));
  // A row item without cells (a resized row) extends the used range downwards.
  view().Rows().CreateItem(20).SetSize(40);
  EXPECT_EQ(view().Dimensions(), (TRect{0, 0, 3, 20}));
  view().MergedCells().Add(TRect{5, 2, 7, 4});
  EXPECT_EQ(view().Dimensions(), (TRect{0, 0, 7, 20}));
}

TEST_F(TableStorageTest, IndexesOutsideTheSheetAreRefused) {
  EXPECT_THROW(view().Rows().CreateItem(kMaxRowIndex + 1), ESpreadSheetError);
  EXPECT_THROW(view().Columns().CreateItem(kMaxColumnIndex + 1), ESpreadSheetError);
  // XFE is one past the last column name, A1 is a cell reference rather than a column, and
  // lowercase xfd is accepted.
  EXPECT_THROW(view().Columns().CreateItem("XFE"), ESpreadSheetError);
  EXPECT_THROW(view().Columns().CreateItem("A1"), ESpreadSheetError);
  EXPECT_EQ(view().Columns().CreateItem("xfd").Index(), kMaxColumnIndex);
  EXPECT_THROW(view().CreateCell(1048576, 0), ESpreadSheetError);
  EXPECT_THROW(view().CreateCell(0, 16384), ESpreadSheetError);
  EXPECT_THROW(view().Rows().CreateItem(0).CreateCell(16384), ESpreadSheetError);
}

TEST_F(TableStorageTest, SizesAndVisibility) {
  TSpreadSheetTableRows& rows = view().Rows();
  TSpreadSheetTableRow& row = rows.CreateItem(3);
  EXPECT_EQ(row.Size(), 20);  // the default row height
  row.SetSize(35);
  EXPECT_TRUE(row.IsCustomSize());
  row.SetVisible(false);
  EXPECT_EQ(row.Size(), 0);
  row.SetVisible(true);
  EXPECT_EQ(row.Size(), 35);  // the custom height comes back

  TSpreadSheetTableRow& zero = rows.CreateItem(4);
  zero.SetSize(0);
  zero.SetVisible(false);
  zero.SetVisible(true);
  EXPECT_EQ(zero.Size(), 20);  // no height of its own: the default
  EXPECT_TRUE(zero.DefaultSize());

  // The column default also writes the sheet option DefaultColumnWidth, and new column items start
  // at it.
  view().Columns().SetDefaultSize(64);
  EXPECT_EQ(view().Columns().CreateItem(2).Size(), 64);
  EXPECT_EQ(view().Options().DefaultColumnWidth, 64);
}

TEST_F(TableStorageTest, RowsFitTheirCellsUnlessTheirHeightIsCustom) {
  TSpreadSheetCell& cell = view().CreateCell(1, 0);
  cell.SetText("one\ntwo\nthree");  // word wrap: three lines of Calibri 11, 18 pixels each
  // The fitted height is 3 × 18 = 54, and fitting does not mark the row custom.
  EXPECT_EQ(view().Rows().GetItem(1)->Size(), 54);
  EXPECT_FALSE(view().Rows().GetItem(1)->IsCustomSize());
  cell.SetText("one");
  // With one line the row goes back to 20, the default, not to 18.
  EXPECT_EQ(view().Rows().GetItem(1)->Size(), 20);
  view().Rows().GetItem(1)->SetSize(33);
  cell.SetText("a\nb");
  EXPECT_EQ(view().Rows().GetItem(1)->Size(), 33);
  // Best fit of a column measures its widest cell.
  view().CreateCell(0, 0).SetAsString("a rather long text");
  TSpreadSheetTableColumn& column = *view().Columns().GetItem(0);
  column.ApplyBestFit();
  EXPECT_GT(column.Size(), view().Options().DefaultColumnWidth);
  EXPECT_FALSE(column.IsCustomSize());
}

TEST_F(TableStorageTest, PositionsAddUpSizesIn64Bits) {
  TSpreadSheetTableRows& rows = view().Rows();
  rows.CreateItem(2).SetSize(50);
  rows.CreateItem(5).SetVisible(false);
  // GetPosition(i) sums rows 0 to i - 1 at 20 each unless sized: row 2 starts at 40, row 3 at 40 +
  // 50 = 90, row 7 at 150.
  EXPECT_EQ(rows.GetPosition(0), 0);
  EXPECT_EQ(rows.GetPosition(2), 40);
  EXPECT_EQ(rows.GetPosition(3), 90);
  EXPECT_EQ(rows.GetPosition(7), 90 + 20 + 20 + 0 + 20);
  EXPECT_EQ(rows.GetPosition(1), 20);  // going back resets the running sum
  EXPECT_EQ(rows.GetDistance(2, 5), 50 + 20 + 20 + 0);
  EXPECT_EQ(rows.GetDistance(5, 2), 0);
  // Hidden row 5 is skipped either way; from row 0 going back there is nothing earlier, so 0 comes
  // back.
  EXPECT_EQ(rows.GetNextVisibleItemIndex(4, true), 6);
  EXPECT_EQ(rows.GetNextVisibleItemIndex(6, false), 4);
  EXPECT_EQ(rows.GetNextVisibleItemIndex(0, false), 0);
  // Row 1 spans distances 20 to 39 and row 2 spans 40 to 89, so a boundary belongs to the row
  // starting there.
  EXPECT_EQ(rows.GetItemIndexFromDistance(0, 0), 0);
  EXPECT_EQ(rows.GetItemIndexFromDistance(0, 39), 1);
  EXPECT_EQ(rows.GetItemIndexFromDistance(0, 40), 2);
  EXPECT_EQ(rows.GetItemIndexFromDistance(0, 89), 2);
  EXPECT_EQ(rows.GetItemIndexFromDistance(0, 90), 3);

  // A million rows of 3000 pixels do not fit in 32 bits.
  rows.SetDefaultSize(3000);
  // 1048574 rows at 3000 plus row 2 at 50 and hidden row 5 at 0 make about 3.1 billion, past 2^31
  // - 1.
  EXPECT_EQ(rows.GetPosition(kMaxRowIndex + 1), int64_t{1048576 - 2} * 3000 + 50 + 0);

  rows.SetDefaultSize(20);
  view().Options().DefaultRowHeight = 20;
  book.OptionsView().FrozenPaneSeparatorWidth = 3;
  // The column comes first, so this freezes at row 1 only; with a separator width of 3, positions
  // past row 1 grow by 2 while row 1 keeps its start.
  view().SetFrozenPanes(-1, 1);
  EXPECT_EQ(rows.GetPosition(1), 20);
  EXPECT_EQ(rows.GetPosition(2), 40 + 2);
}

// Positions are kept as running sums of the items that differ from the default: they must follow
// every kind of change and agree with adding the sizes up one by one.
TEST_F(TableStorageTest, PositionsFollowEveryChangeAndMatchAPlainSum) {
  TSpreadSheetTableRows& rows = view().Rows();
  // The reference: each row's Size, or the list's default where a row has no item, added one at a
  // time.
  auto plainSum = [&](int index) {
    int64_t sum = 0;
    for (int i = 0; i < index; ++i) {
      const TSpreadSheetTableRow* row = rows.GetItem(i);
      sum += row ? row->Size() : rows.DefaultSize();
    }
    return sum;
  };
  auto check = [&](const char* step) {
    SCOPED_TRACE(step);
    for (int index : {0, 1, 3, 4, 7, 8, 12, 30, 200})
      EXPECT_EQ(rows.GetPosition(index), plainSum(index));
    // Walking by distance lands on the row whose span holds it.
    for (int64_t distance : {0, 19, 20, 75, 76, 150, 333, 3999}) {
      const int index = rows.GetItemIndexFromDistance(0, distance);
      EXPECT_LE(plainSum(index), distance);
      if (index < kMaxRowIndex) {
        EXPECT_GT(plainSum(index + 1), distance);
      }
    }
  };
  for (int i = 0; i < 40; ++i) rows.CreateItem(i);  // default items change nothing
  check("default items");
  rows.CreateItem(3).SetSize(56);
  rows.CreateItem(7).SetVisible(false);
  rows.CreateItem(12).SetSize(1);
  check("sizes and a hidden row");
  // Rows from 4 on move down by 2, so the hidden row goes to 9 and the 1-pixel row to 14; plainSum
  // reads whatever height the new rows take.
  view().InsertRows(4, 2);
  check("rows inserted in between");
  view().DeleteRows(0, 1);
  check("a row deleted before them");
  rows.GetItem(6)->SetVisible(true);
  check("the hidden row shown again");
  view().Options().DefaultRowHeight = 33;  // changed behind the list's back
  // plainSum asks the list for DefaultSize, so this holds only if both it and GetPosition see 33.
  check("another default height");
}

TEST_F(TableStorageTest, HeaderTexts) {
  // Headers are 1-based: row index 9 shows 10, and column 27 shows AB since A to Z are 0 to 25 and
  // AA is 26.
  EXPECT_EQ(view().Rows().CreateItem(9).DisplayText(), "10");
  EXPECT_EQ(view().Columns().CreateItem(27).DisplayText(), "AB");
  book.OptionsView().R1C1Reference = true;
  EXPECT_EQ(view().Columns().GetItem(27)->DisplayText(), "28");
}

TEST_F(TableStorageTest, InsertingARowMovesRowsAndMergedAreas) {
  Put(4, 0, 4);
  Put(5, 0, 5);
  Put(9, 2, 9);
  view().MergedCells().Add(TRect{1, 3, 2, 7});
  // Rows 5 and below move down one, so (9, 2) lands on row 10, and the merge over rows 3 to 7
  // holds row 5 and grows to row 8.
  view().InsertRows(5, 1);
  EXPECT_EQ(At(4, 0), 4);
  EXPECT_EQ(At(5, 0), -1);
  EXPECT_EQ(At(6, 0), 5);
  EXPECT_EQ(At(10, 2), 9);
  EXPECT_EQ(Merges(), (std::vector<TRect>{{1, 3, 2, 8}}));
  view().DeleteRows(5, 1);
  EXPECT_EQ(At(5, 0), 5);
  EXPECT_EQ(At(9, 2), 9);
  EXPECT_EQ(Merges(), (std::vector<TRect>{{1, 3, 2, 7}}));
}

// Records what the formula engine is asked to rewrite, and keeps one array formula.
struct ReferenceRecorder : TSpreadSheetFormulaController {
  void UpdateReferences(TSpreadSheetTableView&, bool inserting, const TRect& area, int targetColumn,
                        int targetRow) override {
    calls.push_back({inserting, area, targetColumn, targetRow});
  }
  std::vector<TRect> ArrayFormulaAreas(const TSpreadSheetTableView&) const override {
    return {TRect{3, 3, 4, 4}};  // D4:E5
  }
  struct Call {
    bool inserting;
    TRect area;
    int targetColumn, targetRow;
  };
  std::vector<Call> calls;
};

TEST_F(TableStorageTest, FormulaReferencesAndArrayFormulas) {
  auto recorder = std::make_unique<ReferenceRecorder>();
  ReferenceRecorder& r = *recorder;
  book.SetFormulaController(std::move(recorder));
  view().InsertRows(5, 1);  // a formula on A6 now refers to A7
  ASSERT_EQ(r.calls.size(), 1u);
  EXPECT_TRUE(r.calls[0].inserting);
  // The area is all of row 5 across every column; the target is where its first cell goes, column
  // 0 of row 6.
  EXPECT_EQ(r.calls[0].area, (TRect{0, 5, kMaxColumnIndex, 5}));
  EXPECT_EQ(r.calls[0].targetColumn, 0);
  EXPECT_EQ(r.calls[0].targetRow, 6);
  view().DeleteCells(TRect{0, 0, 1, 0}, cmShiftCellsHorizontally);
  ASSERT_EQ(r.calls.size(), 2u);
  EXPECT_FALSE(r.calls[1].inserting);
  EXPECT_EQ(r.calls[1].targetColumn, -1);
  EXPECT_EQ(r.calls[1].targetRow, 0);

  // Operations that would cut the array formula D4:E5 are refused before anything changes.
  EXPECT_THROW(view().InsertRows(4, 1), ESpreadSheetCannotChangePartOfArrayError);
  EXPECT_THROW(view().DeleteColumns(4, 1), ESpreadSheetCannotChangePartOfArrayError);
  EXPECT_THROW(view().ClearCells(TRect{3, 3, 3, 3}, true, false),
               ESpreadSheetCannotChangePartOfArrayError);
  // Inserting at row 3 moves the whole array down and deleting columns 3 and 4 removes D and E
  // together, so neither cuts it.
  EXPECT_NO_THROW(view().InsertRows(3, 1));
  EXPECT_NO_THROW(view().DeleteColumns(3, 2));
  // Two earlier calls plus these two: the three refused operations never reached UpdateReferences.
  EXPECT_EQ(r.calls.size(), 4u);
}

TEST_F(TableStorageTest, DeletingRowsRemovesAndShrinksAreas) {
  view().MergedCells().Add(TRect{0, 2, 1, 3});  // rows 2-3: inside the deleted block
  view().MergedCells().Add(TRect{3, 1, 4, 6});  // rows 1-6
  Put(3, 0, 3);
  Put(7, 0, 7);
  // Rows 2 to 4 go: the merge over rows 2 to 3 is removed, and the one over rows 1 to 6 keeps rows
  // 1, 5 and 6, now 1 to 3.
  view().DeleteRows(2, 3);
  EXPECT_EQ(Merges(), (std::vector<TRect>{{3, 1, 4, 3}}));
  // The value on row 3 went with its row; the one from row 7 moved up three rows to row 4.
  EXPECT_EQ(At(3, 0), -1);
  EXPECT_EQ(At(4, 0), 7);
}

// A print area kept by a holder, as the print options keep theirs.
struct PrintArea : ISpreadSheetAreaHolder {
  // Once AdjustArea returns false the area counts as gone and is never adjusted again.
  void AdjustAreas(const TRect& movable, int dx, int dy, bool deletion) override {
    if (assigned) assigned = AdjustArea(area, movable, dx, dy, deletion);
  }
  TRect area;
  bool assigned = true;
};

TEST_F(TableStorageTest, AreasOnTheSheetFollowDeletedRows) {
  struct Case {
    TRect before;
    bool assigned;
    TRect after;
  } cases[] = {
      {{0, 2, 3, 4}, false, {}},            // exactly the deleted rows
      {{0, 3, 3, 4}, false, {}},            // wholly inside them
      {{0, 3, 3, 10}, true, {0, 2, 3, 7}},  // overlapping: what is left, from the block's start
      {{0, 0, 3, 1}, true, {0, 0, 3, 1}},   // above: unchanged
      {{0, 6, 3, 9}, true, {0, 3, 3, 6}},   // below: moves up
  };
  // Each case deletes rows 2 to 4; in the overlap case rows 3 to 10 lose 3 and 4, and the 6 rows
  // left run from the block's start, row 2, to row 7.
  for (const Case& c : cases) {
    TSpreadSheet other{testing_locales::EnUS()};
    TSpreadSheetTableView& sheet = *other.ActiveSheetAsTable();
    PrintArea print;
    print.area = c.before;
    sheet.RegisterAreaHolder(&print);
    sheet.DeleteRows(2, 3);
    EXPECT_EQ(print.assigned, c.assigned) << AreaToText(c.before);
    if (c.assigned) {
      EXPECT_EQ(print.area, c.after) << AreaToText(c.before);
    }
    // print is destroyed before other, so it leaves the sheet's holder list first.
    sheet.UnregisterAreaHolder(&print);
  }
}

TEST_F(TableStorageTest, InsertsThatWouldPushDataOffTheSheetChangeNothing) {
  Put(0, kMaxColumnIndex, 1);
  Put(0, 0, 2);
  // A value in the last column would be pushed off, so the insert fails and both cells stay put.
  EXPECT_THROW(view().InsertColumns(0, 1), ESpreadSheetError);
  EXPECT_EQ(At(0, 0), 2);
  EXPECT_EQ(At(0, kMaxColumnIndex), 1);
  EXPECT_THROW(view().InsertCells(TRect{0, 0, 0, 0}, cmShiftCellsHorizontally), ESpreadSheetError);
  EXPECT_NO_THROW(view().InsertCells(TRect{0, 1, 0, 1}, cmShiftCellsHorizontally));  // another row

  Put(kMaxRowIndex, 5, 3);
  // The last row now holds a value in column F: whole rows cannot be inserted, and shifting down
  // fails in F but not in E.
  EXPECT_THROW(view().InsertRows(10, 2), ESpreadSheetError);
  EXPECT_NO_THROW(view().InsertCells(TRect{4, 10, 4, 10}, cmShiftCellsVertically));  // column E
  EXPECT_THROW(view().InsertCells(TRect{5, 10, 5, 10}, cmShiftCellsVertically), ESpreadSheetError);
  EXPECT_EQ(At(kMaxRowIndex, 5), 3);
  // A styled row at the bottom counts as data too.
  view()
      .Rows()
      .CreateItem(kMaxRowIndex - 1)
      .SetStyleHandle(book.CellStyles().WithWordWrap(*book.CellStyles().DefaultStyle(), true));
  // With the bottom cell gone the styled row at kMaxRowIndex - 1 is the lowest data: two new rows
  // would push it off, one moves it onto the last row.
  view().GetCell(kMaxRowIndex, 5)->Row().DeleteCell(5);
  EXPECT_THROW(view().InsertRows(0, 2), ESpreadSheetError);
  EXPECT_NO_THROW(view().InsertRows(0, 1));
}

TEST_F(TableStorageTest, ShiftingCellsRightAndUp) {
  for (int c = 0; c < 4; ++c) Put(1, c, c);
  Put(2, 1, 21);
  // The area is two columns wide, so row 1 moves right by 2 from column B on: B2 to D2 and D2 to
  // F2.
  view().InsertCells(TRect{1, 1, 2, 1}, cmShiftCellsHorizontally);  // B2:C2, row 2 only
  EXPECT_EQ(At(1, 0), 0);
  EXPECT_EQ(At(1, 1), -1);
  EXPECT_EQ(At(1, 3), 1);
  EXPECT_EQ(At(1, 5), 3);
  EXPECT_EQ(At(2, 1), 21);  // another row: untouched
  EXPECT_NE(view().Columns().GetItem(5), nullptr);

  Put(5, 1, 51);
  Put(6, 1, 61);
  Put(6, 2, 62);
  // Three rows go, so B6 and B7 move up to B3 and B4, and the 21 that was in B3 is deleted.
  view().DeleteCells(TRect{1, 2, 1, 4}, cmShiftCellsVertically);  // B3:B5 up
  EXPECT_EQ(At(2, 1), 51);
  EXPECT_EQ(At(3, 1), 61);
  EXPECT_EQ(At(6, 2), 62);  // column C stays
  EXPECT_EQ(view().GetCell(3, 1)->RowIndex(), 3);
}

TEST_F(TableStorageTest, DeletingColumnsMovesCellsAndFrozenPane) {
  for (int c = 0; c < 6; ++c) Put(0, c, c);
  view().SetFrozenPanes(4, -1);
  // B and C go: D moves to B, F to D, column E is left empty, and the frozen column drops from 4
  // to 2.
  view().DeleteColumns(1, 2);
  EXPECT_EQ(At(0, 0), 0);
  EXPECT_EQ(At(0, 1), 3);
  EXPECT_EQ(At(0, 3), 5);
  EXPECT_EQ(At(0, 4), -1);
  EXPECT_EQ(view().FrozenColumn(), 2);
  EXPECT_EQ(view().GetCell(0, 3)->GetReference(), "D1");
}

TEST_F(TableStorageTest, MergedAreasCrossingTheShiftedCellsAsk) {
  view().MergedCells().Add(TRect{0, 0, 2, 0});  // A1:C1
  Put(0, 0, 1);
  bool asked = false;
  // Inserting at B1 would cut A1:C1; answering false aborts with EAbort and leaves the merge as it
  // was.
  view().OnConfirm = [&](const std::string&) {
    asked = true;
    return false;
  };
  EXPECT_THROW(view().InsertCells(TRect{1, 0, 1, 0}, cmShiftCellsHorizontally), EAbort);
  EXPECT_TRUE(asked);
  EXPECT_EQ(Merges(), (std::vector<TRect>{{0, 0, 2, 0}}));
  // mccrRaiseException turns the conflict into an ESpreadSheetError; mccrUnmergeAllAffectedCells
  // removes the merge and goes on.
  EXPECT_THROW(view().InsertCells(TRect{1, 0, 1, 0}, cmShiftCellsHorizontally, mccrRaiseException),
               ESpreadSheetError);
  view().InsertCells(TRect{1, 0, 1, 0}, cmShiftCellsHorizontally, mccrUnmergeAllAffectedCells);
  EXPECT_TRUE(Merges().empty());
  // Whole rows move merged areas along instead of asking.
  view().MergedCells().Add(TRect{0, 3, 1, 6});
  view().InsertRows(5, 2);
  EXPECT_EQ(Merges(), (std::vector<TRect>{{0, 3, 1, 8}}));
}

TEST_F(TableStorageTest, SelectionFormsNeedOneArea) {
  view().Selection().Clear();
  // Without arguments these act on the selection and need exactly one area, so none and two both
  // fail.
  EXPECT_THROW(view().InsertCells(), ESpreadSheetError);
  view().Selection().Add({0, 0, 0, 0});
  view().Selection().Add({2, 2, 2, 2});
  EXPECT_THROW(view().DeleteCells(), ESpreadSheetError);
  view().Selection().Clear();
  view().Selection().Add({0, 1, 0, 1});
  Put(1, 0, 1);
  // The callback picks the shift; cmShiftRows inserts a whole row at row 1, moving A2 down to A3.
  view().OnQueryCellsModification = [](bool) { return cmShiftRows; };
  view().InsertCells();
  EXPECT_EQ(At(2, 0), 1);
}

TEST_F(TableStorageTest, InsertedRowsTakeTheFormatOfTheRowBefore) {
  TSpreadSheetCellStyleHandle* wrapped =
      book.CellStyles().WithWordWrap(*book.CellStyles().DefaultStyle(), true);
  TSpreadSheetTableRow& row = view().Rows().CreateItem(2);
  row.SetSize(44);
  view().CreateCell(2, 3).SetStyleHandle(wrapped);
  // Both new rows copy row 2's height of 44 and get a column-3 cell holding the same style handle
  // object.
  view().InsertRows(3, 2);
  for (int r : {3, 4}) {
    ASSERT_NE(view().Rows().GetItem(r), nullptr);
    EXPECT_EQ(view().Rows().GetItem(r)->Size(), 44);
    ASSERT_NE(view().GetCell(r, 3), nullptr);
    EXPECT_EQ(view().GetCell(r, 3)->StyleHandle(), wrapped);
  }
}

TEST_F(TableStorageTest, ClearCellsAndMoveCell) {
  Put(0, 0, 1);
  Put(0, 1, 2);
  TSpreadSheetCell& text = view().CreateCell(1, 0);
  text.SetText("a\nb");
  // TRect{0, 0, 0, 1} is A1:A2, so B1 stays; the first flag clears contents but leaves A2's
  // word-wrap style.
  view().ClearCells(TRect{0, 0, 0, 1}, true, false);
  EXPECT_TRUE(view().GetCell(0, 0)->IsEmpty());
  EXPECT_TRUE(view().GetCell(1, 0)->StyleHandle()->WordWrap());
  view().ClearCells(TRect{0, 0, 0, 1}, false, true);
  EXPECT_TRUE(view().GetCell(1, 0)->StyleHandle()->IsDefault());
  view().ClearCells(TRect{0, 0, 1, 1},
                    TSpreadSheetTableViewClearCellsOptions{ccoFreeCellInstances});
  EXPECT_EQ(view().CellCount(), 0u);

  Put(5, 5, 55);
  Put(6, 6, 66);
  TSpreadSheetCell& cell = *view().GetCell(5, 5);
  // An occupied target fails; moving to an empty place keeps the same object, now at row 9, column
  // 2.
  EXPECT_THROW(view().MoveCell(cell, 6, 6), ESpreadSheetError);
  view().MoveCell(cell, 9, 2);
  EXPECT_EQ(At(9, 2), 55);
  EXPECT_EQ(view().GetCell(5, 5), nullptr);
  EXPECT_EQ(cell.GetReference(), "C10");
}

TEST_F(TableStorageTest, PackingDropsWhatCarriesNothing) {
  Put(0, 0, 1);
  view().CreateCell(0, 1);                  // empty, default style: dropped
  view().CreateCell(2, 2);                  // empty: dropped, with its row
  view().Rows().CreateItem(4).SetSize(30);  // resized row: kept
  view().Columns().CreateItem(9);           // plain column without cells: dropped
  TSpreadSheetCellStyleHandle* wrapped =
      book.CellStyles().WithWordWrap(*book.CellStyles().DefaultStyle(), true);
  view().CreateCell(6, 0).SetStyleHandle(wrapped);  // styled empty cell: kept
  // Only A1 and the styled A7 stay; column C goes with its only cell, and the used range ends at
  // column 0, row 6.
  view().Pack();
  EXPECT_EQ(view().CellCount(), 2u);
  EXPECT_EQ(view().GetCell(0, 1), nullptr);
  EXPECT_EQ(view().Rows().GetItem(2), nullptr);
  EXPECT_NE(view().Rows().GetItem(4), nullptr);
  EXPECT_EQ(view().Columns().GetItem(9), nullptr);
  EXPECT_EQ(view().Columns().GetItem(2), nullptr);
  EXPECT_NE(view().Columns().GetItem(0), nullptr);
  EXPECT_EQ(view().Dimensions(), (TRect{0, 0, 0, 6}));
}

TEST_F(TableStorageTest, ForEachCellOfAnArea) {
  for (int r = 0; r < 5; ++r)
    for (int c = 0; c < 5; ++c) Put(r, c, r * 10 + c);
  std::vector<double> seen;
  view().ForEachCell(
      TRect{1, 1, 2, 3}, [&](const TSpreadSheetCell& cell) { seen.push_back(cell.AsFloat()); },
      false);
  // The area is B2:C4, with values row × 10 + column; with false the rows come from the bottom up,
  // each left to right.
  EXPECT_EQ(seen, (std::vector<double>{31, 32, 21, 22, 11, 12}));
}

}  // namespace
}  // namespace vantor
