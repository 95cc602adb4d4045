#include "ship/dead_reckoning.h"

#include <algorithm>
#include <cmath>

#include "core/angles.h"

namespace tabrelix::ship {

namespace {

// cos of a latitude, kept from vanishing at the poles.
double cosLatitude(double latDeg) {
  return std::max(std::cos(toRadians(latDeg)), 1e-6);
}

// The run at one course and speed for `hours` (may be negative).
OffsetNm legRun(double courseDeg, double speedKn, double hours) {
  const double nm = speedKn * hours;
  return {nm * std::cos(toRadians(courseDeg)), nm * std::sin(toRadians(courseDeg))};
}

}  // namespace

OffsetNm runBetween(const Track& track, double fromSec, double toSec) {
  const double lo = std::min(fromSec, toSec), hi = std::max(fromSec, toSec);
  OffsetNm run;
  double course = track.courseDeg, speed = track.speedKn;
  double segmentStart = lo;
  const auto add = [&](double until) {
    if (until <= segmentStart) return;
    const OffsetNm leg = legRun(course, speed, (until - segmentStart) / 3600.0);
    run.northNm += leg.northNm;
    run.eastNm += leg.eastNm;
    segmentStart = until;
  };
  for (const TrackLeg& change : track.changes) {
    if (change.startSec >= hi) break;
    add(change.startSec);
    course = change.courseDeg;
    speed = change.speedKn;
  }
  add(hi);
  if (toSec < fromSec) return {-run.northNm, -run.eastNm};
  return run;
}

GeoPoint movedBy(const GeoPoint& p, const OffsetNm& offset) {
  double lat = p.latDeg + offset.northNm / 60.0;
  // A run over a pole goes on down the meridian on the other side of it.
  double overPole = 0;
  if (lat > 90.0 || lat < -90.0) {
    lat = std::clamp((lat > 0 ? 180.0 : -180.0) - lat, -90.0, 90.0);
    overPole = 180.0;
  }
  const double mid = (p.latDeg + lat) / 2.0;
  return {lat,
          normalizedLongitudeDeg(p.lonDeg + overPole + offset.eastNm / (60.0 * cosLatitude(mid)))};
}

OffsetNm offsetBetween(const GeoPoint& from, const GeoPoint& to) {
  const double mid = (from.latDeg + to.latDeg) / 2.0;
  return {(to.latDeg - from.latDeg) * 60.0,
          angleDifferenceDeg(to.lonDeg, from.lonDeg) * 60.0 * cosLatitude(mid)};
}

GeoPoint positionAt(const Track& track, double timeSec) {
  return movedBy(track.dr, runBetween(track, track.drTimeSec, timeSec));
}

double distanceNm(const OffsetNm& offset) {
  return std::hypot(offset.northNm, offset.eastNm);
}

double bearingDeg(const OffsetNm& offset) {
  return normalizedDeg(toDegrees(std::atan2(offset.eastNm, offset.northNm)));
}

}  // namespace tabrelix::ship
