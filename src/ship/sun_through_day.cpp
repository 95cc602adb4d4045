#include "ship/sun_through_day.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "core/angles.h"
#include "ship/horizon.h"

namespace tabrelix::ship {

namespace {

// Ten-minute steps over the day.
constexpr double stepSec = 600.0;
constexpr double daySec = 86400.0;

}  // namespace

Result<SunThroughDay> SunThroughDay::of(const almanac::Almanac& almanac, double dut1Sec,
                                        const Track& track, almanac::UtcSeconds dayStartSec) {
  SunThroughDay day;
  day.almanac_ = &almanac;
  day.dut1Sec_ = dut1Sec;
  day.track_ = track;
  day.dayStartSec_ = dayStartSec;
  // The Sun's GHA and declination are so nearly linear over an hour that
  // the times hold to a fraction of a second between the hours; the root is
  // then checked against the almanac itself.
  for (int h = 0; h <= 26; ++h) {
    const auto instant =
        almanac::makeInstant(almanac::utcDateTimeAt(dayStartSec + 3600.0 * (h - 1)), dut1Sec);
    if (!instant) return Failure{instant.reason()};
    const auto p = almanac.skyAt(*instant).placeWithoutRates(almanac::sun);
    if (!p) return Failure{p.reason()};
    day.hours_.push_back({p->ghaDeg, p->decDeg, p->semiDiameterArcmin});
  }
  return day;
}

SunThroughDay::Place SunThroughDay::at(almanac::UtcSeconds t) const {
  const double x = (t - (dayStartSec_ - 3600.0)) / 3600.0;
  const std::size_t last = hours_.size() - 2;
  const std::size_t i = std::min(last, static_cast<std::size_t>(std::max(0.0, std::floor(x))));
  const double f = x - static_cast<double>(i);
  const Place& a = hours_[i];
  const Place& b = hours_[i + 1];
  return {a.ghaDeg + f * normalizedDeg(b.ghaDeg - a.ghaDeg), a.decDeg + f * (b.decDeg - a.decDeg),
          a.semiDiameterArcmin + f * (b.semiDiameterArcmin - a.semiDiameterArcmin)};
}

double SunThroughDay::semiDiameterArcminAt(almanac::UtcSeconds atSec) const {
  return at(atSec).semiDiameterArcmin;
}

SunCrossing SunThroughDay::crossing(double targetDeg, HorizonEvent event) const {
  const bool rising = event == HorizonEvent::rising;
  const auto f = [&](almanac::UtcSeconds t) {
    const Place sun = at(t);
    return horizonPlace(sun.ghaDeg, sun.decDeg, positionAt(track_, t)).altitudeDeg - targetDeg;
  };
  bool anyAbove = false, anyBelow = false;
  std::optional<std::pair<double, double>> bracket;
  double previous = f(dayStartSec_);
  for (double t = dayStartSec_ + stepSec; t <= dayStartSec_ + daySec + 0.5; t += stepSec) {
    const double now = f(t);
    (previous >= 0 ? anyAbove : anyBelow) = true;
    const bool up = previous < 0 && now >= 0, down = previous >= 0 && now < 0;
    if (rising && up && !bracket) bracket = {{t - stepSec, t}};
    if (!rising && down) bracket = {{t - stepSec, t}};
    previous = now;
  }
  (previous >= 0 ? anyAbove : anyBelow) = true;
  SunCrossing crossing;
  if (!bracket) {
    crossing.kind = !anyBelow   ? SunCrossing::Kind::alwaysAbove
                    : !anyAbove ? SunCrossing::Kind::alwaysBelow
                                : SunCrossing::Kind::notThatDay;
    return crossing;
  }
  // Bisection on the interpolated Sun to a hundredth of a second.
  double a = bracket->first, b = bracket->second;
  const double fa = f(a);
  while (b - a > 0.01) {
    const double m = 0.5 * (a + b);
    ((f(m) < 0) == (fa < 0) ? a : b) = m;
  }
  double t = 0.5 * (a + b);
  // Then the almanac's own Sun at the ship, from there. A Sun that only
  // grazes the altitude may turn before the search settles; the
  // interpolated root stands then.
  const auto exact = sunAtAltitude(*almanac_, dut1Sec_, track_, t, targetDeg, event);
  if (exact) t = exact->atSec;
  crossing.kind = SunCrossing::Kind::at;
  crossing.atSec = t;
  crossing.position = positionAt(track_, t);
  return crossing;
}

}  // namespace tabrelix::ship
