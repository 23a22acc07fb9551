// Editable wrappers around interned styles. Code never changes a stored style or part: a
// wrapper clones its handle, edits the clone and interns it at the end of the edit (or goes
// back to the previous handle when the value did not change), and tells its owner.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "model/cell_styles.h"
#include "model/format_settings.h"

namespace vantor {

// Implemented by cells (through a small adapter, so a cell stays small), row and column items
// and the workbook.
class ISpreadSheetCellStyleOwner {
 public:
  virtual ~ISpreadSheetCellStyleOwner() = default;
  virtual const TSpreadSheetCustomFormatSettings& QueryFormatSettings() = 0;
  // The style's value changed.
  virtual void CellStyleChanged() = 0;
  // The wrapper's handle is about to be replaced (the place for an undo step).
  virtual void CellStyleChanging() = 0;
  // An edit finished and changed the value from one interned style to another.
  virtual void ProcessStyleChanges(TSpreadSheetCellStyleHandle* prevStyle,
                                   TSpreadSheetCellStyleHandle* newStyle) = 0;
  virtual TSpreadSheetCellStyles& QueryCellStyles() = 0;
};

class TSpreadSheetCellStyle;

// Font sub-wrappers -----------------------------------------------------------------------------

class TSpreadSheetCustomFont {
 public:
  virtual ~TSpreadSheetCustomFont() = default;

  uint8_t Charset() const { return Handle()->Charset(); }
  TColor Color() const { return Handle()->Color(); }
  const std::string& Name() const { return Handle()->Name(); }
  TFontPitch Pitch() const { return Handle()->Pitch(); }
  int Size() const { return Handle()->Size(); }
  TFontStyles Style() const { return Handle()->Style(); }
  TSpreadSheetFontScript Script() const { return Handle()->Script(); }
  // Pixels at 96 per inch.
  int Height() const { return -MulDiv(Size(), 96, 72); }

  void SetCharset(uint8_t value);
  void SetColor(TColor value);
  void SetName(const std::string& value);
  void SetPitch(TFontPitch value);
  void SetSize(int value);
  void SetStyle(TFontStyles value);
  void SetHeight(int value) { SetSize(-MulDiv(value, 72, 96)); }
  // Copies the six values (not the script) in one step.
  void Assign(const TSpreadSheetCustomFont& source);
  bool IsDefault() const;

  virtual TSpreadSheetFontHandle* Handle() const = 0;

 protected:
  virtual TSpreadSheetFonts& Fonts() const = 0;
  virtual void SetFontHandle(TSpreadSheetFontHandle* font) = 0;

 private:
  void Change(uint8_t charset, TColor color, const std::string& name, TFontPitch pitch, int size,
              TFontStyles style);
};

// The font of a style wrapper.
class TSpreadSheetCellFont final : public TSpreadSheetCustomFont {
 public:
  explicit TSpreadSheetCellFont(TSpreadSheetCellStyle& owner) : owner_(owner) {}
  TSpreadSheetCellStyle& Owner() const noexcept { return owner_; }
  TSpreadSheetFontHandle* Handle() const override;

 protected:
  TSpreadSheetFonts& Fonts() const override;
  void SetFontHandle(TSpreadSheetFontHandle* font) override;

 private:
  TSpreadSheetCellStyle& owner_;
};

// A free-standing font with its own handle (text boxes use it).
class TSpreadSheetFont final : public TSpreadSheetCustomFont {
 public:
  explicit TSpreadSheetFont(TSpreadSheetFonts& fonts)
      : fonts_(fonts), handle_(fonts.DefaultFont()) {}
  TSpreadSheetFontHandle* Handle() const override { return handle_.get(); }

 protected:
  TSpreadSheetFonts& Fonts() const override { return fonts_; }
  void SetFontHandle(TSpreadSheetFontHandle* font) override {
    handle_ = THashRef<TSpreadSheetFontHandle>(font);
  }

 private:
  TSpreadSheetFonts& fonts_;
  THashRef<TSpreadSheetFontHandle> handle_;
};

// Brush, border and data format sub-wrappers ------------------------------------------------------

class TSpreadSheetCustomBrush {
 public:
  virtual ~TSpreadSheetCustomBrush() = default;
  TColor BackgroundColor() const { return Handle()->BackgroundColor(); }
  TColor ForegroundColor() const { return Handle()->ForegroundColor(); }
  TSpreadSheetCellFillStyle Style() const { return Handle()->Style(); }
  void SetBackgroundColor(TColor value) { Change(Style(), value, ForegroundColor()); }
  void SetForegroundColor(TColor value) { Change(Style(), BackgroundColor(), value); }
  void SetStyle(TSpreadSheetCellFillStyle value) {
    Change(value, BackgroundColor(), ForegroundColor());
  }
  void Assign(const TSpreadSheetCustomBrush& source) {
    Change(source.Style(), source.BackgroundColor(), source.ForegroundColor());
  }
  bool IsDefault() const;
  virtual TSpreadSheetBrushHandle* Handle() const = 0;

