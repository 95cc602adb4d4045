// A fix from 10,000 sights: a night's work of star sights from a ship on a
// steady course, turned into a sight log (text), then read, looked up in the
// built-in almanac, corrected, reduced by the table method and crossed by
// least squares, exactly as `tabrelix fix` does it. Reading the log alone is
// timed beside it. With TABRELIX_FIX_LOG=path set, the log is also written
// there, for measuring the program's memory on it.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "cli/fix/fix_command.h"
#include "cli/fix/synthetic_sights.h"
#include "fix/almanac_lookup.h"
#include "star_log.h"

namespace tabrelix::bench {
namespace {

constexpr int sightCount = 10000;

const almanac::Almanac& fixAlmanac() {
  return benchFixAlmanac();
}

// The 10,000-sight log: eight stars in turn, four sights a second, over 42 minutes.
const std::string& tenThousandSightLog() {
  static const std::string log = [] {
    std::string text = starSightLog(sightCount);
    if (const char* path = std::getenv("TABRELIX_FIX_LOG")) {
      if (std::FILE* f = std::fopen(path, "w")) {
        std::fwrite(text.data(), 1, text.size(), f);
        std::fclose(f);
      }
    }
    return text;
  }();
  return log;
}

void FixFromTenThousandSights(benchmark::State& state) {
  const std::string& log = tenThousandSightLog();
  cli::fix::FixOptions options;
  options.logPath = "bench.csv";
  const tabrelix::fix::BodyLookup lookup = tabrelix::fix::almanacLookup(fixAlmanac(), 0);
  for (auto _ : state) {
    const auto texts = cli::fix::workSightLog(options, log, lookup);
    if (texts.status != 0) state.SkipWithError(texts.err.c_str());
    benchmark::DoNotOptimize(texts.out.data());
  }
  state.counters["sights"] = sightCount;
}
BENCHMARK(FixFromTenThousandSights)->Unit(benchmark::kMillisecond);

// The same fix with its plotting sheet drawn (SVG or PNG), beside the fix
// alone above: the sheet's size in bytes is shown, and the time over the
// fix's is what drawing costs.
void FixPlotTenThousandSights(benchmark::State& state, const char* plotPath) {
  const std::string& log = tenThousandSightLog();
  cli::fix::FixOptions options;
  options.logPath = "bench.csv";
  options.plotPath = plotPath;
  const tabrelix::fix::BodyLookup lookup = tabrelix::fix::almanacLookup(fixAlmanac(), 0);
  double bytes = 0;
  for (auto _ : state) {
    const auto texts = cli::fix::workSightLog(options, log, lookup);
    if (texts.status != 0 || texts.files.empty()) state.SkipWithError(texts.err.c_str());
    if (!texts.files.empty()) bytes = static_cast<double>(texts.files.front().bytes.size());
  }
  state.counters["sheet_bytes"] = bytes;
}
BENCHMARK_CAPTURE(FixPlotTenThousandSights, Svg, "bench.svg")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FixPlotTenThousandSights, Png, "bench.png")->Unit(benchmark::kMillisecond);

void ReadTenThousandSightLog(benchmark::State& state) {
  const std::string& log = tenThousandSightLog();
  for (auto _ : state) benchmark::DoNotOptimize(fix::readSightLog(log).sights.data());
}
BENCHMARK(ReadTenThousandSightLog)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tabrelix::bench
