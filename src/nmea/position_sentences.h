#pragma once

#include <string>
#include <string_view>

#include "almanac/time.h"
#include "ship/dead_reckoning.h"

// A position worked by the navigator (a celestial fix, or the DR carried on
// from one) as the NMEA 0183 sentences a chart plotter reads, each marked as
// what it is so that no reader takes it for a satellite fix:
//   GGA  fix quality 6 (estimated, dead reckoning), no satellites in use,
//        at the sea's surface;
//   RMC  mode E (estimated), navigational status C (caution);
//   GLL  mode E;
//   TLL  the position as a named target beside the plotter's own ship;
//   WPL  a waypoint; TXT a line of text (the fix's time, the DR's age).
// RMC and GLL say status A (data valid) with mode E. The standard asks V
// for every mode but autonomous and differential; but a reader that sees V
// drops the position whole (gpsd does, and the plotters behind it), which
// would leave the chart with no ship at the moment GNSS is lost. The mode
// E, GGA's quality 6 and RMC's status C are what say "estimated": gpsd
// reports it as dead reckoning (its status 5), never as a GNSS fix. A
// position gone stale says V (RMC, GLL), quality 0 (GGA), U (unsafe) and
// the target lost (TLL), so that readers drop it.
// Pure: no I/O, no state.
namespace tabrelix::nmea {

struct EstimatedPosition {
  ship::GeoPoint at;
  almanac::UtcSeconds timeSec = 0;  // when the ship was there
  double courseDeg = 0;             // the course and speed steered (the log's)
  double speedKn = 0;
  bool stale = false;  // too old to show as where the ship is: said invalid
};

// GGA, RMC and GLL of the position, in that order: gpsd ends its cycle on
// the last of them, and a GGA that ends it with no satellites in use would
// take the position away again.
std::string ownShipSentences(const EstimatedPosition& position);

// TLL: the position as target 01 named `name` ("CELFIX 0527"), tracking, or
// lost when stale; the position's time as the time of its data.
std::string targetSentence(const EstimatedPosition& position, std::string_view name);

// WPL: a waypoint at `at` named `name`.
std::string waypointSentence(const ship::GeoPoint& at, std::string_view name);

// TXT: one line of text (at most 61 characters; NMEA's own characters as
// spaces), sentence 1 of 1, text identifier 01.
std::string textSentence(std::string_view message);

// The longest text of a TXT sentence.
inline constexpr std::size_t longestText = 61;

}  // namespace tabrelix::nmea
