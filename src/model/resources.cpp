/*
 * Keeps one process-wide table of resource texts, filled from the built-in defaults on first use.
 * GetResString returns references into that table, SetResString overwrites an entry, and
 * ResetResStrings copies the defaults back. The FormatResString overloads work on a copy of the
 * text and fill its placeholders, so the table itself is never changed by formatting.
 */
#include "model/resources.h"

#include <array>

#include "platform/numbers.h"

namespace vantor {
namespace {

// Entries follow TResourceKey index by index, so a new key needs its text at the same position.
// The array is sized by Count, and any entry past the last initializer would be an empty text.
constexpr std::array<std::string_view, static_cast<size_t>(TResourceKey::Count)> kDefaults = {
    "Sheet%d",
    "True",
    "False",
    "You cannot change part of an array.",
    "Cannot rename a sheet to the same name as existing sheet.",
    "TDynamicItemList.InsertItem",
    "Currency value out of range",
    "Date value out of range",
    "Invalid class typecast",
    "Row index out of range",
    "Column index out of range",
    "Cell with \"%d\" index already exists",
    "This command cannot be used on multiple selections or an empty selection",
    "To prevent possible loss of data, shifting non-blank cells off the worksheet has been "
    "canceled. Select another location in which to insert new cells, or delete data from the end "
    "of your worksheet.",
    "This operation will cause some merged cells to unmerge.",
    "This operation will cause some merged cells to unmerge. Do you wish to continue?",
    "The syntax of this name is incorrect.\r\n\r\nVerify that the name:\r\n - Starts with a letter "
    "or underscore\r\n - Does not include a space or unallowed character\r\n - Does not conflict "
    "with an existing name in the workbook.",
    "Duplicate name \"%s\" is found",
    "The merged area %s overlaps the merged area %s and is ignored.",
    "The \"%d\" format code ID is invalid",
    "Document is corrupted",
    "Unsupported document format",
    "File \"%s\" is corrupted",
    "Unsupported document type",
    "Unsupported sheet type",
    "File \"%s\" cannot be found in the package",
    "All Supported",
    "%s: more stages begun than announced",
    "The text file has more rows or columns than a sheet holds; the values past row 1048576 or "
    "column XFD were not read.",
    "A text of more than 32767 characters was cut to fit the file.",
    "You've selected a single cell for print area.\r\n\r\nIf this is correct, click OK.\r\nIf "
    "you selected single cell by mistake, click Cancel, select the cell you want to include, and "
    "then click Set Print Area again.",
    "The workbook has changes that are not saved. Do you want to save them?",
};

// The function-local static is built once, on the first call, by copying every default into an
// owned string. Later edits change this copy while kDefaults stays intact for resets.
std::array<std::string, static_cast<size_t>(TResourceKey::Count)>& Table() {
  static std::array<std::string, static_cast<size_t>(TResourceKey::Count)> table = [] {
    std::array<std::string, static_cast<size_t>(TResourceKey::Count)> t;
    for (size_t i = 0; i < t.size(); ++i) t[i] = std::string(kDefaults[i]);
    return t;
  }();
  return table;
}

}  // namespace

// The reference stays valid, but a later SetResString or ResetResStrings changes the text seen
// through it.
const std::string& GetResString(TResourceKey key) {
  return Table()[static_cast<size_t>(key)];
}

void SetResString(TResourceKey key, std::string text) {
  Table()[static_cast<size_t>(key)] = std::move(text);
}

void ResetResStrings() {
  // Overwrites every entry, including ones that were never replaced.
  for (size_t i = 0; i < kDefaults.size(); ++i) Table()[i] = std::string(kDefaults[i]);
}

// Only the first "%d" is replaced, and a text without one comes back unchanged; for example,
// sSheetDefaultName with 3 gives "Sheet3".
std::string FormatResString(TResourceKey key, long long value) {
  std::string text = GetResString(key);
  const size_t pos = text.find("%d");
  if (pos != std::string::npos) text.replace(pos, 2, FormatInt(value));
  return text;
}

// Placeholders are filled left to right, and the search resumes after the inserted text, so a "%s"
// inside a value is never replaced. Extra values are ignored and unfilled "%s" stay; for example,
// sMergedAreaOverlaps with "A1:B2" and "B2:C3" reads "The merged area A1:B2 overlaps the merged
// area B2:C3 and is ignored."
std::string FormatResString(TResourceKey key, std::initializer_list<std::string_view> texts) {
  std::string text = GetResString(key);
  size_t from = 0;
  for (std::string_view value : texts) {
    const size_t pos = text.find("%s", from);
    if (pos == std::string::npos) break;
    text.replace(pos, 2, value);
    from = pos + value.size();
  }
  return text;
}

}  // namespace vantor
