// Formatting a million numbers with one compiled format each: General, grouped decimals, a
// percentage, a date-time and a fraction. The format is compiled once, as a handle caches it.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "model/format_settings.h"
#include "numfmt/spreadsheet_number_format.h"

namespace vantor {
namespace {

constexpr int kValues = 1000000;

void FormatMillion(benchmark::State& state, const std::string& code) {
  const TSpreadSheetNumberFormat format(code, -1);
  TSpreadSheetCustomFormatSettings settings;
  settings.Data = TLocaleFormatData::EnUS();
  std::vector<double> values(kValues);
  // Serials from 1900 to about 2150 with times of day, and their fractions and signs mixed.
  for (int i = 0; i < kValues; ++i)
    values[static_cast<size_t>(i)] = (i % 2 ? -1 : 1) * (i * 0.0913 + (i % 1000) / 997.0);
  if (code.starts_with("yyyy"))
    for (double& v : values) v = v < 0 ? -v : v;
  TSpreadSheetNumberFormatResult result;
  size_t length = 0;
  for (auto _ : state) {
    for (double v : values) {
      format.Format(TVariant(v), cdtFloat, settings, result);
      length += result.Text.size();
    }
  }
  benchmark::DoNotOptimize(length);
  state.counters["time_per_value"] = benchmark::Counter(
      static_cast<double>(kValues),
      benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_General(benchmark::State& state) {
  FormatMillion(state, "General");
}
void BM_GroupedDecimals(benchmark::State& state) {
  FormatMillion(state, "#,##0.00");
}
void BM_Percent(benchmark::State& state) {
  FormatMillion(state, "0.00%");
}
void BM_DateTime(benchmark::State& state) {
  FormatMillion(state, "yyyy-mm-dd hh:mm:ss");
}
void BM_Fraction(benchmark::State& state) {
  FormatMillion(state, "# ?/?");
}

BENCHMARK(BM_General)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GroupedDecimals)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Percent)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DateTime)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Fraction)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vantor

BENCHMARK_MAIN();
