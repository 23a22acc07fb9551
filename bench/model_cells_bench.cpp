// Creating and reading back a large sheet: 200,000 rows x 10 columns, numbers and strings
// (50,000 distinct strings), as a reader fills a workbook.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <string>
#include <vector>

#include "model/spreadsheet.h"
#include "model/table_view.h"

namespace vantor {
namespace {

constexpr int kRows = 200000;
constexpr int kColumns = 10;
constexpr int kDistinctStrings = 50000;

// Builds the pool of strings once, outside the timed loop. Each entry is "item " followed by a
// different multiple of its index, so no two entries are equal.
std::vector<std::string> MakeStrings() {
  std::vector<std::string> strings;
  strings.reserve(kDistinctStrings);
  for (int i = 0; i < kDistinctStrings; ++i) {
    std::string text = "item ";
    text += std::to_string(i * 7919);
    strings.push_back(std::move(text));
  }
  return strings;
}

// Bytes the C allocator reports as handed out at this moment (glibc mallinfo2). The difference
// between two readings is what the workbook holds.
size_t HeapInUse() {
  return mallinfo2().uordblks;
}

// Fills every position inside one update of the workbook. Even columns get numbers, and odd
// columns get a string from the pool, picked by the cell's linear position.
void Fill(TSpreadSheetTableView& view, const std::vector<std::string>& strings) {
  view.SpreadSheet().BeginUpdate();
  for (int r = 0; r < kRows; ++r) {
    for (int c = 0; c < kColumns; ++c) {
      TSpreadSheetCell& cell = view.CreateCell(r, c);
      if (c % 2 == 0) {
        cell.SetAsFloat(r * 0.5 + c);
      } else {
        cell.SetAsString(strings[static_cast<size_t>(r * kColumns + c) % kDistinctStrings]);
      }
    }
  }
  view.SpreadSheet().EndUpdate();
}

constexpr double kCells = static_cast<double>(kRows) * kColumns;

// Reports seconds per cell. kIsRate divides the cell total by the elapsed time, and kInvert
// inverts that rate: 2,000,000 cells over 3 iterations in 1.5 s give 0.25 microseconds per cell.
void SetTimePerCell(benchmark::State& state) {
  state.counters["time_per_cell"] =
      benchmark::Counter(kCells * static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_CreateCells(benchmark::State& state) {
  const std::vector<std::string> strings = MakeStrings();
  size_t bytes = 0;
  for (auto _ : state) {
    // Measures only construction and filling. The figure kept is the last iteration's, because
    // each iteration overwrites bytes.
    const size_t before = HeapInUse();
    TSpreadSheet book{TLocaleFormatData::EnUS()};
    Fill(*book.ActiveSheetAsTable(), strings);
    bytes = HeapInUse() - before;
    benchmark::DoNotOptimize(book.ActiveSheetAsTable()->CellCount());
  }
  state.counters["cells"] = kCells;
  state.counters["bytes_per_cell"] = static_cast<double>(bytes) / kCells;
  SetTimePerCell(state);
}
// Fixed at three iterations, since each one builds two million cells from scratch.
BENCHMARK(BM_CreateCells)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ReadCells(benchmark::State& state) {
  const std::vector<std::string> strings = MakeStrings();
  TSpreadSheet book{TLocaleFormatData::EnUS()};
  TSpreadSheetTableView& view = *book.ActiveSheetAsTable();
  Fill(view, strings);
  for (auto _ : state) {
    double sum = 0;
    size_t length = 0;
    for (int r = 0; r < kRows; ++r) {
      for (int c = 0; c < kColumns; ++c) {
        const TSpreadSheetCell* cell = view.GetCell(r, c);
        // Fill created every position, so the pointer from GetCell is used without a null check.
        if (cell->DataType() == cdtString) {
          length += cell->AsSharedString()->Value().size();
        } else {
          sum += cell->AsFloat();
        }
      }
    }
    benchmark::DoNotOptimize(sum);
    benchmark::DoNotOptimize(length);
  }
  SetTimePerCell(state);
}
BENCHMARK(BM_ReadCells)->Unit(benchmark::kMillisecond);

void BM_ReadCellsInOrder(benchmark::State& state) {
  const std::vector<std::string> strings = MakeStrings();
  TSpreadSheet book{TLocaleFormatData::EnUS()};
  TSpreadSheetTableView& view = *book.ActiveSheetAsTable();
  Fill(view, strings);
  for (auto _ : state) {
    double sum = 0;
    view.ForEachCell([&](const TSpreadSheetCell& cell) { sum += cell.AsFloat(); });
    benchmark::DoNotOptimize(sum);
  }
  SetTimePerCell(state);
}
BENCHMARK(BM_ReadCellsInOrder)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vantor

BENCHMARK_MAIN();
