/*
 * Serializes the cells of a rectangle into the private clipboard form and reads that form back
 * into a TClipboardNativeCells. The layout is the magic, a header of four 32-bit values, the
 * distinct styles, one record per existing cell holding its offset inside the area, the merged
 * areas lying wholly inside, then the styled column items and the styled row items, with each list
 * preceded by its count. Cells refer to styles by their position in the style list. The reader
 * checks every count, index, offset and value against clipboard_limits.h and against the bytes
 * left, and throws the corrupted-document error on the first failure.
 */
#include "annotations/clipboard_native.h"

#include <bit>
#include <cmath>
#include <cstring>
#include <unordered_map>
#include <utility>

#include "annotations/clipboard_limits.h"
#include "model/cell_area.h"
#include "model/exceptions.h"
#include "model/merged_cells.h"
#include "model/resources.h"
#include "model/style_stream.h"
#include "model/table_view.h"
#include "platform/text.h"

namespace vantor {
namespace {

// Every rejection of the private form ends here, so each one surfaces as the same reader error.
[[noreturn]] void Corrupted() {
  throw ESpreadSheetReaderError(GetResString(TResourceKey::sDocumentIsCorrupted));
}

void Check(bool condition) {
  if (!condition) Corrupted();
}

// Writes the low half first, then the high half; ReadUInt64 reads them in the same order.
void WriteUInt64(TBinaryStreamWriter& writer, uint64_t value) {
  writer.WriteUInt32(static_cast<uint32_t>(value));
  writer.WriteUInt32(static_cast<uint32_t>(value >> 32));
}

void WriteUtf8(TBinaryStreamWriter& writer, const std::string& text) {
  // A value the reader would refuse is not written at all: the copy then carries the cell
  // without its text rather than a payload no paste accepts.
  const std::string_view kept =
      text.size() <= kMaxClipboardStringBytes ? std::string_view(text) : std::string_view();
  writer.WriteUInt32(static_cast<uint32_t>(kept.size()));
  for (char c : kept) writer.WriteByte(static_cast<uint8_t>(c));
}

uint64_t ReadUInt64(TBinaryStreamReader& reader) {
  // Read in its own statement because C++ leaves the evaluation order of the operands of |
  // unspecified, and the low word must be read first.
  const uint64_t low = reader.ReadUInt32();
  return low | (static_cast<uint64_t>(reader.ReadUInt32()) << 32);
}

std::string ReadUtf8(TBinaryStreamReader& reader) {
  const uint32_t size = reader.ReadUInt32();
  // The length is checked against the bytes left before the string is allocated, so a payload
  // cannot ask for a bigger buffer than it carries.
  Check(size <= kMaxClipboardStringBytes && size <= reader.Remaining());
  std::string text(size, '\0');
  for (char& c : text) c = static_cast<char>(reader.ReadByte());
  Check(IsValidUtf8(text));
  return text;
}

// A count that is followed by at least `minBytesEach` bytes per item.
uint32_t ReadCount(TBinaryStreamReader& reader, uint32_t limit, size_t minBytesEach) {
  const uint32_t count = reader.ReadUInt32();
  // Bounds the count by the bytes that remain. With 100 bytes left and 13-byte cell records, at
  // most 7 cells pass, so a large count in a small payload fails before reserve or any loop runs.
  Check(count <= limit && count <= reader.Remaining() / minBytesEach);
  return count;
}

// Refuses, for example, a font size of 0 or 410, a rotation of 361, and over-long font names or
// format codes.
void CheckStyle(const TSpreadSheetCellStyleHandle& style) {
  const TSpreadSheetFontHandle& font = *style.Font();
  Check(font.Size() >= 1 && font.Size() <= kMaxClipboardFontSize);
  Check(font.Name().size() <= kMaxClipboardFontNameBytes);
  Check(style.DataFormat()->FormatCode().size() <= kMaxClipboardFormatCodeBytes);
  Check(style.Rotation() >= -kMaxClipboardRotation && style.Rotation() <= kMaxClipboardRotation);
}

// Bytes of the smallest cell record: position, style index and data type.
constexpr size_t kMinCellBytes = 13;
// Four 32-bit edges per merged area; an item record is a 32-bit item index plus a 32-bit style
// index.
constexpr size_t kMergedAreaBytes = 16;
constexpr size_t kItemStyleBytes = 8;
// The header after the magic: layout version, style stream version, area size.
constexpr size_t kHeaderBytes = sizeof(kClipboardNativeMagic) + 16;

}  // namespace

std::vector<uint8_t> WriteClipboardNative(const TSpreadSheetTableView& view, const TRect& area) {
  // An invalid area gives an empty vector, and PasteCells then falls back to the text form.
  const TRect a = NormalizeArea(area);
  if (!IsAreaValid(a)) return {};

  std::vector<const TSpreadSheetCell*> cells;
  std::vector<const TSpreadSheetCellStyleHandle*> styles;
  std::unordered_map<const TSpreadSheetCellStyleHandle*, uint32_t> styleIndex;
  view.ForEachCell(a, [&](const TSpreadSheetCell& cell) {
    cells.push_back(&cell);
    // Styles are numbered in order of first use as cells are visited; styleIndex maps each handle
    // to its number, so a shared style is written once.
    if (styleIndex.emplace(cell.StyleHandle(), static_cast<uint32_t>(styles.size())).second)
      styles.push_back(cell.StyleHandle());
  });

  // Whole columns and whole rows carry the styles of their items as well, so that the cells
  // that do not exist keep looking the same where they are pasted.
  auto styleOf = [&](const TSpreadSheetCellStyleHandle* style) {
    const auto [it, added] = styleIndex.emplace(style, static_cast<uint32_t>(styles.size()));
    if (added) styles.push_back(style);
    return it->second;
  };
  std::vector<std::pair<uint32_t, uint32_t>> columnItems, rowItems;
  if (IsWholeColumns(a))
    view.Columns().ForEachItem(a.Left, a.Right, [&](const TSpreadSheetTableColumn& item) {
      // Only items with a style of their own are written, each with its index relative to the
      // area's first column or row.
      if (!item.HasDefaultStyle())
        columnItems.emplace_back(static_cast<uint32_t>(item.Index() - a.Left),
                                 styleOf(item.StyleHandle()));
      return true;
    });
  if (IsWholeRows(a))
    view.Rows().ForEachItem(a.Top, a.Bottom, [&](const TSpreadSheetTableRow& item) {
      if (!item.HasDefaultStyle())
        rowItems.emplace_back(static_cast<uint32_t>(item.Index() - a.Top),
                              styleOf(item.StyleHandle()));
      return true;
    });

  TBinaryStreamWriter writer;
  for (uint8_t b : kClipboardNativeMagic) writer.WriteByte(b);
  writer.WriteUInt32(kClipboardNativeVersion);
  // Stores the style stream's version so the reader can parse styles in the layout they were
  // written in.
  writer.WriteUInt32(static_cast<uint32_t>(writer.Version()));
  writer.WriteUInt32(static_cast<uint32_t>(a.Bottom - a.Top + 1));
  writer.WriteUInt32(static_cast<uint32_t>(a.Right - a.Left + 1));

  writer.WriteUInt32(static_cast<uint32_t>(styles.size()));
  for (const TSpreadSheetCellStyleHandle* style : styles) style->SaveToStream(writer);

  writer.WriteUInt32(static_cast<uint32_t>(cells.size()));
  for (const TSpreadSheetCell* cell : cells) {
    writer.WriteUInt32(static_cast<uint32_t>(cell->RowIndex() - a.Top));
    writer.WriteUInt32(static_cast<uint32_t>(cell->ColumnIndex() - a.Left));
    writer.WriteUInt32(styleIndex.at(cell->StyleHandle()));
    // After the data type byte comes a payload that depends on the type. It is one byte for
    // booleans and errors, eight for currency and numbers, four for integers, and a
    // length-prefixed UTF-8 string for strings and formula source.
    writer.WriteByte(cell->DataType());
    switch (cell->DataType()) {
      case cdtBlank:
        break;
      case cdtBoolean:
        writer.WriteBoolean(cell->AsBoolean());
        break;
      case cdtError:
        writer.WriteByte(cell->AsError());
        break;
      case cdtCurrency:
        WriteUInt64(writer, static_cast<uint64_t>(cell->AsCurrency().Scaled));
        break;
      case cdtFloat:
      case cdtDateTime:
        // Stored as the double's bit pattern, so the value comes back exactly, including the sign
        // of zero.
        WriteUInt64(writer, std::bit_cast<uint64_t>(cell->AsFloat()));
        break;
      case cdtInteger:
        writer.WriteInt32(cell->AsInteger());
        break;
      case cdtString:
        WriteUtf8(writer, cell->AsString());
        break;
      case cdtFormula:
        WriteUtf8(writer, cell->AsFormula()->SourceText());
        break;
    }
  }

  std::vector<TRect> merged;
  // Only merged areas lying wholly inside the copied area are written, relative to its top-left
  // corner; areas crossing its edge are left out.
  for (const TSpreadSheetMergedCell* item : view.MergedCells().Extract(a))
    if (AreaContainsArea(a, item->Area())) merged.push_back(item->Area());
  writer.WriteUInt32(static_cast<uint32_t>(merged.size()));
  for (const TRect& r : merged) {
    writer.WriteUInt32(static_cast<uint32_t>(r.Left - a.Left));
    writer.WriteUInt32(static_cast<uint32_t>(r.Top - a.Top));
    writer.WriteUInt32(static_cast<uint32_t>(r.Right - a.Left));
    writer.WriteUInt32(static_cast<uint32_t>(r.Bottom - a.Top));
  }
  for (const auto* items : {&columnItems, &rowItems}) {
    writer.WriteUInt32(static_cast<uint32_t>(items->size()));
    for (const auto& [index, style] : *items) {
      writer.WriteUInt32(index);
      writer.WriteUInt32(style);
    }
  }
  return writer.Data();
}

TClipboardNativeCells ReadClipboardNative(const uint8_t* data, size_t size) {
  // Input shorter than the 24-byte header, or longer than 512 MiB, is refused before any byte is
  // read.
  Check(data != nullptr && size >= kHeaderBytes && size <= kMaxClipboardNativeBytes);
  Check(std::memcmp(data, kClipboardNativeMagic, sizeof(kClipboardNativeMagic)) == 0);
  TBinaryStreamReader header(data + sizeof(kClipboardNativeMagic),
                             size - sizeof(kClipboardNativeMagic));
  // Only this exact layout version is accepted; for the style stream, any version from 1 up to the
  // one this program writes is accepted.
  Check(header.ReadUInt32() == kClipboardNativeVersion);
  const uint32_t styleVersion = header.ReadUInt32();
  Check(styleVersion >= 1 && styleVersion <= static_cast<uint32_t>(kNativeStreamVersion));
  const uint32_t rowCount = header.ReadUInt32();
  const uint32_t columnCount = header.ReadUInt32();
  // An area spans at least one cell and at most the whole sheet, and these counts bound every
  // offset read later.
  Check(rowCount >= 1 && rowCount <= static_cast<uint32_t>(kMaxRowIndex) + 1);
  Check(columnCount >= 1 && columnCount <= static_cast<uint32_t>(kMaxColumnIndex) + 1);

  TClipboardNativeCells result;
  result.RowCount = static_cast<int>(rowCount);
  result.ColumnCount = static_cast<int>(columnCount);
  result.Styles = std::make_unique<TSpreadSheetCellStyles>();

  // The body reader starts after the 24-byte header and parses styles with the version the writer
  // recorded.
  TBinaryStreamReader reader(data + kHeaderBytes, size - kHeaderBytes,
                             static_cast<int>(styleVersion));
  const uint32_t styleCount = ReadCount(reader, kMaxClipboardStyles, 1);
  for (uint32_t i = 0; i < styleCount; ++i) {
    // Styles are created in the result's own collection and checked one by one, so none reaches
    // the workbook until the paste clones it.
    THashRef<TSpreadSheetCellStyleHandle> style(result.Styles->CreateStyleFromStream(reader));
    CheckStyle(*style);
    result.StyleList.push_back(std::move(style));
  }

  const uint32_t cellCount = ReadCount(reader, kMaxClipboardCells, kMinCellBytes);
  result.Cells.reserve(cellCount);
  for (uint32_t i = 0; i < cellCount; ++i) {
    TClipboardNativeCell cell;
    const uint32_t row = reader.ReadUInt32();
    const uint32_t column = reader.ReadUInt32();
    Check(row < rowCount && column < columnCount);
    cell.Row = static_cast<int>(row);
    cell.Column = static_cast<int>(column);
    // Cells must come in strictly increasing row-major order, which also refuses duplicate
    // positions.
    if (!result.Cells.empty()) {
      const TClipboardNativeCell& last = result.Cells.back();
      Check(cell.Row > last.Row || (cell.Row == last.Row && cell.Column > last.Column));
    }
    cell.Style = reader.ReadUInt32();
    Check(cell.Style < styleCount);
    const uint8_t type = reader.ReadByte();
    Check(type <= cdtFormula);
    cell.DataType = static_cast<TSpreadSheetCellDataType>(type);
    switch (cell.DataType) {
      case cdtBlank:
        break;
      case cdtBoolean: {
        const uint8_t value = reader.ReadByte();
        Check(value <= 1);
        cell.Boolean = value != 0;
        break;
      }
      case cdtError: {
        const uint8_t value = reader.ReadByte();
        Check(value < kErrorCodeCount);
        cell.Error = static_cast<TSpreadSheetFormulaErrorCode>(value);
        break;
      }
      case cdtCurrency:
        cell.Currency = static_cast<int64_t>(ReadUInt64(reader));
        break;
      case cdtFloat:
      case cdtDateTime:
        cell.Number = std::bit_cast<double>(ReadUInt64(reader));
        // NaN and infinities are refused, so a pasted number is always finite.
        Check(std::isfinite(cell.Number));
        break;
      case cdtInteger:
        cell.Integer = reader.ReadInt32();
        break;
      case cdtString:
        cell.Text = ReadUtf8(reader);
        break;
      case cdtFormula:
        cell.Text = ReadUtf8(reader);
        Check(!cell.Text.empty());
        break;
    }
    result.Cells.push_back(std::move(cell));
  }

  const uint32_t mergedCount = ReadCount(reader, kMaxClipboardMergedAreas, kMergedAreaBytes);
  for (uint32_t i = 0; i < mergedCount; ++i) {
    const uint32_t left = reader.ReadUInt32();
    const uint32_t top = reader.ReadUInt32();
    const uint32_t right = reader.ReadUInt32();
    const uint32_t bottom = reader.ReadUInt32();
    // Edges must be in order and inside the area, and a single cell does not count as a merged
    // area.
    Check(left <= right && right < columnCount && top <= bottom && bottom < rowCount);
    Check(left != right || top != bottom);
    result.MergedAreas.push_back(TRect{static_cast<int>(left), static_cast<int>(top),
                                       static_cast<int>(right), static_cast<int>(bottom)});
  }
  for (auto [items, count] :
       {std::pair{&result.ColumnStyles, columnCount}, std::pair{&result.RowStyles, rowCount}}) {
    // Column items are bounded by the column count and row items by the row count, and within each
    // list the indices must strictly increase.
    const uint32_t itemCount = ReadCount(reader, count, kItemStyleBytes);
    for (uint32_t i = 0; i < itemCount; ++i) {
      const uint32_t index = reader.ReadUInt32();
      const uint32_t style = reader.ReadUInt32();
      Check(index < count && style < styleCount);
      Check(items->empty() || static_cast<uint32_t>(items->back().Index) < index);
      items->push_back(TClipboardNativeItemStyle{static_cast<int>(index), style});
    }
  }
  // Any bytes left after the row items make the whole form invalid.
  Check(reader.Remaining() == 0);
  return result;
}

}  // namespace vantor
