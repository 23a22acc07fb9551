// VantorPreview: the desktop viewer. `VantorPreview [FILE] [--pp=FOLDER]`.
#include <sys/resource.h>

#include <QElapsedTimer>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/application.h"
#include "app/grid/spreadsheet_control.h"
#include "app/spreadsheet_rl_form.h"

namespace {

// VANTOR_REPORT_FIRST_PAINT=1 prints the time from the start of loading to the first painted
// grid and the peak memory; "quit" also ends the program there (benchmarks).
void ReportFirstPaint(vantor::TSpreadSheetRLForm& form, const QElapsedTimer& clock) {
  const char* mode = std::getenv("VANTOR_REPORT_FIRST_PAINT");
  if (!mode || !*mode) return;
  const bool quit = std::string(mode) == "quit";
  auto connection = std::make_shared<QMetaObject::Connection>();
  *connection = QObject::connect(
      &form.SpreadSheet1(), &vantor::TSpreadSheetControl::painted, &form,
      [connection, clock, quit] {
        QObject::disconnect(*connection);
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        std::fprintf(stderr, "first paint: %lld ms after start, peak RSS %ld MB\n",
                     static_cast<long long>(clock.elapsed()), usage.ru_maxrss / 1024);
        if (quit) QTimer::singleShot(0, qApp, &QApplication::quit);
      });
}

}  // namespace

int main(int argc, char** argv) {
  QElapsedTimer clock;
  clock.start();
  vantor::TVantorApplication application(argc, argv);
  vantor::InitializeServices();
  std::vector<std::string> arguments;
  const QStringList qtArguments = QApplication::arguments();
  for (qsizetype i = 1; i < qtArguments.size(); ++i)
    arguments.push_back(qtArguments[i].toStdString());

  vantor::TSpreadSheetRLForm form;
  ReportFirstPaint(form, clock);
  form.FormCreate(arguments);
  form.show();
  return QApplication::exec();
}
