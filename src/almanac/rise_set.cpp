#include "almanac/rise_set.h"

#include <algorithm>
#include <cmath>

#include "core/angles.h"

namespace tabrelix::almanac {

namespace {

// The change of GHA from one hour to the next, degrees, taken as the sky turns (westward, [0,
// 360)).
double ghaStepDeg(double fromDeg, double toDeg) {
  return normalizedDeg(toDeg - fromDeg);
}

// GHA (unwrapped), Dec and the limit at `hours` (0..24), linear between the hours.
struct Sample {
  double ghaDeg, decDeg, limitDeg;
};
Sample sampleAt(const HourlyBody& b, const HourlyLimits& limits, double hours) {
  const int h = std::min(static_cast<int>(hours), pageHours - 1);
  const double f = hours - h;
  const std::size_t i = static_cast<std::size_t>(h);
  return {b.ghaDeg[i] + f * ghaStepDeg(b.ghaDeg[i], b.ghaDeg[i + 1]),
          b.decDeg[i] + f * (b.decDeg[i + 1] - b.decDeg[i]),
          limits[i] + f * (limits[i + 1] - limits[i])};
}

// Altitude above the limit, degrees, at `hours` for an observer at `latitudeDeg` on the meridian
// `longitudeDeg` (east positive): the body's LHA there is its GHA plus the longitude.
double heightAboveLimit(const HourlyBody& b, const HourlyLimits& limits, double latitudeDeg,
                        double longitudeDeg, double hours) {
  const Sample s = sampleAt(b, limits, hours);
  const double lat = toRadians(latitudeDeg);
  const double dec = toRadians(s.decDeg);
  const double sinAlt =
      std::sin(lat) * std::sin(dec) +
      std::cos(lat) * std::cos(dec) * std::cos(toRadians(s.ghaDeg + longitudeDeg));
  return toDegrees(std::asin(std::clamp(sinAlt, -1.0, 1.0))) - s.limitDeg;
}

// The root of f between a and b (f(a), f(b) of opposite signs), by bisection to about a second.
template <class F>
double rootBetween(F f, double a, double b) {
  double fa = f(a);
  for (int i = 0; i < 24; ++i) {
    const double m = 0.5 * (a + b);
    const double fm = f(m);
    if ((fm < 0) == (fa < 0)) {
      a = m;
      fa = fm;
    } else {
      b = m;
    }
  }
  return 0.5 * (a + b);
}

// Steps through the day in ten-minute steps, so that a body that dips below
// and rises again within the hour is not missed.
constexpr int stepsPerHour = 6;

}  // namespace

Crossings altitudeCrossings(const HourlyBody& body, double latitudeDeg,
                            const HourlyLimits& limitsDeg, double longitudeDeg) {
  const auto f = [&](double hours) {
    return heightAboveLimit(body, limitsDeg, latitudeDeg, longitudeDeg, hours);
  };
  Crossings c;
  bool anyAbove = false, anyBelow = false;
  double previousHours = 0;
  double previous = f(0);
  for (int step = 1; step <= pageHours * stepsPerHour; ++step) {
    const double hours = static_cast<double>(step) / stepsPerHour;
    const double now = f(hours);
    (previous >= 0 ? anyAbove : anyBelow) = true;
    if ((previous < 0) != (now < 0)) {
      const double when = rootBetween(f, previousHours, hours);
      DayEvent& event = now >= 0 ? c.rising : c.setting;
      if (event.kind != DayEvent::Kind::at && when < pageHours) event = {DayEvent::Kind::at, when};
    }
    previous = now;
    previousHours = hours;
  }
  (previous >= 0 ? anyAbove : anyBelow) = true;
  if (!anyBelow) c.rising = c.setting = {DayEvent::Kind::allAbove, 0};
  if (!anyAbove) c.rising = c.setting = {DayEvent::Kind::allBelow, 0};
  return c;
}

MeridianPassage meridianPassage(const HourlyBody& body) {
  MeridianPassage p;
  for (int h = 0; h < pageHours; ++h) {
    const std::size_t i = static_cast<std::size_t>(h);
    const double from = body.ghaDeg[i];
    const double step = ghaStepDeg(from, body.ghaDeg[i + 1]);
    // Upper transit where the unwrapped GHA reaches 0° or 360°, lower where it reaches 180° (or
    // 540°).
    for (const double target : {0.0, 360.0, 180.0, 540.0}) {
      if (from <= target && from + step > target) {
        const double when = h + (target - from) / step;
        DayEvent& e = target == 180.0 || target == 540.0 ? p.lower : p.upper;
        if (e.kind != DayEvent::Kind::at && when < pageHours) e = {DayEvent::Kind::at, when};
      }
    }
  }
  return p;
}

}  // namespace tabrelix::almanac
