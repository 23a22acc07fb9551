/*
 * Tests the native clipboard form, which CopyCells writes and which ReadClipboardNative and
 * PasteCells read. TPayloadLayout writes such a payload section by section: signature, versions,
 * bounds, styles, cells, merged areas, then column and row items. A test can spoil one field, and
 * Build writes it even when it contradicts the rest. ExpectRefused pastes such bytes and requires
 * an ESpreadSheetError with the corruption message, plus an unchanged cell count and whole-sheet
 * snapshot. So a bad payload must be refused before it writes anything, and the text form must not
 * be used in its place. A sweep over every truncation of a real payload, and a check that the
 * native form wins over text, complete the tests.
 */
#include "annotations/clipboard_native.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "annotations/clipboard_cells.h"
#include "annotations/clipboard_limits.h"
#include "annotations/clipboard_test_support.h"
#include "model/exceptions.h"
#include "model/merged_cells.h"
#include "model/style_stream.h"

namespace vantor {
namespace {

using testing_clipboard::NewBook;

// Writes payloads field by field, so a test can get exactly one thing wrong.
struct TPayloadLayout {
  // The payload starts with the first 8 bytes of kClipboardNativeMagic; the "magic" case changes
  // one of them.
  std::vector<uint8_t> magic{kClipboardNativeMagic, kClipboardNativeMagic + 8};
  uint32_t version = kClipboardNativeVersion;
  uint32_t styleVersion = kNativeStreamVersion;
  // These bounds limit every index that follows: rows run 0 to 2 and columns 0 to 1, so row 3 or
  // column 2 is outside.
  uint32_t rows = 3, columns = 2;
  uint32_t styleCount = 1;
  // fontSize and rotation go into the single style that Build writes, so bad values inside the
  // style stream can be tested too.
  int fontSize = 11;
  int rotation = 0;
  // value holds the raw bytes after the type byte; cell 0's bytes read back as Integer 7, and cell
  // 1's read back as "hi", a four-byte length followed by the characters.
  struct TCell {
    uint32_t row, column, style;
    uint8_t type;
    std::vector<uint8_t> value;
  };
  std::vector<TCell> cells{{0, 0, 0, cdtInteger, {7, 0, 0, 0}},
                           {1, 1, 0, cdtString, {2, 0, 0, 0, 'h', 'i'}}};
  std::optional<uint32_t> cellCount;  // the written count when it is to lie
  // Left, top, right, bottom: columns 0 to 1 of row 0, which fits the 3 by 2 bounds.
  std::vector<std::array<uint32_t, 4>> merged{{0, 0, 1, 0}};
  // Set only to write a merged count that disagrees with merged, as with cellCount.
  std::optional<uint32_t> mergedCount;
  // Index 1 with style 0; this reads back as ColumnStyles[0].Index == 1.
  std::vector<std::array<uint32_t, 2>> columnItems{{1, 0}};
  std::optional<uint32_t> columnItemCount;
  std::vector<std::array<uint32_t, 2>> rowItems;
  // Bytes written after the last section; even one must cause the payload to be refused.
  std::vector<uint8_t> trailer;

