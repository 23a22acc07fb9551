// Best-fit room for cells, measured in their fonts. Expected values use Excel's published
// metrics at 96 dpi: digits of Calibri 11 and Arial 10 are 7 pixels wide; a line is 18 pixels
// high in Calibri 11 and 16 in Arial 10. Cells add 5 pixels of padding to their widest line.
#include "model/cell_measurer.h"

#include <gtest/gtest.h>

#include "model/cell.h"
#include "model/cell_style.h"
#include "model/spreadsheet.h"
#include "model/table_view.h"
#include "support/test_locales.h"

namespace vantor {
namespace {

class CellMeasurerTest : public ::testing::Test {
 protected:
  TSpreadSheetTableView& view() { return *book.ActiveSheetAsTable(); }
  const TSpreadSheetCellMeasurer& measure() { return book.CellMeasurer(); }
  TSpreadSheetCell& Text(int row, std::string_view text, const char* font = nullptr, int size = 0) {
    TSpreadSheetCell& cell = view().CreateCell(row, 0);
    cell.SetText(text);
    if (font) {
      cell.Style().Font().SetName(font);
      cell.Style().Font().SetSize(size);
    }
    return cell;
  }
  TSpreadSheet book{testing_locales::EnUS()};
};

TEST_F(CellMeasurerTest, WidthIsTheWidestLineInTheCellsFont) {
  struct TCase {
    const char* Text;
    const char* Font;
    int Size;
    int Width;
  };
  const TCase cases[] = {
      {"1234567890", nullptr, 0, 75},  // the default font, Calibri 11
      {"00\n0000\n0", nullptr, 0, 33}, {"1234567890", "Arial", 10, 75},
      {"9999", "Calibri", 11, 33},     {"", nullptr, 0, 0},
  };
  int row = 0;
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Text);
    EXPECT_EQ(measure().Width(Text(row++, c.Text, c.Font, c.Size)), c.Width);
  }
}

TEST_F(CellMeasurerTest, BoldTextNeedsMoreRoom) {
  TSpreadSheetCell& regular = Text(0, "Quarterly totals");
  TSpreadSheetCell& bold = Text(1, "Quarterly totals");
  bold.Style().Font().SetStyle({fsBold});
  EXPECT_GT(measure().Width(bold), measure().Width(regular));
}

TEST_F(CellMeasurerTest, HeightIsLinesTimesTheLineHeightButAtLeastTheDefaultRow) {
  ASSERT_EQ(view().Options().DefaultRowHeight, 20);
  struct TCase {
    const char* Text;
    const char* Font;
    int Size;
    bool Wrap;
    int Height;
  };
  const TCase cases[] = {
      {"one", nullptr, 0, false, 20},  // 18 < 20
      {"one\ntwo\nthree", nullptr, 0, true, 3 * 18},
      {"one\ntwo\nthree", nullptr, 0, false, 20},  // breaks show only in wrapped cells
      {"one\ntwo\nthree", "Arial", 10, true, 3 * 16},
      {"one", "Arial", 10, true, 20},
      {"", nullptr, 0, true, 20},
  };
  int row = 0;
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Text);
    TSpreadSheetCell& cell = Text(row++, c.Text, c.Font, c.Size);
    cell.Style().SetWordWrap(c.Wrap);
    EXPECT_EQ(measure().Height(cell), c.Height);
  }
  // A larger font needs a taller row even on one line.
  TSpreadSheetCell& large = Text(row, "Title", "Calibri", 28);
  EXPECT_GT(measure().Height(large), 20);
}

}  // namespace
}  // namespace vantor
