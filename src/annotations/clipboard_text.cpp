#include "annotations/clipboard_text.h"

namespace vantor {

std::string QuoteClipboardField(std::string_view field) {
  if (field.find_first_of("\t\r\n\"") == std::string_view::npos) return std::string(field);
  std::string quoted;
  quoted.reserve(field.size() + 2);
  quoted += '"';
  for (char c : field) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  quoted += '"';
  return quoted;
}

std::vector<std::vector<std::string>> ParseClipboardText(std::string_view text) {
  std::vector<std::vector<std::string>> rows;
  std::vector<std::string> row;
  std::string field;
  size_t pos = 0;
  const size_t size = text.size();
  while (pos < size) {
    // One field.
    if (text[pos] == '"') {
      ++pos;
      while (pos < size) {
        if (text[pos] == '"') {
          if (pos + 1 < size && text[pos + 1] == '"') {
            field += '"';
            pos += 2;
            continue;
          }
          ++pos;
          break;
        }
        field += text[pos++];
      }
    }
    // Whatever follows a closing quote (or an unquoted field) up to the separator is kept as
    // typed, as Excel does with text that is only partly quoted.
    while (pos < size && text[pos] != '\t' && text[pos] != '\r' && text[pos] != '\n')
      field += text[pos++];
    row.push_back(std::move(field));
    field.clear();
    if (pos >= size) break;
    const char separator = text[pos++];
    if (separator == '\t') {
      // A tab at the very end still opens an (empty) last field.
      if (pos >= size) row.emplace_back();
      continue;
    }
    if (separator == '\r' && pos < size && text[pos] == '\n') ++pos;
    rows.push_back(std::move(row));
    row.clear();
  }
  if (!row.empty()) rows.push_back(std::move(row));
  return rows;
}

}  // namespace vantor
