// Localisable texts of the system, looked up by key. One table for the whole program so that a
// translation replaces texts in one place.
#pragma once

#include <string>
#include <string_view>

namespace vantor {

enum class TResourceKey {
  sSheetDefaultName,         // "Sheet%d"
  sBoolTrue,                 // "True": typed text recognised as a Boolean
  sBoolFalse,                // "False"
  sCannotChangePartOfArray,  // "You cannot change part of an array."
  sCannotRenameSheet,        // shown by the shell when a rename is refused
  sInternalListError,        // "TDynamicItemList.InsertItem"
  sCurrencyOutOfRange,
  sDateOutOfRange,
  sInvalidCastActiveSheet,
  sRowIndexOutOfRange,
  sColumnIndexOutOfRange,
  Count
};

const std::string& GetResString(TResourceKey key);
// Replaces a resource text (a translation); the default table is restored by ResetResStrings.
void SetResString(TResourceKey key, std::string text);
void ResetResStrings();

// Fills the first "%d" of a resource text with a number.
std::string FormatResString(TResourceKey key, long long value);

}  // namespace vantor