 protected:
  virtual TSpreadSheetBrushes& Brushes() const = 0;
  virtual void SetBrushHandle(TSpreadSheetBrushHandle* brush) = 0;

 private:
  void Change(TSpreadSheetCellFillStyle style, TColor background, TColor foreground);
};

class TSpreadSheetCellBrush final : public TSpreadSheetCustomBrush {
 public:
  explicit TSpreadSheetCellBrush(TSpreadSheetCellStyle& owner) : owner_(owner) {}
  TSpreadSheetCellStyle& Owner() const noexcept { return owner_; }
  TSpreadSheetBrushHandle* Handle() const override;

 protected:
  TSpreadSheetBrushes& Brushes() const override;
  void SetBrushHandle(TSpreadSheetBrushHandle* brush) override;

 private:
  TSpreadSheetCellStyle& owner_;
};

// One side of a style's borders.
class TSpreadSheetCellBorder {
 public:
  TSpreadSheetCellBorder(TSpreadSheetCellStyle& owner, TcxBorder kind)
      : owner_(owner), kind_(kind) {}
  TSpreadSheetCellStyle& Owner() const noexcept { return owner_; }
  TcxBorder Kind() const noexcept { return kind_; }

  TColor Color() const;
  TSpreadSheetCellBorderStyle Style() const;
  // Set explicitly: the side is no longer one taken over from a neighbour.
  void SetColor(TColor value) { Change(Style(), value); }
  void SetStyle(TSpreadSheetCellBorderStyle value) { Change(value, Color()); }
  void Assign(const TSpreadSheetCellBorder& source) { Change(source.Style(), source.Color()); }
  void Assign(const TSpreadSheetBordersHandle& source, TcxBorder side) {
    Change(source.BorderStyle(side), source.BorderColor(side));
  }
  // No border set, automatic colour.
  void Reset() { Change(sscbsDefault, clDefault); }

 private:
  void Change(TSpreadSheetCellBorderStyle style, TColor color);
  TSpreadSheetCellStyle& owner_;
  TcxBorder kind_;
};

class TSpreadSheetCustomDataFormat {
 public:
  virtual ~TSpreadSheetCustomDataFormat() = default;
  const std::string& FormatCode() const { return Handle()->FormatCode(); }
  int FormatCodeID() const { return Handle()->FormatCodeID(); }
  // A user code (id -1).
  void SetFormatCode(const std::string& code);
  // A built-in format; an id that is not built in raises ESpreadSheetError and changes nothing.
  void SetFormatCodeID(int id);
  virtual TSpreadSheetFormatHandle* Handle() const = 0;
  virtual void SetHandle(TSpreadSheetFormatHandle* format) = 0;

 protected:
  virtual TSpreadSheetFormats& Formats() const = 0;
  virtual const TSpreadSheetCustomFormatSettings& Settings() const = 0;
};

class TSpreadSheetCellDataFormat final : public TSpreadSheetCustomDataFormat {
 public:
  explicit TSpreadSheetCellDataFormat(TSpreadSheetCellStyle& owner) : owner_(owner) {}
  TSpreadSheetCellStyle& Owner() const noexcept { return owner_; }
  bool IsDateTime() const { return Handle()->IsDateTime(); }
  bool IsText() const { return Handle()->IsText(); }
  bool IsTime() const { return Handle()->IsTime(); }
  // Formats with the current format and the owner's format settings.
  void Format(const TVariant& value, TSpreadSheetCellDataType kind,
              TSpreadSheetNumberFormatResult& result) const;
  TSpreadSheetFormatHandle* Handle() const override;
  void SetHandle(TSpreadSheetFormatHandle* format) override;

 protected:
  TSpreadSheetFormats& Formats() const override;
  const TSpreadSheetCustomFormatSettings& Settings() const override;

 private:
  TSpreadSheetCellStyle& owner_;
};

// The style wrapper -----------------------------------------------------------------------------

class TSpreadSheetCellStyle {
 public:
  // On the repository's default style.
  explicit TSpreadSheetCellStyle(ISpreadSheetCellStyleOwner& owner);
  // On the given handle, set without telling the owner.
  TSpreadSheetCellStyle(ISpreadSheetCellStyleOwner& owner, TSpreadSheetCellStyleHandle* handle);
  virtual ~TSpreadSheetCellStyle();
  TSpreadSheetCellStyle(const TSpreadSheetCellStyle&) = delete;
  TSpreadSheetCellStyle& operator=(const TSpreadSheetCellStyle&) = delete;

  ISpreadSheetCellStyleOwner& Owner() const noexcept { return *owner_; }
  TSpreadSheetCellStyles& CellStyles() const { return owner_->QueryCellStyles(); }

  // Nestable; only the outermost pair works: the first clones the handle, the last interns the
  // edited clone (or returns to the previous handle when nothing changed).
  virtual void BeginUpdate();
  virtual void EndUpdate();
  bool IsUpdating() const noexcept { return updateLockCount_ > 0; }

  TSpreadSheetCellStyleHandle* Handle() const noexcept { return handle_.get(); }
  virtual void SetHandle(TSpreadSheetCellStyleHandle* value);

