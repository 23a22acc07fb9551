// Every file of the shared corpus of real documents, recognised by content as the producers'
// format: the test walks the corpus manifest, whose format column comes from an independent
// inspection of each file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "formats/builtin_format_classes.h"
#include "formats/formats_repository.h"
#include "formats_test_support.h"
#include "model/table_view.h"

namespace vantor {
namespace {

const std::filesystem::path kCorpus = std::filesystem::path(VANTOR_SOURCE_DIR) / "../shared/corpus";

struct TManifestEntry {
  std::string path, format;
};

std::vector<TManifestEntry> ReadManifest() {
  std::vector<TManifestEntry> entries;
  std::ifstream manifest(kCorpus / "MANIFEST.tsv");
  std::string line;
  std::getline(manifest, line);  // header
  while (std::getline(manifest, line)) {
    std::istringstream fields(line);
    TManifestEntry entry;
    std::getline(fields, entry.path, '\t');
    std::getline(fields, entry.format, '\t');
    entries.push_back(entry);
  }
  return entries;
}

// The format the content tests should find for a manifest format, by its extension.
std::string ExpectedExtension(const std::string& format) {
  if (format.rfind("ZIP OOXML", 0) == 0) return ".xlsx";
  if (format == "ZIP ODF (spreadsheet)") return ".ods";
  // Every compound document has the signature the XLS test looks at; encrypted packages are
  // told apart once compound documents can be read.
  if (format.rfind("OLE/CFB", 0) == 0) return ".xls";
  return "none";
}

TEST(CorpusDetection, ContentTestsAgreeWithTheManifest) {
  if (!std::filesystem::exists(kCorpus / "MANIFEST.tsv"))
    GTEST_SKIP() << "no corpus at " << kCorpus;
  testing_formats::NewBook();
  const TSpreadSheetFormatsRepository& repository = TSpreadSheetFormatsRepository::Instance();
  std::map<std::string, int> checked;
  for (const TManifestEntry& entry : ReadManifest()) {
    TMemoryStream stream(ReadFileBytes((kCorpus / entry.path).string()));
    std::string found = "none";
    for (int i = 0; i < repository.Count(); ++i) {
      const TSpreadSheetCustomFormat& format = repository.GetItem(i);
      if (format.CanCheckByContent() && format.CanReadFromStream(stream)) {
        found = format.GetExt();
        break;
      }
    }
    EXPECT_EQ(found, ExpectedExtension(entry.format)) << entry.path << " (" << entry.format << ")";
    ++checked[entry.format];
  }
  EXPECT_GT(checked["ZIP OOXML xlsx"], 1000);
  EXPECT_GT(checked["OLE/CFB BIFF8"], 200);
}

TEST(CorpusDetection, EveryCsvFileLoads) {
  if (!std::filesystem::exists(kCorpus)) GTEST_SKIP() << "no corpus at " << kCorpus;
  auto book = testing_formats::NewBook();
  int loaded = 0;
  for (const auto& item : std::filesystem::recursive_directory_iterator(kCorpus)) {
    if (!item.is_regular_file() || item.path().extension() != ".csv") continue;
    SCOPED_TRACE(item.path().string());
    EXPECT_NO_THROW(book->LoadFromFile(item.path().string()));
    EXPECT_GE(book->SheetCount(), 1);
    ++loaded;
  }
  EXPECT_GT(loaded, 10);
}

}  // namespace
}  // namespace vantor
