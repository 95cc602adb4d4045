#pragma once

#include <vector>

#include "almanac/time.h"

// Dead reckoning on the plotting sheet: positions moved by the run along the
// course steered, and the offset between two nearby positions, both by
// mid-latitude sailing (a flat sheet around the mean latitude: good over the
// tens of miles between sights, not across an ocean or near a pole); and the
// DR carried on for hours along the course steered, leg by leg, each leg the
// rhumb line it is (Mercator sailing on the sphere, exact at any latitude).
// Pure: no I/O, no state. Latitudes N positive, longitudes E positive, degrees.
namespace tabrelix::ship {

struct GeoPoint {
  double latDeg = 0;  // -90 to 90
  double lonDeg = 0;  // -180 to 180
};

// A change of course or speed: from `startSec` on, the ship steers this.
struct TrackLeg {
  almanac::UtcSeconds startSec = 0;
  double courseDeg = 0;  // true course, 0 to 360
  double speedKn = 0;    // speed, knots, >= 0
};

// The ship's run: a DR position at a time, the course and speed from then
// on, and later changes (sorted by time). Before the DR's time the first
// course and speed are taken as steered all along.
struct Track {
  GeoPoint dr;
  almanac::UtcSeconds drTimeSec = 0;
  double courseDeg = 0;
  double speedKn = 0;
  std::vector<TrackLeg> changes;  // by startSec
};

// A displacement on the sheet, nautical miles north and east.
struct OffsetNm {
  double northNm = 0;
  double eastNm = 0;
};

// The run made good from `fromSec` to `toSec` (negative both ways when
// toSec is earlier).
OffsetNm runBetween(const Track& track, almanac::UtcSeconds fromSec, almanac::UtcSeconds toSec);

// `p` moved by `offset` (mid-latitude sailing; longitude brought into
// -180..180; a run north or south over a pole comes down the meridian on
// its far side, 180° of longitude away).
GeoPoint movedBy(const GeoPoint& p, const OffsetNm& offset);

// Where `to` lies from `from`, in NM on the sheet (mid-latitude sailing,
// the short way round in longitude).
OffsetNm offsetBetween(const GeoPoint& from, const GeoPoint& to);

// The DR position at `timeSec`.
GeoPoint positionAt(const Track& track, almanac::UtcSeconds timeSec);

// The course and speed steered at `timeSec`: the track's first before its
// first change (and before the DR's time), then each change from its time on.
TrackLeg legAt(const Track& track, almanac::UtcSeconds timeSec);

// Where a rhumb line from `from` on `courseDeg` leads after `distanceNm`
// (negative: back along it). A rhumb line cuts every meridian at the same
// angle and so spirals into a pole without passing it: `reachesPole` is set
// when the distance would take it there, and the point is then the pole.
struct RhumbLineEnd {
  GeoPoint at;
  bool reachesPole = false;
};
RhumbLineEnd alongRhumbLine(const GeoPoint& from, double courseDeg, double distanceNm);

// The DR carried from `from` at `fromSec` to `toSec` (earlier or later)
// along the track's course and speed of each moment, each leg a rhumb line;
// `reachesPole` when a leg would take it to a pole, where it then stays.
RhumbLineEnd carriedOnRhumbLines(const Track& track, const GeoPoint& from,
                                 almanac::UtcSeconds fromSec, almanac::UtcSeconds toSec);

// Length (NM) and true bearing (0 to 360 degrees) of an offset.
double distanceNm(const OffsetNm& offset);
double bearingDeg(const OffsetNm& offset);

}  // namespace tabrelix::ship
