// Benchmarks: a whole Table I page, a whole Table II page with its page
// figures, one sight reduction with its check, each as pure computation and
// as the screen that shows it; and the bare direct formula for Hc and Zn (one
// arcsine, one arccosine) as the floor to compare a reduction with. The run
// ends with the ratio of a reduction to that floor.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <string>

#include "bench_terminal.h"
#include "console/console.h"
#include "console/program_state.h"
#include "core/angles.h"
#include "core/screen.h"

#if __has_include("tables/table_one.h")
#define TABRELIX_BENCH_TABLES 1
#include "console/table_screens.h"
#include "tables/table_one.h"
#include "tables/table_two.h"
#endif
#if __has_include("sight/sight_reduction.h")
#define TABRELIX_BENCH_SIGHT 1
#include "console/sight_screen.h"
#include "sight/sight_reduction.h"
#endif

namespace tabrelix::bench {
namespace {

// The floor: Hc and Z of the start-up sight's assumed position (31 N, LHA 319,
// declination 15 22 N) straight from the spherical formulas.
void DirectFormula(benchmark::State& state) {
  double lat = toRadians(31), dec = toRadians(15 + 22.0 / 60), lha = toRadians(319);
  for (auto _ : state) {
    benchmark::DoNotOptimize(lat), benchmark::DoNotOptimize(dec), benchmark::DoNotOptimize(lha);
    const double hc =
        std::asin(std::sin(lat) * std::sin(dec) + std::cos(lat) * std::cos(dec) * std::cos(lha));
    const double z =
        std::acos((std::sin(dec) - std::sin(lat) * std::sin(hc)) / (std::cos(lat) * std::cos(hc)));
    benchmark::DoNotOptimize(hc), benchmark::DoNotOptimize(z);
  }
}
BENCHMARK(DirectFormula);

#ifdef TABRELIX_BENCH_TABLES
// The 66 rows of a Table I page (t = 45): b, A, C and Z' for latitudes 0-65.
void TableIPage(benchmark::State& state) {
  double page = 45;
  for (auto _ : state) {
    benchmark::DoNotOptimize(page);
    for (int lat = 0; lat <= 65; ++lat) benchmark::DoNotOptimize(computeTableIEntry(lat, page));
  }
}
BENCHMARK(TableIPage);

// The same page as the screen lists it: heading, 66 formatted rows scrolling
// through the window, footer, the Enter that ends it.
void TableIPageScreen(benchmark::State& state) {
  Screen screen;
  BenchTerminal terminal;
  Console console(screen, terminal);
  ProgramState program;
  for (auto _ : state) {
    terminal.script("45\n\n");
    benchmark::DoNotOptimize(runTableIPage(console, program, kTableILatitudes));
  }
}
BENCHMARK(TableIPageScreen);

// The 61 minute rows of a Table II page (n = 30) and its three page figures.
void TableIIPage(benchmark::State& state) {
  double page = 30;
  for (auto _ : state) {
    benchmark::DoNotOptimize(page);
    for (int minute = 0; minute <= 60; ++minute) {
      benchmark::DoNotOptimize(computeTableIIEntry(page, minute));
    }
    benchmark::DoNotOptimize(computeTableIIPageFigures(page));
  }
}
BENCHMARK(TableIIPage);

// The same page as the screen lists it (6th edition, with its figures).
void TableIIPageScreen(benchmark::State& state) {
  Screen screen;
  BenchTerminal terminal;
  Console console(screen, terminal);
  ProgramState program;
  program.tableIIPageDegree = 30;
  for (auto _ : state) {
    terminal.script("\n");
    benchmark::DoNotOptimize(runTableIIPage(console, program));
  }
}
BENCHMARK(TableIIPageScreen);
#endif

#ifdef TABRELIX_BENCH_SIGHT
// One reduction of the start-up sight by the tables, with the intercept, the
// LOP EP, the LOP-to-body error and the direct check.
void SightReduction(benchmark::State& state) {
  SightInputs inputs;
  for (auto _ : state) {
    benchmark::DoNotOptimize(inputs);
    benchmark::DoNotOptimize(sight::reduceWholeSight(inputs, false));
  }
}
BENCHMARK(SightReduction);

// Its two halves: the table work (AP, Table I, d+b, Table II for Hc, C+D,
// Z", Z, Zn), and the finish (intercept, LOP EP, its error, direct check).
void SightTableWork(benchmark::State& state) {
  const sight::SightAngles angles = sight::computeSightAngles(SightInputs{});
  const sight::SightNames names = sight::sightNamesOf(SightInputs{});
  for (auto _ : state) {
    benchmark::DoNotOptimize(angles);
    benchmark::DoNotOptimize(sight::reduceSight(angles, names, false));
  }
}
BENCHMARK(SightTableWork);

void SightFinish(benchmark::State& state) {
  const sight::SightAngles angles = sight::computeSightAngles(SightInputs{});
  const sight::SightNames names = sight::sightNamesOf(SightInputs{});
  const sight::ReductionValues reduction = sight::reduceSight(angles, names, false);
  for (auto _ : state) {
    benchmark::DoNotOptimize(reduction);
    benchmark::DoNotOptimize(sight::finishReduction(angles, names, reduction));
  }
}
BENCHMARK(SightFinish);

// The same reduction as the screens show it: fourteen entries kept with
// Enter, the whole work form, the final Y.
void SightReductionScreen(benchmark::State& state) {
  Screen screen;
  BenchTerminal terminal;
  Console console(screen, terminal);
  ProgramState program;
  for (auto _ : state) {
    terminal.script(std::string(14, '\n') + "Y");
    benchmark::DoNotOptimize(runSightReduction(console, program));
  }
}
BENCHMARK(SightReductionScreen);
#endif

// Keeps each benchmark's time per iteration, to report the ratio at the end.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  // Colours only on a terminal, so that a saved run reads cleanly.
  RatioReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular) {}
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.run_type == Run::RT_Iteration && run.iterations > 0) {
        times[run.benchmark_name()] = run.GetAdjustedCPUTime();
      }
    }
  }
  std::map<std::string, double> times;
};

}  // namespace
}  // namespace tabrelix::bench

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  tabrelix::bench::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  const auto& t = reporter.times;
  // Each figure against the floor run beside it, when both ran.
  const auto ratio = [&t](const char* name, const char* floorName, const char* aim) {
    const auto it = t.find(name), floor = t.find(floorName);
    if (it == t.end() || floor == t.end() || floor->second <= 0) return;
    std::printf("%s / %s = %.1fx%s\n", name, floorName, it->second / floor->second, aim);
  };
  ratio("AlmanacOneBody/Sun", "AlmanacFloorOneBody/Sun", "");
  ratio("AlmanacOneBody/Moon", "AlmanacFloorOneBody/Moon", "");
  ratio("AlmanacOneBody/Sirius", "AlmanacFloorOneStar", "");
  ratio("AlmanacAllBodies", "AlmanacFloorAllBodies", "");
  ratio("SightReduction", "DirectFormula", " (aim: at most 3x)");
  if (t.count("SightReduction") == 0) return 0;
  for (const char* part : {"SightTableWork", "SightFinish"}) ratio(part, "DirectFormula", "");
  return 0;
}
