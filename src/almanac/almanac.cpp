/*
 * Places a body in the sky of one instant: hour angle, declination, their hourly changes and the
 * small figures. A Sky works the Earth's frame for its instant when made, and keeps the frames
 * half an hour either side once a rate first needs them. place() takes the figures of
 * placeWithoutRates() and adds v and d from the two outer places.
 */
#include "almanac/almanac.h"

#include <cmath>

#include "almanac/body_figures.h"
#include "almanac/star_catalogue.h"
#include "core/angles.h"

namespace tabrelix::almanac {

namespace {

constexpr double halfHourDays = 0.5 / 24.0;

}  // namespace

Result<Almanac> Almanac::open(const std::string& ephemerisPath) {
  Result<Almanac> almanac = openWhenNeeded(ephemerisPath);
  if (!almanac) return almanac;
  if (const std::optional<Failure> fault = ephemerisFilesFault()) return *fault;
  return almanac;
}

Result<Almanac> Almanac::openWhenNeeded(const std::string& ephemerisPath) {
  // Tested before the folder is set, so a refused path leaves the library's process-wide folder as
  // it was.
  if (ephemerisPath.size() > longestEphemerisPath)
    return Failure{"the ephemeris folder's path is longer than 255 bytes"};
  useEphemerisFolder(ephemerisPath);
  return Almanac(ephemerisPath);
}

Sky::Sky(const Instant& at) : now_(earthFrameAt(at.ut1JulianDay(), at.ttJulianDay())) {}

const EarthFrame& Sky::frame(When when) const {
  if (when == now) return now_;
  if (!around_) around_ = framesAround(now_, halfHourDays);
  return when == before ? around_->before : around_->after;
}

Result<ApparentPlace> Sky::apparentPlace(Body body, When when) const {
  if (body.kind != BodyKind::star) return apparentPlaceIn(frame(when), body);
  if (body.number < 0 || static_cast<std::size_t>(body.number) >= starCatalogue().size())
    return Failure{"no such star"};
  // The parameters for before and after are advanced from those of now, so now's slot is filled
  // first whichever moment is asked for.
  if (!stars_[now]) stars_[now] = starPlaceParametersAt(now_);
  if (!stars_[when])
    stars_[when] =
        starPlaceParametersAdvanced(*stars_[now], when == before ? -halfHourDays : halfHourDays);
  return starPlaceIn(frame(when), *stars_[when], static_cast<std::size_t>(body.number));
}

Result<BodyPlace> Sky::placeWithoutRates(Body body) const {
  const Result<ApparentPlace> centre = apparentPlace(body, now);
  if (!centre) return Failure{centre.reason()};
  BodyPlace p;
  p.body = body;
  p.ghaDeg = centre->ghaDeg;
  p.decDeg = centre->decDeg;
  p.ghaAriesDeg = ghaAriesDeg();
  // The difference can be negative: GHA 10° with Aries at 350° gives -340°, brought round to 20°.
  p.shaDeg = normalizedDeg(p.ghaDeg - p.ghaAriesDeg);
  p.distanceAu = centre->distanceAu;
  p.semiDiameterArcmin = semiDiameterArcmin(body, p.distanceAu);
  p.horizontalParallaxArcmin = horizontalParallaxArcmin(p.distanceAu);
  return p;
}

Result<BodyPlace> Sky::place(Body body) const {
  Result<BodyPlace> result = placeWithoutRates(body);
  if (!result || body.kind == BodyKind::aries) return result;
  BodyPlace& p = *result;
  const Result<ApparentPlace> earlier = apparentPlace(body, before);
  const Result<ApparentPlace> later = apparentPlace(body, after);
  if (!later) return Failure{later.reason()};
  if (!earlier) return Failure{earlier.reason()};
  // The outer places are one hour apart, so degrees times 60 is already arcminutes per hour:
  // 10.00° to 10.01° gives +0.6.
  p.dArcminPerHour = (later->decDeg - earlier->decDeg) * 60.0;
  p.vArcminPerHour = vArcminPerHour(body, earlier->ghaDeg, later->ghaDeg, 1.0);
  return result;
}

}  // namespace tabrelix::almanac
