/*
 * Turns a dialog filter string into items of a description and patterns, and derives the extension
 * a save dialog adds. Split cuts at every separator and keeps empty parts. ParseDialogFilter reads
 * the parts in pairs. DefaultExtensionOf and WithDefaultExtension then work on a chosen item and a
 * typed name.
 */
#include "app/dialog_filter.h"

namespace vantor {
namespace {

// Always returns at least one part: "a||b" split on '|' gives "a", "" and "b", and an empty text
// gives one empty part.
std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  for (;;) {
    const size_t end = text.find(separator, start);
    parts.push_back(text.substr(start, end == std::string_view::npos ? end : end - start));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return parts;
}

}  // namespace

std::vector<TDialogFilterItem> ParseDialogFilter(std::string_view filter) {
  std::vector<TDialogFilterItem> items;
  const std::vector<std::string_view> parts = Split(filter, '|');
  // Pairs of description and patterns; a trailing "|" leaves an empty last part.
  for (size_t i = 0; i + 1 < parts.size(); i += 2) {
    TDialogFilterItem item;
    item.Description = std::string(parts[i]);
    for (std::string_view pattern : Split(parts[i + 1], ';'))
      if (!pattern.empty()) item.Patterns.emplace_back(pattern);
    // An item with neither description nor patterns, as from "||", is dropped.
    if (!item.Description.empty() || !item.Patterns.empty()) items.push_back(std::move(item));
  }
  return items;
}

std::string DefaultExtensionOf(const TDialogFilterItem& item, std::string_view fallback) {
  if (item.Patterns.size() == 1) {
    const std::string& pattern = item.Patterns.front();
    // Only a single plain pattern such as "*.csv" yields an extension; "*.*" or "*.c?v" fall back.
    if (pattern.size() > 2 && pattern.compare(0, 2, "*.") == 0 &&
        pattern.find_first_of("*?", 2) == std::string::npos)
      return pattern.substr(2);
  }
  return std::string(fallback);
}

std::string WithDefaultExtension(const std::string& fileName, std::string_view extension) {
  const size_t slash = fileName.rfind('/');
  const size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
  const size_t dot = fileName.rfind('.');
  // A leading dot (".hidden") is part of the name, not an extension.
  const bool hasExtension = dot != std::string::npos && dot > nameStart;
  // The name is returned unchanged when it has an extension, when no extension is given, or when
  // it ends in '/'; a dot in a folder name ("a.b/c") does not count as an extension.
  if (hasExtension || extension.empty() || nameStart == fileName.size()) return fileName;
  return fileName + "." + std::string(extension);
}

}  // namespace vantor
