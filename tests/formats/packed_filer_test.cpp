/*
 * Tests the shared package reading and writing through subclasses whose data steps do nothing, so
 * only the handling of parts runs. A writer adds an XML part and a raw part to a memory stream and
 * finishes. The stream is then rewound, and a reader built on it checks that the parts exist and
 * reads them back as streams or as parsed XML. Further tests cover a missing part and a damaged
 * archive, both raised as reader errors, and cut long texts, which give one warning through the
 * workbook's dropped-message handler.
 */
#include "formats/packed_filer.h"

#include <gtest/gtest.h>

#include "formats_test_support.h"
#include "model/exceptions.h"
#include "platform/text.h"

namespace vantor {
namespace {

// ReadData does nothing, so this reader only gives access to the package's parts.
class TTestPackedReader final : public TSpreadSheetCustomPackedReader {
 public:
  using TSpreadSheetCustomPackedReader::TSpreadSheetCustomPackedReader;
  void ReadData() override {}
};

class TTestPackedWriter final : public TSpreadSheetCustomPackedWriter {
 public:
  using TSpreadSheetCustomPackedWriter::TSpreadSheetCustomPackedWriter;
  void WriteData() override {}
};

TEST(PackedFormats, WrittenPartsReadBack) {
  auto book = testing_formats::NewBook();
  TMemoryStream archive;
  {
    TTestPackedWriter writer(*book, archive);
    TSpreadSheetXMLDocument document("workbook");
    TSpreadSheetXMLNode& sheet = document.Root().AddChild("sheet");
    sheet.SetAttribute("name", "A & B");
    sheet.SetText("  padded ");
    document.Root().AddChild("plain").SetText("text");
    writer.AddXML("xl/workbook.xml", document);
    writer.AddFile("media/raw.bin", std::vector<uint8_t>{1, 2, 3}, false);
    writer.Finish();
  }
  // Writing leaves the position after the last byte, so the reader needs the stream rewound to its
  // start.
  archive.SetPosition(0);
  TTestPackedReader reader(*book, archive);
  EXPECT_TRUE(reader.FileExists("xl/workbook.xml"));
  EXPECT_TRUE(reader.FileExists(".xl/workbook.xml")) << "a leading dot is dropped";
  const std::unique_ptr<TMemoryStream> raw = reader.ReadFile("media/raw.bin");
  EXPECT_EQ(raw->Position(), 0u);
  EXPECT_EQ(std::vector<uint8_t>(raw->Bytes().begin(), raw->Bytes().end()),
            (std::vector<uint8_t>{1, 2, 3}));
  const std::unique_ptr<TMemoryStream> xml = reader.ReadFile("xl/workbook.xml");
  const std::string text(xml->Bytes().begin(), xml->Bytes().end());
  // The writer ends the declaration with CRLF and escapes the ampersand. It adds
  // xml:space="preserve" because the text has leading and trailing spaces.
  EXPECT_EQ(text,
            "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n"
            "<workbook><sheet name=\"A &amp; B\" xml:space=\"preserve\">  padded </sheet>"
            "<plain>text</plain></workbook>");
  const std::optional<TXmlDocument> parsed = reader.ReadXML("xl/workbook.xml");
  ASSERT_TRUE(parsed);
  EXPECT_STREQ(parsed->Root().child("sheet").attribute("name").value(), "A & B");
}

TEST(PackedFormats, AMissingPartIsAnErrorUnlessErrorsAreIgnored) {
  auto book = testing_formats::NewBook();
  TMemoryStream archive;
  {
    TTestPackedWriter writer(*book, archive);
    writer.AddFile("a.xml", std::vector<uint8_t>{'<', 'a', '/', '>'});
    writer.Finish();
  }
  archive.SetPosition(0);
  TTestPackedReader reader(*book, archive);
  try {
    reader.ReadXML("xl/missing.xml");
    FAIL();
  } catch (const ESpreadSheetReaderError& e) {
    EXPECT_STREQ(e.what(), "File \"xl/missing.xml\" cannot be found in the package");
  }
  // With ssmtError ignored, a missing part gives no document and an empty stream instead of
  // throwing.
  reader.IgnoreMessages().Include(ssmtError);
  EXPECT_FALSE(reader.ReadXML("xl/missing.xml"));
  EXPECT_EQ(reader.ReadFile("xl/missing.xml")->Size(), 0u);
}

TEST(PackedFormats, ADamagedArchiveIsACorruptedDocument) {
  auto book = testing_formats::NewBook();
  const std::string bytes = "PK\x03\x04 not really an archive";
  TMemoryStream stream(bytes.data(), bytes.size());
  try {
    // These bytes are not a readable archive, so the constructor itself throws before FAIL is
    // reached.
    TTestPackedReader reader(*book, stream);
    FAIL();
  } catch (const ESpreadSheetReaderError& e) {
    EXPECT_STREQ(e.what(), "Document is corrupted");
  }
}

TEST(PackedFormats, LongTextsAreCutWhenWrittenWithAWarning) {
  TSpreadSheetXMLDocument document("t");
  // 32766 units, then a character of two units that would not fit whole.
  const std::string text = std::string(32766, 'x') + "\xF0\x9F\x98\x80" + "tail";
  // SetText returns whether it cut the text. The document counts each cut, so the short text below
  // returns false and the count stays at 1.
  EXPECT_TRUE(document.Root().SetText(text));
  EXPECT_EQ(Utf16Length(document.Root().Text()), 32766u);
  EXPECT_EQ(document.TruncatedTextCount(), 1);
  EXPECT_FALSE(document.Root().AddChild("short").SetText("fits"));

  auto book = testing_formats::NewBook();
  std::vector<std::string> warnings;
  book->OnDroppedMessage = [&](const std::string& message, int) { warnings.push_back(message); };
  TMemoryStream archive;
  TTestPackedWriter writer(*book, archive);
  // The document holds one cut text, so adding it gives exactly one warning.
  writer.AddXML("t.xml", document);
  EXPECT_EQ(warnings.size(), 1u);
}

}  // namespace
}  // namespace vantor
