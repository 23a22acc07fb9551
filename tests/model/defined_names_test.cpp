/*
 * Exercises a workbook's defined-name collection through its public calls: caption syntax, adding
 * with duplicate refusal per scope, case-insensitive lookups, renaming and rescoping, reference
 * text, parsing a reference into a cell area and a sheet, and dropping names when a sheet goes.
 * Each fixture builds a fresh en-US workbook whose first sheet and an added sheet named Data serve
 * as scopes. A null scope means a workbook-wide name. Failures surface as
 * ESpreadSheetDefinedNameError, and the tests compare its text exactly.
 */
#include "model/defined_names.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "model/exceptions.h"
#include "model/resources.h"
#include "model/sheet.h"
#include "model/spreadsheet.h"
#include "support/test_locales.h"

namespace vantor {
namespace {

// Expected what() text for a malformed caption. It is compared exactly, including its CR LF line
// breaks.
const char kSyntaxMessage[] =
    "The syntax of this name is incorrect.\r\n\r\nVerify that the name:\r\n - Starts with a "
    "letter or underscore\r\n - Does not include a space or unallowed character\r\n - Does not "
    "conflict with an existing name in the workbook.";

// Members initialize in declaration order: names binds to book, then sheet1 is fetched and Data is
// added. Every test therefore starts with two sheets and an empty name list.
class DefinedNamesTest : public ::testing::Test {
 protected:
  TSpreadSheet book{testing_locales::EnUS()};
  TSpreadSheetDefinedNames names{book};
  TSpreadSheetCustomView* sheet1 = book.GetSheet(0);
  TSpreadSheetCustomView* data = book.AddSheet("Data");
};

// Captions ---------------------------------------------------------------------------------------

struct CaptionCase {
  const char* caption;
  // Expected answer of IsValidCaption, and also whether Add succeeds for that caption.
  bool valid;
};

// Lets gtest show the caption as a quoted string in failure output instead of a raw struct dump.
void PrintTo(const CaptionCase& c, std::ostream* out) {
  *out << ::testing::PrintToString(std::string(c.caption));
}

// Has its own workbook without the Data sheet, because every caption case only uses the
// workbook-wide scope.
class DefinedNameCaptionTest : public ::testing::TestWithParam<CaptionCase> {
 protected:
  TSpreadSheet book{testing_locales::EnUS()};
  TSpreadSheetDefinedNames names{book};
};

// Checks that IsValidCaption and Add agree. A valid caption adds exactly one name. An invalid one
// throws the syntax error and leaves the list empty.
TEST_P(DefinedNameCaptionTest, AddAcceptsOnlyValidCaptions) {
  const CaptionCase& c = GetParam();
  EXPECT_EQ(names.IsValidCaption(c.caption), c.valid);
  if (c.valid) {
    ASSERT_NE(names.Add(c.caption, "=Sheet1!$A$1"), nullptr);
    EXPECT_EQ(names.Count(), 1);
  } else {
    try {
      names.Add(c.caption, "=Sheet1!$A$1");
      // Reached only when Add returned without throwing.
      FAIL() << "accepted " << c.caption;
    } catch (const ESpreadSheetDefinedNameError& e) {
      EXPECT_STREQ(e.what(), kSyntaxMessage);
    }
    EXPECT_EQ(names.Count(), 0);
  }
}

// Cell-like captions inside the grid, such as A1 and XFD1048576, are refused, as are R1C1-style
// forms like R, C, R1, C5 and RC. XFE1, A1048577, R1048577 and R1C16385 are accepted, while C16385
// is still refused. Leading digits, spaces, colons, quotes, dollar signs, tabs, brackets and the
// empty caption are refused. Dots and a leading underscore are allowed.
INSTANTIATE_TEST_SUITE_P(
    Captions, DefinedNameCaptionTest,
    ::testing::Values(
        CaptionCase{"A1", false}, CaptionCase{"a1", false}, CaptionCase{"XFD1048576", false},
        CaptionCase{"XFE1", true}, CaptionCase{"A1048577", true}, CaptionCase{"R1C1", false},
        CaptionCase{"r1c1", false}, CaptionCase{"R", false}, CaptionCase{"C", false},
        CaptionCase{"R1", false}, CaptionCase{"C5", false}, CaptionCase{"RC", false},
        CaptionCase{"R1048577", true}, CaptionCase{"C16385", false}, CaptionCase{"R1C16385", true},
        CaptionCase{"_x", true}, CaptionCase{"my name", false}, CaptionCase{"1abc", false},
        CaptionCase{"Total", true},
        CaptionCase{"\xC3\x9C"
                    "bersicht",
                    true},
        CaptionCase{"\x01", true}, CaptionCase{"\x0D", true}, CaptionCase{"", false},
        CaptionCase{"a:b", false}, CaptionCase{"a'b", false}, CaptionCase{"$A$1", false},
        CaptionCase{"a\tb", false}, CaptionCase{"a[1]", false},
        CaptionCase{"_xlnm.Print_Area", true}, CaptionCase{"Tax.Rate2", true},
        CaptionCase{"\x01x", false}, CaptionCase{"a\xFF", false}));

// Whether '?' breaks a caption is read from the workbook's format settings at call time. Appending
// it to BreakChars turns the same caption invalid.
TEST_F(DefinedNamesTest, BreakCharsComeFromTheWorkbookSettings) {
  EXPECT_TRUE(names.IsValidCaption("a?b"));
  book.FormatSettings().BreakChars += U'?';
  EXPECT_FALSE(names.IsValidCaption("a?b"));
}

// Adding and duplicates --------------------------------------------------------------------------

TEST_F(DefinedNamesTest, AddKeepsCaptionCaseAndOrder) {
  TSpreadSheetDefinedName* total = names.Add("Total", "=Sheet1!$A$1");
  // The reference is given without a leading equals sign here and is stored with one, as the last
  // check shows.
  TSpreadSheetDefinedName* rate = names.Add("Rate", "Data!B2", data);
  EXPECT_EQ(names.Count(), 2);
  EXPECT_EQ(names.Item(0), total);
  EXPECT_EQ(names.Item(1), rate);
  // Index mirrors the position in the list, counting from 0.
  EXPECT_EQ(total->Index(), 0);
  EXPECT_EQ(rate->Index(), 1);
  EXPECT_EQ(total->Caption(), "Total");
  EXPECT_EQ(total->Scope(), nullptr);
  EXPECT_EQ(rate->Scope(), data);
  EXPECT_EQ(rate->Reference(), "=Data!B2");
}

// Captions compare without case, so "total" clashes with "Total" in the global scope. The error
// quotes the rejected caption, and the stored name keeps its reference.
TEST_F(DefinedNamesTest, DuplicateInTheSameScopeIsRefused) {
  names.Add("Total", "=1");
  try {
    names.Add("total", "=2");
    FAIL();
  } catch (const ESpreadSheetDefinedNameError& e) {
    EXPECT_STREQ(e.what(), "Duplicate name \"total\" is found");
  }
  EXPECT_EQ(names.Count(), 1);
  EXPECT_EQ(names.Item(0)->Reference(), "=1");
}

// The global scope, Data and Sheet1 each hold their own Total. Only a second one in Data is
// refused.
TEST_F(DefinedNamesTest, SameCaptionInAnotherScopeIsAllowed) {
  names.Add("Total", "=1");
  names.Add("TOTAL", "=2", data);
  names.Add("total", "=3", sheet1);
  EXPECT_EQ(names.Count(), 3);
  EXPECT_THROW(names.Add("Total", "=4", data), ESpreadSheetDefinedNameError);
}

TEST_F(DefinedNamesTest, MessagesAreResourceTexts) {
  // Replaces the duplicate-name resource text, whose %s receives the rejected caption.
  // ResetResStrings at the end restores the texts for later tests.
  SetResString(TResourceKey::sDuplicateDefinedName, "Doppelter Name \"%s\"");
  names.Add("Total", "=1");
  try {
    names.Add("TOTAL", "=2");
    FAIL();
  } catch (const ESpreadSheetDefinedNameError& e) {
    EXPECT_STREQ(e.what(), "Doppelter Name \"TOTAL\"");
  }
  ResetResStrings();
}

// Lookups ----------------------------------------------------------------------------------------

TEST_F(DefinedNamesTest, LookupsNeedTheSameScope) {
  // Lookups match the caption without case but only in the exact scope given. A Data-local name is
  // not found through the global scope or through Sheet1.
  TSpreadSheetDefinedName* local = names.Add("Rate", "=0.1", data);
  EXPECT_EQ(names.GetItemByName("RATE", data), local);
  EXPECT_EQ(names.GetItemByName("rate", nullptr), nullptr);
  EXPECT_EQ(names.GetItemByName("rate", sheet1), nullptr);
  EXPECT_TRUE(names.Contains("Rate", data));
  EXPECT_FALSE(names.Contains("Rate", nullptr));
  EXPECT_FALSE(names.Contains("Other", data));
  EXPECT_EQ(names.IndexOf("rate", data), 0);
  EXPECT_EQ(names.IndexOf("rate", nullptr), -1);
}

TEST_F(DefinedNamesTest, IndexOfPrefersTheWorkbookWideName) {
  names.Add("Other", "=0");
  names.Add("Rate", "=1", data);
  names.Add("Rate", "=2", sheet1);
  // No workbook-wide name: the first of that caption in any scope.
  EXPECT_EQ(names.IndexOf("RATE"), 1);
  names.Add("rate", "=3");
  // Once a workbook-wide "rate" exists at index 3, it wins over the earlier sheet-local entries.
  EXPECT_EQ(names.IndexOf("Rate"), 3);
  EXPECT_EQ(names.IndexOf("Missing"), -1);
}

// AddOrSet looks a name up by caption (case-insensitive) and scope. On a hit it replaces only the
// reference and keeps the stored caption. Otherwise it adds a new name, still validating the
// caption.
TEST_F(DefinedNamesTest, AddOrSetUpdatesTheNameOfThatScope) {
  TSpreadSheetDefinedName* global = names.Add("Total", "=1");
  EXPECT_EQ(names.AddOrSet("TOTAL", "=2"), global);
  EXPECT_EQ(global->Reference(), "=2");
  EXPECT_EQ(global->Caption(), "Total");
  // Reference "3" gets its equals sign added, as with Add.
  TSpreadSheetDefinedName* local = names.AddOrSet("Total", "3", data);
  EXPECT_NE(local, global);
  EXPECT_EQ(local->Reference(), "=3");
  EXPECT_EQ(global->Reference(), "=2");
  EXPECT_EQ(names.Count(), 2);
  EXPECT_THROW(names.AddOrSet("my name", "=1"), ESpreadSheetDefinedNameError);
}

// Removing index 0 shifts later names down and drops that caption from lookups. Re-adding FIRST
// therefore lands at the end with index 2.
TEST_F(DefinedNamesTest, RemoveRenumbersAndUnindexes) {
  TSpreadSheetDefinedName* first = names.Add("First", "=1");
  names.Add("Second", "=2");
  TSpreadSheetDefinedName* third = names.Add("Third", "=3");
  names.Remove(first);
  EXPECT_EQ(names.Count(), 2);
  EXPECT_EQ(third->Index(), 1);
  EXPECT_FALSE(names.Contains("First", nullptr));
  EXPECT_EQ(names.IndexOf("third"), 1);
  names.Add("FIRST", "=4");
  EXPECT_EQ(names.IndexOf("first"), 2);

  // A name owned by another collection and a null pointer are both ignored by Remove, so neither
  // count changes.
  TSpreadSheetDefinedNames others{book};
  TSpreadSheetDefinedName* foreign = others.Add("Second", "=9");
  names.Remove(foreign);
  names.Remove(nullptr);
  EXPECT_EQ(names.Count(), 3);
  EXPECT_EQ(others.Count(), 1);

  // Clear also empties the lookups, not just the list.
  names.Clear();
  EXPECT_EQ(names.Count(), 0);
  EXPECT_FALSE(names.Contains("Second", nullptr));
}

// Properties -------------------------------------------------------------------------------------

TEST_F(DefinedNamesTest, ReferenceGetsEqualsSignAndComparesExactly) {
  // The stored text gains a leading equals sign, and ValueAsText returns it without one.
  // SetReference keeps letter case exactly as given.
  TSpreadSheetDefinedName* n = names.Add("Total", "Sheet1!A1");
  EXPECT_EQ(n->Reference(), "=Sheet1!A1");
  EXPECT_EQ(n->ValueAsText(), "Sheet1!A1");
  n->SetReference("=sheet1!a1");
  EXPECT_EQ(n->Reference(), "=sheet1!a1");
  n->SetReference("Data!$B$2");
  EXPECT_EQ(n->Reference(), "=Data!$B$2");
}

// SetCaption validates syntax and refuses a caption used by another name of the same scope,
// keeping the old caption on failure. Changing only the case of its own caption succeeds, and so
// does taking a caption used only in another scope. Lookups then follow the new caption.
TEST_F(DefinedNamesTest, RenameChecksSyntaxAndDuplicatesInItsScope) {
  TSpreadSheetDefinedName* total = names.Add("Total", "=1");
  names.Add("Sum", "=2");
  names.Add("Local", "=3", data);
  EXPECT_THROW(total->SetCaption("A1"), ESpreadSheetDefinedNameError);
  EXPECT_THROW(total->SetCaption("sum"), ESpreadSheetDefinedNameError);
  EXPECT_EQ(total->Caption(), "Total");

  total->SetCaption("TOTAL");  // its own caption in another case
  EXPECT_EQ(total->Caption(), "TOTAL");
  total->SetCaption("Local");  // used only in another scope
  EXPECT_EQ(total->Caption(), "Local");
  EXPECT_EQ(names.GetItemByName("local", nullptr), total);
  EXPECT_FALSE(names.Contains("Total", nullptr));
}

// SetScope refuses a scope where the caption already exists and keeps the old scope. Moving to a
// free scope makes the name findable there and no longer globally.
TEST_F(DefinedNamesTest, ScopeChangeRefusesADuplicate) {
  TSpreadSheetDefinedName* global = names.Add("Total", "=1");
  names.Add("total", "=2", data);
  EXPECT_THROW(global->SetScope(data), ESpreadSheetDefinedNameError);
  EXPECT_EQ(global->Scope(), nullptr);
  global->SetScope(sheet1);
  EXPECT_EQ(global->Scope(), sheet1);
  EXPECT_EQ(names.GetItemByName("TOTAL", sheet1), global);
  EXPECT_FALSE(names.Contains("Total", nullptr));
}

TEST_F(DefinedNamesTest, CommentIsFreeText) {
  TSpreadSheetDefinedName* n = names.Add("Total", "=1");
  EXPECT_EQ(n->Comment(), "");
  n->SetComment("Sum of all rows");
  EXPECT_EQ(n->Comment(), "Sum of all rows");
}

// ToString gives the bare caption for a global name. Sheet-local names get the sheet name and '!'
// in front. The sheet name is quoted when it has a space, a quote (doubled inside), a cell-like
// form or a dash.
TEST_F(DefinedNamesTest, ToStringQuotesSheetNamesThatNeedIt) {
  EXPECT_EQ(names.Add("Total", "=1")->ToString(), "Total");
  EXPECT_EQ(names.Add("Total", "=1", data)->ToString(), "Data!Total");
  TSpreadSheetCustomView* spaced = book.AddSheet("My Sheet");
  EXPECT_EQ(names.Add("Total", "=1", spaced)->ToString(), "'My Sheet'!Total");
  TSpreadSheetCustomView* quoted = book.AddSheet("It's");
  EXPECT_EQ(names.Add("Total", "=1", quoted)->ToString(), "'It''s'!Total");
  // A sheet name that reads as a cell reference must be quoted too.
  TSpreadSheetCustomView* cellLike = book.AddSheet("A1");
  EXPECT_EQ(names.Add("Total", "=1", cellLike)->ToString(), "'A1'!Total");
  TSpreadSheetCustomView* dashed = book.AddSheet("Q1-Q2");
  EXPECT_EQ(names.Add("Total", "=1", dashed)->ToString(), "'Q1-Q2'!Total");
}

// Cell references --------------------------------------------------------------------------------

TEST_F(DefinedNamesTest, IsCellReferenceWithSheetPrefixAndArea) {
  // The one-argument form only answers yes or no. The two-argument form also returns the
  // zero-based area and the sheet named by the prefix. For example, $A$1:$B$3 gives left 0, top 0,
  // right 1, bottom 2 on Sheet1.
  TSpreadSheetDefinedName* n = names.Add("Area", "=Sheet1!$A$1:$B$3");
  TRect area;
  TSpreadSheetCustomView* view = nullptr;
  EXPECT_TRUE(n->IsCellReference());
  ASSERT_TRUE(n->IsCellReference(area, view));
  EXPECT_EQ(area, (TRect{0, 0, 1, 2}));
  EXPECT_EQ(view, sheet1);
}

TEST_F(DefinedNamesTest, IsCellReferenceWithQuotedSheetName) {
  TSpreadSheetCustomView* spaced = book.AddSheet("My Sheet");
  TSpreadSheetCustomView* quoted = book.AddSheet("It's");
  TRect area;
  TSpreadSheetCustomView* view = nullptr;
  // C5 comes back as column 2, row 4. Quoted sheet names, doubled quotes included, are unquoted
  // and matched to sheets. An unknown sheet name makes the check fail.
  TSpreadSheetDefinedName* n = names.Add("Cell", "='My Sheet'!C5");
  ASSERT_TRUE(n->IsCellReference(area, view));
  EXPECT_EQ(area, (TRect{2, 4, 2, 4}));
  EXPECT_EQ(view, spaced);
  n->SetReference("='It''s'!B2");
  ASSERT_TRUE(n->IsCellReference(area, view));
  EXPECT_EQ(view, quoted);
  n->SetReference("='Nowhere'!B2");
  EXPECT_FALSE(n->IsCellReference());
}

TEST_F(DefinedNamesTest, IsCellReferenceRefusesExpressions) {
  TSpreadSheetDefinedName* n = names.Add("X", "=1+2");
  TRect area;
  // view starts non-null to show that a failed check resets it to nullptr and the area to all -1.
  TSpreadSheetCustomView* view = data;
  EXPECT_FALSE(n->IsCellReference());
  EXPECT_FALSE(n->IsCellReference(area, view));
  EXPECT_EQ(area, (TRect{-1, -1, -1, -1}));
  EXPECT_EQ(view, nullptr);
  // Refused texts include functions, arithmetic, error values, empty or unbalanced parentheses, a
  // trailing comma, a space between references and unknown sheets. So are an area across two
  // sheets, row 0, a column past the grid, strings, names and a malformed range.
  for (const char* text :
       {"=SUM(A1)", "=A1+1", "=#REF!", "=", "=()", "=(A1", "=A1)", "=A1,", "=A1 B1", "=Missing!A1",
        "=Sheet1!A1:Data!B2", "=A0", "=XFE1", "=\"A1\"", "=Total", "=1:A"}) {
    n->SetReference(text);
    EXPECT_FALSE(n->IsCellReference()) << text;
  }
}

TEST_F(DefinedNamesTest, IsCellReferenceAcceptsUnionsAndParentheses) {
  // A union is accepted, and here the last part is reported: (A1,B2) gives B2 as {1,1,1,1}. With
  // no prefix and a global name, the sheet is nullptr.
  TSpreadSheetDefinedName* n = names.Add("U", "=(A1,B2)");
  TRect area;
  TSpreadSheetCustomView* view = data;
  ASSERT_TRUE(n->IsCellReference(area, view));
  EXPECT_EQ(area, (TRect{1, 1, 1, 1}));
  EXPECT_EQ(view, nullptr);  // workbook-wide without a sheet prefix

  // Nested parentheses and blanks around parts are skipped. The last part, Data!$C$3:$D$4, gives
  // {2,2,3,3} on Data.
  n->SetReference("=((Sheet1!A1:B2), Data!$C$3:$D$4 )");
  ASSERT_TRUE(n->IsCellReference(area, view));
  EXPECT_EQ(area, (TRect{2, 2, 3, 3}));
  EXPECT_EQ(view, data);
}

TEST_F(DefinedNamesTest, IsCellReferenceNormalizesAndReadsWholeColumnsAndRows) {
  // Corners given in reverse come back normalized to {0,0,2,4}. A sheet-local name without a
  // prefix resolves to its scope sheet.
  TSpreadSheetDefinedName* n = names.Add("Local", "=C5:A1", data);
  TRect area;
  TSpreadSheetCustomView* view = nullptr;
  ASSERT_TRUE(n->IsCellReference(area, view));
  EXPECT_EQ(area, (TRect{0, 0, 2, 4}));
  EXPECT_EQ(view, data);  // the scope sheet without a prefix

  // A column range spans every row up to kMaxRowIndex. A row range spans every column up to
  // kMaxColumnIndex.
  n->SetReference("=Sheet1!$A:$C");
  ASSERT_TRUE(n->IsCellReference(area, view));
  EXPECT_EQ(area, (TRect{0, 0, 2, kMaxRowIndex}));
  EXPECT_EQ(view, sheet1);

  n->SetReference("=Sheet1!$1:$3");
  ASSERT_TRUE(n->IsCellReference(area, view));
  EXPECT_EQ(area, (TRect{0, 0, kMaxColumnIndex, 2}));
}

TEST_F(DefinedNamesTest, DeepParenthesesCostNoStack) {
  // Wraps A1 in 100000 nested parentheses. The check must still succeed, which a parser recursing
  // once per level could fail by exhausting the stack.
  const std::string text = "=" + std::string(100000, '(') + "A1" + std::string(100000, ')');
  EXPECT_TRUE(names.Add("Deep", text)->IsCellReference());
}

// Sheet removal ----------------------------------------------------------------------------------

TEST_F(DefinedNamesTest, SheetRemovingDropsTheNamesOfThatSheet) {
  // SheetRemoving drops every name scoped to Data. Global and Sheet1 names stay in order with
  // renumbered indexes, and the dropped captions vanish from lookups.
  names.Add("Total", "=1");
  names.Add("Total", "=2", data);
  names.Add("Rate", "=3", data);
  TSpreadSheetDefinedName* keep = names.Add("Keep", "=4", sheet1);
  names.SheetRemoving(data);
  ASSERT_EQ(names.Count(), 2);
  EXPECT_EQ(names.Item(0)->Reference(), "=1");
  EXPECT_EQ(names.Item(0)->Scope(), nullptr);
  EXPECT_EQ(names.Item(1), keep);
  EXPECT_EQ(keep->Index(), 1);
  EXPECT_FALSE(names.Contains("Rate", data));
  EXPECT_FALSE(names.Contains("Rate", nullptr));
  EXPECT_EQ(names.IndexOf("rate"), -1);
  EXPECT_EQ(names.IndexOf("total"), 0);
}

}  // namespace
}  // namespace vantor
