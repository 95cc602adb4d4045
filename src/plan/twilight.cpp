#include "plan/twilight.h"

#include <array>
#include <cmath>
#include <optional>
#include <vector>

#include "almanac/rise_set.h"
#include "core/angles.h"
#include "ship/horizon.h"
#include "ship/sun_at_altitude.h"

namespace tabrelix::plan {

namespace {

// The Sun hour by hour over the local day and an hour either side, from
// which its place at any time between is interpolated (its GHA and
// declination are so nearly linear over an hour that the times hold to a
// fraction of a second); the root is then checked against the almanac itself.
class SunHours {
 public:
  static Result<SunHours> over(const almanac::Almanac& almanac, double dut1Sec,
                               almanac::UtcSeconds fromSec, int hours) {
    SunHours s;
    s.fromSec_ = fromSec;
    for (int h = 0; h <= hours; ++h) {
      const auto place = exactAt(almanac, dut1Sec, fromSec + 3600.0 * h);
      if (!place) return Failure{place.reason()};
      s.hours_.push_back(*place);
    }
    return s;
  }

  struct Place {
    double ghaDeg = 0, decDeg = 0, semiDiameterArcmin = 0;
  };

  static Result<Place> exactAt(const almanac::Almanac& almanac, double dut1Sec,
                               almanac::UtcSeconds atSec) {
    const auto instant = almanac::makeInstant(almanac::utcDateTimeAt(atSec), dut1Sec);
    if (!instant) return Failure{instant.reason()};
    const auto p = almanac.skyAt(*instant).placeWithoutRates(almanac::sun);
    if (!p) return Failure{p.reason()};
    return Place{p->ghaDeg, p->decDeg, p->semiDiameterArcmin};
  }

  Place at(almanac::UtcSeconds t) const {
    const double x = (t - fromSec_) / 3600.0;
    const std::size_t last = hours_.size() - 2;
    const std::size_t i = std::min(last, static_cast<std::size_t>(std::max(0.0, std::floor(x))));
    const double f = x - static_cast<double>(i);
    const Place& a = hours_[i];
    const Place& b = hours_[i + 1];
    return {a.ghaDeg + f * normalizedDeg(b.ghaDeg - a.ghaDeg), a.decDeg + f * (b.decDeg - a.decDeg),
            a.semiDiameterArcmin + f * (b.semiDiameterArcmin - a.semiDiameterArcmin)};
  }

  almanac::UtcSeconds fromSec() const { return fromSec_; }

 private:
  almanac::UtcSeconds fromSec_ = 0;
  std::vector<Place> hours_;
};

// The Sun's altitude at the ship's position at `t`.
double sunAltitudeDeg(const SunHours::Place& sun, const ship::Track& track, almanac::UtcSeconds t) {
  return ship::horizonPlace(sun.ghaDeg, sun.decDeg, ship::positionAt(track, t)).altitudeDeg;
}

// Ten-minute steps, so that a Sun that dips under a limit and comes back
// within the hour (near the poles) is not missed.
constexpr double stepSec = 600.0;
constexpr double daySec = 86400.0;

// The crossing of `limitDeg` the right way for `part` in the local day
// from `dayStartSec`: the first going up in the morning, the last going down
// in the evening.
TwilightEvent crossing(const almanac::Almanac& almanac, double dut1Sec, const SunHours& sun,
                       const ship::Track& track, TwilightPart part, double limitDeg) {
  const almanac::UtcSeconds dayStart = sun.fromSec() + 3600.0;
  const auto f = [&](almanac::UtcSeconds t) {
    return sunAltitudeDeg(sun.at(t), track, t) - limitDeg;
  };
  bool anyAbove = false, anyBelow = false;
  std::optional<std::pair<double, double>> bracket;
  double previous = f(dayStart);
  for (double t = dayStart + stepSec; t <= dayStart + daySec + 0.5; t += stepSec) {
    const double now = f(t);
    (previous >= 0 ? anyAbove : anyBelow) = true;
    const bool rising = previous < 0 && now >= 0, setting = previous >= 0 && now < 0;
    if (part == TwilightPart::morning && rising && !bracket) bracket = {{t - stepSec, t}};
    if (part == TwilightPart::evening && setting) bracket = {{t - stepSec, t}};
    previous = now;
  }
  (previous >= 0 ? anyAbove : anyBelow) = true;
  TwilightEvent event;
  if (!bracket) {
    event.kind = !anyBelow   ? TwilightEvent::Kind::alwaysAbove
                 : !anyAbove ? TwilightEvent::Kind::alwaysBelow
                             : TwilightEvent::Kind::notThatDay;
    return event;
  }
  // Bisection on the interpolated Sun to a hundredth of a second.
  double a = bracket->first, b = bracket->second;
  const double fa = f(a);
  while (b - a > 0.01) {
    const double m = 0.5 * (a + b);
    ((f(m) < 0) == (fa < 0) ? a : b) = m;
  }
  double t = 0.5 * (a + b);
  // Then the almanac's own Sun at the ship, from there: the search the
  // compass's amplitude makes too. A Sun that only grazes the limit may turn
  // before the search settles; the interpolated root stands then.
  const auto exact = ship::sunAtAltitude(
      almanac, dut1Sec, track, t, limitDeg,
      part == TwilightPart::morning ? ship::HorizonEvent::rising : ship::HorizonEvent::setting);
  if (exact) t = exact->atSec;
  event.kind = TwilightEvent::Kind::at;
  event.atSec = t;
  event.position = ship::positionAt(track, t);
  return event;
}

}  // namespace

Result<TwilightTimes> twilightOf(const almanac::Almanac& almanac, double dut1Sec,
                                 const ship::Track& track, TwilightPart part,
                                 const almanac::UtcDateTime& localDate) {
  almanac::UtcDateTime midnight = localDate;
  midnight.hour = midnight.minute = 0;
  midnight.second = 0;
  // The local day by the ship's mean time at the DR: midnight there is
  // λ/15 hours before Greenwich's for a longitude east.
  const almanac::UtcSeconds dayStart =
      almanac::utcSecondsOf(midnight) - track.dr.lonDeg / 15.0 * 3600.0;
  const auto sun = SunHours::over(almanac, dut1Sec, dayStart - 3600.0, 26);
  if (!sun) return Failure{sun.reason()};
  TwilightTimes times;
  times.part = part;
  const bool morning = part == TwilightPart::morning;
  times.sunriseLimitDeg =
      almanac::sunriseAltitudeDeg(sun->at(dayStart + daySec / 2).semiDiameterArcmin);
  times.sun = crossing(almanac, dut1Sec, *sun, track, part, times.sunriseLimitDeg);
  times.civil = crossing(almanac, dut1Sec, *sun, track, part, almanac::civilTwilightDeg);
  times.nautical = crossing(almanac, dut1Sec, *sun, track, part, almanac::nauticalTwilightDeg);
  times.start = crossing(almanac, dut1Sec, *sun, track, part,
                         morning ? morningStartSunDeg : eveningStartSunDeg);
  return times;
}

}  // namespace tabrelix::plan
