#pragma once

#include <optional>
#include <string>

#include "almanac/time.h"
#include "nmea/position_sentences.h"
#include "ship/dead_reckoning.h"

// A celestial fix for a chart plotter: once, at its own time, as every
// sentence that says it; or as a feed, once a second, carried on from the
// fix by dead reckoning along the log's course and speed (each leg a rhumb
// line), so that the plotter keeps moving the ship while GNSS is down, and
// said stale once the DR is too old to show as where the ship is.
// Pure: no I/O, no state; the time of each second is given.
namespace tabrelix::nmea {

// What the plotter is given: the position as its own ship (marked
// estimated), or as a target only, beside the own ship GNSS gives.
enum class FeedAs { own, target };

// The fix as the feed carries it on.
struct FixToFeed {
  ship::GeoPoint fix;
  almanac::UtcSeconds fixTimeSec = 0;
  ship::Track track;          // the log's course and speed of each moment
  ship::GeoPoint drAtFix;     // the DR at the fix's time (a waypoint of its own)
  double ellipseMajorNm = 0;  // the fix's 95 % ellipse: semi-axes and the major axis's bearing
  double ellipseMinorNm = 0;
  double ellipseAxisDeg = 0;
};

// How long the DR is shown as where the ship is. Its error grows with the
// run: a current or leeway not allowed for (half a knot to a knot is
// common) puts it two to four miles off after four hours, more than a
// celestial fix's own error; past that the plotter is told the position is
// stale, and the navigator needs a new fix.
inline constexpr double staleAfterSec = 4 * 3600.0;

// The fix's name as a target and a waypoint: "CELFIX 0527", its time (UTC)
// to the minute; the DR's "DR 0527".
std::string fixName(almanac::UtcSeconds fixTimeSec);
std::string drName(almanac::UtcSeconds fixTimeSec);

// The fix once, at its own time: with `as` none, GGA, RMC and GLL, TLL,
// WPL of the fix and of the DR, and a TXT of the fix's time and ellipse;
// with own, the own ship's three and the TXT; with target, TLL and the TXT.
std::string fixSentences(const FixToFeed& fix, std::optional<FeedAs> as);

// One second of the feed: the DR at `nowSec` carried on from the fix.
struct FeedSecond {
  EstimatedPosition position;
  double ageSec = 0;         // since the fix (negative: the fix is ahead of the clock)
  bool reachesPole = false;  // the DR ran into a pole within the fresh time (and is stale)
  std::string sentences;     // the sentences of `as`, then the TXT of the DR's age
};
FeedSecond feedSecond(const FixToFeed& fix, almanac::UtcSeconds nowSec, FeedAs as);

// The DR's age as the feed says it: "0 H 12 MIN", "-0 H 05 MIN" for a fix
// ahead of the clock; whole minutes.
std::string drAgeText(double ageSec);

}  // namespace tabrelix::nmea
