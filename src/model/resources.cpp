#include "model/resources.h"

#include <array>

#include "platform/numbers.h"

namespace vantor {
namespace {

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
};

std::array<std::string, static_cast<size_t>(TResourceKey::Count)>& Table() {
  static std::array<std::string, static_cast<size_t>(TResourceKey::Count)> table = [] {
    std::array<std::string, static_cast<size_t>(TResourceKey::Count)> t;
    for (size_t i = 0; i < t.size(); ++i) t[i] = std::string(kDefaults[i]);
    return t;
  }();
  return table;
}

}  // namespace

const std::string& GetResString(TResourceKey key) {
  return Table()[static_cast<size_t>(key)];
}

void SetResString(TResourceKey key, std::string text) {
  Table()[static_cast<size_t>(key)] = std::move(text);
}

void ResetResStrings() {
  for (size_t i = 0; i < kDefaults.size(); ++i) Table()[i] = std::string(kDefaults[i]);
}

std::string FormatResString(TResourceKey key, long long value) {
  std::string text = GetResString(key);
  const size_t pos = text.find("%d");
  if (pos != std::string::npos) text.replace(pos, 2, FormatInt(value));
  return text;
}

}  // namespace vantor
