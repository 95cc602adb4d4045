#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "core/result.h"
#include "fix/body_lookup.h"
#include "fix/sight_log.h"
#include "plan/sky.h"

// Which body was taken: from the altitude read and the bearing seen, the
// bodies of the sky in order of their arc from that point.
// Pure: no I/O, no state.
namespace tabrelix::plan {

struct IdentifyQuestion {
  double altitudeDeg = 0;  // as read on the sextant (Hs), or corrected (Ho)
  bool altitudeIsHs = true;
  double bearingDeg = 0;  // true bearing, a compass's few degrees
};

struct IdentifyCandidate {
  std::size_t body = 0;  // index into the sky's bodies
  double arcDeg = 0;     // from the point of the question
};

// The `count` bodies of `bodies` nearest the point asked, nearest first.
// With Hs the bodies' preset Hs is compared (a body with none is left out),
// with Ho their Hc.
std::vector<IdentifyCandidate> identifyBody(std::span<const BodyView> bodies,
                                            const IdentifyQuestion& question, std::size_t count);

// What a sight logged with "?" for its body was: the nearest body to its
// Hs and bearing, and the next nearest, so that the navigator sees how
// clear the answer is.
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
Result<LoggedIdentification> identifyLoggedSight(const fix::BodyLookup& lookup,
                                                 const fix::LoggedSight& sight,
                                                 const ship::GeoPoint& dr);

}  // namespace tabrelix::plan
