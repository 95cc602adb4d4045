/*
 * Each "?" is settled by working forward from the almanac: every candidate body is carried to the
 * sextant reading and azimuth it would have shown from the DR, and the candidates are ranked by
 * their arc from what was logged. nameUnknownBodies supplies each sight's DR from the log's track
 * and writes a found name back into the log.
 */
#include "fix/unknown_bodies.h"

#include <algorithm>

#include "almanac/bodies.h"
#include "core/angle_text.h"
#include "fix/log_fix.h"
#include "ship/horizon.h"
#include "ship/preset.h"

namespace tabrelix::fix {

Result<LoggedIdentification> identifyLoggedSight(const BodyLookup& lookup, const LoggedSight& sight,
                                                 const ship::GeoPoint& dr) {
  if (!sight.bearingDeg())
    return Failure{"'?' needs a bearing_deg cell, the body's true bearing, to be identified"};
  const ship::HorizonPlace asked{sight.hsDeg, *sight.bearingDeg()};
  struct Found {
    std::string name;
    double arcDeg;
  };
  std::vector<Found> found;
  for (const almanac::Body body : almanac::allBodies()) {
    // Aries is a reference direction on the celestial sphere, with nothing there to sight.
    if (body.kind == almanac::BodyKind::aries) continue;
    const std::string name(almanac::bodyName(body));
    const BodyLookupResult looked = lookup(name, sight.timeSec);
    // A body the lookup has no figures for drops out alone; the others are still compared.
    if (!looked.figures) continue;
    const BodyFigures& f = *looked.figures;
    const ship::HorizonPlace place = ship::horizonPlace(f.ghaDeg, f.decDeg, dr);
    if (place.altitudeDeg < 0) continue;
    const auto hs =
        ship::presetHsDeg(place.altitudeDeg, sight.sextant,
                          {f.semiDiameterDeg, f.horizontalParallaxDeg, f.isMoon, f.hasLimbs});
    if (!hs) continue;
    found.push_back({name, ship::skyArcDeg(asked, {*hs, place.azimuthDeg})});
  }
  std::sort(found.begin(), found.end(),
            [](const Found& a, const Found& b) { return a.arcDeg < b.arcDeg; });
  // After the sort the front is the nearest. An arc of exactly 5° is still accepted.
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

std::vector<UnknownBodyNaming> nameUnknownBodies(SightLog& log, const BodyIdentifier& identify) {
  std::vector<UnknownBodyNaming> namings;
  const ship::Track track = trackOf(log);
  for (LoggedSight& s : log.sights) {
    if (s.body != "?") continue;
    // The DR is that of the sight's own time, so two unknown sights hours apart are judged from
    // different places.
    UnknownBodyNaming naming{s.line, identify(s, ship::positionAt(track, s.timeSec))};
    if (naming.identification) s.body = naming.identification->body;
    namings.push_back(std::move(naming));
  }
  return namings;
}

}  // namespace tabrelix::fix
