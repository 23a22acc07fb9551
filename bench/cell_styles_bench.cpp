// Cell styles at scale: giving a million cells one of a thousand styles, and a bold font for a
// whole column of existing cells.
#include <benchmark/benchmark.h>

#include <memory>

#include "model/spreadsheet.h"
#include "model/table_view.h"

namespace vantor {
namespace {

constexpr int kRows = 100000;
constexpr int kColumns = 10;
constexpr int kStyles = 1000;

// The reader's path: each cell's style is built from its parts and interned, so 999,000 of the
// million lookups find an existing style.
void BM_MillionCellsThousandStylesInterned(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto owner = std::make_unique<TSpreadSheet>(TLocaleFormatData::EnUS());
    TSpreadSheet& book = *owner;
    state.ResumeTiming();
    TSpreadSheetTableView& view = *book.ActiveSheetAsTable();
    TSpreadSheetCellStyles& styles = book.CellStyles();
    book.BeginUpdate();
    for (int r = 0; r < kRows; ++r) {
      for (int c = 0; c < kColumns; ++c) {
        const int i = (r * kColumns + c) % kStyles;
        auto brush = styles.Brushes().CreateBrush();
        brush->SetBackgroundColor(static_cast<TColor>(i));
        THashRef<TSpreadSheetBrushHandle> fill(styles.Brushes().AddBrush(std::move(brush)));
        auto style = styles.CreateStyle(nullptr, nullptr, fill.get(), nullptr);
        style->SetAlignHorzIndent(i % 7);
        view.CreateCell(r, c).SetStyleHandle(styles.AddStyle(std::move(style)));
      }
    }
    book.EndUpdate();
    state.counters["styles"] = static_cast<double>(styles.ItemCount());
    state.PauseTiming();  // the workbook's destruction is not what is measured
    owner.reset();
    state.ResumeTiming();
  }
  state.counters["time_per_cell"] =
      benchmark::Counter(1e6 * static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_MillionCellsThousandStylesInterned)->Unit(benchmark::kMillisecond);

// The user's path: every cell edited through its style wrapper (a passing one: no wrapper is
// kept).
void BM_MillionCellsThousandStylesEdited(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto owner = std::make_unique<TSpreadSheet>(TLocaleFormatData::EnUS());
    TSpreadSheet& book = *owner;
    state.ResumeTiming();
    TSpreadSheetTableView& view = *book.ActiveSheetAsTable();
    book.BeginUpdate();
    for (int r = 0; r < kRows; ++r) {
      for (int c = 0; c < kColumns; ++c) {
        const int i = (r * kColumns + c) % kStyles;
        view.CreateCell(r, c).EditStyle([&](TSpreadSheetCellStyle& style) {
          style.BeginUpdate();
          style.Brush().SetBackgroundColor(static_cast<TColor>(i));
          style.SetAlignHorzIndent(i % 7);
          style.EndUpdate();
        });
      }
    }
    book.EndUpdate();
    state.counters["styles"] = static_cast<double>(book.CellStyles().ItemCount());
    state.PauseTiming();
    owner.reset();
    state.ResumeTiming();
  }
  state.counters["time_per_cell"] =
      benchmark::Counter(1e6 * static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_MillionCellsThousandStylesEdited)->Unit(benchmark::kMillisecond);

// A column of 100,000 existing cells (in 1,000 styles) made bold through the column's style.
void BM_BoldColumnOfHundredThousandCells(benchmark::State& state) {
  TSpreadSheet book{TLocaleFormatData::EnUS()};
  TSpreadSheetTableView& view = *book.ActiveSheetAsTable();
  TSpreadSheetCellStyles& styles = book.CellStyles();
  book.BeginUpdate();
  for (int r = 0; r < kRows; ++r) {
    auto brush = styles.Brushes().CreateBrush();
    brush->SetForegroundColor(static_cast<TColor>(r % kStyles));
    THashRef<TSpreadSheetBrushHandle> fill(styles.Brushes().AddBrush(std::move(brush)));
    TSpreadSheetCell& cell = view.CreateCell(r, 2);
    cell.SetAsFloat(r);
    cell.SetStyleHandle(styles.AddStyle(styles.CreateStyle(nullptr, nullptr, fill.get())));
  }
  book.EndUpdate();
  TSpreadSheetTableColumn& column = view.Columns().CreateItem(2);
  for (auto _ : state) {
    column.Style().Font().SetStyle({fsBold});
    state.PauseTiming();
    column.Style().Font().SetStyle({});
    state.ResumeTiming();
  }
  state.counters["time_per_cell"] =
      benchmark::Counter(kRows * static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_BoldColumnOfHundredThousandCells)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vantor

BENCHMARK_MAIN();
