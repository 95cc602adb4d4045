/*
 * Works the sky for one instant and position: each body's altitude and azimuth, brightness, preset
 * sextant altitude and the reason it is not proposed, if there is one. All places are gathered
 * first, because the Sun's is needed for the magnitudes, the daylight test and the final order.
 * Each body's view is then filled from its place, and the list is sorted, bodies above the horizon
 * first. Other code refers to bodies by their index in this sorted list.
 */
#include "plan/sky.h"

#include <algorithm>
#include <cmath>

#include "almanac/rise_set.h"
#include "core/angles.h"
#include "plan/magnitudes.h"

namespace tabrelix::plan {

namespace {

// The place of every body but Aries in one sky.
struct Placed {
  almanac::BodyPlace place;
  GeocentricPlace geocentric;
};

GeocentricPlace geocentricOf(const almanac::BodyPlace& p) {
  return {p.ghaDeg, p.decDeg, p.distanceAu};
}

double magnitudeOf(const almanac::BodyPlace& p, const GeocentricPlace& sun) {
  switch (p.body.kind) {
    case almanac::BodyKind::sun:
      return sunMagnitude;
    case almanac::BodyKind::moon:
      return moonMagnitude(phaseAngleDeg(geocentricOf(p), sun));
    case almanac::BodyKind::planet:
      return planetMagnitude(static_cast<almanac::Planet>(p.body.number), geocentricOf(p), sun);
    case almanac::BodyKind::star:
      return starMagnitude(static_cast<std::size_t>(p.body.number));
    case almanac::BodyKind::aries:
      break;
  }
  return 0;
}

// Why `b` is not proposed, in the order a navigator asks: is it up, is it
// seen, is its altitude good.
BodyNote noteFor(const BodyView& b, bool daylight, const PlanLimits& limits) {
  const double hc = b.place.altitudeDeg;
  // The first reason that applies is the one given: a star at -5° by day is belowHorizon, not
  // daylight. Place and magnitude must be filled in before this is called.
  if (hc < 0) return BodyNote::belowHorizon;
  const bool seenByDay = b.body.kind == almanac::BodyKind::sun ||
                         b.body.kind == almanac::BodyKind::moon ||
                         b.body == almanac::planet(almanac::Planet::venus);
  // The Sun, the Moon and Venus pass here, but still have to meet the limits below.
  if (daylight && !seenByDay) return BodyNote::daylight;
  if (b.magnitude > limits.faintestMagnitude) return BodyNote::tooFaint;
  if (hc < limits.lowestDeg) return BodyNote::tooLow;
  if (hc > limits.highestDeg) return BodyNote::tooHigh;
  return BodyNote::none;
}

}  // namespace

double sightOrderKey(double magnitude, double azimuthFromSunDeg) {
  // Runs from 3 in the Sun's direction through 1.5 at right angles to 0 opposite it. A lower key
  // is placed earlier, so bodies away from the Sun are favoured.
  const double towardSun = 3.0 * (1 + std::cos(toRadians(azimuthFromSunDeg))) / 2;
  // 0 at magnitude -2.5 or brighter, 5.25 at magnitude 1, and held at 8 from about 2.8. The whole
  // sunward term thus weighs as much as two magnitudes.
  const double faintness = std::clamp(1.5 * (magnitude + 2.5), 0.0, 8.0);
  return towardSun + faintness;
}

Result<SkyView> skyAt(const almanac::Almanac& almanac, almanac::UtcSeconds atSec, double dut1Sec,
                      const ship::GeoPoint& position, const ship::SextantSetting& sextant,
                      const PlanLimits& limits) {
  const auto instant = almanac::makeInstant(almanac::utcDateTimeAt(atSec), dut1Sec);
  if (!instant) return Failure{instant.reason()};
  const almanac::Sky sky = almanac.skyAt(*instant);
  std::vector<almanac::BodyPlace> places;
  for (const almanac::Body body : almanac::allBodies()) {
    // Aries is a reference point for hour angles, with nothing to sight.
    if (body.kind == almanac::BodyKind::aries) continue;
    const auto p = sky.placeWithoutRates(body);
    // One body without a place fails the whole sky; no partial list is returned.
    if (!p) return Failure{p.reason()};
    places.push_back(*p);
  }
  SkyView view;
  view.atSec = atSec;
  view.position = position;
  const auto sunPlace = std::find_if(places.begin(), places.end(), [](const auto& p) {
    return p.body.kind == almanac::BodyKind::sun;
  });
  // Relies on allBodies including the Sun.
  const GeocentricPlace sun = geocentricOf(*sunPlace);
  const ship::HorizonPlace sunInSky = ship::horizonPlace(sun.ghaDeg, sun.decDeg, position);
  view.sunAltitudeDeg = sunInSky.altitudeDeg;
  view.sunAzimuthDeg = sunInSky.azimuthDeg;
  // The limit is the sunrise altitude for the Sun's semidiameter at this instant, not a fixed 0°.
  const bool daylight =
      view.sunAltitudeDeg > almanac::sunriseAltitudeDeg(sunPlace->semiDiameterArcmin);
  for (const almanac::BodyPlace& p : places) {
    BodyView b;
    b.body = p.body;
    b.name = std::string(almanac::bodyName(p.body));
    b.ghaDeg = p.ghaDeg;
    b.decDeg = p.decDeg;
    b.place = ship::horizonPlace(p.ghaDeg, p.decDeg, position);
    b.magnitude = magnitudeOf(p, sun);
    b.figures.semiDiameterDeg = p.semiDiameterArcmin / 60.0;
    b.figures.horizontalParallaxDeg = p.horizontalParallaxArcmin / 60.0;
    b.figures.isMoon = p.body.kind == almanac::BodyKind::moon;
    b.figures.hasLimbs = b.figures.isMoon || p.body.kind == almanac::BodyKind::sun;
    if (b.figures.isMoon) {
      const double phase = phaseAngleDeg(geocentricOf(p), sun);
      b.illuminatedFraction = illuminatedFraction(phase);
      // Hour angle grows westward, so a waxing Moon, east of the Sun, has the smaller one: Sun
      // 100°, Moon 40°.
      b.waxing = angleDifferenceDeg(sun.ghaDeg, p.ghaDeg) > 0;
    }
    // Needs the figures set above. It may be empty, and identifyBody then skips the body when
    // asked by Hs.
    b.presetHsDeg = ship::presetHsDeg(b.place.altitudeDeg, sextant, b.figures);
    b.note = noteFor(b, daylight, limits);
    view.bodies.push_back(std::move(b));
  }
  const auto key = [&](const BodyView& b) {
    return sightOrderKey(b.magnitude, angleDifferenceDeg(b.place.azimuthDeg, view.sunAzimuthDeg));
  };
  std::stable_sort(view.bodies.begin(), view.bodies.end(),
                   [&](const BodyView& a, const BodyView& b) {
                     // The two groups are ordered differently: bodies up go by their key, the
                     // others by altitude, so -2° comes before -10°. Ties keep the order of
                     // allBodies.
                     const bool upA = a.place.altitudeDeg >= 0, upB = b.place.altitudeDeg >= 0;
                     if (upA != upB) return upA;
                     if (!upA) return a.place.altitudeDeg > b.place.altitudeDeg;
                     return key(a) < key(b);
                   });
  return view;
}

}  // namespace tabrelix::plan
