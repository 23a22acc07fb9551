/*
 * Scans CSV text for the quote and separator tokens, which are UTF-8 strings and may be several
 * bytes long, and reports each line and value to the subclass through DoBeginLine, DoValue and
 * DoEndLine. Quoted runs are skipped whole, so separators and line breaks inside them stay part of
 * the value. EndValue then strips the outer quotes and collapses doubled quotes. A subclass can
 * set stopped_ to end the scan early.
 */
#include "formats/csv_parser.h"

#include "formats/text_encoding.h"

namespace vantor {
namespace {

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

}  // namespace

TSpreadSheetCSVCustomParser::TSpreadSheetCSVCustomParser(
    const TSpreadSheetCSVFormatSettings& settings)
    : settings_(settings),
      quote_(EncodeUtf8Char(settings.Quote)),
      separator_(EncodeUtf8Char(settings.ValueSeparator)) {}

void TSpreadSheetCSVCustomParser::EndValue(std::string_view text, size_t start, size_t end,
                                           bool atSeparator) {
  // Outer quotes are dropped only when the value both starts and ends with the quote; a value that
  // is a single quote becomes empty.
  std::string_view value = text.substr(start, end - start);
  bool quoted = false;
  if (!value.empty()) {
    const size_t q = quote_.size();
    if (value.size() >= q && value.compare(0, q, quote_) == 0 &&
        value.compare(value.size() - q, q, quote_) == 0) {
      quoted = true;
      value = value.size() >= 2 * q ? value.substr(q, value.size() - 2 * q) : std::string_view();
    } else if (atSeparator) {
      while (!value.empty() && IsBlank(value.back())) value.remove_suffix(1);
    }
    if (valueContainsQuote_) {
      // Every doubled quote stands for one.
      unquoted_.clear();
      const std::string doubled = quote_ + quote_;
      size_t pos = 0;
      // Example: a""b becomes a"b.
      for (size_t hit; (hit = value.find(doubled, pos)) != std::string_view::npos;
           pos = hit + doubled.size()) {
        unquoted_.append(value.substr(pos, hit - pos));
        unquoted_.append(quote_);
      }
      unquoted_.append(value.substr(pos));
      value = unquoted_;
    }
  }
  valueContainsQuote_ = false;
  DoValue(value, quoted);
}

void TSpreadSheetCSVCustomParser::Parse(std::string_view text) {
  if (text.empty()) return;
  const size_t size = text.size();
  // Testing the first byte first keeps the full token comparison off most bytes.
  const char q0 = quote_[0], s0 = separator_[0];
  size_t pos = 0, start = 0;
  valueContainsQuote_ = false;
  DoBeginLine();
  while (pos < size && !stopped_) {
    const char c = text[pos];
    if (c == q0 && At(text, pos, quote_)) {
      pos += quote_.size();
      if (pos < size && At(text, pos, quote_)) {
        // An empty quoted run written as two quotes.
        valueContainsQuote_ = true;
        pos += quote_.size();
        continue;
      }
      while (pos < size) {
        const size_t hit = text.find(quote_, pos);
        // An unterminated quote takes the rest of the text into the current value.
        if (hit == std::string_view::npos) {
          pos = size;
          break;
        }
        pos = hit + quote_.size();
        if (pos < size && At(text, pos, quote_)) {
          valueContainsQuote_ = true;
          pos += quote_.size();
          continue;
        }
        break;
      }
    } else if (c == s0 && At(text, pos, separator_)) {
      EndValue(text, start, pos, true);
      pos += separator_.size();
      while (pos < size && IsBlank(text[pos]) && !At(text, pos, separator_)) ++pos;
      start = pos;
    } else if (c == '\n' || c == '\r') {
      EndValue(text, start, pos, false);
      ++pos;
      // CR LF counts as one break, and a lone CR or a lone LF ends a line on its own.
      if (c == '\r' && pos < size && text[pos] == '\n') ++pos;
      DoEndLine(pos);
      // Text that ends in a line break gets no extra empty line after it.
      if (pos == size || stopped_) return;
      start = pos;
      DoBeginLine();
    } else {
      ++pos;
    }
  }
  if (stopped_) return;
  // Closes the last line when no line break ended it.
  EndValue(text, start, pos, false);
  DoEndLine(pos);
}

}  // namespace vantor
