// The formats the workbook knows, in registration order. A format whose reader or writer is not
// there yet answers none, which loads and saves as "Unsupported document format".
#pragma once

#include <vector>

#include "formats/format.h"

namespace vantor {

// The engine's own binary form: "DXSSv2BF" and a version from 1 to 16.
class TSpreadSheetBinaryFormat : public TSpreadSheetCustomFormat {
 public:
  static const TSpreadSheetBinaryFormat& Instance();
  bool CanReadFromStream(TStream& stream) const override;
  // Each call creates a fresh plain settings object, which the caller owns through the unique_ptr.
  std::unique_ptr<TSpreadSheetFormatSettings> CreateFormatSettings() const override {
    return CreatePlainFormatSettings();
  }
  // Binary overrides no description, only the extension.
  std::string GetExt() const override { return ".bin"; }
};

// Office Open XML workbooks: a ZIP package whose relationships name a workbook part.
class TSpreadSheetXLSXFormat : public TSpreadSheetCustomFormat {
 public:
  static const TSpreadSheetXLSXFormat& Instance();
  // Accepts a stream holding either a workbook package or an encrypted package.
  bool CanReadFromStream(TStream& stream) const override;
  std::unique_ptr<TSpreadSheetFormatSettings> CreateFormatSettings() const override {
    return CreatePlainFormatSettings();
  }
  std::string GetDescription() const override { return "Excel Workbook"; }
  std::string GetExt() const override { return ".xlsx"; }
};

// Inherits the XLSX content check, so a template stream passes the same test as a workbook; only
// the description and extension tell them apart.
class TSpreadSheetXLTXFormat : public TSpreadSheetXLSXFormat {
 public:
  static const TSpreadSheetXLTXFormat& Instance();
  std::string GetDescription() const override { return "Excel Template"; }
  std::string GetExt() const override { return ".xltx"; }
};

// BIFF8 workbooks in a compound document.
class TSpreadSheetXLSFormat : public TSpreadSheetCustomFormat {
 public:
  static const TSpreadSheetXLSFormat& Instance();
  // Tests only the eight-byte compound document signature.
  bool CanReadFromStream(TStream& stream) const override;
  std::string GetDescription() const override { return "Excel 97-2003 Workbook"; }
  std::string GetExt() const override { return ".xls"; }
};

// Inherits the XLS signature check unchanged.
class TSpreadSheetXLTFormat : public TSpreadSheetXLSFormat {
 public:
  static const TSpreadSheetXLTFormat& Instance();
  std::string GetDescription() const override { return "Excel 97-2003 Template"; }
  std::string GetExt() const override { return ".xlt"; }
};

class TSpreadSheetCSVFormat : public TSpreadSheetCustomFormat {
 public:
  static const TSpreadSheetCSVFormat& Instance();
  // CSV text has no signature to test, so this format opts out of detection by content.
  bool CanCheckByContent() const override { return false; }
  std::unique_ptr<TSpreadSheetFormatSettings> CreateFormatSettings() const override {
    return CreatePlainFormatSettings();
  }
  std::string GetDescription() const override { return "Comma delimited"; }
  std::string GetExt() const override { return ".csv"; }
  // CSV is the only format here that supplies a reader, and one of two that supply a writer.
  TSpreadSheetReaderClass GetReader() const override;
  TSpreadSheetWriterClass GetWriter() const override;
};

// Declares only a description and an extension.
class TSpreadSheetHTMLFormat : public TSpreadSheetCustomFormat {
 public:
  static const TSpreadSheetHTMLFormat& Instance();
  std::string GetDescription() const override { return "Web Page"; }
  std::string GetExt() const override { return ".html"; }
};

// Inherits HTML's description, so both formats report "Web Page".
class TSpreadSheetHTMFormat : public TSpreadSheetHTMLFormat {
 public:
  static const TSpreadSheetHTMFormat& Instance();
  std::string GetExt() const override { return ".htm"; }
};

// The OpenDocument reader reads with ";" between arguments and ":" between array items.
class TSpreadSheetODSFormatSettings : public TSpreadSheetFormatSettings {
 public:
  // Starts from the plain settings and overrides the array, list and decimal separators.
  TSpreadSheetODSFormatSettings();
};

class TSpreadSheetODSFormat : public TSpreadSheetCustomFormat {
 public:
  static const TSpreadSheetODSFormat& Instance();
  bool CanReadFromStream(TStream& stream) const override;
  // Alone among these formats, ODS returns its own settings class instead of the plain one.
  std::unique_ptr<TSpreadSheetFormatSettings> CreateFormatSettings() const override {
    return std::make_unique<TSpreadSheetODSFormatSettings>();
  }
  std::string GetDescription() const override { return "OpenDocument SpreadSheet"; }
  std::string GetExt() const override { return ".ods"; }
};

// Supplies a writer but declares no content check of its own.
class TSpreadSheetTXTFormat : public TSpreadSheetCustomFormat {
 public:
  static const TSpreadSheetTXTFormat& Instance();
  std::string GetDescription() const override { return "Text Document"; }
  std::string GetExt() const override { return ".txt"; }
  TSpreadSheetWriterClass GetWriter() const override;
};

// Declares only a description and an extension.
class TSpreadSheetXMLFormat : public TSpreadSheetCustomFormat {
 public:
  static const TSpreadSheetXMLFormat& Instance();
  std::string GetDescription() const override { return "XML Document"; }
  std::string GetExt() const override { return ".xml"; }
};

// The eleven formats above in registration order.
std::vector<const TSpreadSheetCustomFormat*> BuiltInFormats();

}  // namespace vantor
