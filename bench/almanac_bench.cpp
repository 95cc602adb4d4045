// The almanac: one body at one instant (its place with v and d), all 65
// bodies at one instant, the stars placed in a sky already prepared, the
// Earth's orientation alone, and a whole daily page with the phenomena at the
// almanac's 31 latitudes. Beside them, the floor: the same libraries called
// the minimal way for the same figures (one precession-nutation evaluation,
// one set of star-place parameters, the ephemeris once for each place), so
// that the run ends with the ratio of the almanac to it.
#include <benchmark/benchmark.h>
#include <erfa.h>
#include <swephexp.h>

#include <cmath>
#include <vector>

#include "almanac/almanac.h"
#include "almanac/daily_page.h"
#include "almanac/earth_frame.h"
#include "almanac/star_catalogue.h"
#include "core/constants.h"

namespace {

using namespace tabrelix::almanac;

const Almanac& benchAlmanac() {
  static const Almanac almanac = *Almanac::open();
  return almanac;
}

const Instant& benchInstant() {
  static const Instant at = *makeInstant({2026, 12, 24, 18, 30, 15.0});
  return at;
}

// Every body the almanac knows, in its order.
const std::vector<Body>& allBodies() {
  static const std::vector<Body> bodies = [] {
    std::vector<Body> all = {aries, sun, moon};
    for (int p = 0; p < 4; ++p) all.push_back(planet(static_cast<Planet>(p)));
    for (std::size_t s = 0; s < starCatalogue().size(); ++s)
      all.push_back({BodyKind::star, static_cast<int>(s)});
    return all;
  }();
  return bodies;
}

// One body at one instant, as `tabrelix almanac BODY --at` works it.
void AlmanacOneBody(benchmark::State& state, Body body) {
  const Almanac& almanac = benchAlmanac();
  for (auto _ : state) benchmark::DoNotOptimize(almanac.place(body, benchInstant()));
}
BENCHMARK_CAPTURE(AlmanacOneBody, Sun, sun);
BENCHMARK_CAPTURE(AlmanacOneBody, Moon, moon);
BENCHMARK_CAPTURE(AlmanacOneBody, Sirius, *findBody("Sirius"));

// All 65 bodies at one instant, as `tabrelix almanac` with every name works them.
void AlmanacAllBodies(benchmark::State& state) {
  const Almanac& almanac = benchAlmanac();
  for (auto _ : state) {
    const Sky sky = almanac.skyAt(benchInstant());
    for (const Body body : allBodies()) benchmark::DoNotOptimize(sky.place(body));
  }
}
BENCHMARK(AlmanacAllBodies)->Unit(benchmark::kMicrosecond);

// Each of the 58 stars in a sky whose star parameters are prepared (time per star shown).
void AlmanacStarInPreparedSky(benchmark::State& state) {
  const Sky sky = benchAlmanac().skyAt(benchInstant());
  benchmark::DoNotOptimize(sky.placeWithoutRates(*findBody("Sirius")));
  const auto stars = starCatalogue().size();
  for (auto _ : state)
    for (std::size_t s = 0; s < stars; ++s)
      benchmark::DoNotOptimize(sky.placeWithoutRates({BodyKind::star, static_cast<int>(s)}));
  state.counters["per_star"] =
      benchmark::Counter(static_cast<double>(stars), benchmark::Counter::kIsIterationInvariantRate |
                                                         benchmark::Counter::kInvert);
}
BENCHMARK(AlmanacStarInPreparedSky);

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

// ---- The floor: ERFA and the ephemeris called directly, the minimal way ----

constexpr double halfHourDays = 0.5 / 24.0;
constexpr double degPerRad = tabrelix::degreesPerRadian;

// What the floor keeps of an instant: the celestial-to-intermediate matrix
// and the Earth rotation angle, from one precession-nutation evaluation of
// the almanac's own model.
struct FloorFrame {
  double c2i[3][3];
  double x, y, s, era, eo;
};

FloorFrame floorFrame(double ut1, double tt) {
  FloorFrame f;
  double npb[3][3], dpsi = 0, deps = 0, epsa = 0, rb[3][3], rp[3][3], rbp[3][3], rn[3][3];
  eraNut00b(tt, 0.0, &dpsi, &deps);  // the almanac's model: IAU 2006 precession, IAU 2000B nutation
  eraPn06(tt, 0.0, dpsi, deps, &epsa, rb, rp, rbp, rn, npb);
  eraBpn2xy(npb, &f.x, &f.y);
  f.s = eraS06(tt, 0.0, f.x, f.y);
  eraC2ixys(f.x, f.y, f.s, f.c2i);
  f.era = eraEra00(ut1, 0.0);
  f.eo = eraEors(npb, f.s);
  return f;
}

// GHA and Dec (degrees) of a Sun, Moon or planet at TT `tt` in `f`, rotated by `era`.
void floorSolarSystem(FloorFrame& f, int number, double tt, double era, double& gha, double& dec) {
  double x[6], cirs[3], ra;
  char message[AS_MAXCH];
  swe_calc(tt, number,
           SEFLG_SWIEPH | SEFLG_J2000 | SEFLG_NONUT | SEFLG_ICRS | SEFLG_EQUATORIAL | SEFLG_XYZ, x,
           message);
  eraRxp(f.c2i, x, cirs);
  eraC2s(cirs, &ra, &dec);
  gha = (era - ra) * degPerRad;
  dec *= degPerRad;
}

// A Sun, Moon or planet with its v and d: three look-ups of the ephemeris in one frame.
void floorBodyWithRates(FloorFrame& f, int number, double tt, double ut1) {
  double gha = 0, dec = 0, gha0 = 0, dec0 = 0, gha1 = 0, dec1 = 0;
  floorSolarSystem(f, number, tt, f.era, gha, dec);
  floorSolarSystem(f, number, tt - halfHourDays, eraEra00(ut1 - halfHourDays, 0.0), gha0, dec0);
  floorSolarSystem(f, number, tt + halfHourDays, eraEra00(ut1 + halfHourDays, 0.0), gha1, dec1);
  benchmark::DoNotOptimize(gha), benchmark::DoNotOptimize(dec);
  benchmark::DoNotOptimize(gha1 - gha0), benchmark::DoNotOptimize(dec1 - dec0);
}

// A star's place with the instant's star parameters.
void floorStar(const FloorFrame& f, eraASTROM& astrom, const CatalogueStar& s) {
  const double dec = s.decDeg / degPerRad;
  const double radPerMas = 1.0 / (1000.0 * 3600.0) / degPerRad;
  double ri = 0, di = 0;
  eraAtciq(s.raDeg / degPerRad, dec, s.pmRaMasPerYear * radPerMas / std::cos(dec),
           s.pmDecMasPerYear * radPerMas, s.parallaxMas / 1000.0, s.radialVelocityKmS, &astrom, &ri,
           &di);
  benchmark::DoNotOptimize((f.era - ri) * degPerRad), benchmark::DoNotOptimize(di);
}

void AlmanacFloorOneBody(benchmark::State& state, int number) {
  benchAlmanac();  // the ephemeris folder set
  const double ut1 = benchInstant().ut1JulianDay(), tt = benchInstant().ttJulianDay();
  for (auto _ : state) {
    FloorFrame f = floorFrame(ut1, tt);
    floorBodyWithRates(f, number, tt, ut1);
  }
}
BENCHMARK_CAPTURE(AlmanacFloorOneBody, Sun, SE_SUN);
BENCHMARK_CAPTURE(AlmanacFloorOneBody, Moon, SE_MOON);

void AlmanacFloorOneStar(benchmark::State& state) {
  const double ut1 = benchInstant().ut1JulianDay(), tt = benchInstant().ttJulianDay();
  const CatalogueStar& sirius =
      starCatalogue()[static_cast<std::size_t>(findBody("Sirius")->number)];
  for (auto _ : state) {
    const FloorFrame f = floorFrame(ut1, tt);
    double eh[2][3], eb[2][3];
    eraASTROM astrom;
    eraEpv00(tt, 0.0, eh, eb);
    eraApci(tt, 0.0, eb, eh[0], f.x, f.y, f.s, &astrom);
    floorStar(f, astrom, sirius);
  }
}
BENCHMARK(AlmanacFloorOneStar);

// All 65: one frame, one set of star parameters, the six Sun, Moon and
// planets with v and d, the 58 stars, Aries.
void AlmanacFloorAllBodies(benchmark::State& state) {
  benchAlmanac();
  const double ut1 = benchInstant().ut1JulianDay(), tt = benchInstant().ttJulianDay();
  for (auto _ : state) {
    FloorFrame f = floorFrame(ut1, tt);
    benchmark::DoNotOptimize((f.era - f.eo) * degPerRad);
    for (const int number : {SE_SUN, SE_MOON, SE_VENUS, SE_MARS, SE_JUPITER, SE_SATURN})
      floorBodyWithRates(f, number, tt, ut1);
    double eh[2][3], eb[2][3];
    eraASTROM astrom;
    eraEpv00(tt, 0.0, eh, eb);
    eraApci(tt, 0.0, eb, eh[0], f.x, f.y, f.s, &astrom);
    for (const CatalogueStar& s : starCatalogue()) floorStar(f, astrom, s);
  }
}
BENCHMARK(AlmanacFloorAllBodies)->Unit(benchmark::kMicrosecond);

}  // namespace
