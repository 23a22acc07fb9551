/*
 * Tests the cell clipboard by copying or cutting areas with CopyCells or CutCells and pasting the
 * payload with PasteCells, into the same sheet or a fresh book from NewBook. It checks what
 * arrives: typed values, cell styles, number formats, merged areas, and whole-row or whole-column
 * styles. Payloads that carry only text stand for text pasted from another program; that text is
 * parsed into typed values and behaves differently around empty fields. Other tests fix the layout
 * of the text form, clipping at the sheet edge, and that one paste raises a single data
 * notification.
 */
#include "annotations/clipboard_cells.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "annotations/clipboard_native.h"
#include "annotations/clipboard_test_support.h"
#include "model/cell_area.h"
#include "model/merged_cells.h"

namespace vantor {
namespace {

using testing_clipboard::NewBook;

// Area takes left, top, right, bottom, so columns come first, while CreateCell, GetCell and
// PasteCells take row then column; Area(0, 0, 8, 0) is columns 0 to 8 of row 0.
constexpr TRect Area(int left, int top, int right, int bottom) {
  return TRect{left, top, right, bottom};
}

class ClipboardCellsTest : public ::testing::Test {
 protected:
  // book must stay declared before view, because members initialise in declaration order and view
  // binds to the sheet that book owns.
  std::unique_ptr<TSpreadSheet> book = NewBook();
  TSpreadSheetTableView& view = *book->ActiveSheetAsTable();

