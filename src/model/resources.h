// Localisable texts of the system, looked up by key. One table for the whole program so that a
// translation replaces texts in one place.
#pragma once

#include <initializer_list>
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
  sCellIndexAlreadyExists,     // "Cell with \"%d\" index already exists"
  sMultipleSelections,         // "This command cannot be used on multiple selections or an ..."
  sDataLossOnShift,            // "To prevent possible loss of data, shifting non-blank cells ..."
  sMergedCellsWillUnmerge,     // "This operation will cause some merged cells to unmerge."
  sMergedCellsConfirmUnmerge,  // "... Do you wish to continue?"
  sDefinedNameSyntaxError,     // "The syntax of this name is incorrect. ..."
  sDuplicateDefinedName,       // "Duplicate name \"%s\" is found"
  sMergedAreaOverlaps,         // "The merged area %s overlaps the merged area %s and is ignored."
  sInvalidFormatCodeID,        // "The \"%d\" format code ID is invalid"
  sDocumentIsCorrupted,        // "Document is corrupted"
  sUnsupportedDocumentFormat,  // "Unsupported document format"
  sFileIsCorrupted,            // "File \"%s\" is corrupted"
  sInvalidDocumentType,        // "Unsupported document type"
  sUnsupportedSheetType,       // "Unsupported sheet type"
  sFileNotFoundInPackage,      // "File \"%s\" cannot be found in the package"
  sFileDialogAllSupported,     // "All Supported"
  sProgressStagesExceeded,     // "%s: more stages begun than announced"
  sCsvLimitReached,            // rows or columns past the sheet's end were dropped
  sXmlTextTruncated,           // a text longer than a file can hold was cut
  sSingleCellPrintArea,        // "You've selected a single cell for print area. ..."
  sSaveChangesQuestion,        // asked before unsaved changes would be lost
  Count
};

const std::string& GetResString(TResourceKey key);
// Replaces a resource text (a translation); the default table is restored by ResetResStrings.
void SetResString(TResourceKey key, std::string text);
void ResetResStrings();

// Fills the first "%d" of a resource text with a number.
std::string FormatResString(TResourceKey key, long long value);
// Fills the "%s" of a resource text with the texts, in order.
std::string FormatResString(TResourceKey key, std::initializer_list<std::string_view> texts);

}  // namespace vantor
