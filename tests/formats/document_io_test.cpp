/*
 * Tests the format registry and the load and save sequence around readers and writers. The
 * repository is checked for its order, extension lookup, dialog filters and the content signatures
 * each format recognises. For each LoadSequence test, a test-only format is registered whose
 * reader two static flags steer, so a load can succeed, produce no sheet or fail part-way. A
 * failed load must restore the workbook's sheets, cells, options and flags, and a successful one
 * must replace the document and report progress. Further tests cover filer messages, progress
 * percentages, choosing a format by extension or content, and failed saves that must leave
 * existing files as they were.
 */
#include "formats/document_io.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "formats/builtin_format_classes.h"
#include "formats/filer.h"
#include "formats/formats_repository.h"
#include "formats_test_support.h"
#include "model/cell.h"
#include "model/cell_styles.h"
#include "model/exceptions.h"
#include "model/merged_cells.h"
#include "model/table_view.h"

namespace vantor {
namespace {

using testing_formats::NewBook;
using testing_formats::ReadFile;
using testing_formats::TempFolder;
using testing_formats::WriteFile;

TEST(FormatsRepository, HoldsTheFormatsInRegistrationOrder) {
  // The returned workbook is discarded; only the call's effect before the repository is read
  // matters here.
  NewBook();
  const TSpreadSheetFormatsRepository& repository = TSpreadSheetFormatsRepository::Instance();
  // GetExt, GetDescriptions and content scans index into this order, so inserting a format shifts
  // every later index.
  const std::vector<std::string> expected = {".bin", ".xlsx", ".xltx", ".xls", ".xlt", ".csv",
                                             ".htm", ".html", ".ods",  ".txt", ".xml"};
  ASSERT_EQ(repository.Count(), static_cast<int>(expected.size()));
  for (int i = 0; i < repository.Count(); ++i)
    EXPECT_EQ(repository.GetExt(i), expected[static_cast<size_t>(i)]);
  EXPECT_EQ(repository.GetDescriptions(3), "Excel 97-2003 Workbook");
  // Index 0, .bin, has an empty description, unlike .xls at index 3.
  EXPECT_EQ(repository.GetDescriptions(0), "");
}

TEST(FormatsRepository, FindComparesTheLastExtensionIgnoringCase) {
  NewBook();
  const TSpreadSheetFormatsRepository& repository = TSpreadSheetFormatsRepository::Instance();
  // Only the text after the last dot of the file name counts, compared without case. The dots in
  // /a.b/ and in .tar are ignored, and a dot only in a folder name gives no match.
  EXPECT_EQ(repository.Find("data.CSV"), &TSpreadSheetCSVFormat::Instance());
  EXPECT_EQ(repository.Find("/a.b/book.Xlsx"), &TSpreadSheetXLSXFormat::Instance());
  EXPECT_EQ(repository.Find("report.htm"), &TSpreadSheetHTMFormat::Instance());
  EXPECT_EQ(repository.Find("archive.tar.txt"), &TSpreadSheetTXTFormat::Instance());
  EXPECT_EQ(repository.Find("/a.csv/noext"), nullptr);
  EXPECT_EQ(repository.Find("data.dat"), nullptr);
}

TEST(FormatsRepository, DialogFiltersListFormatsWithAReaderOrWriter) {
  NewBook();
  const TSpreadSheetFormatsRepository& repository = TSpreadSheetFormatsRepository::Instance();
  // Only the text formats have their reader and writers so far.
  EXPECT_EQ(repository.GetOpenDialogFilter(),
            "All Supported|*.csv;|Comma delimited (*.csv)|*.csv|");
  EXPECT_EQ(repository.GetSaveDialogFilter(),
            "Comma delimited (*.csv)|*.csv|Text Document (*.txt)|*.txt|");
}

TEST(FormatsContentTests, RecogniseTheirSignaturesOnly) {
  NewBook();
  struct Case {
    std::string bytes;
    const TSpreadSheetCustomFormat* format;
    bool accepted;
  };
  // Eight signature bytes are followed by a little-endian 32-bit version. Version 2 is accepted,
  // 17 and 0 are rejected, and a header cut to seven bytes is rejected too.
  const std::string binaryHead = std::string("DXSSv2BF") + std::string("\x02\x00\x00\x00", 4);
  // The .xls and .xlt formats both accept the same eight-byte signature, padded with zeros to 512
  // bytes.
  const std::string cfb("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
  const std::vector<Case> cases = {
      {binaryHead + "rest", &TSpreadSheetBinaryFormat::Instance(), true},
      {std::string("DXSSv2BF") + std::string("\x11\x00\x00\x00", 4),
       &TSpreadSheetBinaryFormat::Instance(), false},  // version 17
      {std::string("DXSSv2BF") + std::string("\x00\x00\x00\x00", 4),
       &TSpreadSheetBinaryFormat::Instance(), false},
      {"DXSSv2B", &TSpreadSheetBinaryFormat::Instance(), false},
      {cfb + std::string(504, '\0'), &TSpreadSheetXLSFormat::Instance(), true},
      {cfb + std::string(504, '\0'), &TSpreadSheetXLTFormat::Instance(), true},
      {"a,b\r\n1,2", &TSpreadSheetXLSFormat::Instance(), false},
      {"<html></html>", &TSpreadSheetHTMLFormat::Instance(), false},
  };
  for (const Case& c : cases) {
    TMemoryStream stream(c.bytes.data(), c.bytes.size());
    stream.SetPosition(1);
    stream.SetPosition(0);
    EXPECT_EQ(c.format->CanReadFromStream(stream), c.accepted) << c.format->GetExt();
    EXPECT_EQ(stream.Position(), 0u) << "a content test leaves the position where it was";
  }
}

// A format for tests: reads two sheets and values, then fails when asked to.
struct TTestReaderControl {
  // The flags are static so the tests can steer a reader that the format creates itself; SetUp
  // clears both before each test.
  static inline bool Fail = false;
  static inline bool NoSheets = false;
};

class TTestReader final : public TSpreadSheetCustomReader {
 public:
  using TSpreadSheetCustomReader::TSpreadSheetCustomReader;
  // Fills column A with 0 to 3 over a four-task stage, then writes one more cell in a three-task
  // stage that ends without running its tasks.
  void ReadData() override {
    if (TTestReaderControl::NoSheets) return;
    // Two stages in all; the reported percentages are derived from this count.
    CreateProgressHelper(2);
    ProgressHelper().BeginStage(4);
    TSpreadSheetTableView& view = AddTableView("Loaded");
    for (int i = 0; i < 4; ++i) {
      view.CreateCell(i, 0).SetAsFloat(i);
      ProgressHelper().NextTask();
    }
    ProgressHelper().EndStage();
    ProgressHelper().BeginStage(3);
    view.CreateCell(10, 10).SetAsString("half-way");
    // The failure comes after cells were written, so the test can check that partial data never
    // reaches the workbook.
    if (TTestReaderControl::Fail) DoError("the test reader fails here");
    ProgressHelper().EndStage();
  }
};

class TTestFormat final : public TSpreadSheetCustomFormat {
 public:
  static const TTestFormat& Instance() {
    static const TTestFormat format;
    return format;
  }
  // Never recognised by content, so this format is used only when passed explicitly.
  bool CanReadFromStream(TStream&) const override { return false; }
  std::string GetExt() const override { return ".vtest"; }
  TSpreadSheetReaderClass GetReader() const override { return &MakeReader<TTestReader>; }
};

class LoadSequence : public ::testing::Test {
 protected:
  void SetUp() override {
    book_ = NewBook();
    TTestReaderControl::Fail = false;
    TTestReaderControl::NoSheets = false;
    // Adds the format to the shared repository; TearDown unregisters it so the registration order
    // checked elsewhere stays the same.
    TTestFormat::Instance().Register();
  }
  void TearDown() override { TTestFormat::Instance().Unregister(); }

  void Load() {
    TMemoryStream stream;
    // An empty stream is enough because the test reader never reads from it.
    book_->LoadFromStream(stream, &TTestFormat::Instance());
  }

  std::unique_ptr<TSpreadSheet> book_;
};

TEST_F(LoadSequence, AFailedLoadLeavesTheWorkbookExactlyAsItWas) {
  TSpreadSheetTableView& first = *book_->ActiveSheetAsTable();
  first.CreateCell(0, 0).SetAsString("kept");
  first.CreateCell(2, 1).SetAsFloat(2.5);
  first.CreateCell(2, 1).EditStyle(
      [](TSpreadSheetCellStyle& style) { style.Font().SetStyle(TFontStyles{fsBold}); });
  first.MergedCells().Add(TRect{3, 3, 4, 4});
  book_->AddSheet("Second");
  book_->OptionsView().DateTimeSystem = dts1904;
  book_->OptionsViewChanged();
  book_->SetActiveSheetIndex(1);
  book_->SetModified(false);
  // Kept so the test can check below that the very same cell object, not an equal one, is in place
  // after the failure.
  TSpreadSheetCell* keptCell = first.GetCell(0, 0);

  TTestReaderControl::Fail = true;
  EXPECT_THROW(Load(), ESpreadSheetReaderError);

  ASSERT_EQ(book_->SheetCount(), 2);
  EXPECT_EQ(book_->GetSheet(0), &first) << "the very same sheet objects come back";
  EXPECT_EQ(book_->GetSheet(0)->Caption(), "Sheet1");
  EXPECT_EQ(book_->GetSheet(1)->Caption(), "Second");
  EXPECT_EQ(book_->ActiveSheetIndex(), 1);
  EXPECT_EQ(first.GetCell(0, 0), keptCell);
  EXPECT_EQ(first.GetCell(0, 0)->AsString(), "kept");
  EXPECT_EQ(first.GetCell(2, 1)->AsFloat(), 2.5);
  EXPECT_TRUE(first.GetCell(2, 1)->StyleHandle()->Font()->Style().Contains(fsBold));
  EXPECT_EQ(first.CellCount(), 2u);
  EXPECT_NE(first.MergedCells().FindCell(4, 4), nullptr);
  EXPECT_EQ(book_->OptionsView().DateTimeSystem, dts1904);
  EXPECT_EQ(book_->FormatSettings().DateTimeSystem, dts1904);
  // Compared by address: FormatSettings must again return the workbook's own control settings
  // object.
  EXPECT_EQ(&book_->FormatSettings(), &book_->ControlFormatSettings())
      << "the workbook's own settings are back in force";
  EXPECT_FALSE(book_->State().Contains(sssReading));
  EXPECT_FALSE(book_->Modified());
  EXPECT_FALSE(book_->IsLocked());
}

TEST_F(LoadSequence, AFailedLoadKeepsUnsavedEditsMarkedAsModified) {
  book_->ActiveSheetAsTable()->CreateCell(0, 0).SetAsString("unsaved");
  ASSERT_TRUE(book_->Modified());
  TTestReaderControl::Fail = true;
  EXPECT_THROW(Load(), ESpreadSheetReaderError);
  // Restoring keeps the Modified flag as it was before the load; here it is true because of
  // unsaved edits, while in the previous test it stays false.
  EXPECT_TRUE(book_->Modified());
}

TEST_F(LoadSequence, ASuccessfulLoadReplacesTheDocumentAndIsNotModified) {
  book_->ActiveSheetAsTable()->CreateCell(5, 5).SetAsString("old");
  book_->AddSheet("Old second");
  std::vector<int> reported;
  // The handler must receive the workbook being loaded.
  book_->OnProgress = [&](TCustomSpreadSheet& sender, int percent) {
    EXPECT_EQ(&sender, book_.get());
    reported.push_back(percent);
  };
  // Stage one covers 0..50 over four tasks: 0 at its start, then 12.5, 25, 37.5 and 50, cut to
  // whole numbers. Stage two runs no tasks and ends at 100.
  Load();
  ASSERT_EQ(book_->SheetCount(), 1);
  TSpreadSheetTableView& view = *book_->ActiveSheetAsTable();
  EXPECT_EQ(view.Caption(), "Loaded");
  EXPECT_EQ(view.GetCell(5, 5), nullptr);
  EXPECT_EQ(view.GetCell(3, 0)->AsFloat(), 3.0);
  EXPECT_EQ(view.GetCell(10, 10)->AsString(), "half-way");
  EXPECT_FALSE(book_->Modified());
  EXPECT_FALSE(book_->State().Contains(sssReading));
  // Two stages: 4 tasks then 3; each percentage once, 100 at the end.
  EXPECT_EQ(reported, (std::vector<int>{0, 12, 25, 37, 50, 100}));
}

TEST_F(LoadSequence, ADocumentWithoutSheetsGetsOneEmptySheet) {
  TTestReaderControl::NoSheets = true;
  // The reader returns without adding a sheet, so the load supplies one empty sheet named Sheet1.
  Load();
  ASSERT_EQ(book_->SheetCount(), 1);
  EXPECT_EQ(book_->GetSheet(0)->Caption(), "Sheet1");
  EXPECT_EQ(book_->ActiveSheetAsTable()->CellCount(), 0u);
}

TEST_F(LoadSequence, AProgressHandlerThatThrowsEndsTheLoadAndRestores) {
  book_->ActiveSheetAsTable()->CreateCell(0, 0).SetAsString("kept");
  int calls = 0;
  // The handler throws on the first report of at least 25; reports come at 0, 12 and 25, so that
  // is three calls.
  book_->OnProgress = [&](TCustomSpreadSheet&, int percent) {
    ++calls;
    if (percent >= 25) throw EAbort();
  };
  EXPECT_THROW(Load(), EAbort);
  EXPECT_EQ(book_->ActiveSheetAsTable()->GetCell(0, 0)->AsString(), "kept");
  const int callsAtFailure = calls;
  // No further reports come after the throw, not even while the workbook is restored.
  EXPECT_EQ(callsAtFailure, 3) << "no report after the handler failed";
}

TEST(FilerMessages, WarningsAreDroppedAndErrorsRaised) {
  auto book = NewBook();
  TMemoryStream stream;
  std::vector<std::string> dropped;
  book->OnDroppedMessage = [&](const std::string& text, int kind) {
    dropped.push_back(std::to_string(kind) + ":" + text);
  };
  // The reader is built directly, outside a load, so DoError and Check can be called on it.
  TTestReader reader(*book, stream);
  // A warning only goes to OnDroppedMessage, as kind 1; a hint throws like an error unless its
  // kind is ignored.
  reader.DoError("just a warning", ssmtWarning);
  EXPECT_THROW(reader.DoError("a hint is an error unless ignored", ssmtHint),
               ESpreadSheetReaderError);
  // The resource-key form puts its arguments into the message text checked below.
  EXPECT_THROW(reader.DoError(TResourceKey::sFileNotFoundInPackage, {"xl/workbook.xml"}),
               ESpreadSheetReaderError);
  try {
    reader.DoError(TResourceKey::sFileNotFoundInPackage, {"xl/workbook.xml"});
  } catch (const ESpreadSheetReaderError& e) {
    EXPECT_STREQ(e.what(), "File \"xl/workbook.xml\" cannot be found in the package");
  }
  // Once errors are ignored, Check with a false condition returns false and drops the message as
  // kind 0 instead of throwing.
  reader.IgnoreMessages().Include(ssmtError);
  EXPECT_FALSE(reader.Check(false, "ignored error"));
  EXPECT_EQ(dropped, (std::vector<std::string>{"1:just a warning", "0:ignored error"}));
}

TEST(FilerProgress, ReportsEachPercentOnceAndRefusesExtraStages) {
  std::vector<int> reported;
  {
    // Three stages share the range 0..100, and each percentage goes to the callback.
    TSpreadSheetCustomFilerProgressHelper progress([&](int p) { reported.push_back(p); }, 3);
    progress.BeginStage(200);
    for (int i = 0; i < 200; ++i) progress.NextTask();
    progress.EndStage();
    // SkipStage counts a stage as done without tasks, and a stage of zero tasks also ends at once.
    progress.SkipStage();
    progress.BeginStage(0);
    progress.EndStage();
    // All three stages are used up, so a fourth BeginStage is refused.
    EXPECT_THROW(progress.BeginStage(1), EInvalidOperation);
  }
  // Stage 1 runs 0..33 once each; stage 2 jumps to 66; stage 3 ends at 100.
  ASSERT_FALSE(reported.empty());
  EXPECT_EQ(reported.front(), 0);
  EXPECT_EQ(reported.back(), 100);
  // The list must be strictly increasing: 200 tasks over about 33 percent would map several tasks
  // to one percent, but each percent is reported once.
  for (size_t i = 1; i < reported.size(); ++i) EXPECT_LT(reported[i - 1], reported[i]);
  EXPECT_EQ(std::count(reported.begin(), reported.end(), 33), 1);
  EXPECT_NE(std::find(reported.begin(), reported.end(), 66), reported.end());
}

class FileChoice : public ::testing::Test {
 protected:
  void SetUp() override { book_ = NewBook(); }
  std::unique_ptr<TSpreadSheet> book_;
  TempFolder folder_;
};

TEST_F(FileChoice, ExtensionDecidesForCsvAndContentForUnknownExtensions) {
  // The .CSV extension selects the CSV format despite the uppercase.
  WriteFile(folder_.File("data.CSV"), "a,b\r\n1,2\r\n");
  book_->LoadFromFile(folder_.File("data.CSV"));
  EXPECT_EQ(book_->ActiveSheetAsTable()->GetCell(1, 1)->AsFloat(), 2.0);

  book_->ActiveSheetAsTable()->CreateCell(0, 0).SetAsString("mine");
  WriteFile(folder_.File("data.dat"), "a,b\r\n1,2\r\n");
  try {
    // .dat matches no registered extension and no content test accepts CSV text, so the load fails
    // and the workbook keeps its cell.
    book_->LoadFromFile(folder_.File("data.dat"));
    FAIL() << "a CSV file under an unknown extension is not recognised";
  } catch (const ESpreadSheetFormatError& e) {
    EXPECT_STREQ(e.what(), "Unsupported document format");
  }
  EXPECT_EQ(book_->ActiveSheetAsTable()->GetCell(0, 0)->AsString(), "mine");

  WriteFile(folder_.File("report.html"), "<html><body>x</body></html>");
  // .html is a registered extension, but its format cannot be read, so loading raises the format
  // error.
  EXPECT_THROW(book_->LoadFromFile(folder_.File("report.html")), ESpreadSheetFormatError);
}

TEST_F(FileChoice, AMissingFileRaisesTheOpenErrorAndChangesNothing) {
  book_->ActiveSheetAsTable()->CreateCell(0, 0).SetAsString("mine");
  try {
    // The open error names the file, and the workbook is left as it was.
    book_->LoadFromFile(folder_.File("missing.csv"));
    FAIL();
  } catch (const EFOpenError& e) {
    EXPECT_NE(std::string(e.what()).find("missing.csv"), std::string::npos);
  }
  EXPECT_EQ(book_->ActiveSheetAsTable()->GetCell(0, 0)->AsString(), "mine");
}

TEST_F(FileChoice, SavingWithoutAWriterCreatesNoFileAndKeepsAnExistingOne) {
  book_->ActiveSheetAsTable()->CreateCell(0, 0).SetAsString("x");
  // .ods has no writer and .unknown no format; neither save creates a file.
  EXPECT_THROW(book_->SaveToFile(folder_.File("out.ods")), ESpreadSheetFormatError);
  EXPECT_FALSE(std::filesystem::exists(folder_.File("out.ods")));
  EXPECT_THROW(book_->SaveToFile(folder_.File("out.unknown")), ESpreadSheetFormatError);

  WriteFile(folder_.File("out.xlsx"), "precious");
  // An existing file keeps its content when the chosen format cannot be written.
  EXPECT_THROW(book_->SaveToFile(folder_.File("out.xlsx")), ESpreadSheetFormatError);
  EXPECT_EQ(ReadFile(folder_.File("out.xlsx")), "precious");
  // Nothing is left behind in the folder but the file itself.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_.Path()),
                          std::filesystem::directory_iterator()),
            1);
}

TEST_F(FileChoice, AFailingWriterLeavesTheExistingFileUntouched) {
  book_->ActiveSheetAsTable()->CreateCell(0, 0).SetAsString("x");
  WriteFile(folder_.File("out.csv"), "precious");
  // Throwing at 100 percent fails the save after the writer has produced all its output.
  book_->OnProgress = [](TCustomSpreadSheet&, int percent) {
    if (percent == 100) throw EAbort();
  };
  EXPECT_THROW(book_->SaveToFile(folder_.File("out.csv")), EAbort);
  // The written output must not replace the file, and no other file may remain in the folder.
  EXPECT_EQ(ReadFile(folder_.File("out.csv")), "precious");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_.Path()),
                          std::filesystem::directory_iterator()),
            1);
  book_->OnProgress = nullptr;
  book_->SaveToFile(folder_.File("out.csv"));
  // With the handler removed, the same save succeeds, and the single string cell is written
  // quoted.
  EXPECT_EQ(ReadFile(folder_.File("out.csv")), "\"x\"");
}