  TSpreadSheetDataAlignHorz AlignHorz() const { return Handle()->AlignHorz(); }
  int AlignHorzIndent() const { return Handle()->AlignHorzIndent(); }
  TSpreadSheetDataAlignVert AlignVert() const { return Handle()->AlignVert(); }
  bool Hidden() const { return Handle()->States().Contains(csHidden); }
  bool Locked() const { return Handle()->States().Contains(csLocked); }
  bool ShrinkToFit() const { return Handle()->States().Contains(csShrinkToFit); }
  bool WordWrap() const { return Handle()->States().Contains(csWordWrap); }
  void SetAlignHorz(TSpreadSheetDataAlignHorz value);
  // Clamped to 0..250.
  void SetAlignHorzIndent(int value);
  void SetAlignVert(TSpreadSheetDataAlignVert value);
  // Degrees as files store them: 0..90 up, 91..180 down (90 - value), 255 stacked letters.
  int Rotation() const { return Handle()->Rotation(); }
  void SetRotation(int value);
  void SetHidden(bool value) { SetState(csHidden, value); }
  void SetLocked(bool value) { SetState(csLocked, value); }
  void SetShrinkToFit(bool value) { SetState(csShrinkToFit, value); }
  void SetWordWrap(bool value) { SetState(csWordWrap, value); }
  void SetState(TSpreadSheetCellState state, bool value);

  TSpreadSheetCellFont& Font();
  TSpreadSheetCellBrush& Brush();
  TSpreadSheetCellDataFormat& DataFormat();
  TSpreadSheetCellBorder& GetBorder(TcxBorder side);
  void SetBorder(TcxBorder side, const TSpreadSheetCellBorder& value) {
    GetBorder(side).Assign(value);
  }

  bool IsDefault() const { return Handle()->IsDefault(); }
  // True sets the default style; false does nothing.
  void SetIsDefault(bool value);

  // Copies alignment, indent, brush, data format, font, states and borders in one edit; the
  // rotation stays.
  void Assign(const TSpreadSheetCellStyle& source) { Assign(*source.Handle()); }
  void Assign(const TSpreadSheetCellStyleHandle& source);
  // The row style (the column style when the row's is the default), with top and bottom
  // borders from the row and left and right ones from the column.
  void Merge(const TSpreadSheetCellStyleHandle& columnStyle,
             const TSpreadSheetCellStyleHandle& rowStyle);

  // Replacing a part of the handle: one edit, holding the new part while the style is rebuilt.
  void ReplaceFont(TSpreadSheetFontHandle* font);
  void ReplaceBrush(TSpreadSheetBrushHandle* brush);
  void ReplaceBorders(TSpreadSheetBordersHandle* borders);
  void ReplaceDataFormat(TSpreadSheetFormatHandle* format);

 protected:
  // Swaps the held handle and tells the owner as the update state asks.
  void SwapHandle(TSpreadSheetCellStyleHandle* value);
  ISpreadSheetCellStyleOwner* owner_;
  THashRef<TSpreadSheetCellStyleHandle> handle_;
  THashRef<TSpreadSheetCellStyleHandle> prevHandle_;
  int updateLockCount_ = 0;

 private:
  std::array<std::unique_ptr<TSpreadSheetCellBorder>, 4> borders_;
  std::unique_ptr<TSpreadSheetCellBrush> brush_;
  std::unique_ptr<TSpreadSheetCellDataFormat> dataFormat_;
  std::unique_ptr<TSpreadSheetCellFont> font_;
};

// The workbook's default cell style: its handle is always the repository's default style, which
// it changes in place (and whose key it then recalculates).
class TSpreadSheetDefaultCellStyle final : public TSpreadSheetCellStyle {
 public:
  explicit TSpreadSheetDefaultCellStyle(ISpreadSheetCellStyleOwner& owner)
      : TSpreadSheetCellStyle(owner) {}
  // The workbook that now holds the style (a loaded document swapped in).
  void SetOwner(ISpreadSheetCellStyleOwner& owner) noexcept { owner_ = &owner; }
  void BeginUpdate() override { ++updateLockCount_; }
  void EndUpdate() override;
  // Copies the value of `value` into the default style object.
  void SetHandle(TSpreadSheetCellStyleHandle* value) override;
  // Back to default parts and attributes.
  void Reset();
};

// The style of a row or column item.
class TSpreadSheetTableItemStyle final : public TSpreadSheetCellStyle {
 public:
  using TSpreadSheetCellStyle::TSpreadSheetCellStyle;
};

class TSpreadSheetConditionalFormattingDataBar;

// The look of a cell after conditional formatting.
class TSpreadSheetCellDisplayStyle final : public TSpreadSheetCellStyle {
 public:
  using TSpreadSheetCellStyle::TSpreadSheetCellStyle;
  const TSpreadSheetConditionalFormattingDataBar* DataBar = nullptr;
  int IconIndex = -1;
  bool ShowCellValue = true;
};

}  // namespace vantor
