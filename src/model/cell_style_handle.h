// Interned cell styles. A style is an immutable value shared by every cell that looks the same;
// a change makes a new (or finds an existing equal) style and swaps the reference.
#pragma once

#include <memory>
#include <string>

#include "model/hash_table.h"
#include "model/number_format.h"
#include "model/types.h"

namespace vantor {

enum TSpreadSheetDataAlignVert : uint8_t {
  ssavTop,
  ssavCenter,
  ssavBottom,
  ssavJustify,
  ssavDistributed
};

enum TSpreadSheetCellState : uint8_t { csLocked, csHidden, csShrinkToFit, csWordWrap };
using TSpreadSheetCellStates = TEnumSet<TSpreadSheetCellState>;

// A number format: code text and built-in id (-1 for a user code), compiled on first use.
class TSpreadSheetFormatHandle : public THashTableItem {
 public:
  TSpreadSheetFormatHandle(std::string code, int id) : code_(std::move(code)), id_(id) {}

  const std::string& FormatCode() const noexcept { return code_; }
  int FormatCodeID() const noexcept { return id_; }

  bool IsDateTime() const { return Formatter().IsDateTime(); }
  bool IsText() const { return Formatter().IsText(); }
  bool IsTime() const { return Formatter().IsTime(); }
  void Format(const TVariant& value, TSpreadSheetCellDataType kind,
              const TSpreadSheetCustomFormatSettings& settings,
              TSpreadSheetNumberFormatResult& result) const {
    Formatter().Format(value, kind, settings, result);
  }

 protected:
  uint32_t CalculateKey() const override;
  bool DoIsEqual(const THashTableItem& other) const override;

 private:
  const TSpreadSheetCustomNumberFormat& Formatter() const;

  std::string code_;
  int id_;
  mutable std::unique_ptr<TSpreadSheetCustomNumberFormat> formatter_;
};

class TSpreadSheetFormats : public THashTable {
 public:
  TSpreadSheetFormats();
  ~TSpreadSheetFormats() override;
  // The interned handle for a code and id; no reference taken.
  TSpreadSheetFormatHandle* Add(const std::string& code, int id);
  // The handle of a built-in id with the given regional settings.
  TSpreadSheetFormatHandle* AddBuiltIn(int id, const TSpreadSheetCustomFormatSettings& settings);
  TSpreadSheetFormatHandle* DefaultFormat() const noexcept { return defaultFormat_; }

 private:
  TSpreadSheetFormatHandle* defaultFormat_ = nullptr;  // one reference held
};

// The style of a cell, row, column or the workbook. The parts not needed yet by the model
// (fonts, fills, borders, alignment) join as the style repository grows.
class TSpreadSheetCellStyleHandle : public THashTableItem {
 public:
  explicit TSpreadSheetCellStyleHandle(TSpreadSheetFormatHandle* dataFormat);
  ~TSpreadSheetCellStyleHandle() override;

  TSpreadSheetFormatHandle* DataFormat() const noexcept { return dataFormat_; }
  TSpreadSheetDataAlignVert AlignVert() const noexcept { return alignVert_; }
  TSpreadSheetCellStates States() const noexcept { return states_; }
  bool WordWrap() const noexcept { return states_.Contains(csWordWrap); }
  bool IsDefault() const noexcept { return isDefault_; }

  // Only on a clone that is not yet interned.
  void SetDataFormat(TSpreadSheetFormatHandle* format);
  void SetAlignVert(TSpreadSheetDataAlignVert value) { alignVert_ = value; }
  void SetState(TSpreadSheetCellState state, bool on) {
    on ? states_.Include(state) : states_.Exclude(state);
  }
  std::unique_ptr<TSpreadSheetCellStyleHandle> Clone() const;

 protected:
  uint32_t CalculateKey() const override;
  bool DoIsEqual(const THashTableItem& other) const override;

 private:
  friend class TSpreadSheetCellStyles;
  TSpreadSheetFormatHandle* dataFormat_;  // one reference held
  TSpreadSheetDataAlignVert alignVert_ = ssavBottom;
  TSpreadSheetCellStates states_{csLocked};
  bool isDefault_ = false;
};

class TSpreadSheetCellStyles : public THashTable {
 public:
  TSpreadSheetCellStyles();
  ~TSpreadSheetCellStyles() override;

  // The interned style equal to `style` (the default style when it equals the default); no
  // reference taken.
  TSpreadSheetCellStyleHandle* AddStyle(std::unique_ptr<TSpreadSheetCellStyleHandle> style);
  TSpreadSheetCellStyleHandle* DefaultStyle() const noexcept { return defaultStyle_; }
  TSpreadSheetFormats& Formats() noexcept { return formats_; }

  // A style like `style` but with another number format / word wrap; no reference taken.
  TSpreadSheetCellStyleHandle* WithDataFormat(const TSpreadSheetCellStyleHandle& style,
                                              TSpreadSheetFormatHandle* format);
  TSpreadSheetCellStyleHandle* WithWordWrap(const TSpreadSheetCellStyleHandle& style, bool on);

 private:
  TSpreadSheetFormats formats_;
  TSpreadSheetCellStyleHandle* defaultStyle_ = nullptr;  // one reference held, not in the table
};

}  // namespace vantor
