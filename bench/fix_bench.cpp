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

namespace tabrelix::bench {
namespace {

using cli::fix::testing::PlannedSight;

constexpr int sightCount = 10000;

const almanac::Almanac& fixAlmanac() {
  static const almanac::Almanac a = [] {
    auto opened = almanac::Almanac::open();
    if (!opened) {
      std::fprintf(stderr, "%s\n", opened.reason().c_str());
      std::exit(1);
    }
    return *opened;
  }();
  return a;
}

// The 10,000-sight log: eight stars in turn, four sights a second, over 42 minutes.
const std::string& tenThousandSightLog() {
  static const std::string log = [] {
    static const char* stars[] = {"Vega",     "Spica",    "Regulus", "Kochab",
                                  "Arcturus", "Alphecca", "Dubhe",   "Denebola"};
    std::vector<std::string> times;
    std::vector<PlannedSight> sights;
    times.reserve(sightCount);
    for (int i = 0; i < sightCount; ++i)
      times.push_back(almanac::formatUtcText(*fix::readUtcTime("2026-06-22 03:00") + 0.25 * i));
    for (int i = 0; i < sightCount; ++i)
      sights.push_back({stars[i % 8], times[static_cast<std::size_t>(i)].c_str()});
    const fix::Track truth{{36.3, -140.2}, *fix::readUtcTime("2026-06-22 03:00"), 245, 12, {}};
    std::string text = cli::fix::testing::syntheticLog(
        truth, {8, -6}, sights, tabrelix::fix::almanacLookup(fixAlmanac(), 0));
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

void ReadTenThousandSightLog(benchmark::State& state) {
  const std::string& log = tenThousandSightLog();
  for (auto _ : state) benchmark::DoNotOptimize(fix::readSightLog(log).sights.data());
}
BENCHMARK(ReadTenThousandSightLog)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tabrelix::bench
