/*
 * Drives the workbook model through its public calls: adding, naming, hiding, deleting and moving
 * sheets, sheet-scoped defined names, batched updates with a formula controller, cell address
 * limits, selection areas and sheet options that fall back to workbook ones. Each test gets a
 * fresh TSpreadSheet from the WorkbookTest fixture, built with the en-US test locale and holding
 * one table sheet "Sheet1". Captions turns the sheet order into a caption list, so one comparison
 * checks both names and positions.
 */
#include "model/sheet.h"

#include <gtest/gtest.h>

#include "model/defined_names.h"
#include "model/exceptions.h"
#include "model/spreadsheet.h"
#include "model/table_view.h"
#include "support/test_locales.h"

namespace vantor {
namespace {

// Reads captions in index order, so a reordering shows up as a different vector.
std::vector<std::string> Captions(const TSpreadSheet& book) {
  std::vector<std::string> out;
  for (int i = 0; i < book.SheetCount(); ++i) out.push_back(book.GetSheet(i)->Caption());
  return out;
}

class WorkbookTest : public ::testing::Test {
 protected:
  // Built anew for every test, so state never carries over between tests.
  TSpreadSheet book{testing_locales::EnUS()};
};

TEST_F(WorkbookTest, NewWorkbookHasOneActiveTableSheet) {
  EXPECT_EQ(Captions(book), std::vector<std::string>{"Sheet1"});
  EXPECT_EQ(book.ActiveSheetIndex(), 0);
  EXPECT_NE(book.ActiveSheetAsTable(), nullptr);
  EXPECT_FALSE(book.Modified());
}

TEST_F(WorkbookTest, UnnamedSheetsTakeTheFirstFreeNumber) {
  book.AddSheet();
  book.AddSheet();
  EXPECT_EQ(Captions(book), (std::vector<std::string>{"Sheet1", "Sheet2", "Sheet3"}));
  book.DeleteSheet(1);
  book.AddSheet();
  // The freed number 2 is reused instead of 4, but the new sheet is appended, so order and
  // numbering differ.
  EXPECT_EQ(Captions(book), (std::vector<std::string>{"Sheet1", "Sheet3", "Sheet2"}));
  EXPECT_TRUE(book.Modified());
}

TEST_F(WorkbookTest, AddingAnExistingNameReturnsThatSheet) {
  TSpreadSheetCustomView* first = book.GetSheet(0);
  // Names match ignoring case, so "SHEET1" finds the existing sheet and nothing is added.
  EXPECT_EQ(book.AddSheet("SHEET1"), first);
  EXPECT_EQ(book.SheetCount(), 1);
  EXPECT_EQ(book.GetSheetByName("sheet1"), first);
  EXPECT_EQ(book.GetSheetByName("Sheet9"), nullptr);
}

TEST_F(WorkbookTest, LongCaptionsAreCutAndMadeUnique) {
  const std::string forty(40, 'x');
  TSpreadSheetCustomView* a = book.AddSheet(forty);
  TSpreadSheetCustomView* b = book.AddSheet(forty);
  EXPECT_EQ(a->Caption(), std::string(31, 'x'));
  // The clash adds the suffix "1" and the prefix drops to 30 so the total stays at 31.
  EXPECT_EQ(b->Caption(), std::string(30, 'x') + "1");
  // This adds the captions ending in 2 to 9, each 30 x's plus one digit; the next suffix, 10,
  // would need two digits.
  for (int i = 2; i <= 9; ++i) book.AddSheet(forty);
  // "xxx...x10" would be 32 characters: the prefix loses one character and counting restarts.
  EXPECT_EQ(book.AddSheet(forty)->Caption(), std::string(29, 'x') + "1");
}

TEST_F(WorkbookTest, CaptionsAreCleaned) {
  // Each typed caption is set on the same sheet: forbidden characters and control characters,
  // including DEL and the C1 code U+0085, become one space each, and the enclosing quotes are
  // stripped. The DEL case is split into two literals so "c" is not read as a further hex digit of
  // the escape.
  struct Case {
    std::string typed, expected;
  } cases[] = {
      {"a/b", "a b"},
      {"'quoted'", "quoted"},
      {"x*y:z?[1]\\", "x y z  1  "},
      {std::string("tab\there\x01", 9), "tab here "},
      {"line\nbreak\r", "line break "},
      {std::string(40, 'c'), std::string(31, 'c')},
      {"del\x7F"
       "c1\xC2\x85",
       "del c1 "},
  };
  TSpreadSheetCustomView* sheet = book.GetSheet(0);
  for (const Case& c : cases) {
    sheet->SetCaption(c.typed);
    EXPECT_EQ(sheet->Caption(), c.expected) << c.typed;
  }
}

TEST_F(WorkbookTest, CuttingNeverSplitsASurrogatePair) {
  // 30 letters and an emoji (two UTF-16 units) do not fit in 31: the emoji goes whole.
  const std::string emoji = "\xF0\x9F\x98\x80";
  TSpreadSheetCustomView* sheet = book.GetSheet(0);
  sheet->SetCaption(std::string(30, 'e') + emoji);
  EXPECT_EQ(sheet->Caption(), std::string(30, 'e'));
  sheet->SetCaption(std::string(29, 'f') + emoji);
  // 29 letters plus the emoji's two units make exactly 31, so it is kept.
  EXPECT_EQ(sheet->Caption(), std::string(29, 'f') + emoji);
}

TEST_F(WorkbookTest, RenamingToAnotherSheetsNameIsRefusedSilently) {
  TSpreadSheetCustomView* second = book.AddSheet("Data");
  EXPECT_THROW(second->SetCaption("SHEET1"), EAbort);
  EXPECT_EQ(second->Caption(), "Data");
  // The caption stays "Data" after each refusal.
  EXPECT_THROW(second->SetCaption("'''"), EAbort);  // nothing left of the name
  EXPECT_EQ(second->Caption(), "Data");
  // A cleaned name equal to the current one ignoring case changes nothing.
  second->SetCaption("DATA");
  EXPECT_EQ(second->Caption(), "Data");
}

TEST_F(WorkbookTest, NamesThatMustBeQuotedInReferences) {
  struct Case {
    const char* name;
    bool escaped;
  } cases[] = {{"Data", false},      {"Data_2", false},    {"My Sheet", true}, {"A1", true},
               {"XFD1048576", true}, {"R1C1", true},       {"R", true},        {"2020", true},
               {"Sales-Q1", true},   {"Übersicht", false}, {"ABCD1", false}};
  TSpreadSheetCustomView* sheet = book.GetSheet(0);
  for (const Case& c : cases) {
    sheet->SetCaption(c.name);
    EXPECT_EQ(sheet->IsCaptionMustBeEscaped(), c.escaped) << c.name;
  }
}

TEST_F(WorkbookTest, ActiveSheetFollowsVisibility) {
  book.AddSheet();
  book.AddSheet();
  book.AddSheet();  // Sheet1..Sheet4
  book.SetActiveSheetIndex(2);
  EXPECT_EQ(book.ActiveSheetIndex(), 2);
  book.GetSheet(2)->SetVisible(false);
  // Hiding the active sheet moves activation instead of leaving a hidden sheet active.
  EXPECT_EQ(book.ActiveSheetIndex(), 1);  // largest visible index not above 2
  EXPECT_EQ(book.VisibleSheetCount(), 3);
  book.SetActiveSheetIndex(2);
  EXPECT_EQ(book.ActiveSheetIndex(), 1);
  book.SetActiveSheetIndex(10);
  // An index past the end is clamped to the last visible sheet, index 3.
  EXPECT_EQ(book.ActiveSheetIndex(), 3);
  book.GetSheet(0)->SetVisible(false);
  book.GetSheet(1)->SetVisible(false);
  book.SetActiveSheetIndex(0);
  EXPECT_EQ(book.ActiveSheetIndex(), 3);  // no visible sheet at or below: the first visible one
  book.GetSheet(3)->SetVisible(false);
  // With every sheet hidden there is no active sheet at all.
  EXPECT_EQ(book.ActiveSheetIndex(), -1);
  EXPECT_EQ(book.ActiveSheet(), nullptr);
}

TEST_F(WorkbookTest, DeletingSheetsMovesTheActiveSheet) {
  book.AddSheet("B");
  book.AddSheet("C");
  int announcements = 0;
  // Counts announcements of a change in the active sheet.
  book.OnActiveSheetChanged = [&] { ++announcements; };
  book.SetActiveSheetIndex(2);
  book.DeleteSheet(0);  // the active sheet "C" stays active at its new place
  EXPECT_EQ(book.ActiveSheet()->Caption(), "C");
  EXPECT_EQ(announcements, 1);
  book.DeleteSheet(1);  // deleting the active last sheet activates the one before it
  EXPECT_EQ(book.ActiveSheet()->Caption(), "B");
  EXPECT_EQ(announcements, 2);
  book.DeleteSheet(0);
  EXPECT_EQ(book.ActiveSheetIndex(), -1);
  // With no sheets left, numbering starts again at 1 and the new sheet becomes active.
  EXPECT_EQ(book.AddSheet()->Caption(), "Sheet1");
  EXPECT_EQ(book.ActiveSheetIndex(), 0);
}

TEST_F(WorkbookTest, DeletingASheetRemovesItsNames) {
  TSpreadSheetCustomView* data = book.AddSheet("Data");
  TSpreadSheetDefinedNames& names = book.DefinedNames();
  names.Add("Total", "=Data!$A$1", data);
  names.Add("Total", "=Sheet1!$B$2");
  names.Add("Rate", "=Data!$C$1", data);
  // Both names scoped to Data go with it, Rate as well, though it has no workbook-wide twin.
  book.DeleteSheet(data->Index());
  // Made workbook-wide, the sheet's "Total" would clash with the workbook's own.
  ASSERT_EQ(names.Count(), 1);
  EXPECT_EQ(names.Item(0)->Caption(), "Total");
  EXPECT_EQ(names.Item(0)->Scope(), nullptr);
}

TEST_F(WorkbookTest, MovingASheetKeepsItActive) {
  book.AddSheet("B");
  book.AddSheet("C");
  TSpreadSheetCustomView* c = book.GetSheet(2);
  c->SetActive(true);
  // Moving C from 2 to 0 shifts Sheet1 and B one place later.
  c->SetIndex(0);
  EXPECT_EQ(Captions(book), (std::vector<std::string>{"C", "Sheet1", "B"}));
  EXPECT_EQ(book.ActiveSheet(), c);
  EXPECT_EQ(c->Index(), 0);
  book.GetSheet(2)->SetIndex(1);
  EXPECT_EQ(Captions(book), (std::vector<std::string>{"C", "B", "Sheet1"}));
  // The active sheet is followed as an object, not by index, across both moves.
  EXPECT_EQ(book.ActiveSheet(), c);
}

// Derives straight from the custom view and not from the table view, giving a sheet kind that
// cannot be used as a table.
class ChartSheet : public TSpreadSheetCustomView {
 public:
  using TSpreadSheetCustomView::TSpreadSheetCustomView;
};

TEST_F(WorkbookTest, ActiveSheetAsTableRefusesOtherSheetKinds) {
  TSpreadSheetCustomView* chart = book.AddSheet(
      "Chart", [](TCustomSpreadSheet& owner) { return std::make_unique<ChartSheet>(owner); });
  chart->SetActive(true);
  EXPECT_THROW(book.ActiveSheetAsTable(), EInvalidCast);
}

TEST_F(WorkbookTest, CreateNewLeavesOneUnmodifiedSheet) {
  book.AddSheet("Other");
  book.ActiveSheetAsTable()->CreateCell(0, 0).SetAsFloat(1);
  // Drops every sheet and cell and clears the modified flag.
  book.CreateNew();
  EXPECT_EQ(Captions(book), std::vector<std::string>{"Sheet1"});
  EXPECT_EQ(book.ActiveSheetAsTable()->CellCount(), 0u);
  EXPECT_FALSE(book.Modified());
}

// A controller whose recalculation writes a cell, as formulas write their results.
class WritingController : public TSpreadSheetFormulaController {
 public:
  explicit WritingController(TSpreadSheetTableView& view) : view_(view) {}
  // Each recalculation writes its count into cell (5, 5), a change made while changes are being
  // processed.
  void Recalculate() override {
    ++recalculations;
    view_.CreateCell(5, 5).SetAsFloat(recalculations);
  }
  int recalculations = 0;

