// Whole programs as processes, each beside its floor in the same run:
//   - `tabrelix almanac sun --at T` (through the front door) against
//     floor/almanac_floor.cpp, the same two libraries called once, and
//     against its peer, floor/libnova_sun.cpp (libnova's Sun), the two run
//     in turn and the ratio taken pair by pair;
//   - the console started to its main menu and ended there (choice 6, plain
//     mode on a pipe) through the front door, against the console program
//     started directly, a build that links the console's libraries only;
//   - `tabrelix fix` of the 10-sight example log without a plot, with its
//     sheet as SVG and as PNG, beside the almanac's floor above: a fix that
//     does not draw loads no drawing library, one that draws pays for it;
//   - `tabrelix fix` of a 100,000-sight log (star_log.h's 10,000 sights,
//     each taken ten times over, written to a temporary file once) against
//     `cat` of the same log.
// Each iteration spawns the program and waits for it. (Memory is measured in
// a terminal by tools/terminal_figures.py: a spawned child's peak as the
// kernel counts it starts from its parent's.)
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "process_run.h"
#include "star_log.h"

namespace {

// Runs `argv` with `input` on standard input (a file) and standard output
// and error thrown away; false if it could not be run or failed.
bool runOnce(const std::vector<std::string>& words, const char* input) {
  return tabrelix::bench::runProcess(words, input).ok;
}

void Process(benchmark::State& state, std::vector<std::string> words, const char* input) {
  for (auto _ : state) {
    if (!runOnce(words, input)) {
      state.SkipWithError(("could not run " + words[0]).c_str());
      return;
    }
  }
}

const char* const atNoon = "--at=2026-12-24T12:00:00Z";

// The wall time of one run of `words` in seconds, or a negative time if it failed.
double timedRun(const std::vector<std::string>& words) {
  const auto start = std::chrono::steady_clock::now();
  const bool ok = runOnce(words, "/dev/null");
  const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
  return ok ? took.count() : -1.0;
}

// The middle of some figures (they are sorted here).
double median(std::vector<double> figures) {
  std::sort(figures.begin(), figures.end());
  return figures.empty() ? 0.0 : figures[figures.size() / 2];
}

// Two programs run in turn, A B A B ..., the ratio of their wall times taken
// pair by pair: a drift of the machine's speed between pairs cancels, so the
// median ratio is the figure to quote (the iteration time shown is A's).
void ProcessPair(benchmark::State& state, std::vector<std::string> a, std::vector<std::string> b) {
  std::vector<double> ratios, aTimes, bTimes;
  for (auto _ : state) {
    const double ta = timedRun(a), tb = timedRun(b);
    if (ta < 0 || tb < 0) {
      state.SkipWithError(("could not run " + (ta < 0 ? a : b)[0]).c_str());
      return;
    }
    state.SetIterationTime(ta);
    ratios.push_back(ta / tb);
    aTimes.push_back(ta);
    bTimes.push_back(tb);
  }
  state.counters["A/B"] = median(ratios);
  state.counters["A_us"] = median(aTimes) * 1e6;
  state.counters["B_us"] = median(bTimes) * 1e6;
}

BENCHMARK_CAPTURE(Process, AlmanacSun, {TABRELIX_PROGRAM, "almanac", "sun", atNoon}, "/dev/null")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(Process, AlmanacSunFloor, {TABRELIX_ALMANAC_FLOOR}, "/dev/null")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(ProcessPair, AlmanacSunVsFloor, {TABRELIX_PROGRAM, "almanac", "sun", atNoon},
                  {TABRELIX_ALMANAC_FLOOR})
    ->Unit(benchmark::kMicrosecond)
    ->UseManualTime()
    ->Iterations(300);
#ifdef TABRELIX_LIBNOVA_SUN
BENCHMARK_CAPTURE(ProcessPair, AlmanacSunVsLibnova, {TABRELIX_PROGRAM, "almanac", "sun", atNoon},
                  {TABRELIX_LIBNOVA_SUN, "2026-12-24T12:00:00"})
    ->Unit(benchmark::kMicrosecond)
    ->UseManualTime()
    ->Iterations(300);
#endif
BENCHMARK_CAPTURE(Process, ConsoleToMenu, {TABRELIX_PROGRAM}, TABRELIX_CHOICE_SIX)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(Process, ConsoleToMenuFloor, {TABRELIX_CONSOLE_PROGRAM}, TABRELIX_CHOICE_SIX)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The sheet drawn to a temporary file (its format by the name).
std::string sheetPath(const char* name) {
  return (std::filesystem::temp_directory_path() / name).string();
}

BENCHMARK_CAPTURE(Process, FixTenSights, {TABRELIX_PROGRAM, "fix", TABRELIX_EXAMPLE_SIGHTS},
                  "/dev/null")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(Process, FixTenSightsSheetSvg,
                  {TABRELIX_PROGRAM, "fix", TABRELIX_EXAMPLE_SIGHTS, "--plot",
                   sheetPath("tabrelix-bench-sheet.svg")},
                  "/dev/null")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(Process, FixTenSightsSheetPng,
                  {TABRELIX_PROGRAM, "fix", TABRELIX_EXAMPLE_SIGHTS, "--plot",
                   sheetPath("tabrelix-bench-sheet.png")},
                  "/dev/null")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The 100,000-sight log as a file, made once per run.
const std::string& bigLogPath() {
  static const std::string path = [] {
    const std::string p =
        (std::filesystem::temp_directory_path() / "tabrelix-bench-100000-sights.csv").string();
    const std::string text = tabrelix::bench::repeatedStarSightLog(100000);
    if (std::FILE* f = std::fopen(p.c_str(), "w")) {
      std::fwrite(text.data(), 1, text.size(), f);
      std::fclose(f);
    }
    return p;
  }();
  return path;
}

void FixProcess(benchmark::State& state, bool floor) {
  const std::vector<std::string> words =
      floor ? std::vector<std::string>{"/bin/cat", bigLogPath()}
            : std::vector<std::string>{TABRELIX_PROGRAM, "fix", bigLogPath()};
  Process(state, words, "/dev/null");
}
BENCHMARK_CAPTURE(FixProcess, HundredThousandSights, false)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);
BENCHMARK_CAPTURE(FixProcess, HundredThousandSightsCatFloor, true)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
