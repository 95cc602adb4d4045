#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "core/result.h"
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

}  // namespace tabrelix::plan