 private:
  TSpreadSheetTableView& view_;
};

TEST_F(WorkbookTest, ChangesWaitForTheLastEndUpdateAndProcessingTerminates) {
  TSpreadSheetTableView& view = *book.ActiveSheetAsTable();
  auto controller = std::make_unique<WritingController>(view);
  // The reference is taken before the move, since the unique_ptr is empty afterwards.
  WritingController& c = *controller;
  book.SetFormulaController(std::move(controller));
  int dataEvents = 0;
  book.AddDataListener([&] { ++dataEvents; });

  book.BeginUpdate();
  book.BeginUpdate();
  view.CreateCell(0, 0).SetAsFloat(1);
  view.CreateCell(0, 1).SetAsFloat(2);
  book.EndUpdate();
  EXPECT_EQ(c.recalculations, 0);
  // The inner EndUpdate leaves one lock held, so neither processing nor the modified flag happens
  // yet.
  EXPECT_FALSE(book.Modified());
  book.EndUpdate();
  EXPECT_EQ(c.recalculations, 1);  // once for the batch, and the result it wrote is no new change
  EXPECT_EQ(dataEvents, 1);
  EXPECT_TRUE(book.Modified());
  // The cell the recalculation wrote left nothing queued, which is what lets processing stop.
  EXPECT_TRUE(book.PendingChanges().Empty());

  view.CreateCell(1, 0).SetAsFloat(3);  // unlocked: processed at once
  EXPECT_EQ(c.recalculations, 2);
}

TEST_F(WorkbookTest, CellsOutsideTheSheetAreRefused) {
  TSpreadSheetTableView& view = *book.ActiveSheetAsTable();
  // Row and column indices are zero-based and the maximum constants are inclusive.
  EXPECT_NO_THROW(view.CreateCell(kMaxRowIndex, kMaxColumnIndex));
  EXPECT_THROW(view.CreateCell(kMaxRowIndex + 1, 0), ESpreadSheetError);
  EXPECT_THROW(view.CreateCell(0, kMaxColumnIndex + 1), ESpreadSheetError);
  EXPECT_THROW(view.CreateCell(-1, 0), ESpreadSheetError);
  TSpreadSheetCell& b3 = view.CreateCell("b3");
  // "b3" is read ignoring case: row 3 and column B become zero-based indices 2 and 1.
  EXPECT_EQ(b3.RowIndex(), 2);
  EXPECT_EQ(b3.ColumnIndex(), 1);
  EXPECT_EQ(&view.CreateCell("$XFD$1048576"), view.GetCell(kMaxRowIndex, kMaxColumnIndex));
  EXPECT_THROW(view.CreateCell("XFE1"), ESpreadSheetError);
  EXPECT_EQ(b3.GetReference(), "B3");
  // The R1C1 form counts from 1, so indices 2 and 1 give R3C2.
  EXPECT_EQ(b3.GetReference(true), "R3C2");
  EXPECT_EQ(view.GetCell(kMaxRowIndex, kMaxColumnIndex)->GetReference(), "XFD1048576");
  EXPECT_EQ(ColumnName(25), "Z");
  EXPECT_EQ(ColumnName(26), "AA");
  // Columns 0 to 25 are one letter and 26 to 701 (26 + 676 - 1) two letters, so 701 is ZZ and 702
  // the first three-letter name.
  EXPECT_EQ(ColumnName(701), "ZZ");
  EXPECT_EQ(ColumnName(702), "AAA");
}

TEST_F(WorkbookTest, SelectionAreaIsTheBoundingRectangle) {
  TSpreadSheetTableViewSelection& sel = book.ActiveSheetAsTable()->Selection();
  sel.SetFocused(4, 2);
  // SetFocused(4, 2) puts 2 in the first and third fields and 4 in the second and fourth.
  EXPECT_EQ(sel.Area(), (TRect{2, 4, 2, 4}));
  sel.Add({1, 1, 2, 2});
  EXPECT_EQ(sel.Area(), (TRect{1, 1, 2, 2}));
  sel.Add({5, 0, 6, 1});
  // The first two fields take the minimum and the last two the maximum: {1,1,2,2} and {5,0,6,1}
  // give {1,0,6,2}.
  EXPECT_EQ(sel.Area(), (TRect{1, 0, 6, 2}));
}

TEST_F(WorkbookTest, SheetOptionsDeferToTheWorkbook) {
  TSpreadSheetTableViewOptions& options = book.ActiveSheetAsTable()->Options();
  EXPECT_TRUE(options.ActualGridLines());
  book.OptionsView().GridLines = false;
  // The sheet's unset grid-line option follows the workbook's view options.
  EXPECT_FALSE(options.ActualGridLines());
  // An explicit bTrue on the sheet wins over the workbook's false.
  options.GridLines = bTrue;
  EXPECT_TRUE(options.ActualGridLines());
  options.ZeroValues = bFalse;
  EXPECT_FALSE(options.ActualZeroValues());
}

}  // namespace
}  // namespace vantor
