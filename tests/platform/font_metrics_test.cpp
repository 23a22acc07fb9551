// Font measurements through fontconfig and FreeType, checked against values Excel publishes for
// its default fonts (reproduced by the installed metric-compatible families).
#include "platform/font_metrics.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace vantor {
namespace {

// ExpectedFileName is searched for inside the path FontFile returns, so any directory or extension
// matches.
struct TReferenceFont {
  const char* Family;
  double SizePoints;
  const char* ExpectedFileName;  // the metric-compatible family fontconfig substitutes
  int MaxDigitWidth;
  int Height;  // ascent + descent
};

// Excel at 96 dpi: the maximum digit width of Calibri 11 and Arial 10 is 7 pixels (the
// "8.43 characters = 64 pixels" default column width of both); the text-metric cell height
// (tmAscent + tmDescent) is 18 pixels for Calibri 11 and 16 for Arial 10.
const TReferenceFont kReferenceFonts[] = {
    {"Calibri", 11, "Carlito-Regular", 7, 18},
    {"Carlito", 11, "Carlito-Regular", 7, 18},
    {"Arial", 10, "LiberationSans-Regular", 7, 16},
    {"Liberation Sans", 10, "LiberationSans-Regular", 7, 16},
};

class FontMetricsReferenceTest : public ::testing::TestWithParam<TReferenceFont> {};

// Checks in turn that a family resolves to the expected file, then its digit width, its height,
// and the width of all ten digits.
TEST_P(FontMetricsReferenceTest, MatchesExcelsPublishedMetrics) {
  const TReferenceFont& reference = GetParam();
  TFontMetricsService& service = TFontMetricsService::Default();
  const TFontDescription font{reference.Family, reference.SizePoints};
  EXPECT_NE(service.FontFile(font).find(reference.ExpectedFileName), std::string::npos)
      << service.FontFile(font);
  EXPECT_EQ(service.MaxDigitWidth(font), reference.MaxDigitWidth);
  EXPECT_EQ(service.Metrics(font).Height(), reference.Height);
  // The digits of both families are tabular: ten digits take ten maximum digit widths.
  EXPECT_EQ(service.TextWidth(font, "0123456789"), 10 * reference.MaxDigitWidth);
}

// gtest parameter names allow only letters, digits and underscores, so spaces are removed and the
// size is appended. "Liberation Sans" at 10 becomes "LiberationSans10". Any size other than 11 is
// labelled 10, which fits this table.
INSTANTIATE_TEST_SUITE_P(ExcelDefaults, FontMetricsReferenceTest,
                         ::testing::ValuesIn(kReferenceFonts),
                         [](const ::testing::TestParamInfo<TReferenceFont>& param) {
                           std::string name = param.param.Family;
                           std::erase(name, ' ');
                           return name + (param.param.SizePoints == 11 ? "11" : "10");
                         });

// An unmatched name and an empty name must still resolve to a file with positive measurements.
TEST(FontMetricsTest, UnknownFamiliesFallBackToTheBestMatch) {
  TFontMetricsService& service = TFontMetricsService::Default();
  for (const char* family : {"No Such Family 8f3a", ""}) {
    const TFontDescription font{family, 11};
    EXPECT_FALSE(service.FontFile(font).empty()) << '"' << family << '"';
    EXPECT_GT(service.Metrics(font).Height(), 0);
    EXPECT_GT(service.TextWidth(font, "text"), 0);
    EXPECT_GT(service.MaxDigitWidth(font), 0);
  }
}

// Control characters add nothing, so "00\n00" measures as four digits: 4 × 7 = 28 pixels.
TEST(FontMetricsTest, EmptyTextsAndControlCharactersTakeNoRoom) {
  TFontMetricsService& service = TFontMetricsService::Default();
  const TFontDescription font{"Calibri", 11};
  EXPECT_EQ(service.TextWidth(font, ""), 0);
  EXPECT_EQ(service.TextWidth(font, "\n\t\r"), 0);
  EXPECT_EQ(service.TextWidth(font, "00\n00"), 4 * 7);
}

// The third and fourth TFontDescription fields are bold and italic, and each selects its own file.
TEST(FontMetricsTest, BoldIsWiderThanRegular) {
  TFontMetricsService& service = TFontMetricsService::Default();
  const TFontDescription regular{"Calibri", 11};
  const TFontDescription bold{"Calibri", 11, true};
  EXPECT_GT(service.TextWidth(bold, "Wide text"), service.TextWidth(regular, "Wide text"));
  EXPECT_NE(service.FontFile(bold).find("Carlito-Bold"), std::string::npos);
  EXPECT_NE(service.FontFile(TFontDescription{"Calibri", 11, false, true}).find("Carlito-Italic"),
            std::string::npos);
}

// Doubling the point size must increase both width and height.
TEST(FontMetricsTest, LargerSizesMeasureLarger) {
  TFontMetricsService& service = TFontMetricsService::Default();
  const TFontDescription small{"Calibri", 11};
  const TFontDescription large{"Calibri", 22};
  EXPECT_GT(service.TextWidth(large, "Sample"), service.TextWidth(small, "Sample"));
  EXPECT_GT(service.Metrics(large).Height(), service.Metrics(small).Height());
}

// A character the requested family lacks measures exactly as it does in the fallback family at the
// same size.
TEST(FontMetricsTest, CharactersTheFontLacksAreMeasuredInTheFallbackFamily) {
  TFontMetricsService& service = TFontMetricsService::Default();
  // U+2603 SNOWMAN is in DejaVu Sans, not in Carlito.
  const std::string snowman = "\xE2\x98\x83";
  EXPECT_EQ(service.TextWidth({"Calibri", 11}, snowman),
            service.TextWidth({"DejaVu Sans", 11}, snowman));
  // A private-use character no installed font has still takes the missing-glyph box's room.
  EXPECT_GT(service.TextWidth({"Calibri", 11}, "\xEE\x80\x80"), 0);
}

// Each byte that cannot form a valid sequence measures as one replacement character. A lone byte
// counts once, a cut-off sequence after "a" counts once, and the three bytes of an encoded
// surrogate count three times.
TEST(FontMetricsTest, InvalidUtf8MeasuresAsReplacementCharacters) {
  TFontMetricsService& service = TFontMetricsService::Default();
  const TFontDescription font{"Calibri", 11};
  const int replacement = service.TextWidth(font, "\xEF\xBF\xBD");
  EXPECT_GT(replacement, 0);
  EXPECT_EQ(service.TextWidth(font, "\xFF"), replacement);
  EXPECT_EQ(service.TextWidth(font, "a\xC3"), service.TextWidth(font, "a") + replacement);
  EXPECT_EQ(service.TextWidth(font, "\xED\xA0\x80"), 3 * replacement);  // a UTF-16 surrogate
}

// Zero, negative and NaN sizes give zero for every measurement. A huge size with 100000 characters
// must still give a positive width.
TEST(FontMetricsTest, SizesWithoutRoomMeasureNothing) {
  TFontMetricsService& service = TFontMetricsService::Default();
  for (double size : {0.0, -3.0, std::numeric_limits<double>::quiet_NaN()}) {
    const TFontDescription font{"Calibri", size};
    EXPECT_EQ(service.Metrics(font).Height(), 0) << size;
    EXPECT_EQ(service.TextWidth(font, "text"), 0) << size;
    EXPECT_EQ(service.MaxDigitWidth(font), 0) << size;
  }
  const TFontDescription huge{"Calibri", 1e300};
  EXPECT_GT(service.TextWidth(huge, std::string(100000, 'W')), 0);
}

// The shared Default may already hold cached values from other tests, while the fresh service
// starts empty. Over three rounds both answer from their caches, and every answer must equal the
// other's.
TEST(FontMetricsTest, CachedMeasurementsAreTheFirstOnes) {
  TFontMetricsService fresh;
  TFontMetricsService& cached = TFontMetricsService::Default();
  const TFontDescription fonts[] = {
      {"Calibri", 11}, {"Arial", 10, true}, {"Caladea", 12, false, true}};
  const char* text = "Quarterly totals \xE2\x82\xAC 1,234.50";
  for (int round = 0; round < 3; ++round) {
    for (const TFontDescription& font : fonts) {
      EXPECT_EQ(fresh.TextWidth(font, text), cached.TextWidth(font, text));
      EXPECT_EQ(fresh.MaxDigitWidth(font), cached.MaxDigitWidth(font));
      EXPECT_EQ(fresh.Metrics(font).Ascent, cached.Metrics(font).Ascent);
      EXPECT_EQ(fresh.Metrics(font).Descent, cached.Metrics(font).Descent);
      EXPECT_EQ(fresh.FontFile(font), cached.FontFile(font));
    }
  }
}

}  // namespace
}  // namespace vantor
