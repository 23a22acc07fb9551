// Text measurement with the document's fonts. Every layout (column widths, best fit, overflow,
// wrapping, pages, PDF widths) measures through this one service so that screen, print and PDF
// agree. Fonts are found by family through fontconfig and measured with FreeType at 96 pixels
// per inch, in whole pixels, the way the spreadsheet's own layouts count them.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace vantor {

struct TFontDescription {
  std::string Family;
  double SizePoints = 11;
  bool Bold = false;
  bool Italic = false;

  bool operator==(const TFontDescription&) const = default;
};

struct TFontMetricsInfo {
  // Whole pixels at 96 per inch above and below the baseline, the font's full extent.
  int Ascent = 0;
  int Descent = 0;
  int Height() const noexcept { return Ascent + Descent; }
};

// Not thread-safe: one thread measures at a time.
class TFontMetricsService {
 public:
  // The process-wide service, created on first use.
  static TFontMetricsService& Default();

  // Cheap: fontconfig and FreeType start on the first measurement.
  TFontMetricsService();
  ~TFontMetricsService();
  TFontMetricsService(const TFontMetricsService&) = delete;
  TFontMetricsService& operator=(const TFontMetricsService&) = delete;

  TFontMetricsInfo Metrics(const TFontDescription& font);
  // The sum of the characters' advance widths, each in whole pixels; 0 for an empty text.
  // Control characters (below U+0020 and U+007F) take no room.
  int TextWidth(const TFontDescription& font, std::string_view utf8);
  // The widest of the digits "0" to "9", in whole pixels.
  int MaxDigitWidth(const TFontDescription& font);
  // The font file the measurements come from; empty when no usable file was found and the
  // measurements are an estimate from the size alone.
  std::string FontFile(const TFontDescription& font);

 private:
  struct TImpl;
  std::unique_ptr<TImpl> impl_;
};

}  // namespace vantor
