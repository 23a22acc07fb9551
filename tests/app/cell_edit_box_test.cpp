/*
 * Tests TCellEditBoxLogic, the logic behind a cell edit box. ActiveCellChanging takes column then
 * row, returns the text to show and picks the cell that later EditChanged calls write. Each
 * EditChanged call writes the whole current text into that cell, and an intermediate text must
 * leave no number format the final text would not bring. EndEdit ends the session, after which a
 * format the edit set belongs to the cell. Without an ActiveCellChanging call, writes go to the
 * selection's focused cell.
 */
#include "app/cell_edit_box.h"

#include <gtest/gtest.h>

#include "formats/formats_test_support.h"
#include "model/exceptions.h"
#include "model/table_view.h"

namespace vantor {
namespace {

class CellEditBox : public ::testing::Test {
 protected:
  std::unique_ptr<TSpreadSheet> book_ = testing_formats::NewBook();
  TSpreadSheetTableView& sheet_ = *book_->ActiveSheetAsTable();
  // box_ is built from book_, which is declared before it, so the book exists when the box is
  // made.
  TCellEditBoxLogic box_{*book_};
};

TEST_F(CellEditBox, ShowsNothingForAMissingCellAndTheTextOfAnExistingOne) {
  sheet_.CreateCell(2, 1).SetText("12.5");
  sheet_.CreateCell(0, 0).SetText("hello");
  // Arguments are column then row, so (1, 2) shows the cell created at row 2, column 1.
  EXPECT_EQ(box_.ActiveCellChanging(1, 2), "12.5");
  EXPECT_EQ(box_.ActiveCellChanging(0, 0), "hello");
  EXPECT_EQ(box_.ActiveCellChanging(5, 5), "");
  EXPECT_EQ(sheet_.GetCell(5, 5), nullptr);  // looking does not create
}

TEST_F(CellEditBox, WritesIntoTheCellItShowsNotTheSelectionCorner) {
  sheet_.Selection().Clear();
  sheet_.Selection().Add(TRect{0, 0, 3, 3});
  sheet_.Selection().SetFocused(2, 3);  // row 2, column 3 inside the area
  // Column 3, row 2 names the same cell as SetFocused(2, 3), while the selection's top-left corner
  // is (0,0).
  box_.ActiveCellChanging(3, 2);
  box_.EditChanged("4");
  box_.EditChanged("42");
  ASSERT_NE(sheet_.GetCell(2, 3), nullptr);
  EXPECT_EQ(sheet_.GetCell(2, 3)->AsString(), "42");
  // "42" reads back as text, yet the cell's type is float, so the typed text was converted.
  EXPECT_EQ(sheet_.GetCell(2, 3)->DataType(), cdtFloat);
  EXPECT_EQ(sheet_.GetCell(0, 0), nullptr);
}

TEST_F(CellEditBox, EveryKeystrokeWritesAndTheLastTextWins) {
  box_.ActiveCellChanging(0, 0);
  box_.EditChanged("=");
  ASSERT_NE(sheet_.GetCell(0, 0), nullptr);
  EXPECT_EQ(sheet_.GetCell(0, 0)->DataType(), cdtString);  // an unfinished formula stays text
  box_.EditChanged("=1");
  box_.EditChanged("abc");
  EXPECT_EQ(sheet_.GetCell(0, 0)->AsString(), "abc");
}

// Typing "1/2x" one character at a time passes through "1/2", which on its own would be a date
// and bring a date format along. The final cell must equal typing "1/2x" once.
TEST_F(CellEditBox, AnIntermediateTextLeavesNoAutomaticFormatBehind) {
  struct Case {
    std::vector<std::string> keystrokes;
  };
  const Case cases[] = {
      {{"1", "1/", "1/2", "1/2x"}},
      {{"5", "5%", "5%x"}},
      {{"1", "1/", "1/2", "1/2/", "1/2/2", "1/2/20", "1/2/202", "1/2/2024", "1/2/202", "12"}},
  };
  // Each case uses its own row; the reference cell in column 5 gets the final text typed once.
  int row = 0;
  for (const Case& c : cases) {
    TSpreadSheetCell& reference = sheet_.CreateCell(row, 5);
    reference.SetText(c.keystrokes.back(), true);
    box_.ActiveCellChanging(0, row);
    for (const std::string& text : c.keystrokes) box_.EditChanged(text);
    const TSpreadSheetCell& typed = *sheet_.GetCell(row, 0);
    SCOPED_TRACE(c.keystrokes.back());
    EXPECT_EQ(typed.DataType(), reference.DataType());
    // Equal format codes show that a date or percent format from "1/2" or "5%" was not left
    // behind.
    EXPECT_EQ(typed.DataFormat().FormatCode(), reference.DataFormat().FormatCode());
    EXPECT_EQ(typed.DisplayText(), reference.DisplayText());
    ++row;
  }
}

// The cell had "0.00" before the edit, so "1/2" must not replace it, and "3" shows as 3.00.
TEST_F(CellEditBox, AFormatTheCellHadBeforeStays) {
  TSpreadSheetCell& cell = sheet_.CreateCell(0, 0);
  cell.EditStyle([](TSpreadSheetCellStyle& style) { style.DataFormat().SetFormatCode("0.00"); });
  box_.ActiveCellChanging(0, 0);
  box_.EditChanged("1/2");
  box_.EditChanged("3");
  EXPECT_EQ(sheet_.GetCell(0, 0)->DataFormat().FormatCode(), "0.00");
  EXPECT_EQ(sheet_.GetCell(0, 0)->DisplayText(), "3.00");
}

TEST_F(CellEditBox, AFormatSetAfterAnEditEndedIsKept) {
  box_.ActiveCellChanging(0, 0);
  box_.EditChanged("1/2");
  box_.EndEdit();  // focus left the box: the date and its format are the cell's now
  box_.EditChanged("7");
  EXPECT_TRUE(sheet_.GetCell(0, 0)->DataFormat().IsDateTime());
}

// No ActiveCellChanging call came first, so the write goes to the focused cell at row 4, column 2.
TEST_F(CellEditBox, WithoutAnActiveCellEventItUsesTheFocusedCell) {
  sheet_.Selection().SetFocused(4, 2);
  box_.EditChanged("x");
  ASSERT_NE(sheet_.GetCell(4, 2), nullptr);
  EXPECT_EQ(sheet_.GetCell(4, 2)->AsString(), "x");
}

}  // namespace
}  // namespace vantor
