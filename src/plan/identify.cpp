/*
 * Measures the arc from the point asked to each comparable body, sorts by it and keeps the
 * nearest.
 */
#include "plan/identify.h"

#include <algorithm>

namespace tabrelix::plan {

std::vector<IdentifyCandidate> identifyBody(std::span<const BodyView> bodies,
                                            const IdentifyQuestion& question, std::size_t count) {
  const ship::HorizonPlace asked{question.altitudeDeg, question.bearingDeg};
  std::vector<IdentifyCandidate> found;
  for (std::size_t i = 0; i < bodies.size(); ++i) {
    const BodyView& b = bodies[i];
    if (question.altitudeIsHs && !b.presetHsDeg) continue;
    const ship::HorizonPlace seen{question.altitudeIsHs ? *b.presetHsDeg : b.place.altitudeDeg,
                                  b.place.azimuthDeg};
    // The index is kept with the arc because skipped bodies and the sort both break any match by
    // position.
    found.push_back({i, ship::skyArcDeg(asked, seen)});
  }
  std::stable_sort(found.begin(), found.end(),
                   [](const auto& a, const auto& b) { return a.arcDeg < b.arcDeg; });
  // Only ever shortens: growing would add default candidates that all name body 0.
  if (found.size() > count) found.resize(count);
  return found;
}

}  // namespace tabrelix::plan
