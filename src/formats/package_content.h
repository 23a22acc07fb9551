// Content tests of the container formats: what a file's first bytes or its package say it is.
#pragma once

#include <cstdint>
#include <span>

namespace vantor {

// The compound document signature D0 CF 11 E0 A1 B1 1A E1.
bool HasCompoundDocumentSignature(std::span<const uint8_t> bytes);
// A compound document holding the streams "EncryptionInfo" and "EncryptedPackage".
bool IsEncryptedPackage(std::span<const uint8_t> bytes);
// A ZIP package whose relationships name an office document part (a workbook).
bool IsWorkbookPackage(std::span<const uint8_t> bytes);
// A ZIP package whose "mimetype" entry names an OpenDocument spreadsheet.
bool IsOpenDocumentSpreadsheet(std::span<const uint8_t> bytes);

}  // namespace vantor
