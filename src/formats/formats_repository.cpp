/*
 * A process-wide list of format pointers, seeded with the built-in formats in their given order,
 * that callers grow or shrink with Register and Unregister. Find and both dialog filters walk the
 * list in that same order. So the order decides which format wins a shared extension and where
 * each format appears in a dialog.
 */
#include "formats/formats_repository.h"

#include <algorithm>

#include "formats/builtin_format_classes.h"
#include "model/resources.h"
#include "platform/text.h"

namespace vantor {

TSpreadSheetFormatsRepository& TSpreadSheetFormatsRepository::Instance() {
  // A function-local static, built on the first call, so the built-in formats are in place before
  // any Register.
  static TSpreadSheetFormatsRepository repository;
  return repository;
}

TSpreadSheetFormatsRepository::TSpreadSheetFormatsRepository() {
  // The order decides which format an extension or a content test finds first.
  for (const TSpreadSheetCustomFormat* format : BuiltInFormats()) list_.push_back(format);
}

void TSpreadSheetFormatsRepository::Register(const TSpreadSheetCustomFormat& format) {
  // Only the pointer is kept, so a registered format must outlive its registration. Registering
  // the same object twice is ignored.
  if (std::find(list_.begin(), list_.end(), &format) == list_.end()) list_.push_back(&format);
}

void TSpreadSheetFormatsRepository::Unregister(const TSpreadSheetCustomFormat& format) {
  // Removes every copy of the pointer. A format that was never registered leaves the list
  // unchanged.
  list_.erase(std::remove(list_.begin(), list_.end(), &format), list_.end());
}

std::string_view ExtractFileExt(std::string_view fileName) {
  const size_t dot = fileName.rfind('.');
  if (dot == std::string_view::npos) return {};
  const size_t slash = fileName.find_last_of("/\\");
  // A dot before the last slash belongs to a directory: "dir.v2/book" has its dot at 3 and its
  // slash at 6, so it has no extension.
  if (slash != std::string_view::npos && slash > dot) return {};
  return fileName.substr(dot);
}

const TSpreadSheetCustomFormat* TSpreadSheetFormatsRepository::Find(
    std::string_view fileName) const {
  const std::string_view ext = ExtractFileExt(fileName);
  if (ext.empty()) return nullptr;
  for (const TSpreadSheetCustomFormat* format : list_)
    if (SameTextIgnoreCase(format->GetExt(), ext)) return format;
  return nullptr;
}

namespace {

std::string FilterEntry(const TSpreadSheetCustomFormat& format) {
  const std::string ext = format.GetExt();
  return format.GetDescription() + " (*" + ext + ")|*" + ext + "|";
}

}  // namespace

std::string TSpreadSheetFormatsRepository::GetOpenDialogFilter() const {
  std::string all = GetResString(TResourceKey::sFileDialogAllSupported) + "|";
  std::string entries;
  for (const TSpreadSheetCustomFormat* format : list_) {
    // Formats that cannot be read, or have no description, stay out of both the combined entry and
    // the list.
    if (!format->GetReader() || format->GetDescription().empty()) continue;
    all += "*" + format->GetExt() + ";";
    entries += FilterEntry(*format);
  }
  // Two readable formats give the all-supported text, then "|*.a;*.b;|", then their two entries.
  return all + "|" + entries;
}

std::string TSpreadSheetFormatsRepository::GetSaveDialogFilter() const {
  std::string entries;
  for (const TSpreadSheetCustomFormat* format : list_)
    if (format->GetWriter() && !format->GetDescription().empty()) entries += FilterEntry(*format);
  return entries;
}

}  // namespace vantor
