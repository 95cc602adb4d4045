// A fix from 10,000 sights: a night's work of star sights from a ship on a
// steady course, turned into a sight log (text), then read, looked up in the
// built-in almanac, corrected, reduced by the table method and crossed by
// least squares, exactly as `tabrelix fix` does it. Reading the log alone is
// timed beside it. With TABRELIX_FIX_LOG=path set, the log is also written
// there, for measuring the program's memory on it.
//
// And the fix at volume: `tabrelix fix` of a 1,000,000-sight log (46 MB, by
// tabrelix_write_sight_log) as a process, its summary, CSV and JSON in full,
// each run beside `cat` of the same log in the same iteration, the floor of
// reading the log's bytes and writing bytes out: the ratio to it (x_floor)
// is the figure, with the fix's peak memory (peak_MB).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "cli/fix/fix_command.h"
#include "cli/fix/synthetic_sights.h"
#include "fix/almanac_lookup.h"
#include "process_run.h"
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

// The 1,000,000-sight log as a file, written once per run by the tool
// anyone may run to make it (the benchmark itself never holds it).
const std::string& millionSightLogPath() {
  static const std::string path = [] {
    const std::string p =
        (std::filesystem::temp_directory_path() / "tabrelix-bench-1000000-sights.csv").string();
    if (!runProcess({TABRELIX_WRITE_SIGHT_LOG, "1000000", p}, "/dev/null").ok)
      std::fprintf(stderr, "could not write %s\n", p.c_str());
    return p;
  }();
  return path;
}

void FixOfAMillionSights(benchmark::State& state, const char* format) {
  const std::string& log = millionSightLogPath();
  const auto seconds = [](const std::vector<std::string>& words, long* peakKb) {
    const auto start = std::chrono::steady_clock::now();
    const ProcessRun run = runProcess(words, "/dev/null");
    if (peakKb) *peakKb = run.peakKb;
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    return run.ok ? took.count() : -1.0;
  };
  double floorSec = 0, fixSec = 0;
  long peakKb = 0;
  for (auto _ : state) {
    const double cat = seconds({"/bin/cat", log}, nullptr);
    const double fix = seconds({TABRELIX_PROGRAM, "fix", log, format}, &peakKb);
    if (cat < 0 || fix < 0) {
      state.SkipWithError("could not run cat or tabrelix fix on the million-sight log");
      return;
    }
    state.SetIterationTime(fix);
    floorSec += cat;
    fixSec += fix;
  }
  state.counters["floor_cat_ms"] = 1000.0 * floorSec / static_cast<double>(state.iterations());
  state.counters["x_floor"] = floorSec > 0 ? fixSec / floorSec : 0;
  state.counters["peak_MB"] = static_cast<double>(peakKb) / 1024.0;
}
BENCHMARK_CAPTURE(FixOfAMillionSights, Text, "--format=text")
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1);
BENCHMARK_CAPTURE(FixOfAMillionSights, Csv, "--format=csv")
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1);
BENCHMARK_CAPTURE(FixOfAMillionSights, Json, "--format=json")
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1);

}  // namespace
}  // namespace tabrelix::bench
