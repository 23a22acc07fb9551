// The editable style wrappers, style sharing through cells, the default cell style and rich
// text that follows its cell's font.
#include <gtest/gtest.h>

#include "model/exceptions.h"
#include "model/spreadsheet.h"
#include "model/table_view.h"
#include "support/test_locales.h"

namespace vantor {
namespace {

// An owner that counts what the wrapper tells it.
class TCountingOwner : public ISpreadSheetCellStyleOwner {
 public:
  // Each override either hands back one of the fields below or bumps a counter, so a test can read
  // exactly which callbacks the wrapper made and how often.
  const TSpreadSheetCustomFormatSettings& QueryFormatSettings() override { return settings; }
  void CellStyleChanged() override { ++changed; }
  void CellStyleChanging() override { ++changing; }
  // Keeps the last pair of handles as well as the call count, so a test can check which interned
  // style the wrapper left and which one it moved to.
  void ProcessStyleChanges(TSpreadSheetCellStyleHandle* prev,
                           TSpreadSheetCellStyleHandle* next) override {
    ++processed;
    lastPrev = prev;
    lastNext = next;
  }
  TSpreadSheetCellStyles& QueryCellStyles() override { return styles; }

  // This is the repository the wrapper interns into, so a test can compare a handle's HashTable()
  // with its address.
  TSpreadSheetCellStyles styles;
  TSpreadSheetFormatSettings settings;
  // The test that sets current values reads an unchanged changing count as no undo step recorded,
  // and an unchanged processed count as no switch of handle.
  int changed = 0, changing = 0, processed = 0;
  TSpreadSheetCellStyleHandle* lastPrev = nullptr;
  TSpreadSheetCellStyleHandle* lastNext = nullptr;
};

// The first edit of a default wrapper interns one new handle in the owner's repository and reports
// a single switch away from the default style.
TEST(CellStyleWrapperTest, OneEditInternsOnceAndTellsTheOwner) {
  TCountingOwner owner;
  TSpreadSheetCellStyle style(owner);
  EXPECT_TRUE(style.IsDefault());
  style.SetAlignHorz(ssahCenter);
  EXPECT_FALSE(style.IsDefault());
  EXPECT_EQ(style.Handle()->HashTable(), &owner.styles);
  EXPECT_EQ(owner.processed, 1);
  EXPECT_EQ(owner.lastPrev, owner.styles.DefaultStyle());
  EXPECT_EQ(owner.lastNext, style.Handle());
  // The count is captured here so that only the increment caused by the batched update below is
  // measured.
  const int changedBefore = owner.changed;

  // Several changes inside one update are one edit.
  style.BeginUpdate();
  // Three attribute writes between BeginUpdate and EndUpdate give one ProcessStyleChanges, taking
  // processed from 1 to 2, and one CellStyleChanged.
  style.SetAlignVert(ssavTop);
  style.SetWordWrap(true);
  style.Font().SetColor(0x000000FF);
  style.EndUpdate();
  EXPECT_EQ(owner.processed, 2);
  EXPECT_EQ(owner.changed, changedBefore + 1);
  EXPECT_EQ(style.AlignVert(), ssavTop);
  EXPECT_TRUE(style.WordWrap());
  EXPECT_EQ(style.Font().Color(), 0x000000FFu);

  // An edit that ends where it started goes back to the same handle without processing.
  TSpreadSheetCellStyleHandle* before = style.Handle();
  style.BeginUpdate();
  // Centre and then top again leaves the net state where it began, so EndUpdate finds the same
  // handle and processed stays at 2.
  style.SetAlignVert(ssavCenter);
  style.SetAlignVert(ssavTop);
  style.EndUpdate();
  EXPECT_EQ(style.Handle(), before);
  EXPECT_EQ(owner.processed, 2);
}

TEST(CellStyleWrapperTest, RotationIsOneEditLikeTheOtherAttributes) {
  TCountingOwner owner;
  TSpreadSheetCellStyle style(owner);
  style.SetRotation(45);
  EXPECT_EQ(style.Rotation(), 45);
  EXPECT_EQ(owner.processed, 1);
  style.SetRotation(45);  // unchanged: no edit
  EXPECT_EQ(owner.processed, 1);
  // Rotation 0 is the default value, so the wrapper resolves back to the default style handle.
  style.SetRotation(0);
  EXPECT_TRUE(style.IsDefault());  // back to the stored default style
}

TEST(CellStyleWrapperTest, SettingTheCurrentValueDoesNothing) {
  TCountingOwner owner;
  TSpreadSheetCellStyle style(owner);
  style.Font().SetColor(0x00FF0000);
  // The counters and the stored item count are taken here so the repeated writes below can be
  // shown to change none of them.
  const int changing = owner.changing, processed = owner.processed;
  const size_t stored = owner.styles.ItemCount();
  style.Font().SetColor(0x00FF0000);
  style.SetAlignHorz(style.AlignHorz());
  // The test expects sscbsDefault on an untouched border and sscfsSolid on the brush to be the
  // values a fresh style already has, so neither write counts as a change.
  style.GetBorder(bTop).SetStyle(sscbsDefault);
  style.Brush().SetStyle(sscfsSolid);
  EXPECT_EQ(owner.changing, changing);  // no undo step
  EXPECT_EQ(owner.processed, processed);
  EXPECT_EQ(owner.styles.ItemCount(), stored);
}

TEST(CellStyleWrapperTest, IndentIsClamped) {
  TCountingOwner owner;
  TSpreadSheetCellStyle style(owner);
  // Out-of-range indents are clamped on write: 300 reads back as 250 and -5 as 0, and 0 is the
  // default, so the style becomes default again.
  style.SetAlignHorzIndent(300);
  EXPECT_EQ(style.AlignHorzIndent(), 250);
  style.SetAlignHorzIndent(-5);
  EXPECT_EQ(style.AlignHorzIndent(), 0);
  EXPECT_TRUE(style.IsDefault());
}

TEST(CellStyleWrapperTest, FontScriptSurvivesOtherFontChanges) {
  TCountingOwner owner;
  // CreateFont gives a font that is not yet registered; AddFont interns it and returns the handle
  // that ReplaceFont expects.
  auto super = owner.styles.Fonts().CreateFont();
  super->SetScript(fsSuperscript);
  TSpreadSheetFontHandle* superFont = owner.styles.Fonts().AddFont(std::move(super));
  TSpreadSheetCellStyle style(owner);
  style.ReplaceFont(superFont);
  // Each of these four writes produces a different font, and the test expects the superscript
  // script to be carried into every one of them.
  style.Font().SetColor(0x0000FF00);
  style.Font().SetSize(20);
  style.Font().SetName("Arial");
  style.Font().SetStyle({fsBold});
  EXPECT_EQ(style.Font().Script(), fsSuperscript);
  EXPECT_EQ(style.Font().Size(), 20);
  EXPECT_EQ(style.Font().Name(), "Arial");
}

TEST(CellStyleWrapperTest, BorderSetExplicitlyIsNotAuto) {
  TCountingOwner owner;
  auto borders = owner.styles.Borders().CreateBorders();
  borders->SetBorderStyle(bLeft, sscbsThin);
  borders->SetBorderIsAuto(bLeft, true);
  TSpreadSheetCellStyle style(owner);
  style.ReplaceBorders(owner.styles.Borders().AddBorders(std::move(borders)));
  // An explicit style written over a border that was flagged auto clears the auto flag for that
  // side.
  style.GetBorder(bLeft).SetStyle(sscbsThick);
  EXPECT_EQ(style.GetBorder(bLeft).Style(), sscbsThick);
  EXPECT_FALSE(style.Handle()->Borders()->BorderIsAuto(bLeft));
  // After Reset the left border matches the default borders again, so the style as a whole is the
  // default one.
  style.GetBorder(bLeft).Reset();
  EXPECT_TRUE(style.IsDefault());
}

TEST(CellStyleWrapperTest, DataFormatIds) {
  TCountingOwner owner;
  TSpreadSheetCellStyle style(owner);
  // The test expects id 14 to be accepted and to be reported as a date-time format.
  style.DataFormat().SetFormatCodeID(14);
  EXPECT_EQ(style.DataFormat().FormatCodeID(), 14);
  EXPECT_TRUE(style.DataFormat().IsDateTime());
  TSpreadSheetCellStyleHandle* before = style.Handle();
  try {
    style.DataFormat().SetFormatCodeID(100);
    FAIL() << "an id that is not built in is refused";
  } catch (const ESpreadSheetError& e) {
    EXPECT_STREQ(e.what(), "The \"100\" format code ID is invalid");
  }
  // The refused id throws before anything is interned, so the wrapper still holds the handle it
  // had before.
  EXPECT_EQ(style.Handle(), before);
  style.DataFormat().SetFormatCode("0.000");
  // A code that matches no built-in one is given the id -1.
  EXPECT_EQ(style.DataFormat().FormatCodeID(), -1);
  // A code that is exactly a built-in one takes the built-in id; another case does not.
  style.DataFormat().SetFormatCode("@");
  EXPECT_EQ(style.DataFormat().FormatCodeID(), kTextFormatId);
  // The lookup is case-sensitive: "GENERAL" does not match the built-in General code, while
  // "General" does.
  style.DataFormat().SetFormatCode("GENERAL");
  EXPECT_EQ(style.DataFormat().FormatCodeID(), -1);
  style.DataFormat().SetFormatCode("General");
  EXPECT_EQ(style.DataFormat().FormatCodeID(), kGeneralFormatId);
  // The General id is the default format, so the style has returned to the default handle.
  EXPECT_TRUE(style.IsDefault());
  TSpreadSheetNumberFormatResult result;
  style.DataFormat().SetFormatCodeID(0);
  // With the General format the float 2.5 is rendered as "2.5", and formatting leaves the style
  // untouched.
  style.DataFormat().Format(TVariant(2.5), cdtFloat, result);
  EXPECT_EQ(result.Text, "2.5");
  EXPECT_TRUE(style.IsDefault());
}

TEST(CellStyleWrapperTest, AssignAndMerge) {
  TCountingOwner owner;
  TSpreadSheetCellStyle row(owner), column(owner), cell(owner);
  row.Font().SetStyle({fsBold});
  row.GetBorder(bTop).SetStyle(sscbsThin);
  row.GetBorder(bLeft).SetStyle(sscbsThick);
  column.Brush().SetForegroundColor(0x0000FFFF);
  column.GetBorder(bLeft).SetStyle(sscbsMedium);
  // Results of Merge(column, row): bold and the top border come from the row; the column's left
  // border replaces the row's; the column's foreground colour is not taken.
  cell.Merge(*column.Handle(), *row.Handle());
  EXPECT_EQ(cell.Font().Style(), TFontStyles{fsBold});
  EXPECT_EQ(cell.Brush().ForegroundColor(), clDefault);  // the row is the base
  EXPECT_EQ(cell.GetBorder(bTop).Style(), sscbsThin);
  EXPECT_EQ(cell.GetBorder(bLeft).Style(), sscbsMedium);
  TSpreadSheetCellStyle copy(owner);
  // Assign makes the copy share the interned handle instead of building an equal one of its own.
  copy.Assign(cell);
  EXPECT_EQ(copy.Handle(), cell.Handle());
  // SetIsDefault(true) returns the wrapper to the default style.
  copy.SetIsDefault(true);
  EXPECT_TRUE(copy.IsDefault());
}

// Each test gets a fresh en-US workbook; Cell creates a cell at the given position in the active
// table.
class CellStyleTest : public ::testing::Test {
 protected:
  TSpreadSheetTableView& view() { return *book.ActiveSheetAsTable(); }
  TSpreadSheetCell& Cell(int row, int column) { return view().CreateCell(row, column); }
  TSpreadSheet book{testing_locales::EnUS()};
};

TEST_F(CellStyleTest, EqualEditsShareOneStyle) {
  auto edit = [](TSpreadSheetCellStyle& style) {
    style.Font().SetName("Arial");
    style.Font().SetStyle({fsItalic});
    style.Brush().SetBackgroundColor(0x0000FFFF);
    style.GetBorder(bBottom).SetStyle(sscbsDouble);
    style.DataFormat().SetFormatCode("0.00%");
    style.SetAlignHorz(ssahRight);
    style.SetHidden(true);
  };
  TSpreadSheetCell& a = Cell(0, 0);
  TSpreadSheetCell& b = Cell(5, 5);
  // The same edits made on two separate cells intern to one shared handle.
  edit(a.Style());
  edit(b.Style());
  EXPECT_EQ(a.StyleHandle(), b.StyleHandle());
  EXPECT_EQ(a.StyleHandle()->RefCount(), 4);  // two cells, two wrappers

  // Editing one leaves the other alone.
  TSpreadSheetCellStyleHandle* shared = b.StyleHandle();
  // The edit moves only a's handle; b keeps the shared style and its italic font.
  a.Style().Font().SetStyle({});
  EXPECT_EQ(b.StyleHandle(), shared);
  EXPECT_EQ(b.Style().Font().Style(), TFontStyles{fsItalic});
  EXPECT_TRUE(a.Style().Font().Style().Empty());

  // Back to all defaults: the default style object itself.
  TSpreadSheetCellStyle& s = b.Style();
  // Every attribute is undone inside one update, so the net style is all-default and b resolves to
  // the repository's default object; the test expects Calibri to be the default font name.
  s.BeginUpdate();
  s.Font().SetName("Calibri");
  s.Font().SetStyle({});
  s.Brush().SetBackgroundColor(clDefault);
  s.GetBorder(bBottom).Reset();
  s.DataFormat().SetFormatCodeID(0);
  s.SetAlignHorz(ssahGeneral);
  s.SetHidden(false);
  s.EndUpdate();
  EXPECT_EQ(b.StyleHandle(), book.CellStyles().DefaultStyle());
}

TEST_F(CellStyleTest, WrappersAreMadeOnlyWhenAskedFor) {
  TSpreadSheetCell& cell = Cell(0, 0);
  // SetAsCurrency applies the currency format without leaving a wrapper on the cell.
  cell.SetAsCurrency({10000});  // automatic format through a passing wrapper
  EXPECT_FALSE(cell.HasStyleObject());
  EXPECT_EQ(cell.DataFormat().FormatCodeID(), kCurrencyFormatId);
  // SetText with a line break turns word wrap on, and still creates no wrapper.
  cell.SetText("a\nb");
  EXPECT_FALSE(cell.HasStyleObject());
  EXPECT_TRUE(cell.StyleHandle()->WordWrap());
  TSpreadSheetCellStyle& style = cell.Style();
  EXPECT_TRUE(cell.HasStyleObject());
  // Asking for the style a second time returns the same wrapper object.
  EXPECT_EQ(&cell.Style(), &style);
  // Setting the handle directly keeps the wrapper in step.
  cell.SetStyleHandle(book.CellStyles().DefaultStyle());
  EXPECT_TRUE(style.IsDefault());
  // ReleaseStyle drops the wrapper; the next Style() call creates a new one.
  cell.ReleaseStyle();
  EXPECT_FALSE(cell.HasStyleObject());
  cell.Style().SetLocked(false);
  // The rows are cleared while a wrapper is still alive, so the wrapper is destroyed along with
  // its cell.
  view().Rows().Clear();  // wrappers go with their cells
}

TEST_F(CellStyleTest, ReferenceCountsReturnToTheDefaultsWhenEverythingIsCleared) {
  TSpreadSheetCellStyles& styles = book.CellStyles();
  // Thirty cells spread over three columns, with sizes, colours and formats that vary, produce
  // many distinct interned styles.
  for (int i = 0; i < 30; ++i) {
    TSpreadSheetCell& cell = Cell(i, i % 3);
    cell.Style().Font().SetSize(8 + i % 5);
    cell.Style().Brush().SetForegroundColor(static_cast<TColor>(i % 4));
    cell.Style().GetBorder(bRight).SetStyle(sscbsThin);  // passed on to neighbours
    cell.Style().DataFormat().SetFormatCode(i % 2 ? "0.0" : "0.00");
  }
  view().Rows().CreateItem(40).Style().Font().SetStyle({fsBold});
  view().Columns().CreateItem(7).Style().Brush().SetStyle(sscfsGray25);
  // The rich string's run is tied to the default font, so bolding the cell below also produces new
  // run fonts that must be released later.
  auto rich = std::make_unique<TSpreadSheetFormattedSharedString>("rich");
  rich->AddRun(0, styles.Fonts().DefaultFont());
  Cell(50, 0).SetAsSharedString(book.StringTable().Add(std::move(rich)));
  Cell(50, 0).Style().Font().SetStyle({fsBold});
  EXPECT_GT(styles.ItemCount(), 10u);

  // Clearing rows and then columns drops every reference that cells, rows and columns held.
  view().Rows().Clear();
  view().Columns().Clear();
  // The default style is not counted by ItemCount or Count, so both fall to zero once every other
  // style is gone.
  EXPECT_EQ(styles.ItemCount(), 0u);
  EXPECT_EQ(styles.Count(), 0);
  // Each table: its default part, held by the table and by the default style.
  EXPECT_EQ(styles.Fonts().ItemCount(), 1u);
  EXPECT_EQ(styles.Fonts().Count(), 2);
  EXPECT_EQ(styles.Brushes().ItemCount(), 1u);
  EXPECT_EQ(styles.Brushes().Count(), 2);
  EXPECT_EQ(styles.Borders().ItemCount(), 1u);
  EXPECT_EQ(styles.Borders().Count(), 2);
  EXPECT_EQ(styles.Formats().ItemCount(), 1u);
  EXPECT_EQ(styles.Formats().Count(), 2);
  EXPECT_EQ(styles.DefaultStyle()->RefCount(), 2);  // the repository and the default cell style
}

TEST_F(CellStyleTest, DefaultCellStyleChangesTheDefaultInPlace) {
  TSpreadSheetCellStyles& styles = book.CellStyles();
  TSpreadSheetCellStyleHandle* object = styles.DefaultStyle();
  TSpreadSheetCell& plain = Cell(0, 0);
  // Edits made through DefaultCellStyle change the default object in place, so a cell that holds
  // that object sees the bold font without switching handles.
  book.DefaultCellStyle().Font().SetStyle({fsBold});
  EXPECT_EQ(styles.DefaultStyle(), object);
  EXPECT_EQ(plain.StyleHandle(), object);
  EXPECT_EQ(plain.StyleHandle()->Font()->Style(), TFontStyles{fsBold});
  EXPECT_TRUE(book.DefaultCellStyle().IsDefault());

  // A style equal to the changed default is the default object: its key followed the change.
  TSpreadSheetCell& other = Cell(1, 0);
  // Bold plus italic and then bold alone equals the changed default, so the cell resolves to the
  // default object rather than to a new handle.
  other.Style().Font().SetStyle({fsBold, fsItalic});
  other.Style().Font().SetStyle({fsBold});
  EXPECT_EQ(other.StyleHandle(), object);
  // A style built from scratch with a bold font also interns to the default object, which shows
  // the default's key in the repository was updated.
  auto bold = styles.Fonts().CreateFont();
  bold->SetStyle({fsBold});
  EXPECT_EQ(styles.AddStyle(styles.CreateStyle(styles.Fonts().AddFont(std::move(bold)))), object);

  // Setting another style copies it into the default object.
  THashRef<TSpreadSheetCellStyleHandle> centered(styles.AddStyle([&] {
    auto s = styles.CreateStyle();
    s->SetAlignHorz(ssahCenter);
    return s;
  }()));
  // SetHandle copies the centred style into the default object; because that style was made by
  // CreateStyle() without the bold font, the bold is replaced as well.
  book.DefaultCellStyle().SetHandle(centered.get());
  EXPECT_EQ(styles.DefaultStyle(), object);
  EXPECT_EQ(object->AlignHorz(), ssahCenter);
  EXPECT_TRUE(object->Font()->Style().Empty());

  // After ClearAll a fresh CreateStyle() interns to the default object again, so the reset
  // restored the default key.
  book.ClearAll();  // resets the default cell style
  EXPECT_EQ(object->AlignHorz(), ssahGeneral);
  EXPECT_EQ(styles.AddStyle(styles.CreateStyle()), object);
}

TEST_F(CellStyleTest, RichTextRunsFollowTheCellFont) {
  TSpreadSheetFonts& fonts = book.CellStyles().Fonts();
  auto italic = fonts.CreateFont();
  italic->SetStyle({fsItalic});
  auto text = std::make_unique<TSpreadSheetFormattedSharedString>("plain italic");
  text->AddRun(0, fonts.DefaultFont());
  text->AddRun(6, fonts.AddFont(std::move(italic)));
  TSpreadSheetCell& cell = Cell(0, 0);
  cell.SetAsSharedString(book.StringTable().Add(std::move(text)));
  // Collects the font style of each run, or returns an empty list when the cell's string is not
  // formatted text.
  auto runStyles = [&] {
    std::vector<TFontStyles> out;
    const auto* rich =
        dynamic_cast<const TSpreadSheetFormattedSharedString*>(cell.AsSharedString());
    if (rich)
      for (const auto& run : rich->Runs()) out.push_back(run.FontHandle->Style());
    return out;
  };
  // The cell's bold is added to each run: the default-font run becomes bold and the italic run
  // becomes bold plus italic.
  cell.Style().Font().SetStyle({fsBold});
  EXPECT_EQ(runStyles(), (std::vector<TFontStyles>{{fsBold}, {fsBold, fsItalic}}));
  // Removing italic from the cell also removes it from the second run, even though that run had
  // its own italic.
  cell.Style().Font().SetStyle({fsBold, fsItalic});
  cell.Style().Font().SetStyle({fsBold});
  EXPECT_EQ(runStyles(), (std::vector<TFontStyles>{{fsBold}, {fsBold}}));
  // Name and size are pushed into the runs as well, while the text and the runs' start indexes
  // stay the same.
  cell.Style().Font().SetName("Arial");
  cell.Style().Font().SetSize(14);
  const auto* rich = dynamic_cast<const TSpreadSheetFormattedSharedString*>(cell.AsSharedString());
  ASSERT_NE(rich, nullptr);
  EXPECT_EQ(rich->Value(), "plain italic");
  EXPECT_EQ(rich->Runs()[1].FontHandle->Name(), "Arial");
  EXPECT_EQ(rich->Runs()[1].FontHandle->Size(), 14);
  EXPECT_EQ(rich->Runs()[1].StartIndex, 6);
}

TEST_F(CellStyleTest, CellsCopyStylesBetweenWorkbooks) {
  TSpreadSheetCell& source = Cell(0, 0);
  source.Style().Font().SetName("Liberation Serif");
  source.Style().GetBorder(bTop).SetStyle(sscbsMediumDashed);
  source.Style().DataFormat().SetFormatCode("0.0%");
  TSpreadSheet other{testing_locales::EnUS()};
  TSpreadSheetCell& target = other.ActiveSheetAsTable()->CreateCell(3, 3);
  // AddClone re-creates the source style inside the other workbook's repository, with an equal key
  // and equal parts.
  target.SetStyleHandle(other.CellStyles().AddClone(source.StyleHandle()));
  EXPECT_EQ(target.StyleHandle()->HashTable(), &other.CellStyles());
  EXPECT_EQ(target.StyleHandle()->Key(), source.StyleHandle()->Key());
  EXPECT_EQ(target.StyleHandle()->Font()->Name(), "Liberation Serif");
  EXPECT_EQ(target.StyleHandle()->Borders()->BorderStyle(bTop), sscbsMediumDashed);
  EXPECT_EQ(target.DataFormat().FormatCode(), "0.0%");
}

TEST_F(CellStyleTest, DisplayStyleDefaults) {
  // For a plain cell the display style has no icon and no data bar, and it shows the value.
  TSpreadSheetCellDisplayStyle display(book, Cell(0, 0).StyleHandle());
  EXPECT_EQ(display.IconIndex, -1);
  EXPECT_TRUE(display.ShowCellValue);
  EXPECT_EQ(display.DataBar, nullptr);
  EXPECT_TRUE(display.IsDefault());
}

TEST_F(CellStyleTest, PaletteBelongsToTheRepository) {
  // The palette belongs to the repository and starts empty here, so one push gives a size of 1.
  book.CellStyles().Palette().push_back(0x00FF00FF);
  EXPECT_EQ(book.CellStyles().Palette().size(), 1u);
}

}  // namespace
}  // namespace vantor
