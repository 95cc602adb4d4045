#pragma once

#include <array>
#include <span>

#include "almanac/daily_page.h"

// Times of the day from a body's hourly places: when its altitude crosses a
// limit, when it crosses the meridian. Pure arithmetic on the page's figures.
namespace tabrelix::almanac {

// The almanac's conventions for rising, setting and twilight: a refraction
// of 34' at the horizon, the upper limb on it, and twilight beginning and
// ending with the Sun's centre 6° (civil) and 12° (nautical) below it.
// Written here once for the daily page and the sight planner.
// Source: The Nautical Almanac's explanation of its sunrise, sunset,
// twilight, moonrise and moonset tables.
inline constexpr double refractionAtHorizonArcmin = 34.0;
inline constexpr double civilTwilightDeg = -6.0;
inline constexpr double nauticalTwilightDeg = -12.0;

// The geocentric altitude of the Sun's centre at sunrise and sunset (its
// upper limb on the horizon), degrees, for its semi-diameter.
constexpr double sunriseAltitudeDeg(double semiDiameterArcmin) {
  return -(refractionAtHorizonArcmin / 60.0 + semiDiameterArcmin / 60.0);
}

// The altitude limit for a crossing at each hour (degrees), e.g. −0°50' for sunrise.
using HourlyLimits = std::array<double, pageHours + 1>;

// Rising (the altitude going up through the limit) and setting (going down)
// at `latitudeDeg` on the meridian `longitudeDeg` (east positive; 0, the
// Greenwich meridian, gives the page's local mean times): the first of each
// in the page's UT day,
// times found between the hours by interpolating GHA and Dec linearly and
// solving to a few seconds. allAbove / allBelow when the altitude stays on
// one side of the limit all day.
struct Crossings {
  DayEvent rising;
  DayEvent setting;
};
Crossings altitudeCrossings(const HourlyBody& body, double latitudeDeg,
                            const HourlyLimits& limitsDeg, double longitudeDeg = 0);

// Upper (GHA 0°) and lower (GHA 180°) transits of the Greenwich meridian.
MeridianPassage meridianPassage(const HourlyBody& body);

}  // namespace tabrelix::almanac
