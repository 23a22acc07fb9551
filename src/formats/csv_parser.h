// Splitting comma-separated text into lines and values. The text is parsed in place: a value
// is a view into it, copied only when doubled quotes have to be undone.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "formats/csv_settings.h"

namespace vantor {

class TSpreadSheetCSVCustomParser {
 public:
  explicit TSpreadSheetCSVCustomParser(const TSpreadSheetCSVFormatSettings& settings);
  virtual ~TSpreadSheetCSVCustomParser() = default;

  // Walks the text: begin line, a value per value, end line, for every line.
  void Parse(std::string_view text);

  const TSpreadSheetCSVFormatSettings& Settings() const noexcept { return settings_; }

 protected:
  virtual void DoBeginLine() {}
  // `text` is valid only during the call.
  virtual void DoValue(std::string_view text, bool quoted) = 0;
  // `consumed` is the number of bytes of the text parsed so far.
  virtual void DoEndLine(size_t consumed) { (void)consumed; }
  // A parser may stop early (a reader at the end of the sheet).
  bool stopped_ = false;

 private:
  void EndValue(std::string_view text, size_t start, size_t end, bool atSeparator);
  bool At(std::string_view text, size_t pos, const std::string& token) const noexcept {
    return text.compare(pos, token.size(), token) == 0;
  }

  TSpreadSheetCSVFormatSettings settings_;
  std::string quote_;      // the quote character in UTF-8
  std::string separator_;  // the separator in UTF-8
  bool valueContainsQuote_ = false;
  std::string unquoted_;  // scratch for values with doubled quotes
};

}  // namespace vantor