  std::vector<uint8_t> Build() const {
    // The writer gets styleVersion, the same value written into the header, so the style record is
    // written for that version.
    TBinaryStreamWriter w(static_cast<int>(styleVersion));
    for (uint8_t b : magic) w.WriteByte(b);
    w.WriteUInt32(version);
    w.WriteUInt32(styleVersion);
    w.WriteUInt32(rows);
    w.WriteUInt32(columns);
    w.WriteUInt32(styleCount);
    TSpreadSheetCellStyles styles;
    auto font = styles.Fonts().CreateFont();
    font->SetSize(fontSize);
    // The font is interned into the style table before the style that uses it is made.
    THashRef<TSpreadSheetFontHandle> interned(styles.Fonts().AddFont(std::move(font)));
    auto style = styles.CreateStyle(interned.get());
    style->SetRotation(rotation);
    // One style is written whatever the count says.
    if (styleCount > 0) style->SaveToStream(w);
    // The real cell count is written unless cellCount overrides it, so the count can claim more
    // cells than follow.
    w.WriteUInt32(cellCount.value_or(static_cast<uint32_t>(cells.size())));
    for (const TCell& c : cells) {
      w.WriteUInt32(c.row);
      w.WriteUInt32(c.column);
      w.WriteUInt32(c.style);
      w.WriteByte(c.type);
      for (uint8_t b : c.value) w.WriteByte(b);
    }
    w.WriteUInt32(mergedCount.value_or(static_cast<uint32_t>(merged.size())));
    for (const auto& m : merged)
      for (uint32_t v : m) w.WriteUInt32(v);
    w.WriteUInt32(columnItemCount.value_or(static_cast<uint32_t>(columnItems.size())));
    for (const auto& item : columnItems)
      for (uint32_t v : item) w.WriteUInt32(v);
    // Row items get no count override; their cases change the items themselves.
    w.WriteUInt32(static_cast<uint32_t>(rowItems.size()));
    for (const auto& item : rowItems)
      for (uint32_t v : item) w.WriteUInt32(v);
    for (uint8_t b : trailer) w.WriteByte(b);
    return w.Data();
  }
};

// The double's bits go out least significant byte first, and bit_cast keeps NaN and infinity
// exact; for example 1.0 becomes seven zero bytes followed by 0xF0 and 0x3F.
std::vector<uint8_t> Float(double value) {
  const auto bits = std::bit_cast<uint64_t>(value);
  std::vector<uint8_t> out;
  for (int i = 0; i < 8; ++i) out.push_back(static_cast<uint8_t>(bits >> (8 * i)));
  return out;
}

class ClipboardNativeTest : public ::testing::Test {
 protected:
  // A text cell, an integer and a merge give the no-change check something that a wrong paste
  // would alter.
  void SetUp() override {
    view.CreateCell(0, 0).SetAsString("keep");
    view.CreateCell(2, 1).SetAsInteger(3);
    view.MergedCells().Add(TRect{0, 5, 1, 5});
  }
  // Everything a paste could change, in one comparable value.
  std::vector<uint8_t> Fingerprint() const {
    return WriteClipboardNative(view, TRect{0, 0, kMaxColumnIndex, kMaxRowIndex});
  }
  void ExpectRefused(const std::vector<uint8_t>& bytes, const std::string& what) {
    const std::vector<uint8_t> before = Fingerprint();
    const size_t cells = view.CellCount();
    TClipboardPayload payload;
    // This text would overwrite "keep" at A1 if it were pasted, so using it as a fallback shows up
    // in the snapshot.
    payload.text = "text that must not be used";
    payload.native = bytes;
    try {
      PasteCells(view, 0, 0, payload);
      // ADD_FAILURE does not abort, so the state checks still run and the loop goes on to the next
      // case.
      ADD_FAILURE() << what << ": accepted";
    } catch (const ESpreadSheetError& e) {
      EXPECT_STREQ(e.what(), "Document is corrupted") << what;
    }
    EXPECT_EQ(view.CellCount(), cells) << what;
    // The snapshot covers the whole sheet, so a partial write anywhere fails even if the cell
    // count happens to match.
    EXPECT_EQ(Fingerprint(), before) << what;
  }

