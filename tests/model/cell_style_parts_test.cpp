// Style parts, the repository, keys and the native stream form.
#include <gtest/gtest.h>

#include "model/exceptions.h"
#include "model/lookup3.h"
#include "model/spreadsheet.h"
#include "model/table_view.h"
#include "support/test_locales.h"

namespace vantor {
namespace {

// Weight orders the styles for conflicts between neighbours, with sscbsNone at 1 above only
// sscbsDefault at 0. Thickness is 1 for the styles up to thin, 2 for the medium ones, 3 for thick
// and double and 0 for none.
TEST(CellStylePartsTest, BorderWeightAndThicknessFollowTheTable) {
  struct Row {
    TSpreadSheetCellBorderStyle style;
    int weight, thickness;
  } const table[] = {
      {sscbsDefault, 0, 1},        {sscbsHair, 2, 1},
      {sscbsDotted, 3, 1},         {sscbsDashDotDot, 4, 1},
      {sscbsDashDot, 5, 1},        {sscbsDashed, 6, 1},
      {sscbsThin, 7, 1},           {sscbsMediumDashDotDot, 8, 2},
      {sscbsSlantedDashDot, 9, 2}, {sscbsMediumDashDot, 10, 2},
      {sscbsMediumDashed, 11, 2},  {sscbsMedium, 12, 2},
      {sscbsThick, 13, 3},         {sscbsDouble, 14, 3},
      {sscbsNone, 1, 0},
  };
  for (const Row& row : table) {
    SCOPED_TRACE(static_cast<int>(row.style));
    EXPECT_EQ(BorderStyleWeight(row.style), row.weight);
    EXPECT_EQ(BorderStyleThickness(row.style), row.thickness);
  }
  // A value outside the enumeration reads as "no border set", never past the table.
  EXPECT_EQ(BorderStyleWeight(static_cast<TSpreadSheetCellBorderStyle>(200)), 0);
  // Value 15 is one past the enumeration and gets the default's thickness of 1.
  EXPECT_EQ(BorderStyleThickness(static_cast<TSpreadSheetCellBorderStyle>(15)), 1);
}

TEST(CellStylePartsTest, PartDefaults) {
  TSpreadSheetCellStyles styles;
  const TSpreadSheetFontHandle& font = *styles.Fonts().DefaultFont();
  EXPECT_EQ(font.Name(), "Calibri");
  EXPECT_EQ(font.Size(), 11);
  EXPECT_EQ(font.Charset(), 1);
  EXPECT_EQ(font.Color(), clDefault);
  EXPECT_EQ(font.Pitch(), fpDefault);
  EXPECT_EQ(font.Script(), fsNone);
  EXPECT_TRUE(font.Style().Empty());
  const TSpreadSheetBrushHandle& brush = *styles.Brushes().DefaultBrush();
  EXPECT_EQ(brush.BackgroundColor(), clDefault);
  EXPECT_EQ(brush.ForegroundColor(), clDefault);
  EXPECT_EQ(brush.Style(), sscfsSolid);
  const TSpreadSheetBordersHandle& borders = *styles.Borders().DefaultBorders();
  for (TcxBorder side : kAllBorders) {
    EXPECT_EQ(borders.BorderColor(side), clDefault);
    EXPECT_FALSE(borders.BorderIsAuto(side));
    EXPECT_EQ(borders.BorderStyle(side), sscbsDefault);
  }
  EXPECT_EQ(styles.Formats().DefaultFormat()->FormatCodeID(), 0);
  const TSpreadSheetCellStyleHandle& style = *styles.DefaultStyle();
  EXPECT_TRUE(style.IsDefault());
  EXPECT_EQ(style.AlignHorz(), ssahGeneral);
  EXPECT_EQ(style.AlignHorzIndent(), 0);
  EXPECT_EQ(style.AlignVert(), ssavBottom);
  EXPECT_EQ(style.Rotation(), 0);
  EXPECT_EQ(style.States(), TSpreadSheetCellStates{csLocked});
  EXPECT_EQ(style.Font(), styles.Fonts().DefaultFont());
  EXPECT_TRUE(styles.Palette().empty());
  // ItemCount stays 0 although a default style exists.
  EXPECT_EQ(styles.ItemCount(), 0u);  // the default style is kept outside the table
}

TEST(CellStylePartsTest, FontSizeAndPixelHeight) {
  // Size = -MulDiv(h, 72, 96) and h = -MulDiv(s, 96, 72), rounded like MulDiv.
  EXPECT_EQ(MulDiv(11, 96, 72), 15);    // 14.67
  EXPECT_EQ(MulDiv(-15, 72, 96), -11);  // -11.25
  EXPECT_EQ(MulDiv(-14, 72, 96), -11);  // -10.5 rounds away from zero
  // A zero divisor yields -1 instead of a division fault.
  EXPECT_EQ(MulDiv(1, 1, 0), -1);
  TSpreadSheetCellStyles styles;
  TSpreadSheetFont font(styles.Fonts());
  // A new font has the default size 11, so its height is -MulDiv(11, 96, 72) = -15.
  EXPECT_EQ(font.Height(), -15);
  font.SetHeight(-16);
  // Height -16 gives size -MulDiv(-16, 72, 96) = 12.
  EXPECT_EQ(font.Size(), 12);
  font.SetSize(10);
  // Size 10 gives height -MulDiv(10, 96, 72) = -13, since 960 / 72 = 13.33 rounds to 13.
  EXPECT_EQ(font.Height(), -13);
}

TEST(CellStylePartsTest, FontNamesMatchIgnoringCaseWithOneKey) {
  TSpreadSheetCellStyles styles;
  auto upper = styles.Fonts().CreateFont();
  upper->SetName("CALIBRI");
  // Interning ignores case: the upper-case name matches the default font and returns its handle
  // instead of a new one.
  EXPECT_EQ(styles.Fonts().AddFont(std::move(upper)), styles.Fonts().DefaultFont());
  auto greek = styles.Fonts().CreateFont();
  greek->SetName("\xCE\x91\xCE\xA1\xCE\x99\xCE\x91\xCE\x9B");  // ΑΡΙΑΛ
  auto greekLower = styles.Fonts().CreateFont();
  greekLower->SetName("\xCE\xB1\xCF\x81\xCE\xB9\xCE\xB1\xCE\xBB");  // αριαλ
  TSpreadSheetFontHandle* a = styles.Fonts().AddFont(std::move(greek));
  TSpreadSheetFontHandle* b = styles.Fonts().AddFont(std::move(greekLower));
  // Case folding reaches beyond ASCII, so both Greek spellings intern to one handle.
  EXPECT_EQ(a, b);
}

// The key of a font: the case-folded UTF-16 name, then charset (1), colour (4), size (4),
// pitch (1), style bits (1) and script (1), little-endian, chained lookup3.
TEST(CellStylePartsTest, KeysAreBuiltFromValuesNeverFromAddresses) {
  TSpreadSheetCellStyles styles;
  auto font = styles.Fonts().CreateFont();
  font->SetName("Arial");
  font->SetColor(0x00112233);
  font->SetSize(14);
  font->SetStyle({fsBold, fsUnderline});
  font->SetScript(fsSubscript);
  TSpreadSheetFontHandle* stored = styles.Fonts().AddFont(std::move(font));
  const uint8_t fontBytes[] = {1, 0x33, 0x22, 0x11, 0x00, 14, 0, 0, 0, 0, 0x05, 2};
  // The font's other fields are hashed with the hash of the folded name as seed, so name and
  // fields chain into one key.
  EXPECT_EQ(stored->Key(), HashLittle(fontBytes, sizeof fontBytes, HashUtf16("arial", 0)));

  auto brush = styles.Brushes().CreateBrush();
  brush->SetForegroundColor(0x0000FFFF);
  brush->SetStyle(sscfsGray50);
  TSpreadSheetBrushHandle* fill = styles.Brushes().AddBrush(std::move(brush));
  const uint8_t brushBytes[] = {0xFF, 0xFF, 0, 0, 0, 0, 0, 0x20, 2};
  // A brush has no name, so its fields are hashed with seed 0.
  EXPECT_EQ(fill->Key(), HashLittle(brushBytes, sizeof brushBytes, 0));

  auto handle = styles.CreateStyle(stored, nullptr, fill, nullptr);
  handle->SetAlignHorz(ssahRight);
  handle->SetAlignHorzIndent(20);
  handle->SetRotation(90);
  handle->SetStates({csLocked, csWordWrap});
  TSpreadSheetCellStyleHandle* style = styles.AddStyle(std::move(handle));
  auto le32 = [](std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
  };
  // A style's key covers its alignments, indent and rotation and the keys of its four parts, then
  // one byte per state. Here the first and last state bytes are set, for csLocked and csWordWrap.
  std::vector<uint8_t> bytes{ssahRight};
  le32(bytes, 20);
  bytes.push_back(ssavBottom);
  le32(bytes, stored->Key());
  le32(bytes, styles.Formats().DefaultFormat()->Key());
  le32(bytes, fill->Key());
  le32(bytes, styles.Borders().DefaultBorders()->Key());
  le32(bytes, 90);
  for (int state : {1, 0, 0, 1}) bytes.push_back(static_cast<uint8_t>(state));
  EXPECT_EQ(style->Key(), HashLittle(bytes.data(), bytes.size(), 0));

  // The same style in another repository has the same key.
  TSpreadSheetCellStyles other;
  // Because keys come from values and part keys, a clone in a second repository gets the same key.
  EXPECT_EQ(other.AddClone(style)->Key(), style->Key());
}

TEST(CellStylePartsTest, IndentIsClampedByTheHandle) {
  TSpreadSheetCellStyles styles;
  auto style = styles.CreateStyle();
  style->SetAlignHorzIndent(300);
  // The indent is clamped to 0-250 when set: 300 reads back as 250 and -5 as 0.
  EXPECT_EQ(style->AlignHorzIndent(), 250);
  style->SetAlignHorzIndent(-5);
  EXPECT_EQ(style->AlignHorzIndent(), 0);
}

TEST(CellStylePartsTest, AddStyleReturnsTheDefaultForDefaultValues) {
  TSpreadSheetCellStyles styles;
  // A style with only default values interns to the default handle and adds no entry.
  EXPECT_EQ(styles.AddStyle(styles.CreateStyle()), styles.DefaultStyle());
  EXPECT_EQ(styles.ItemCount(), 0u);
}

TEST(CellStylePartsTest, AddCloneReinternsEveryPartInTheOtherRepository) {
  TSpreadSheetCellStyles source, target;
  auto font = source.Fonts().CreateFont();
  font->SetName("Cambria");
  auto borders = source.Borders().CreateBorders();
  borders->SetBorderStyle(bBottom, sscbsDouble);
  auto style =
      source.CreateStyle(source.Fonts().AddFont(std::move(font)), source.Formats().Add("0.00", 2),
                         nullptr, source.Borders().AddBorders(std::move(borders)));
  style->SetAlignVert(ssavCenter);
  style->SetRotation(45);
  THashRef<TSpreadSheetCellStyleHandle> original(source.AddStyle(std::move(style)));
  TSpreadSheetCellStyleHandle* clone = target.AddClone(original.get());
  THashRef<TSpreadSheetCellStyleHandle> hold(clone);
  // The clone is a separate handle owned by target, and its font belongs to target's font table,
  // not to source's.
  EXPECT_NE(clone, original.get());
  EXPECT_EQ(clone->HashTable(), &target);
  EXPECT_EQ(clone->Font()->HashTable(), &target.Fonts());
  EXPECT_EQ(clone->Font()->Name(), "Cambria");
  EXPECT_EQ(clone->DataFormat()->FormatCode(), "0.00");
  EXPECT_EQ(clone->Borders()->BorderStyle(bBottom), sscbsDouble);
  EXPECT_EQ(clone->AlignVert(), ssavCenter);
  EXPECT_EQ(clone->Rotation(), 45);
  // Cloning the same style again finds the interned clone; the default maps to target's default
  // and nullptr to nullptr.
  EXPECT_EQ(target.AddClone(original.get()), clone);
  EXPECT_EQ(target.AddClone(source.DefaultStyle()), target.DefaultStyle());
  EXPECT_EQ(target.AddClone(nullptr), nullptr);
}

TEST(CellStylePartsTest, StreamRoundTrip) {
  TSpreadSheetCellStyles source, target;
  auto font = source.Fonts().CreateFont();
  font->SetName("Sch\xC3\xB6n \xF0\x9F\x98\x80");  // a surrogate pair in UTF-16
  font->SetStyle({fsItalic, fsStrikeOut});
  font->SetScript(fsSuperscript);
  font->SetPitch(fpFixed);
  font->SetCharset(238);
  auto brush = source.Brushes().CreateBrush();
  brush->SetStyle(sscfsThinThickCrossHatch);
  brush->SetBackgroundColor(0x00ABCDEF);
  auto borders = source.Borders().CreateBorders();
  borders->SetBorderStyle(bLeft, sscbsNone);
  borders->SetBorderStyle(bRight, sscbsSlantedDashDot);
  borders->SetBorderColor(bRight, 0x000000FF);
  borders->SetBorderIsAuto(bRight, true);
  auto style = source.CreateStyle(
      source.Fonts().AddFont(std::move(font)), source.Formats().Add("[Red]0.0", -1),
      source.Brushes().AddBrush(std::move(brush)), source.Borders().AddBorders(std::move(borders)));
  style->SetAlignHorz(ssahDistributed);
  style->SetAlignVert(ssavJustify);
  style->SetAlignHorzIndent(250);
  style->SetRotation(-90);
  style->SetStates({csHidden, csShrinkToFit});
  THashRef<TSpreadSheetCellStyleHandle> written(source.AddStyle(std::move(style)));

  TBinaryStreamWriter writer;
  written->SaveToStream(writer);
  TBinaryStreamReader reader(writer.Data());
  THashRef<TSpreadSheetCellStyleHandle> read(target.CreateStyleFromStream(reader));
  // The reader must consume exactly the bytes that were written.
  EXPECT_EQ(reader.Remaining(), 0u);
  // The read style is interned in target, so it is the same handle that AddClone gives for the
  // written one, which compares every field at once.
  EXPECT_EQ(read.get(), target.AddClone(written.get()));
  EXPECT_EQ(read->Font()->Name(), "Sch\xC3\xB6n \xF0\x9F\x98\x80");
  EXPECT_EQ(read->Font()->Script(), fsSuperscript);
  EXPECT_TRUE(read->Borders()->BorderIsAuto(bRight));
  EXPECT_EQ(read->States(), (TSpreadSheetCellStates{csHidden, csShrinkToFit}));

  // The default style written and read is the default style.
  TBinaryStreamWriter plain;
  source.DefaultStyle()->SaveToStream(plain);
  TBinaryStreamReader plainReader(plain.Data());
  // The default style read back interns to target's default handle.
  EXPECT_EQ(target.CreateStyleFromStream(plainReader), target.DefaultStyle());
}

TEST(CellStylePartsTest, StreamLayoutOfTheParts) {
  TSpreadSheetCellStyles styles;
  TBinaryStreamWriter writer;
  styles.Brushes().DefaultBrush()->SaveToStream(writer);
  // Background (4), foreground (4), style (1).
  EXPECT_EQ(writer.Data(), (std::vector<uint8_t>{0, 0, 0, 0x20, 0, 0, 0, 0x20, 0}));
  TBinaryStreamWriter format;
  styles.Formats().DefaultFormat()->SaveToStream(format);
  // "General" as 7 UTF-16LE units after its length, then the id.
  std::vector<uint8_t> expected{7, 0, 0, 0};
  for (char c : std::string("General")) {
    expected.push_back(static_cast<uint8_t>(c));
    expected.push_back(0);
  }
  for (int i = 0; i < 4; ++i) expected.push_back(0);
  EXPECT_EQ(format.Data(), expected);
  TBinaryStreamWriter old(9);
  styles.Fonts().DefaultFont()->SaveToStream(old);
  // Charset, colour, size, name, pitch, style; no script before version 10.
  EXPECT_EQ(old.Data().size(), 1u + 4 + 4 + 4 + 14 + 1 + 1);
  TBinaryStreamWriter oldBorders(15);
  styles.Borders().DefaultBorders()->SaveToStream(oldBorders);
  // At version 15 each of the four sides is colour 4 plus style 1 byte.
  EXPECT_EQ(oldBorders.Data().size(), 4u * 5);  // no auto flags before version 16
}

// Unknown enumeration values become defaults instead of making the stream fail, and numbers are
// clamped to their ranges.
TEST(CellStylePartsTest, EnumerationsFromAStreamAreValidated) {
  TBinaryStreamWriter w;
  // Font: charset, colour, size, name, pitch 7, style 0xFF, script 9.
  w.WriteByte(1);
  w.WriteUInt32(clDefault);
  w.WriteInt32(11);
  w.WriteWideString("Calibri");
  w.WriteByte(7);
  w.WriteByte(0xFF);
  w.WriteByte(9);
  // Brush with fill style 200.
  w.WriteUInt32(clDefault);
  w.WriteUInt32(clDefault);
  w.WriteByte(200);
  // Borders with styles 15, 99, 255 and 14.
  for (int style : {15, 99, 255, 14}) {
    w.WriteUInt32(clDefault);
    w.WriteByte(static_cast<uint8_t>(style));
    w.WriteBoolean(false);
  }
  // Format with an id outside the built-in range.
  w.WriteWideString("0.0");
  w.WriteInt32(1000);
  // Alignment 50 and 9, indent 1000, rotation, all state bits.
  w.WriteByte(50);
  w.WriteByte(9);
  w.WriteInt32(1000);
  w.WriteInt32(0);
  w.WriteByte(0xFF);

  TSpreadSheetCellStyles styles;
  TBinaryStreamReader reader(w.Data());
  THashRef<TSpreadSheetCellStyleHandle> style(styles.CreateStyleFromStream(reader));
  EXPECT_EQ(style->Font()->Pitch(), fpDefault);
  // Of style 0xFF only the four known style bits survive.
  EXPECT_EQ(style->Font()->Style(), (TFontStyles{fsBold, fsItalic, fsUnderline, fsStrikeOut}));
  EXPECT_EQ(style->Font()->Script(), fsNone);
  EXPECT_EQ(style->Brush()->Style(), sscfsSolid);
  // Sides are read left, top, right, bottom: 15, 99 and 255 fall back to sscbsDefault, and 14
  // reads as sscbsNone.
  EXPECT_EQ(style->Borders()->BorderStyle(bLeft), sscbsDefault);
  EXPECT_EQ(style->Borders()->BorderStyle(bTop), sscbsDefault);
  EXPECT_EQ(style->Borders()->BorderStyle(bRight), sscbsDefault);
  EXPECT_EQ(style->Borders()->BorderStyle(bBottom), sscbsNone);
  // Id 1000 lies outside the built-in range and becomes -1, the id passed for the custom
  // "[Red]0.0" code above.
  EXPECT_EQ(style->DataFormat()->FormatCodeID(), -1);
  EXPECT_EQ(style->AlignHorz(), ssahGeneral);
  EXPECT_EQ(style->AlignVert(), ssavBottom);
  // Indent 1000 is clamped to 250, as SetAlignHorzIndent does.
  EXPECT_EQ(style->AlignHorzIndent(), 250);
  // Of the 0xFF state byte only the four known states remain.
  EXPECT_EQ(style->States(),
            (TSpreadSheetCellStates{csLocked, csHidden, csShrinkToFit, csWordWrap}));
}

TEST(CellStylePartsTest, DamagedStreamsAreRefused) {
  TSpreadSheetCellStyles styles;
  TBinaryStreamWriter w;
  styles.DefaultStyle()->SaveToStream(w);
  std::vector<uint8_t> bytes = w.Data();
  // Every proper prefix of a valid stream, from empty to one byte short, must throw
  // ESpreadSheetReaderError.
  for (size_t cut = 0; cut < bytes.size(); ++cut) {
    TBinaryStreamReader reader(bytes.data(), cut);
    EXPECT_THROW(styles.CreateStyleFromStream(reader), ESpreadSheetReaderError) << cut;
  }
  // A name length far beyond what is left allocates nothing and fails.
  std::vector<uint8_t> huge{1, 0, 0, 0, 0x20, 11, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0x7F};
  TBinaryStreamReader reader(huge);
  EXPECT_THROW(styles.Fonts().CreateFromStream(reader), ESpreadSheetReaderError);
  // After the failed read nothing was interned: there is still no style, and the font table still
  // has its single entry.
  EXPECT_EQ(styles.ItemCount(), 0u);
  EXPECT_EQ(styles.Fonts().ItemCount(), 1u);
}

TEST(CellStylePartsTest, OlderStreamsSkipLaterFields) {
  TSpreadSheetCellStyles styles;
  auto font = styles.Fonts().CreateFont();
  font->SetScript(fsSubscript);
  THashRef<TSpreadSheetFontHandle> sub(styles.Fonts().AddFont(std::move(font)));
  TBinaryStreamWriter w(9);
  sub->SaveToStream(w);
  TBinaryStreamReader reader(w.Data(), 9);
  // A version 9 stream has no script byte, so the subscript font reads back with default values
  // and interns to the default font.
  EXPECT_EQ(styles.Fonts().CreateFromStream(reader), styles.Fonts().DefaultFont());
}

}  // namespace
}  // namespace vantor
