#include "ship/dead_reckoning.h"

#include <algorithm>
#include <cmath>

#include "core/angles.h"
#include "core/constants.h"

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

namespace {

// Calls `sail(courseDeg, speedKn, fromSec, untilSec)` for each stretch of
// one course and speed between `lo` and `hi` (lo <= hi), in time order.
template <class Sail>
void forEachLeg(const Track& track, double lo, double hi, Sail sail) {
  double course = track.courseDeg, speed = track.speedKn;
  double segmentStart = lo;
  const auto add = [&](double until) {
    if (until <= segmentStart) return;
    sail(course, speed, segmentStart, until);
    segmentStart = until;
  };
  for (const TrackLeg& change : track.changes) {
    if (change.startSec >= hi) break;
    add(change.startSec);
    course = change.courseDeg;
    speed = change.speedKn;
  }
  add(hi);
}

// The latitude within which a rhumb line is taken to have reached a pole
// (about 2 mm of it): there every course but north or south has run out.
constexpr double poleMarginDeg = 1e-9;

}  // namespace

OffsetNm runBetween(const Track& track, double fromSec, double toSec) {
  const double lo = std::min(fromSec, toSec), hi = std::max(fromSec, toSec);
  OffsetNm run;
  forEachLeg(track, lo, hi, [&](double course, double speed, double from, double until) {
    const OffsetNm leg = legRun(course, speed, (until - from) / 3600.0);
    run.northNm += leg.northNm;
    run.eastNm += leg.eastNm;
  });
  if (toSec < fromSec) return {-run.northNm, -run.eastNm};
  return run;
}

TrackLeg legAt(const Track& track, double timeSec) {
  TrackLeg leg{track.drTimeSec, track.courseDeg, track.speedKn};
  for (const TrackLeg& change : track.changes) {
    if (change.startSec > timeSec) break;
    leg = change;
  }
  return leg;
}

RhumbLineEnd alongRhumbLine(const GeoPoint& from, double courseDeg, double distanceNm) {
  const double phi1 = toRadians(from.latDeg);
  const double d = toRadians(distanceNm / 60.0);  // the distance as an arc, radians
  const double course = toRadians(courseDeg);
  const double dPhi = d * std::cos(course);
  const double phi2 = phi1 + dPhi;
  const double poleRad = toRadians(90.0 - poleMarginDeg);
  if (std::fabs(phi2) >= poleRad || std::fabs(phi1) >= poleRad)
    return {{phi2 > 0 || (phi2 == 0 && phi1 > 0) ? 90.0 : -90.0, from.lonDeg}, true};
  // The difference of meridional parts, and its ratio to the difference of
  // latitude (the cosine of the latitude on a course due east or west).
  const double dPsi = std::log(std::tan(pi / 4 + phi2 / 2) / std::tan(pi / 4 + phi1 / 2));
  const double q = std::fabs(dPsi) > 1e-12 ? dPhi / dPsi : std::cos(phi1);
  const double dLambda = d * std::sin(course) / q;
  return {{toDegrees(phi2), normalizedLongitudeDeg(from.lonDeg + toDegrees(dLambda))}, false};
}

RhumbLineEnd carriedOnRhumbLines(const Track& track, const GeoPoint& from, double fromSec,
                                 double toSec) {
  const double lo = std::min(fromSec, toSec), hi = std::max(fromSec, toSec);
  struct Leg {
    double courseDeg, distanceNm;
  };
  std::vector<Leg> legs;
  forEachLeg(track, lo, hi, [&](double course, double speed, double start, double until) {
    legs.push_back({course, speed * (until - start) / 3600.0});
  });
  RhumbLineEnd end{from, false};
  const auto sail = [&](const Leg& leg, double sign) {
    if (end.reachesPole) return;
    end = alongRhumbLine(end.at, leg.courseDeg, sign * leg.distanceNm);
  };
  if (toSec >= fromSec) {
    for (const Leg& leg : legs) sail(leg, 1.0);
  } else {
    for (auto leg = legs.rbegin(); leg != legs.rend(); ++leg) sail(*leg, -1.0);
  }
  return end;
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
