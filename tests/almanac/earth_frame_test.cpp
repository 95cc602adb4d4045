// The Earth frame worked once per instant keeps the frame of ERFA's full
// precession-nutation model, its stars are the places ERFA works from the
// same pole and origin, and the v and d of a frame advanced in time agree
// with those of frames and star parameters worked afresh half an hour either
// side.
#include "almanac/earth_frame.h"

#include <erfa.h>
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>

#include "almanac/almanac.h"
#include "almanac/body_figures.h"
#include "almanac/star_catalogue.h"
#include "core/angles.h"

namespace tabrelix::almanac {
namespace {

constexpr double degPerRad = degreesPerRadian;
constexpr double halfHourDays = 0.5 / 24.0;

// From the ephemeris' first years to its last, a leap second and a fraction of a second among them.
constexpr const char* instants[] = {"1801-05-17T03:00:00Z", "1960-03-01T00:00:00Z",
                                    "2016-12-31T23:59:60Z", "2026-12-24T18:30:15.25Z",
                                    "2398-08-02T21:45:00Z"};

const Almanac& theAlmanac() {
  static const Almanac almanac = [] {
    auto opened = Almanac::open();
    if (!opened) throw std::runtime_error(opened.reason());
    return *opened;
  }();
  return almanac;
}

Instant at(const char* text) {
  return *makeInstant(*parseUtcTime(text));
}

// The frame's shorter nutation series against ERFA's full IAU 2006/2000A
// model, every 97 days from the ephemeris' first year to its last: the
// celestial-to-intermediate matrix (the pole and the origin) and the equation
// of the origins within 0.015″, a quarter of the thousandth of a minute the
// almanac's figures keep (the largest found is 0.010″, in 2399).
TEST(EarthFrame, TheShorterNutationKeepsTheFrameOfTheFullModel) {
  constexpr double radPer15Mas = 0.015 / 3600.0 / degPerRad;
  const Instant first = at("1800-01-02T00:00:00Z");
  for (double day = 0; day < 600 * 365.25; day += 97) {
    const double ut1 = first.ut1JulianDay() + day, tt = first.ttJulianDay() + day;
    SCOPED_TRACE(std::to_string(tt));
    const EarthFrame f = earthFrameAt(ut1, tt);
    double c2i[3][3];
    eraC2i06a(tt, 0.0, c2i);
    for (int r = 0; r < 3; ++r)
      for (int c = 0; c < 3; ++c)
        EXPECT_NEAR(f.celestialToIntermediate[r][c], c2i[r][c], radPer15Mas);
    EXPECT_NEAR(f.equationOfOriginsRad, eraEo06a(tt, 0.0), radPer15Mas);
  }
}

TEST(EarthFrame, StarsPlacedWithParametersPreparedOnceAreErfasOwnPlaces) {
  for (const char* t : instants) {
    SCOPED_TRACE(t);
    const Instant i = at(t);
    const EarthFrame f = earthFrameAt(i.ut1JulianDay(), i.ttJulianDay());
    const StarPlaceParameters parameters = starPlaceParametersAt(f);
    // ERFA's own star-place context, from the Earth's ephemeris and the frame's pole and origin.
    double heliocentric[2][3], barycentric[2][3];
    eraEpv00(i.ttJulianDay(), 0.0, heliocentric, barycentric);
    eraASTROM astrom{};
    eraApci(i.ttJulianDay(), 0.0, barycentric, heliocentric[0], f.poleXRad, f.poleYRad,
            f.cioLocatorRad, &astrom);
    for (std::size_t n = 0; n < starCatalogue().size(); ++n) {
      const CatalogueStar& s = starCatalogue()[n];
      SCOPED_TRACE(std::string(s.name));
      const double dec = s.decDeg / degPerRad, radPerMas = 1 / (1000.0 * 3600.0 * degPerRad);
      double ri = 0, di = 0;
      eraAtciq(s.raDeg / degPerRad, dec, s.pmRaMasPerYear * radPerMas / std::cos(dec),
               s.pmDecMasPerYear * radPerMas, s.parallaxMas / 1000.0, s.radialVelocityKmS, &astrom,
               &ri, &di);
      const ApparentPlace p = starPlaceIn(f, parameters, n);
      EXPECT_NEAR(p.ghaDeg, normalizedDeg((f.earthRotationRad - ri) * degPerRad), 1e-12);
      EXPECT_NEAR(p.decDeg, di * degPerRad, 1e-12);
    }
  }
}

// v and d as the hour's change between places in frames worked afresh at
// ±30 minutes (two more nutation evaluations and, for a star, two more of
// the Earth's ephemeris).
struct Rates {
  double v = 0, d = 0;
};
Rates ratesFromFreshFrames(Body body, const Instant& i) {
  ApparentPlace places[2];
  for (int k = 0; k < 2; ++k) {
    const double offset = k == 0 ? -halfHourDays : halfHourDays;
    const EarthFrame f = earthFrameAt(i.ut1JulianDay() + offset, i.ttJulianDay() + offset);
    places[k] = body.kind == BodyKind::star ? starPlaceIn(f, starPlaceParametersAt(f),
                                                          static_cast<std::size_t>(body.number))
                                            : *apparentPlaceIn(f, body);
  }
  return {vArcminPerHour(body, places[0].ghaDeg, places[1].ghaDeg, 1.0),
          (places[1].decDeg - places[0].decDeg) * 60.0};
}

TEST(EarthFrame, VAndDFromTheFrameAdvancedInTimeAreThoseOfFreshFrames) {
  const Body bodies[] = {sun,
                         moon,
                         planet(Planet::venus),
                         planet(Planet::saturn),
                         *findBody("Polaris"),
                         *findBody("Sirius"),
                         *findBody("Acrux")};
  for (const char* t : instants) {
    const Instant i = at(t);
    const Sky sky = theAlmanac().skyAt(i);
    for (const Body body : bodies) {
      SCOPED_TRACE(std::string(t) + " " + std::string(bodyName(body)));
      const BodyPlace p = *sky.place(body);
      const Rates fresh = ratesFromFreshFrames(body, i);
      // A hundredth of the thousandth of a minute that the figures must keep.
      EXPECT_NEAR(p.vArcminPerHour, fresh.v, 1e-5);
      EXPECT_NEAR(p.dArcminPerHour, fresh.d, 1e-5);
    }
  }
}

TEST(EarthFrame, ASkyGivesEachBodyThePlaceTheAlmanacGivesAlone) {
  const Instant i = at("2026-12-24T18:30:15Z");
  const Sky sky = theAlmanac().skyAt(i);
  for (const Body body : {*findBody("Vega"), sun, aries, moon, *findBody("Vega")}) {
    SCOPED_TRACE(std::string(bodyName(body)));
    const BodyPlace shared = *sky.place(body);
    const BodyPlace alone = *theAlmanac().place(body, i);
    EXPECT_EQ(shared.ghaDeg, alone.ghaDeg);
    EXPECT_EQ(shared.decDeg, alone.decDeg);
    EXPECT_EQ(shared.vArcminPerHour, alone.vArcminPerHour);
    EXPECT_EQ(shared.dArcminPerHour, alone.dArcminPerHour);
    const BodyPlace withoutRates = *sky.placeWithoutRates(body);
    EXPECT_EQ(withoutRates.ghaDeg, alone.ghaDeg);
    EXPECT_EQ(withoutRates.vArcminPerHour, 0.0);
  }
}

}  // namespace
}  // namespace tabrelix::almanac
