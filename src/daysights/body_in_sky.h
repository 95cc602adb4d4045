#pragma once

#include "almanac/almanac.h"
#include "almanac/time.h"
#include "core/result.h"
#include "ship/dead_reckoning.h"
#include "ship/horizon.h"

// A body as the navigator sees it from one place at one instant: its
// almanac figures and where it stands in the sky, worked exactly on the
// sphere by the planner's horizon (geocentric, as the almanac's places are).
// Degrees; latitudes N and longitudes E positive.
namespace tabrelix::daysights {

// Altitude above the celestial horizon and true azimuth: the planner's.
using HorizonPoint = ship::HorizonPlace;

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
                          almanac::UtcSeconds atSec, double dut1Sec, const ship::GeoPoint& observer,
                          bool withRates = false);

}  // namespace tabrelix::daysights
