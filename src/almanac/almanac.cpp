#include "almanac/almanac.h"

#include <cmath>

#include "almanac/body_figures.h"
#include "almanac/earth_frame.h"
#include "core/angles.h"

namespace tabrelix::almanac {

namespace {

constexpr double halfHourDays = 0.5 / 24.0;

// The frame `offsetDays` from an instant, with its offsets to UT1 and TT kept.
EarthFrame frameNear(const Instant& at, double offsetDays) {
  return earthFrameAt(at.ut1JulianDay() + offsetDays, at.ttJulianDay() + offsetDays);
}

}  // namespace

Almanac::OpenResult Almanac::open(const std::string& ephemerisPath) {
  if (ephemerisPath.size() > longestEphemerisPath)
    return {std::nullopt, "the ephemeris folder's path is longer than 255 bytes"};
  useEphemerisFolder(ephemerisPath);
  // Probe the Sun and the Moon at J2000: both files must answer.
  const EarthFrame probe = earthFrameAt(2451545.0, 2451545.0);
  for (const Body body : {sun, moon}) {
    std::string error;
    if (!apparentPlaceIn(probe, body, error))
      return {std::nullopt,
              "no usable ephemeris files (sepl_18.se1, semo_18.se1) in " + ephemerisPath};
  }
  return {Almanac(ephemerisPath), {}};
}

double Almanac::ghaAriesDeg(const Instant& at) const {
  return ghaAriesDegIn(frameNear(at, 0.0));
}

PlaceResult Almanac::place(Body body, const Instant& at) const {
  std::string error;
  const EarthFrame now = frameNear(at, 0.0);
  const auto centre = apparentPlaceIn(now, body, error);
  if (!centre) return {std::nullopt, error};
  BodyPlace p;
  p.body = body;
  p.ghaDeg = centre->ghaDeg;
  p.decDeg = centre->decDeg;
  p.ghaAriesDeg = ghaAriesDegIn(now);
  p.shaDeg = normalizedDeg(p.ghaDeg - p.ghaAriesDeg);
  p.distanceAu = centre->distanceAu;
  p.semiDiameterArcmin = semiDiameterArcmin(body, p.distanceAu);
  p.horizontalParallaxArcmin = horizontalParallaxArcmin(p.distanceAu);
  if (body.kind == BodyKind::aries) return {p, {}};
  const auto before = apparentPlaceIn(frameNear(at, -halfHourDays), body, error);
  const auto after = apparentPlaceIn(frameNear(at, halfHourDays), body, error);
  if (!before || !after) return {std::nullopt, error};
  p.dArcminPerHour = (after->decDeg - before->decDeg) * 60.0;
  p.vArcminPerHour = vArcminPerHour(body, before->ghaDeg, after->ghaDeg, 1.0);
  return {p, {}};
}

}  // namespace tabrelix::almanac
