// What the format tests share: registered services, workbooks with fixed regional settings,
// and temporary folders of their own.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "formats/document_io.h"
#include "model/spreadsheet.h"
#include "numfmt/spreadsheet_number_format.h"
#include "platform/stream.h"
#include "support/test_locales.h"

namespace vantor::testing_formats {

inline std::unique_ptr<TSpreadSheet> NewBook(
    const TLocaleFormatData& regional = testing_locales::EnUS()) {
  RegisterNumberFormats();
  RegisterDocumentFormats();
  return std::make_unique<TSpreadSheet>(regional);
}

// A folder removed with everything in it when the object goes.
class TempFolder {
 public:
  TempFolder() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "vantor_formats_XXXXXX").string();
    path_ = mkdtemp(pattern.data());
  }
  ~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  std::string File(const std::string& name) const { return (path_ / name).string(); }
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

inline void WriteFile(const std::string& name, std::string_view bytes) {
  TSafeFileStream file(name);
  file.Write(bytes);
  file.Commit();
}

inline std::string ReadFile(const std::string& name) {
  const std::vector<uint8_t> bytes = ReadFileBytes(name);
  return std::string(bytes.begin(), bytes.end());
}

}  // namespace vantor::testing_formats
