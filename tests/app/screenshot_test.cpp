// The viewer in a real X server (Xvfb): a CSV opened from the command line, a few cells styled
// through the style wrappers as Format Cells does, and a screenshot of the X screen. Colours
// are chosen so that nothing else on the screen has them; counting them needs no knowledge of
// where the grid puts its cells.
#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QTest>

#include "app/application.h"
#include "app/grid/spreadsheet_control.h"
#include "app/spreadsheet_rl_form.h"
#include "formats/formats_test_support.h"
#include "support/test_locales.h"

namespace vantor {
namespace {

constexpr TColor Bgr(int r, int g, int b) {
  return static_cast<TColor>(r | (g << 8) | (b << 16));
}

// Fill, border and text colours nothing else on the screen uses.
constexpr QRgb kFill = qRgb(255, 204, 0);
constexpr QRgb kBorder = qRgb(0, 0, 255);
constexpr QRgb kText = qRgb(204, 0, 0);

int CountPixels(const QImage& image, QRgb colour, int tolerance = 0) {
  int count = 0;
  for (int y = 0; y < image.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      const QRgb p = line[x];
      if (std::abs(qRed(p) - qRed(colour)) <= tolerance &&
          std::abs(qGreen(p) - qGreen(colour)) <= tolerance &&
          std::abs(qBlue(p) - qBlue(colour)) <= tolerance)
        ++count;
    }
  }
  return count;
}

}  // namespace

class ScreenshotTest : public QObject {
  Q_OBJECT

 private slots:
  void styledCellsShowOnTheScreen() {
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    testing_formats::TempFolder temp;
    testing_formats::WriteFile(temp.File("styled.csv"),
                               "Region,Sales\nNorth,1200\nSouth,800\nWest,WWWWWWWW\n");
    TSpreadSheetRLForm form;
    form.SpreadSheet().SetRegionalSettings(testing_locales::EnUS());
    form.FormCreate({temp.File("styled.csv")},
                    [&](const char*) -> std::optional<std::string> { return temp.File("cfg"); });
    TSpreadSheetTableView& sheet = *form.SpreadSheet().ActiveSheetAsTable();
    QVERIFY(sheet.GetCell(2, 1));

    form.SpreadSheet().BeginUpdate();
    sheet.CreateCell(1, 1).EditStyle([](TSpreadSheetCellStyle& style) {
      style.Brush().SetStyle(sscfsSolid);
      style.Brush().SetBackgroundColor(Bgr(255, 204, 0));
    });
    sheet.CreateCell(2, 0).EditStyle([](TSpreadSheetCellStyle& style) {
      style.BeginUpdate();
      for (TcxBorder side : {bLeft, bTop, bRight, bBottom}) {
        style.GetBorder(side).SetStyle(sscbsThick);
        style.GetBorder(side).SetColor(Bgr(0, 0, 255));
      }
      style.EndUpdate();
    });
    sheet.CreateCell(3, 1).EditStyle([](TSpreadSheetCellStyle& style) {
      style.Font().SetColor(Bgr(204, 0, 0));
      style.Font().SetStyle(TFontStyles{fsBold});
      style.Font().SetSize(20);
    });
    form.SpreadSheet().EndUpdate();

    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QTest::qWait(300);  // let the X server finish drawing
    const QImage screen =
        form.screen()->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32);
    QVERIFY(!screen.isNull());
    if (qEnvironmentVariableIsSet("VANTOR_SCREENSHOT"))
      screen.save(qEnvironmentVariable("VANTOR_SCREENSHOT"));

    // A default column is 64 px by 20 px: most of the filled cell shows its fill.
    QVERIFY2(CountPixels(screen, kFill) > 40 * 12, "fill colour missing");
    // A thick border: at least the cell's perimeter, twice.
    QVERIFY2(CountPixels(screen, kBorder) > 2 * (2 * 40 + 2 * 12), "border line missing");
    // Bold 20 pt red text: solid stems of the text colour, allowing for anti-aliasing shades.
    QVERIFY2(CountPixels(screen, kText, 40) > 60, "text missing");
  }
};

}  // namespace vantor

int main(int argc, char** argv) {
  vantor::TVantorApplication application(argc, argv);
  vantor::InitializeServices();
  vantor::ScreenshotTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "screenshot_test.moc"
