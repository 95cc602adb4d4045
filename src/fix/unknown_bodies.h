#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/result.h"
#include "fix/body_lookup.h"
#include "fix/sight_log.h"
#include "ship/dead_reckoning.h"

// A body logged as "?" (the navigator took a star and did not know which):
// named before the fix from the sight's Hs and its bearing_deg, by the body
// of the sky that stands nearest that point.
// Pure: no I/O, no state.
namespace tabrelix::fix {

// What a sight logged with "?" was: the nearest body to its Hs and bearing,
// and the next nearest, so that the navigator sees how clear the answer is.
struct LoggedIdentification {
  std::string body;  // the almanac's name
  double arcDeg = 0;
  std::string nextBody;  // empty when there is no other body above the horizon
  double nextArcDeg = 0;
};

// The farthest a body may stand from the sight's Hs and bearing and still
// be taken for it (its message says 5°): a hand-bearing compass and the
// sextant's arc agree that closely, and the navigational stars stand
// further apart than that.
inline constexpr double identifiedWithinDeg = 5.0;

// The body of `sight` (logged as "?", with a bearing) seen from `dr` at the
// sight's time, every body's figures from `lookup` (the fix's almanac), its
// Hs set against each body's preset Hs for the sight's own eye, index
// error, air and limb. Fails when the sight has no bearing, or no body lies
// within identifiedWithinDeg.
Result<LoggedIdentification> identifyLoggedSight(const BodyLookup& lookup, const LoggedSight& sight,
                                                 const ship::GeoPoint& dr);

// Who names a body logged as "?": the sight and the DR at its time in, the
// body it was (or why it cannot be told) out. identifyLoggedSight over the
// fix's almanac is the one the fix uses; a test may give its own.
using BodyIdentifier =
    std::function<Result<LoggedIdentification>(const LoggedSight&, const ship::GeoPoint& dr)>;

// What became of one sight logged as "?".
struct UnknownBodyNaming {
  int line = 0;                                 // the sight's line in the log
  Result<LoggedIdentification> identification;  // the body taken, or why none was
};

// Each sight of `log` logged with "?" named by `identify`, from the DR of
// its time on the log's track: its body set to the name found, left "?"
// when none was. What became of each, in the log's order.
std::vector<UnknownBodyNaming> nameUnknownBodies(SightLog& log, const BodyIdentifier& identify);

}  // namespace tabrelix::fix
