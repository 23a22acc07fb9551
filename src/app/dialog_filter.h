// File dialog filters as the format repository writes them ("Description|*.a;*.b|...") and the
// parts a dialog needs of them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vantor {

struct TDialogFilterItem {
  std::string Description;
  std::vector<std::string> Patterns;  // "*.csv"; empty parts dropped
};

std::vector<TDialogFilterItem> ParseDialogFilter(std::string_view filter);

// The extension a save dialog adds to a name typed without one: the one extension of the
// chosen filter item ("csv" for "*.csv"), else `fallback`.
std::string DefaultExtensionOf(const TDialogFilterItem& item, std::string_view fallback);

// `fileName` with ".extension" added when its last path part has no extension.
std::string WithDefaultExtension(const std::string& fileName, std::string_view extension);

}  // namespace vantor
