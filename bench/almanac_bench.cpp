// The almanac: one body at one instant (its place with v and d: three
// apparent places), the Earth's orientation alone, and a whole daily page
// with the phenomena at the almanac's 31 latitudes.
#include <benchmark/benchmark.h>

#include "almanac/almanac.h"
#include "almanac/daily_page.h"
#include "almanac/earth_frame.h"

namespace {

using namespace tabrelix::almanac;

const Almanac& benchAlmanac() {
  static const Almanac almanac = *Almanac::open().almanac;
  return almanac;
}

const Instant& benchInstant() {
  static const Instant at = *makeInstant({2026, 12, 24, 18, 30, 15.0});
  return at;
}

// One body at one instant, as `tabrelix almanac BODY --at` works it.
void AlmanacOneBody(benchmark::State& state, Body body) {
  const Almanac& almanac = benchAlmanac();
  for (auto _ : state) benchmark::DoNotOptimize(almanac.place(body, benchInstant()));
}
BENCHMARK_CAPTURE(AlmanacOneBody, Sun, sun);
BENCHMARK_CAPTURE(AlmanacOneBody, Moon, moon);
BENCHMARK_CAPTURE(AlmanacOneBody, Sirius, *findBody("Sirius"));

// The Earth's orientation at one instant (precession, nutation, rotation).
void AlmanacEarthFrame(benchmark::State& state) {
  for (auto _ : state)
    benchmark::DoNotOptimize(
        earthFrameAt(benchInstant().ut1JulianDay(), benchInstant().ttJulianDay()));
}
BENCHMARK(AlmanacEarthFrame);

// A whole daily page: 25 hours of seven bodies, 58 stars, passages, and
// rising, setting and twilight at 31 latitudes.
void AlmanacDailyPage(benchmark::State& state) {
  const Almanac& almanac = benchAlmanac();
  for (auto _ : state)
    benchmark::DoNotOptimize(
        dailyPage(almanac, {2026, 12, 24, 0, 0, 0.0}, 0.0, almanacLatitudesDeg()));
  state.SetLabel("must be well under 50 ms");
}
BENCHMARK(AlmanacDailyPage)->Unit(benchmark::kMillisecond);

}  // namespace
