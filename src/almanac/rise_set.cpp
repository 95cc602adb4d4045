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

// Altitude above the limit, degrees, at `hours` for an observer at the
// latitude whose sine and cosine are given, on the meridian `longitudeDeg`
// (east positive): the body's LHA there is its GHA plus the longitude.
double heightAboveLimit(const HourlyBody& b, const HourlyLimits& limits, double sinLatitude,
                        double cosLatitude, double longitudeDeg, double hours) {
  const Sample s = sampleAt(b, limits, hours);
  const double dec = toRadians(s.decDeg);
  const double sinAlt = sinLatitude * std::sin(dec) +
                        cosLatitude * std::cos(dec) * std::cos(toRadians(s.ghaDeg + longitudeDeg));
  return toDegrees(std::asin(std::clamp(sinAlt, -1.0, 1.0))) - s.limitDeg;
}

// The fastest the height above the limit can change at the latitude whose
// cosine is given, degrees an hour: the altitude changes with the hour angle
// at cos(latitude) sin(azimuth) of its rate, and with the declination at no
// more than its rate; the limit by its own change. A little more, for
// rounding.
double fastestHeightChange(const HourlyBody& b, const HourlyLimits& limits, double cosLatitude) {
  double fastest = 0;
  for (std::size_t i = 0; i < static_cast<std::size_t>(pageHours); ++i)
    fastest = std::max(fastest, ghaStepDeg(b.ghaDeg[i], b.ghaDeg[i + 1]) * std::abs(cosLatitude) +
                                    std::abs(b.decDeg[i + 1] - b.decDeg[i]) +
                                    std::abs(limits[i + 1] - limits[i]));
  return fastest * 1.001 + 1e-9;
}

// The root of f between a and b (f(a), f(b) = fb of opposite signs) as 24
// halvings of the interval find it, to about a second: the middle of the
// 2^-24 part of it where the sign changes. The crossing is first closed in
// by regula falsi (the Illinois method, a handful of looks), and the
// halvings then take the crossing's side of each middle without looking,
// unless the middle falls between the two closest looks. With one crossing
// in the interval (ten minutes), that is exactly the halvings' answer.
template <class F>
double rootBetween(F f, double a, double b, double fb) {
  const double fa = f(a);
  const bool belowAtA = fa < 0;
  double near = a, far = b, fNear = fa, fFar = fb;  // the crossing lies in [near, far]
  int lastMoved = 0;                                // -1 near, +1 far
  for (int i = 0; i < 40 && far - near > 1e-11; ++i) {
    const double t = near + fNear / (fNear - fFar) * (far - near);
    if (!(t > near && t < far)) break;  // no closer: the halvings look for themselves
    const double ft = f(t);
    if ((ft < 0) == belowAtA) {
      near = t;
      fNear = ft;
      if (lastMoved == -1) fFar /= 2;
      lastMoved = -1;
    } else {
      far = t;
      fFar = ft;
      if (lastMoved == 1) fNear /= 2;
      lastMoved = 1;
    }
  }
  for (int i = 0; i < 24; ++i) {
    const double m = 0.5 * (a + b);
    const bool beforeCrossing = m <= near ? true : m >= far ? false : (f(m) < 0) == belowAtA;
    (beforeCrossing ? a : b) = m;
  }
  return 0.5 * (a + b);
}

// Steps through the day in ten-minute steps, so that a body that dips below
// and rises again within the hour is not missed.
constexpr int stepsPerHour = 6;

}  // namespace

Crossings altitudeCrossings(const HourlyBody& body, double latitudeDeg,
                            const HourlyLimits& limitsDeg, double longitudeDeg) {
  const double sinLatitude = std::sin(toRadians(latitudeDeg));
  const double cosLatitude = std::cos(toRadians(latitudeDeg));
  const auto f = [&](double hours) {
    return heightAboveLimit(body, limitsDeg, sinLatitude, cosLatitude, longitudeDeg, hours);
  };
  // The day is looked at every ten minutes, but a step is worked only where
  // the height could have changed sign since the last one worked: far from
  // the limit, the steps before the body could reach it keep its side.
  const double fastest = fastestHeightChange(body, limitsDeg, cosLatitude);
  constexpr int lastStep = pageHours * stepsPerHour;
  Crossings c;
  bool anyAbove = false, anyBelow = false;
  int step = 0;
  double height = f(0);
  while (step < lastStep) {
    (height >= 0 ? anyAbove : anyBelow) = true;
    // Steps nearer than |height| / fastest hours keep the sign of this one.
    const int sameSide = static_cast<int>(std::ceil(std::abs(height) / fastest * stepsPerHour)) - 1;
    const int before = std::min(lastStep, step + std::max(sameSide, 0));
    if (before == lastStep) break;
    const double previousHours = static_cast<double>(before) / stepsPerHour;
    const double hours = static_cast<double>(before + 1) / stepsPerHour;
    const double now = f(hours);
    if ((height < 0) != (now < 0)) {
      const double when = rootBetween(f, previousHours, hours, now);
      DayEvent& event = now >= 0 ? c.rising : c.setting;
      if (event.kind != DayEvent::Kind::at && when < pageHours) event = {DayEvent::Kind::at, when};
    }
    height = now;
    step = before + 1;
  }
  (height >= 0 ? anyAbove : anyBelow) = true;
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
