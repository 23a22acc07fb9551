// Table storage at scale: inserting and deleting a row at the top of a large sheet, positions
// over many custom row heights, and visiting every cell.
#include <benchmark/benchmark.h>

#include "model/spreadsheet.h"
#include "model/table_view.h"

namespace vantor {
namespace {

void Fill(TSpreadSheetTableView& view, int rows, int columns) {
  view.SpreadSheet().BeginUpdate();
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < columns; ++c) view.CreateCell(r, c).SetAsFloat(r + c);
  view.SpreadSheet().EndUpdate();
}

// 1,000,000 cells: 100,000 rows of 10.
void BM_InsertAndDeleteTopRow(benchmark::State& state) {
  TSpreadSheet book{TLocaleFormatData::EnUS()};
  TSpreadSheetTableView& view = *book.ActiveSheetAsTable();
  Fill(view, 100000, 10);
  for (auto _ : state) {
    view.InsertRows(0, 1);
    view.DeleteRows(0, 1);
  }
  state.counters["cells"] = static_cast<double>(view.CellCount());
}
BENCHMARK(BM_InsertAndDeleteTopRow)->Unit(benchmark::kMillisecond);

void BM_PositionOfLastRow(benchmark::State& state) {
  TSpreadSheet book{TLocaleFormatData::EnUS()};
  TSpreadSheetTableView& view = *book.ActiveSheetAsTable();
  book.BeginUpdate();
  for (int r = 0; r < 100000; ++r) view.Rows().CreateItem(r * 10).SetSize(15 + r % 20);
  book.EndUpdate();
  for (auto _ : state) {
    view.Rows().ItemSizeChanged();  // no cached running sum: the whole walk
    benchmark::DoNotOptimize(view.Rows().GetPosition(kMaxRowIndex));
  }
}
BENCHMARK(BM_PositionOfLastRow)->Unit(benchmark::kMicrosecond);

// 2,000,000 cells: 200,000 rows of 10.
void BM_ForEachCell(benchmark::State& state) {
  TSpreadSheet book{TLocaleFormatData::EnUS()};
  TSpreadSheetTableView& view = *book.ActiveSheetAsTable();
  Fill(view, 200000, 10);
  for (auto _ : state) {
    double sum = 0;
    view.ForEachCell([&](const TSpreadSheetCell& cell) { sum += cell.AsFloat(); });
    benchmark::DoNotOptimize(sum);
  }
  state.counters["time_per_cell"] =
      benchmark::Counter(2e6 * static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ForEachCell)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vantor

BENCHMARK_MAIN();
