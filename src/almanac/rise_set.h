#pragma once

#include <array>
#include <span>

#include "almanac/daily_page.h"

// Times of the day from a body's hourly places: when its altitude crosses a
// limit, when it crosses the meridian. Pure arithmetic on the page's figures.
namespace tabrelix::almanac {

// The altitude limit for a crossing at each hour (degrees), e.g. −0°50' for sunrise.
using HourlyLimits = std::array<double, pageHours + 1>;

// Rising (the altitude going up through the limit) and setting (going down)
// on the Greenwich meridian at `latitudeDeg`: the first of each in the day,
// times found between the hours by interpolating GHA and Dec linearly and
// solving to a few seconds. allAbove / allBelow when the altitude stays on
// one side of the limit all day.
struct Crossings {
  DayEvent rising;
  DayEvent setting;
};
Crossings altitudeCrossings(const HourlyBody& body, double latitudeDeg,
                            const HourlyLimits& limitsDeg);

// Upper (GHA 0°) and lower (GHA 180°) transits of the Greenwich meridian.
MeridianPassage meridianPassage(const HourlyBody& body);

}  // namespace tabrelix::almanac
