#include "plan/identify.h"

#include <algorithm>

#include "almanac/bodies.h"
#include "core/angle_text.h"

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
    found.push_back({i, ship::skyArcDeg(asked, seen)});
  }
  std::stable_sort(found.begin(), found.end(),
                   [](const auto& a, const auto& b) { return a.arcDeg < b.arcDeg; });
  if (found.size() > count) found.resize(count);
  return found;
}

Result<LoggedIdentification> identifyLoggedSight(const fix::BodyLookup& lookup,
                                                 const fix::LoggedSight& sight,
                                                 const ship::GeoPoint& dr) {
  if (!sight.bearingDeg())
    return Failure{"'?' needs a bearing_deg cell, the body's true bearing, to be identified"};
  const ship::SextantSetting sextant{sight.heightOfEyeM, sight.indexErrorMin, sight.temperatureC,
                                     sight.pressureHpa, sight.limb};
  const ship::HorizonPlace asked{sight.hsDeg, *sight.bearingDeg()};
  struct Found {
    std::string name;
    double arcDeg;
  };
  std::vector<Found> found;
  for (const almanac::Body body : almanac::allBodies()) {
    if (body.kind == almanac::BodyKind::aries) continue;
    const std::string name(almanac::bodyName(body));
    const fix::BodyLookupResult looked = lookup(name, sight.timeSec);
    if (!looked.figures) continue;
    const fix::BodyFigures& f = *looked.figures;
    const ship::HorizonPlace place = ship::horizonPlace(f.ghaDeg, f.decDeg, dr);
    if (place.altitudeDeg < 0) continue;
    const auto hs =
        ship::presetHsDeg(place.altitudeDeg, sextant,
                          {f.semiDiameterDeg, f.horizontalParallaxDeg, f.isMoon, f.hasLimbs});
    if (!hs) continue;
    found.push_back({name, ship::skyArcDeg(asked, {*hs, place.azimuthDeg})});
  }
  std::sort(found.begin(), found.end(),
            [](const Found& a, const Found& b) { return a.arcDeg < b.arcDeg; });
  if (found.empty() || found.front().arcDeg > identifiedWithinDeg) {
    const std::string nearest = found.empty() ? "" : " (nearest: " + found.front().name + ")";
    return Failure{"no body stands within 5° of Hs " + degreesMinutes(sight.hsDeg) + " bearing " +
                   bearingText(*sight.bearingDeg()) + nearest +
                   ", expected the time, the DR or the bearing to be checked"};
  }
  LoggedIdentification id{found.front().name, found.front().arcDeg, {}, 0};
  if (found.size() > 1) {
    id.nextBody = found[1].name;
    id.nextArcDeg = found[1].arcDeg;
  }
  return id;
}

}  // namespace tabrelix::plan
