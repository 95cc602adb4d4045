#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "almanac/time.h"
#include "core/result.h"

// What the almanac gives a student for one sight: the daily page's figures
// for the hour of the sight and the hours either side (the hour row one hour
// out is a slip of its own), v and d as the page prints them, the SHA of a
// star, SD and HP; and beside them the exact place at the instant, which a
// student with any faithful printed almanac lands near. The command line
// works them from the almanac and hands them to the marking, which stays
// pure. Angles in degrees, small figures in minutes of arc.
namespace tabrelix::tutor {

// The kind of body, which says which rows a working of it has.
enum class BodyClass { sun, moon, planet, star };

// One hour's row of the daily page: the body's GHA (for a star, Aries') and
// declination at the whole hour.
struct HourRow {
  double ghaDeg = 0;
  double decDeg = 0;   // north positive
  bool given = false;  // the page has this hour (the hour before 00h is on the day before)
};

struct SightAlmanac {
  BodyClass body = BodyClass::sun;
  std::string bodyName;                 // as the almanac names it: "Sun", "Kochab"
  double incrementRateDegPerHour = 15;  // the body's column of the increments
  // The increments' three columns, degrees an hour: the Sun and planets', Aries', the Moon's.
  std::array<double, 3> incrementColumns{15, 15, 15};
  std::array<HourRow, 3> hours{};  // the hour before the sight's, its own, the hour after
  double vArcmin = 0;   // the page's v: the Moon's of the hour, the day's for the Sun and planets
  double dArcmin = 0;   // the page's d, as named: + when the declination grows away from 0
  double shaDeg = 0;    // a star's SHA on the page
  double sdArcmin = 0;  // the page's semi-diameter (Sun, Moon)
  double hpArcmin = 0;  // the page's horizontal parallax (Moon, Venus, Mars)
  // The exact place at the instant of the sight.
  double exactGhaDeg = 0, exactDecDeg = 0, exactGhaAriesDeg = 0;
  double exactSdArcmin = 0, exactHpArcmin = 0;
};

// Looks up the almanac for `body` (as the student named it) at the UTC
// instant `at`: the figures, or why there are none (a body the almanac does
// not know, a date outside it).
using AlmanacLookup =
    std::function<Result<SightAlmanac>(std::string_view body, almanac::UtcSeconds at)>;

}  // namespace tabrelix::tutor