  // The result keeps the order that Items() yields, so the vector comparisons below also check
  // that order.
  std::vector<TRect> MergedAreas(const TSpreadSheetTableView& sheet) const {
    std::vector<TRect> out;
    for (const auto& item : sheet.MergedCells().Items()) out.push_back(item->Area());
    return out;
  }
};

// Row 0 gets one cell of each data type, so a single copy and paste exercises every value encoding
// at once.
TEST_F(ClipboardCellsTest, ValuesOfEveryKindSurviveCopyAndPaste) {
  view.CreateCell(0, 0).SetAsBoolean(true);
  view.CreateCell(0, 1).SetAsError(ecDivByZero);
  view.CreateCell(0, 2).SetAsCurrency(TVarCurrency{-123456789});
  view.CreateCell(0, 3).SetAsFloat(0.1 + 0.2);
  view.CreateCell(0, 4).SetAsSerialDateTime(45292.75);
  // INT32 minimum is written this way because the literal 2147483648 does not fit in an int.
  view.CreateCell(0, 5).SetAsInteger(-2147483647 - 1);
  view.CreateCell(0, 6).SetAsString("caf\xC3\xA9\t\"x\"\n\xF0\x9F\x98\x80");
  // The second argument makes the text a formula; NewBook's formula controller keeps the typed
  // text, so SourceText can be compared after the paste.
  view.CreateCell(0, 7).SetText("=SUM(A1:B2)", true);
  view.CreateCell(0, 8).SetAsString("0042");  // a text that looks like a number stays text
  ASSERT_TRUE(view.GetCell(0, 7)->IsFormula());

  const TClipboardPayload payload = CopyCells(view, Area(0, 0, 8, 0));
  auto other = NewBook();
  TSpreadSheetTableView& target = *other->ActiveSheetAsTable();
  // The block lands at row 4 starting at column 2, so source column c is checked at target column
  // c + 2.
  PasteCells(target, 4, 2, payload);

  for (int column = 0; column <= 8; ++column) {
    const TSpreadSheetCell& source = *view.GetCell(0, column);
    const TSpreadSheetCell* pasted = target.GetCell(4, column + 2);
    ASSERT_NE(pasted, nullptr) << column;
    EXPECT_EQ(pasted->DataType(), source.DataType()) << column;
    EXPECT_EQ(pasted->DisplayText(), source.DisplayText()) << column;
  }
  EXPECT_TRUE(target.GetCell(4, 2)->AsBoolean());
  EXPECT_EQ(target.GetCell(4, 3)->AsError(), ecDivByZero);
  EXPECT_EQ(target.GetCell(4, 4)->AsCurrency().Scaled, -123456789);
  // Plain EXPECT_EQ on a double demands the exact bits, so a paste that went through decimal text
  // and lost precision would fail here.
  EXPECT_EQ(target.GetCell(4, 5)->AsFloat(), 0.1 + 0.2);  // bit for bit
  EXPECT_EQ(target.GetCell(4, 6)->AsDateTime(), 45292.75);
  EXPECT_EQ(target.GetCell(4, 7)->AsInteger(), -2147483647 - 1);
  EXPECT_EQ(target.GetCell(4, 8)->AsString(), "caf\xC3\xA9\t\"x\"\n\xF0\x9F\x98\x80");
  EXPECT_EQ(target.GetCell(4, 9)->AsFormula()->SourceText(), "=SUM(A1:B2)");
  EXPECT_EQ(target.GetCell(4, 10)->AsString(), "0042");
  // Nine cells went in and nine are found, so the paste made no extra cells around the block.
  EXPECT_EQ(target.CellCount(), 9u);
}

TEST_F(ClipboardCellsTest, StylesTravelWithTheCells) {
  TSpreadSheetCell& cell = view.CreateCell(1, 1);
  cell.SetAsFloat(0.25);
  TSpreadSheetCellStyle& style = cell.Style();
  // All style edits sit between BeginUpdate and EndUpdate as one batch.
  style.BeginUpdate();
  style.Font().SetName("Liberation Serif");
  style.Font().SetSize(14);
  style.Font().SetStyle({fsBold, fsItalic});
  style.Font().SetColor(0x0000FF);
  style.Brush().SetStyle(sscfsGray25);
  style.Brush().SetBackgroundColor(0x00FFFF);
  style.Brush().SetForegroundColor(0x808080);
  style.GetBorder(bLeft).SetStyle(sscbsThick);
  style.GetBorder(bBottom).SetStyle(sscbsDouble);
  style.GetBorder(bBottom).SetColor(0xFF0000);
  style.DataFormat().SetFormatCode("0.0%");
  style.SetAlignHorz(ssahCenter);
  style.SetAlignVert(ssavTop);
  style.SetWordWrap(true);
  style.SetLocked(false);
  style.SetHidden(true);
  style.EndUpdate();
  view.CreateCell(1, 2).SetAsString("plain");

  auto other = NewBook();
  TSpreadSheetTableView& target = *other->ActiveSheetAsTable();
  // Area(1, 1, 2, 1) is row 1, columns 1 and 2; pasted at the fresh book's origin, (1,1) becomes
  // (0,0) and (1,2) becomes (0,1).
  PasteCells(target, 0, 0, CopyCells(view, Area(1, 1, 2, 1)));

  const TSpreadSheetCellStyleHandle& pasted = *target.GetCell(0, 0)->StyleHandle();
  EXPECT_EQ(pasted.Font()->Name(), "Liberation Serif");
  EXPECT_EQ(pasted.Font()->Size(), 14);
  EXPECT_EQ(pasted.Font()->Style(), (TFontStyles{fsBold, fsItalic}));
  EXPECT_EQ(pasted.Font()->Color(), 0x0000FFu);
  EXPECT_EQ(pasted.Brush()->Style(), sscfsGray25);
  EXPECT_EQ(pasted.Brush()->BackgroundColor(), 0x00FFFFu);
  EXPECT_EQ(pasted.Brush()->ForegroundColor(), 0x808080u);
  EXPECT_EQ(pasted.Borders()->BorderStyle(bLeft), sscbsThick);
  EXPECT_EQ(pasted.Borders()->BorderStyle(bBottom), sscbsDouble);
  EXPECT_EQ(pasted.Borders()->BorderColor(bBottom), 0xFF0000u);
  // The top border was never set, so it must arrive as the default and not take on the left or
  // bottom style.
  EXPECT_EQ(pasted.Borders()->BorderStyle(bTop), sscbsDefault);
  EXPECT_EQ(pasted.DataFormat()->FormatCode(), "0.0%");
  EXPECT_EQ(pasted.AlignHorz(), ssahCenter);
  EXPECT_EQ(pasted.AlignVert(), ssavTop);
  EXPECT_TRUE(pasted.WordWrap());
  EXPECT_FALSE(pasted.States().Contains(csLocked));
  EXPECT_TRUE(pasted.States().Contains(csHidden));
  // 0.25 under "0.0%" shows as 25.0%, which proves the format code arrives and is applied, not
  // just stored.
  EXPECT_EQ(target.GetCell(0, 0)->DisplayText(), "25.0%");
  EXPECT_TRUE(target.GetCell(0, 1)->StyleHandle()->IsDefault());
}

TEST_F(ClipboardCellsTest, DatesAndCurrencyKeepTheSourceFormatNotAnAutomaticOne) {
  TSpreadSheetCell& date = view.CreateCell(0, 0);
  date.SetAsSerialDateTime(45292);
  date.EditStyle([](TSpreadSheetCellStyle& s) { s.DataFormat().SetFormatCode("yyyy-mm-dd"); });
  TSpreadSheetCell& money = view.CreateCell(0, 1);
  money.SetAsCurrency(TVarCurrency{15000});
  money.EditStyle([](TSpreadSheetCellStyle& s) { s.DataFormat().SetFormatCode("0.00"); });

  // The source's explicit format codes must arrive as they are; a paste that chose a format from
  // the value type would change these texts.
  PasteCells(view, 3, 0, CopyCells(view, Area(0, 0, 1, 0)));
  EXPECT_EQ(view.GetCell(3, 0)->DisplayText(), "2024-01-01");
  // TVarCurrency{15000} shows as 1.50 under "0.00", so Scaled holds the value times 10000.
  EXPECT_EQ(view.GetCell(3, 1)->DisplayText(), "1.50");
}

TEST_F(ClipboardCellsTest, MergedAreasInsideTheCopyArePasted) {
  view.CreateCell(0, 0).SetAsString("title");
  view.MergedCells().Add(Area(0, 0, 1, 1));  // A1:B2
  view.MergedCells().Add(Area(2, 0, 3, 0));  // C1:D1
  view.MergedCells().Add(Area(3, 2, 5, 2));  // D3:F3 sticks out of A1:D3
  view.CreateCell(1, 1);
  // A merge already in the target is replaced.
  view.MergedCells().Add(Area(6, 6, 7, 7));

  // The copy area is columns 0 to 3, rows 0 to 2, pasted 5 rows down and 5 columns right, so the
  // target area is columns 5 to 8, rows 5 to 7.
  PasteCells(view, 5, 5, CopyCells(view, Area(0, 0, 3, 2)));

  // A1:B2 becomes (5,5,6,6) and C1:D1 becomes (7,5,8,5); D3:F3 reaches past the copy area, so it
  // stays only in the source; (6,6,7,7) overlapped the target area and is gone; kept merges stay
  // in front of the pasted ones.
  EXPECT_EQ(MergedAreas(view),
            (std::vector<TRect>{Area(0, 0, 1, 1), Area(2, 0, 3, 0), Area(3, 2, 5, 2),
                                Area(5, 5, 6, 6), Area(7, 5, 8, 5)}));
  EXPECT_EQ(view.GetCell(5, 5)->AsString(), "title");
}

TEST_F(ClipboardCellsTest, PasteReplacesTheWholeTargetArea) {
  view.CreateCell(0, 0).SetAsInteger(1);
  // A2 is empty in the source: what is under it in the target goes, as in Excel.
  view.CreateCell(0, 1).SetAsInteger(2);
  TSpreadSheetCell& old = view.CreateCell(11, 0);
  old.SetAsString("old");
  old.EditStyle([](TSpreadSheetCellStyle& s) { s.Font().SetStyle({fsBold}); });
  view.CreateCell(12, 0).SetAsString("below");

  // The copy area is rows 0 to 1, columns 0 to 1; the target area is rows 10 to 11, so the old
  // cell at (11,0) falls inside it and row 12 lies outside.
  PasteCells(view, 10, 0, CopyCells(view, Area(0, 0, 1, 1)));
  EXPECT_EQ(view.GetCell(10, 0)->AsInteger(), 1);
  EXPECT_EQ(view.GetCell(10, 1)->AsInteger(), 2);
  // The cell object remains after the paste, but its value and style are reset, unlike the
  // text-only paste further down, which leaves cells under empty fields alone.
  ASSERT_NE(view.GetCell(11, 0), nullptr);
  EXPECT_TRUE(view.GetCell(11, 0)->IsEmpty());
  EXPECT_TRUE(view.GetCell(11, 0)->StyleHandle()->IsDefault());
  EXPECT_EQ(view.GetCell(12, 0)->AsString(), "below");
}

TEST_F(ClipboardCellsTest, TextFormIsTabSeparatedDisplayTexts) {
  view.CreateCell(0, 0).SetAsInteger(1);
  view.CreateCell(0, 1).SetAsString("x");
  TSpreadSheetCell& price = view.CreateCell(1, 1);
  price.SetAsFloat(2.5);
  price.EditStyle([](TSpreadSheetCellStyle& s) { s.DataFormat().SetFormatCodeID(2); });  // 0.00
  view.CreateCell(1, 2).SetAsBoolean(false);
  view.CreateCell(2, 0).SetAsString("he said \"no\"");
  view.CreateCell(2, 2).SetText("two\nlines");

  // Each row is closed by CRLF, the final row included; a field holding a quote or a line break is
  // wrapped in quotes with each inner quote doubled; empty cells still count as fields, so row 0
  // ends with a tab.
  EXPECT_EQ(CopyCells(view, Area(0, 0, 2, 2)).text,
            "1\tx\t\r\n"
            "\t2.50\tFALSE\r\n"
            "\"he said \"\"no\"\"\"\t\t\"two\nlines\"\r\n");
  // Empty rows and columns of the area are still fields.
  EXPECT_EQ(CopyCells(view, Area(1, 3, 2, 4)).text, "\t\r\n\t\r\n");
  // A single cell is still a full row, so its text ends in CRLF.
  EXPECT_EQ(CopyCells(view, Area(1, 1, 1, 1)).text, "2.50\r\n");
}

TEST_F(ClipboardCellsTest, TextFromAnotherProgramPastesAsTypedValues) {
  TClipboardPayload payload;
  payload.text = "1\t2\r\n3\tTRUE\r\n";
  PasteCells(view, 0, 0, payload);
  // Numbers in text arrive as floats and TRUE arrives as a boolean, not as strings.
  EXPECT_EQ(view.GetCell(0, 0)->AsFloat(), 1);
  EXPECT_EQ(view.GetCell(0, 1)->AsFloat(), 2);
  EXPECT_EQ(view.GetCell(1, 0)->AsFloat(), 3);
  EXPECT_EQ(view.GetCell(1, 1)->DataType(), cdtBoolean);

  // This text uses bare LF and no final line end, and one quoted field holds a line break, so the
  // parser is tested on input that CopyCells never writes.
  payload.text = "a\t\tc\n\"multi\nline\"\t=A1";  // LF only, no final newline
  PasteCells(view, 5, 1, payload);
  EXPECT_EQ(view.GetCell(5, 1)->AsString(), "a");
  EXPECT_EQ(view.GetCell(5, 2), nullptr);  // an empty field creates nothing
  EXPECT_EQ(view.GetCell(5, 3)->AsString(), "c");
  EXPECT_EQ(view.GetCell(6, 1)->AsString(), "multi\nline");
  EXPECT_TRUE(view.GetCell(6, 2)->IsFormula());
}

// Unlike the native paste in PasteReplacesTheWholeTargetArea, an empty text field skips its target
// cell instead of clearing it.
TEST_F(ClipboardCellsTest, EmptyTextFieldsLeaveExistingCellsAlone) {
  view.CreateCell(0, 1).SetAsString("keep");
  TClipboardPayload payload;
  payload.text = "1\t\t3\r\n";
  PasteCells(view, 0, 0, payload);
  EXPECT_EQ(view.GetCell(0, 1)->AsString(), "keep");
  EXPECT_EQ(view.GetCell(0, 2)->AsFloat(), 3);
}

// Cell values are r * 10 + c, so each pasted value shows which source cell it came from.
TEST_F(ClipboardCellsTest, WhatFallsBeyondTheSheetIsClipped) {
  view.MergedCells().Add(Area(1, 0, 2, 1));  // B1:C2: clipped to XFD1048576 alone
  view.MergedCells().Add(Area(0, 0, 0, 1));  // A1:A2: cut to one cell, not merged
  for (int r = 0; r < 2; ++r)
    for (int c = 0; c < 3; ++c) view.CreateCell(r, c).SetAsInteger(r * 10 + c);
  const TClipboardPayload payload = CopyCells(view, Area(0, 0, 2, 1));

  auto other = NewBook();
  TSpreadSheetTableView& target = *other->ActiveSheetAsTable();
  // Pasting at the last row and the second-to-last column leaves room only for row 0, columns 0
  // and 1, which gives 2 cells with values 0 and 1.
  PasteCells(target, kMaxRowIndex, kMaxColumnIndex - 1, payload);
  EXPECT_EQ(target.CellCount(), 2u);
  EXPECT_EQ(target.GetCell(kMaxRowIndex, kMaxColumnIndex - 1)->AsInteger(), 0);
  EXPECT_EQ(target.GetCell(kMaxRowIndex, kMaxColumnIndex)->AsInteger(), 1);
  // Both source merges shrink to one cell once clipped, and a one-cell merge is not kept, so none
  // remain.
  EXPECT_EQ(target.MergedCells().Count(), 0);

  // The same text goes through the text-only path, which must clip the same way; there "1" comes
  // back as a float.
  TClipboardPayload text;
  text.text = payload.text;
  auto third = NewBook();
  TSpreadSheetTableView& textTarget = *third->ActiveSheetAsTable();
  PasteCells(textTarget, kMaxRowIndex, kMaxColumnIndex - 1, text);
  EXPECT_EQ(textTarget.CellCount(), 2u);
  EXPECT_EQ(textTarget.GetCell(kMaxRowIndex, kMaxColumnIndex)->AsFloat(), 1);
}

TEST_F(ClipboardCellsTest, WholeColumnsCarryOnlyTheirExistingCells) {
  view.CreateCell(0, 0).SetAsInteger(1);
  view.CreateCell(500000, 0).SetAsInteger(2);
  view.CreateCell(kMaxRowIndex - 1, 1).SetAsInteger(3);
  view.CreateCell(3, 2).SetAsInteger(99);  // outside the copied columns
  const TRect columns = Area(0, 0, 1, kMaxRowIndex);

  // Columns 0 and 1 over every row; the cell at (3,2) lies outside them.
  const TClipboardPayload payload = CopyCells(view, columns);
  const TClipboardNativeCells cells = ReadClipboardNative(payload.native);
  // The native form keeps the full height as its bounds but stores only the 3 cells that exist,
  // not a dense grid.
  EXPECT_EQ(cells.RowCount, kMaxRowIndex + 1);
  EXPECT_EQ(cells.ColumnCount, 2);
  EXPECT_EQ(cells.Cells.size(), 3u);
  // The text ends at the last row with data, one line per row up to it.
  EXPECT_EQ(std::count(payload.text.begin(), payload.text.end(), '\n'), kMaxRowIndex);
  EXPECT_EQ(payload.text.substr(0, 7), "1\t\r\n\t\r\n");

  PasteCells(view, 0, 3, payload);
  // Four source cells plus the three pasted into columns 3 and 4 gives 7; no empty cells are made
  // for the blank rows.
  EXPECT_EQ(view.CellCount(), 7u);
  EXPECT_EQ(view.GetCell(500000, 3)->AsInteger(), 2);
  EXPECT_EQ(view.GetCell(kMaxRowIndex - 1, 4)->AsInteger(), 3);
}

TEST_F(ClipboardCellsTest, WholeColumnsCarryTheirColumnStyles) {
  view.Columns().CreateItem(1).Style().Font().SetStyle({fsBold});
  view.CreateCell(2, 1).SetAsInteger(5);
  view.Columns().CreateItem(5).Style().Font().SetStyle({fsItalic});
  view.CreateCell(9, 4).SetAsString("old");
  view.CreateCell(9, 6).SetAsString("beside");

  // Column B's bold style goes onto E, and C's default style replaces F's italic one.
  PasteCells(view, 0, 4, CopyCells(view, Area(1, 0, 2, kMaxRowIndex)));  // B:C onto E:F

  EXPECT_EQ(view.Columns().GetItem(4)->StyleHandle()->Font()->Style(), TFontStyles{fsBold});
  EXPECT_TRUE(view.Columns().GetItem(5)->HasDefaultStyle());  // C had no style of its own
  EXPECT_EQ(view.GetCell(2, 4)->AsInteger(), 5);
  // The cell made in bold column B carries bold too after it moves to E.
  EXPECT_TRUE(view.GetCell(2, 4)->StyleHandle()->Font()->Style().Contains(fsBold));
  EXPECT_EQ(view.GetCell(9, 4), nullptr);  // the column now shows what B showed there
  EXPECT_EQ(view.GetCell(9, 6)->AsString(), "beside");
}

TEST_F(ClipboardCellsTest, WholeRowsCarryTheirRowStyles) {
  view.Rows().CreateItem(0).Style().Brush().SetBackgroundColor(0x0000FF);
  view.CreateCell(0, 3).SetAsInteger(1);
  // Area(0, 0, kMaxColumnIndex, 1) spans every column of rows 0 to 1, so it counts as whole rows
  // and row 0's style lands on row 7.
  PasteCells(view, 7, 0, CopyCells(view, Area(0, 0, kMaxColumnIndex, 1)));
  EXPECT_EQ(view.Rows().GetItem(7)->StyleHandle()->Brush()->BackgroundColor(), 0x0000FFu);
  EXPECT_EQ(view.GetCell(7, 3)->AsInteger(), 1);
  // A copy that is not whole rows carries no row styles.
  PasteCells(view, 20, 0, CopyCells(view, Area(0, 0, 5, 0)));
  // Row 20 may have no item at all, or an item with the default style; either shows that no row
  // style was carried.
  EXPECT_TRUE(view.Rows().GetItem(20) == nullptr || view.Rows().GetItem(20)->HasDefaultStyle());
}

TEST_F(ClipboardCellsTest, SparseWholeSheetTextStaysSmall) {
  view.CreateCell(0, 0).SetAsInteger(1);
  view.CreateCell(kMaxRowIndex, kMaxColumnIndex).SetAsInteger(2);
  // The area is the whole sheet, with one value in each corner.
  const TClipboardPayload payload = CopyCells(view, Area(0, 0, kMaxColumnIndex, kMaxRowIndex));
  // One line per row, but no field padding across 16384 columns.
  EXPECT_LT(payload.text.size(), size_t{4} << 20);
  EXPECT_EQ(payload.text.substr(0, 3), "1\r\n");
  // Row 0 is written as just "1", while the last row's value is preceded by tab separators.
  EXPECT_EQ(payload.text.substr(payload.text.size() - 4), "\t2\r\n");
}

TEST_F(ClipboardCellsTest, CutClearsTheSourceAndPastesElsewhere) {
  TSpreadSheetCell& a1 = view.CreateCell(0, 0);
  a1.SetAsString("moved");
  a1.EditStyle([](TSpreadSheetCellStyle& s) { s.Brush().SetBackgroundColor(0x00FF00); });
  view.MergedCells().Add(Area(0, 0, 1, 0));
  view.CreateCell(1, 1).SetAsInteger(5);
  view.CreateCell(5, 5).SetAsInteger(6);  // outside

  // The cut covers rows 0 to 1, columns 0 to 1, so it takes the merge on row 0 and the cell at
  // (1,1) but not (5,5).
  const TClipboardPayload payload = CutCells(view, Area(0, 0, 1, 1));
  // Every cell ForEachCell reports in the cut area must be empty and carry the default style.
  view.ForEachCell(Area(0, 0, 1, 1), [](const TSpreadSheetCell& cell) {
    EXPECT_TRUE(cell.IsEmpty());
    EXPECT_TRUE(cell.StyleHandle()->IsDefault());
  });
  EXPECT_EQ(view.MergedCells().Count(), 0);
  EXPECT_EQ(view.GetCell(5, 5)->AsInteger(), 6);

  PasteCells(view, 10, 10, payload);
  EXPECT_EQ(view.GetCell(10, 10)->AsString(), "moved");
  EXPECT_EQ(view.GetCell(10, 10)->StyleHandle()->Brush()->BackgroundColor(), 0x00FF00u);
  EXPECT_EQ(view.GetCell(11, 11)->AsInteger(), 5);
  // The merge moves with the cells and none is left at the source.
  EXPECT_EQ(MergedAreas(view), (std::vector<TRect>{Area(10, 10, 11, 10)}));
}

TEST_F(ClipboardCellsTest, PasteIsOneUpdateOfTheWorkbook) {
  int notifications = 0;
  // The listener counts each data notification the book raises.
  book->AddDataListener([&] { ++notifications; });
  TClipboardPayload payload;
  payload.text = "1\t2\t3\r\n4\t5\t6\r\n";
  PasteCells(view, 0, 0, payload);
  // Six cells are written, yet the listener fires once, so the paste runs as one batched update.
  EXPECT_EQ(notifications, 1);
}

}  // namespace
}  // namespace vantor