  std::unique_ptr<TSpreadSheet> book = NewBook();
  TSpreadSheetTableView& view = *book->ActiveSheetAsTable();
};

TEST_F(ClipboardNativeTest, HandWrittenPayloadIsRead) {
  // The untouched layout must read back in full, so each hostile case differs from a valid payload
  // only in what its spoil changes.
  const TClipboardNativeCells cells = ReadClipboardNative(TPayloadLayout{}.Build());
  EXPECT_EQ(cells.RowCount, 3);
  EXPECT_EQ(cells.ColumnCount, 2);
  ASSERT_EQ(cells.Cells.size(), 2u);
  EXPECT_EQ(cells.Cells[0].Integer, 7);
  EXPECT_EQ(cells.Cells[1].Text, "hi");
  EXPECT_EQ(cells.MergedAreas, (std::vector<TRect>{{0, 0, 1, 0}}));
  ASSERT_EQ(cells.ColumnStyles.size(), 1u);
  EXPECT_EQ(cells.ColumnStyles[0].Index, 1);
  EXPECT_TRUE(cells.RowStyles.empty());
}

// name labels failures; spoil edits a default layout in place.
struct THostileCase {
  const char* name;
  std::function<void(TPayloadLayout&)> spoil;
};

TEST_F(ClipboardNativeTest, MalformedPayloadsAreRefusedBeforeAnythingChanges) {
  const THostileCase cases[] = {
      {"magic", [](TPayloadLayout& s) { s.magic[0] = 'X'; }},
      {"newer layout", [](TPayloadLayout& s) { s.version = kClipboardNativeVersion + 1; }},
      {"style stream version 0", [](TPayloadLayout& s) { s.styleVersion = 0; }},
      {"newer style stream", [](TPayloadLayout& s) { s.styleVersion = kNativeStreamVersion + 1; }},
      {"no rows", [](TPayloadLayout& s) { s.rows = 0; }},
      {"too many rows", [](TPayloadLayout& s) { s.rows = kMaxRowIndex + 2; }},
      {"too many columns", [](TPayloadLayout& s) { s.columns = kMaxColumnIndex + 2; }},
      {"huge style count", [](TPayloadLayout& s) { s.styleCount = 0xFFFFFFFF; }},
      {"style count past the data", [](TPayloadLayout& s) { s.styleCount = 4; }},
      {"font size 0", [](TPayloadLayout& s) { s.fontSize = 0; }},
      {"huge font size", [](TPayloadLayout& s) { s.fontSize = 0x7FFFFFFF; }},
      {"rotation", [](TPayloadLayout& s) { s.rotation = -100000; }},
      {"huge cell count", [](TPayloadLayout& s) { s.cellCount = 0xFFFFFFFF; }},
      {"cell count past the data", [](TPayloadLayout& s) { s.cellCount = 3; }},
      {"cell row outside", [](TPayloadLayout& s) { s.cells[0].row = 3; }},
      {"cell column outside", [](TPayloadLayout& s) { s.cells[1].column = 0xFFFFFFFF; }},
      {"cells out of order", [](TPayloadLayout& s) { std::swap(s.cells[0], s.cells[1]); }},
      {"same cell twice", [](TPayloadLayout& s) { s.cells[1] = s.cells[0]; }},
      {"style index", [](TPayloadLayout& s) { s.cells[0].style = 1; }},
      {"data type", [](TPayloadLayout& s) { s.cells[0].type = cdtFormula + 1; }},
      {"boolean",
       [](TPayloadLayout& s) {
         s.cells[0] = {0, 0, 0, cdtBoolean, {2}};
       }},
      {"error code",
       [](TPayloadLayout& s) {
         // kErrorCodeCount is the first code that must be refused.
         s.cells[0] = {0, 0, 0, cdtError, {kErrorCodeCount}};
       }},
      {"NaN",
       [](TPayloadLayout& s) {
         // NaN and infinity go through Float, so the reader sees their exact bit patterns.
         s.cells[0] = {0, 0, 0, cdtFloat, Float(std::numeric_limits<double>::quiet_NaN())};
       }},
      {"infinite date",
       [](TPayloadLayout& s) {
         s.cells[0] = {0, 0, 0, cdtDateTime, Float(std::numeric_limits<double>::infinity())};
       }},
      {"string longer than the data",
       [](TPayloadLayout& s) { s.cells[1].value = {0xFF, 0xFF, 0xFF, 0x7F, 'h', 'i'}; }},
      {"string over the limit",
       [](TPayloadLayout& s) { s.cells[1].value = {0x01, 0x00, 0x00, 0x01, 'h', 'i'}; }},
      {"invalid UTF-8", [](TPayloadLayout& s) { s.cells[1].value = {2, 0, 0, 0, 0xC3, 0x28}; }},
      {"empty formula",
       [](TPayloadLayout& s) {
         // A formula whose length is zero.
         s.cells[1] = {1, 1, 0, cdtFormula, {0, 0, 0, 0}};
       }},
      {"huge merged count", [](TPayloadLayout& s) { s.mergedCount = 0xFFFFFFFF; }},
      {"merged single cell",
       [](TPayloadLayout& s) {
         s.merged[0] = {1, 1, 1, 1};
       }},
      {"merged reversed",
       [](TPayloadLayout& s) {
         // Left is greater than right.
         s.merged[0] = {1, 0, 0, 0};
       }},
      {"merged outside",
       [](TPayloadLayout& s) {
         // Right column 2 is past the last column, 1.
         s.merged[0] = {0, 0, 2, 0};
       }},
      {"huge column item count", [](TPayloadLayout& s) { s.columnItemCount = 0xFFFFFFFF; }},
      {"column item outside",
       [](TPayloadLayout& s) {
         s.columnItems[0] = {2, 0};
       }},
      {"column item style",
       [](TPayloadLayout& s) {
         // Style 1 is named, but only style 0 was written.
         s.columnItems[0] = {0, 1};
       }},
      {"column items out of order",
       [](TPayloadLayout& s) {
         s.columnItems = {{1, 0}, {0, 0}};
       }},
      {"row item outside",
       [](TPayloadLayout& s) {
         s.rowItems = {{3, 0}};
       }},
      {"same row item twice",
       [](TPayloadLayout& s) {
         s.rowItems = {{1, 0}, {1, 0}};
       }},
      {"trailing byte", [](TPayloadLayout& s) { s.trailer = {0}; }},
  };
  // Each case starts from a fresh layout, so no case inherits another's spoil.
  for (const THostileCase& c : cases) {
    TPayloadLayout layout;
    c.spoil(layout);
    ExpectRefused(layout.Build(), c.name);
  }
}

TEST_F(ClipboardNativeTest, EveryTruncationOfARealPayloadIsRefused) {
  auto source = NewBook();
  TSpreadSheetTableView& sheet = *source->ActiveSheetAsTable();
  sheet.CreateCell(0, 0).SetAsString("text");
  sheet.CreateCell(0, 1).SetAsFloat(1.5);
  sheet.CreateCell(1, 0).SetText("=A1", true);
  sheet.CreateCell(1, 1).EditStyle([](TSpreadSheetCellStyle& s) { s.Font().SetSize(20); });
  sheet.MergedCells().Add(TRect{2, 0, 3, 1});
  // Columns 0 to 3 of rows 0 to 1, holding text, a float, a formula, a styled empty cell and a
  // merge, so the cut points fall in every section.
  const std::vector<uint8_t> bytes = CopyCells(sheet, TRect{0, 0, 3, 1}).native;
  // The whole payload must be valid, so each refusal below comes from the cut alone.
  ASSERT_NO_THROW(ReadClipboardNative(bytes));
  // Lengths run from 1 to one byte short of the full payload.
  for (size_t size = 1; size < bytes.size(); ++size)
    ExpectRefused(std::vector<uint8_t>(bytes.begin(), bytes.begin() + static_cast<long>(size)),
                  "cut at " + std::to_string(size));
}

TEST_F(ClipboardNativeTest, TextIsUsedOnlyWithoutThePrivateForm) {
  TClipboardPayload payload;
  payload.text = "from text";
  PasteCells(view, 10, 0, payload);
  EXPECT_EQ(view.GetCell(10, 0)->AsString(), "from text");
  payload.native = TPayloadLayout{}.Build();
  // With native bytes present, the default layout's integer 7 lands at (20,0) and the text is
  // ignored.
  PasteCells(view, 20, 0, payload);
  EXPECT_EQ(view.GetCell(20, 0)->AsInteger(), 7);
}

}  // namespace
}  // namespace vantor
