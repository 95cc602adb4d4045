// The sight planner: one plan for an instant with the set ranking (every
// body placed, its preset Hs, the sets of 3, 4 and 5 among the twenty
// brightest proposed), a twilight plan at a moving ship (the four times
// iterated to the second, then the sky at its start), and the identify
// question alone on a sky already placed.
#include <benchmark/benchmark.h>

#include "almanac/almanac.h"
#include "plan/identify.h"
#include "plan/sight_plan.h"

namespace {

using namespace tabrelix;

const almanac::Almanac& planAlmanac() {
  static const almanac::Almanac a = *almanac::Almanac::open();
  return a;
}

plan::PlanRequest request() {
  plan::PlanRequest r;
  r.track.dr = {36.15, -140.0767};
  r.track.drTimeSec = almanac::utcSecondsOf(*almanac::parseUtcTime("2026-06-22T04:00:00Z"));
  r.track.courseDeg = 245;
  r.track.speedKn = 12;
  r.sextant = {3.2, 1.4, 18, 1004, ship::Limb::lower};
  return r;
}

void BM_PlanAtAnInstantWithSets(benchmark::State& state) {
  plan::PlanRequest r = request();
  r.atSec = almanac::utcSecondsOf(*almanac::parseUtcTime("2026-06-22T05:00:00Z"));
  for (auto _ : state) {
    auto p = plan::makeSightPlan(planAlmanac(), r);
    benchmark::DoNotOptimize(p);
  }
}
BENCHMARK(BM_PlanAtAnInstantWithSets)->Unit(benchmark::kMillisecond);

void BM_TwilightPlanAtAMovingShip(benchmark::State& state) {
  plan::PlanRequest r = request();
  r.twilight =
      plan::TwilightQuestion{plan::TwilightPart::evening, *almanac::parseUtcDate("2026-06-21"), {}};
  for (auto _ : state) {
    auto p = plan::makeSightPlan(planAlmanac(), r);
    benchmark::DoNotOptimize(p);
  }
}
BENCHMARK(BM_TwilightPlanAtAMovingShip)->Unit(benchmark::kMillisecond);

void BM_IdentifyABody(benchmark::State& state) {
  // The whole question as a navigator asks it: the sky placed at the
  // sight's time, then the bodies nearest the altitude and bearing.
  const almanac::UtcSeconds at =
      almanac::utcSecondsOf(*almanac::parseUtcTime("2026-06-22T05:00:00Z"));
  const plan::IdentifyQuestion q{47.17, true, 205};
  for (auto _ : state) {
    auto sky = plan::skyAt(planAlmanac(), at, 0, {36.15, -140.0767}, {}, {});
    auto found = plan::identifyBody(sky->bodies, q, 5);
    benchmark::DoNotOptimize(found);
  }
}
BENCHMARK(BM_IdentifyABody)->Unit(benchmark::kMillisecond);

}  // namespace
