#pragma once

#include "almanac/almanac.h"
#include "almanac/time.h"
#include "core/result.h"
#include "fix/dead_reckoning.h"

// A body as the navigator sees it from one place at one instant: its
// almanac figures and where it stands in the sky, worked exactly on the
// sphere (geocentric, as the almanac's places are).
// Degrees; latitudes N and longitudes E positive.
namespace tabrelix::daysights {

// Altitude above the celestial horizon and true azimuth.
struct HorizonPoint {
  double altitudeDeg = 0;  // -90 to 90
  double azimuthDeg = 0;   // [0, 360), from true north toward the east
};

// The altitude and azimuth of a body at `ghaDeg`, `decDeg` from `observer`:
// the arc from the observer to the body's geographical position and its
// bearing there, by the fix's frame on the sphere (exact at any distance).
HorizonPoint horizonOf(double ghaDeg, double decDeg, const fix::GeoPoint& observer);

// The local hour angle of a body at `ghaDeg` from longitude `lonDeg`,
// signed in (-180, 180]: west of the meridian positive.
double signedLhaDeg(double ghaDeg, double lonDeg);

// A body's almanac figures at one instant and where it stands from the observer.
struct BodySeen {
  almanac::BodyPlace place;  // GHA, Dec, SD, HP (v and d for the Sun, Moon and planets)
  HorizonPoint horizon;
};

// The almanac's Instant for a clock time (UtcSeconds) and the navigator's UT1 - UTC.
Result<almanac::Instant> instantAt(almanac::UtcSeconds atSec, double dut1Sec);

// `body` at `atSec` from `observer`; the almanac's failure for an instant
// outside its files. `withRates` asks for v and d too (one more hour of work).
Result<BodySeen> bodySeen(const almanac::Almanac& almanac, almanac::Body body,
                          almanac::UtcSeconds atSec, double dut1Sec, const fix::GeoPoint& observer,
                          bool withRates = false);

}  // namespace tabrelix::daysights
