// Small value types shared by the whole document model.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>

namespace vantor {

// A set of members of a small enumeration, one bit per member (bit 0 is the first member).
template <class E>
class TEnumSet {
 public:
  constexpr TEnumSet() = default;
  constexpr TEnumSet(std::initializer_list<E> items) {
    for (E e : items) Include(e);
  }
  constexpr bool Contains(E e) const { return (bits_ & Bit(e)) != 0; }
  constexpr void Include(E e) { bits_ |= Bit(e); }
  constexpr void Exclude(E e) { bits_ &= ~Bit(e); }
  constexpr bool Empty() const { return bits_ == 0; }
  constexpr void Clear() { bits_ = 0; }
  constexpr uint32_t Bits() const { return bits_; }
  constexpr TEnumSet& operator+=(TEnumSet other) {
    bits_ |= other.bits_;
    return *this;
  }
  constexpr TEnumSet operator+(TEnumSet other) const {
    TEnumSet r = *this;
    r += other;
    return r;
  }
  constexpr bool operator==(const TEnumSet&) const = default;

 private:
  static constexpr uint32_t Bit(E e) { return uint32_t{1} << static_cast<unsigned>(e); }
  uint32_t bits_ = 0;
};

enum TSpreadSheetCellDataType : uint8_t {
  cdtBlank,
  cdtBoolean,
  cdtError,
  cdtCurrency,
  cdtFloat,
  cdtDateTime,
  cdtInteger,
  cdtString,
  cdtFormula
};

enum TSpreadSheetFormulaErrorCode : uint8_t {
  ecNone,
  ecNull,
  ecDivByZero,
  ecValue,
  ecRefErr,
  ecName,
  ecNUM,
  ecNA
};
constexpr int kErrorCodeCount = 8;

// The text of an error code ("#N/A"); empty for ecNone.
const std::string& ErrorCodeText(TSpreadSheetFormulaErrorCode code);
// The workbook's text of a Boolean: "FALSE" or "TRUE".
const std::string& BooleanText(bool value);

enum TDefaultBoolean : uint8_t { bFalse, bTrue, bDefault };

enum TSpreadSheetDateTimeSystem : uint8_t { dts1900, dts1904, dtsDefault };

enum TSpreadSheetChange : uint8_t {
  sscData,
  sscLayout,
  sscZoom,
  sscStyle,
  sscDimension,
  sscOptionsPrint,
  sscModified,
  sscBiDiMode,
  sscMetadata
};
using TSpreadSheetChanges = TEnumSet<TSpreadSheetChange>;

enum TSpreadSheetState : uint8_t {
  sssReading,
  sssReadingCells,
  sssReadingFromClipboard,
  sssWriting,
  sssExporting,
  sssBiDiModeChanging
};
using TSpreadSheetStates = TEnumSet<TSpreadSheetState>;

enum TSpreadSheetFormulaOperation : uint8_t {
  opAdd,
  opSub,
  opMul,
  opDiv,
  opPower,
  opConcat,
  opLT,
  opLE,
  opEQ,
  opGE,
  opGT,
  opNE,
  opIsect,
  opUnion,
  opRange,
  opUplus,
  opUminus,
  opPercent,
  opParen
};
constexpr int kFormulaOperationCount = 19;

// 32-bit colour 0x00BBGGRR; clDefault means "automatic".
using TColor = uint32_t;
constexpr TColor clDefault = 0x20000000;

// Largest row and column index of a sheet.
constexpr int kMaxRowIndex = 1048575;
constexpr int kMaxColumnIndex = 16383;

// A cell area, both ends included.
struct TRect {
  int Left = 0, Top = 0, Right = -1, Bottom = -1;
  bool operator==(const TRect&) const = default;
};

}  // namespace vantor
