// Loading a document into a workbook and saving a workbook as a document: choosing the format,
// the fixed sequence around the reader or writer, and restoring the workbook when a load fails.
#pragma once

#include <string>

#include "formats/format.h"

namespace vantor {

class TCustomSpreadSheet;

// Makes the workbook's LoadFromFile, LoadFromStream, SaveToFile and SaveToStream use the
// registered formats. Called once at start (more calls do nothing).
void RegisterDocumentFormats();

// The sequences themselves.
void LoadDocumentFromFile(TCustomSpreadSheet& book, const std::string& fileName);
// No format: the first format whose content test accepts the stream.
void LoadDocumentFromStream(TCustomSpreadSheet& book, TStream& stream,
                            const TSpreadSheetCustomFormat* format);
void SaveDocumentToFile(TCustomSpreadSheet& book, const std::string& fileName);
// No format: the native binary format.
void SaveDocumentToStream(TCustomSpreadSheet& book, TStream& stream,
                          const TSpreadSheetCustomFormat* format);

}  // namespace vantor