TEST_F(FileChoice, SavingToAStreamWithoutFormatMeansTheBinaryFormat) {
  TMemoryStream stream;
  // The binary writer is not there yet.
  EXPECT_THROW(book_->SaveToStream(stream), ESpreadSheetFormatError);
  // A failed save to a stream writes nothing into it.
  EXPECT_EQ(stream.Size(), 0u);
}

}  // namespace
}  // namespace vantor

namespace vantor {
namespace {

TEST(ReaderConveniences, InternStylePartsAndNumberFormats) {
  auto book = testing_formats::NewBook();
  TMemoryStream stream;
  TTestReader reader(*book, stream);
  // CreateDefaultFont returns an owned font, and AddFont takes ownership and returns the interned
  // handle.
  std::unique_ptr<TSpreadSheetFontHandle> font = reader.CreateDefaultFont();
  font->SetSize(14);
  TSpreadSheetFontHandle* interned = reader.AddFont(std::move(font));
  std::unique_ptr<TSpreadSheetFontHandle> again = reader.CreateDefaultFont();
  again->SetSize(14);
  // An equal font passed second yields the first handle, so equal parts are stored once.
  EXPECT_EQ(reader.AddFont(std::move(again)), interned) << "equal parts are one part";
  TSpreadSheetCellStyleHandle* style = reader.AddStyle(interned, nullptr, nullptr, nullptr);
  EXPECT_EQ(style->Font(), interned);
  // A style with no parts at all is the workbook's default style.
  EXPECT_EQ(reader.AddStyle(nullptr, nullptr, nullptr, nullptr), book->CellStyles().DefaultStyle());
  // A built-in id without a code, a code that is a built-in one, and a custom code.
  EXPECT_EQ(reader.AddNumberFormat("", 14)->FormatCodeID(), 14);
  // 0.00 is a built-in code and is found as id 2; 0.000 is not built in, so it keeps id -1.
  EXPECT_EQ(reader.AddNumberFormat("0.00", -1)->FormatCodeID(), 2);
  EXPECT_EQ(reader.AddNumberFormat("0.000", -1)->FormatCodeID(), -1);
}

}  // namespace
}  // namespace vantor
