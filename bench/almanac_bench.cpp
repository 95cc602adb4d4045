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

#include <algorithm>
#include <cmath>
#include <utility>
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
// rising, setting and twilight at 31 latitudes (its floor below).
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

// ---- The daily page's floor: the same figures, the libraries called directly ----
// 25 frames, one precession-nutation evaluation each; the Sun, Moon and
// planets from the ephemeris each hour (with the Sun's and the Moon's
// distances for SD and HP); Aries; the 58 stars at 12h; the meridian
// passages; and sunrise, sunset, the civil and nautical twilights, moonrise
// and moonset at the almanac's 31 latitudes, found the plainest way: the
// altitude at each whole hour from the hourly places, and where it crosses
// its limit, the moment by linear interpolation refined twice (regula falsi)
// on the places interpolated between the hours. (The page itself also looks
// within each hour, so that a body that dips below its limit and comes back
// within the hour is not missed.)

// GHA (unwrapped from hour 0) and Dec of one body at each hour of the day, degrees.
struct FloorHours {
  double gha[25], dec[25], distance[25];
};

// The body's altitude above `limit` (degrees; per hour, interpolated) at `hours`, at latitude
// `lat`.
double floorHeight(const FloorHours& b, const double (&limit)[25], double sinLat, double cosLat,
                   double hours) {
  const int h = std::min(static_cast<int>(hours), 23);
  const double f = hours - h;
  const double gha = b.gha[h] + f * (b.gha[h + 1] - b.gha[h]);
  const double dec = (b.dec[h] + f * (b.dec[h + 1] - b.dec[h])) / degPerRad;
  const double sinAlt = sinLat * std::sin(dec) + cosLat * std::cos(dec) * std::cos(gha / degPerRad);
  return std::asin(sinAlt) * degPerRad - (limit[h] + f * (limit[h + 1] - limit[h]));
}

// The first rising and setting (hours UT, or -1) of the altitude through `limit` during the day.
std::pair<double, double> floorCrossings(const FloorHours& b, const double (&limit)[25],
                                         double latDeg) {
  const double sinLat = std::sin(latDeg / degPerRad), cosLat = std::cos(latDeg / degPerRad);
  double rising = -1, setting = -1, previous = floorHeight(b, limit, sinLat, cosLat, 0);
  for (int h = 1; h <= 24; ++h) {
    const double now = floorHeight(b, limit, sinLat, cosLat, h);
    if ((previous < 0) != (now < 0) && ((now >= 0 ? rising : setting) < 0)) {
      double t0 = h - 1, f0 = previous, t1 = h, f1 = now;
      for (int k = 0; k < 2; ++k) {
        const double t = t0 + f0 / (f0 - f1) * (t1 - t0),
                     f = floorHeight(b, limit, sinLat, cosLat, t);
        ((f < 0) == (f0 < 0) ? t0 : t1) = t;
        ((f < 0) == (f0 < 0) ? f0 : f1) = f;
      }
      (now >= 0 ? rising : setting) = t0 + f0 / (f0 - f1) * (t1 - t0);
    }
    previous = now;
  }
  return {rising, setting};
}

void AlmanacDailyPageFloor(benchmark::State& state) {
  benchAlmanac();
  const Instant midnight = *makeInstant({2026, 12, 24, 0, 0, 0.0});
  const double ut1 = midnight.ut1JulianDay(), tt = midnight.ttJulianDay();
  const int numbers[6] = {SE_SUN, SE_MOON, SE_VENUS, SE_MARS, SE_JUPITER, SE_SATURN};
  for (auto _ : state) {
    FloorHours bodies[7];  // Aries, then the six
    for (int h = 0; h <= 24; ++h) {
      FloorFrame f = floorFrame(ut1 + h / 24.0, tt + h / 24.0);
      bodies[0].gha[h] = (f.era - f.eo) * degPerRad;
      bodies[0].dec[h] = 0;
      for (int b = 0; b < 6; ++b) {
        double x[6], cirs[3], ra = 0, dec = 0;
        char message[AS_MAXCH];
        swe_calc(
            tt + h / 24.0, numbers[b],
            SEFLG_SWIEPH | SEFLG_J2000 | SEFLG_NONUT | SEFLG_ICRS | SEFLG_EQUATORIAL | SEFLG_XYZ, x,
            message);
        eraRxp(f.c2i, x, cirs);
        eraC2s(cirs, &ra, &dec);
        bodies[b + 1].gha[h] = (f.era - ra) * degPerRad;
        bodies[b + 1].dec[h] = dec * degPerRad;
        bodies[b + 1].distance[h] = eraPm(cirs);
      }
      if (h == 12) {
        double eh[2][3], eb[2][3];
        eraASTROM astrom;
        eraEpv00(tt + 0.5, 0.0, eh, eb);
        eraApci(tt + 0.5, 0.0, eb, eh[0], f.x, f.y, f.s, &astrom);
        for (const CatalogueStar& s : starCatalogue()) floorStar(f, astrom, s);
      }
    }
    // The hour angles unwrapped, and the meridian passages (GHA 0° and 180°).
    for (FloorHours& b : bodies) {
      for (int h = 1; h <= 24; ++h)
        while (b.gha[h] < b.gha[h - 1]) b.gha[h] += 360.0;
      for (int h = 0; h < 24; ++h)
        for (const double target : {180.0, 360.0, 540.0, 720.0})
          if (b.gha[h] <= target && b.gha[h + 1] > target)
            benchmark::DoNotOptimize(h + (target - b.gha[h]) / (b.gha[h + 1] - b.gha[h]));
    }
    // The limits: the Sun's upper limb with 34' of refraction, its centre 6° and 12° down;
    // the Moon's upper limb from its parallax and semi-diameter, hour by hour.
    double sunrise[25], civil[25], nautical[25], moonLimit[25];
    const double sunSd = 959.63 / 3600.0 / bodies[1].distance[12];
    for (int h = 0; h <= 24; ++h) {
      sunrise[h] = -(34.0 / 60.0 + sunSd);
      civil[h] = -6.0;
      nautical[h] = -12.0;
      const double hp = std::asin(6378.137 / (bodies[2].distance[h] * 149597870.7)) * degPerRad;
      moonLimit[h] = hp - 34.0 / 60.0 - 0.2725 * hp;
    }
    for (const double lat : almanacLatitudesDeg()) {
      benchmark::DoNotOptimize(floorCrossings(bodies[1], sunrise, lat));
      benchmark::DoNotOptimize(floorCrossings(bodies[1], civil, lat));
      benchmark::DoNotOptimize(floorCrossings(bodies[1], nautical, lat));
      benchmark::DoNotOptimize(floorCrossings(bodies[2], moonLimit, lat));
    }
  }
}
BENCHMARK(AlmanacDailyPageFloor)->Unit(benchmark::kMillisecond);

}  // namespace
