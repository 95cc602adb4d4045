#pragma once

#include <array>
#include <functional>
#include <optional>

#include "almanac/time.h"
#include "core/result.h"

// The latitude without a line of position: from a meridian altitude by the
// latitude rule, and from Polaris by the almanac's Polaris rule, each with
// its working as a navigator writes it down. Pure: no I/O, no state.
// Degrees unless the name says minutes; latitudes and declinations N positive.
namespace tabrelix::fix {

// A meridian altitude worked by the latitude rule.
//   Upper transit: zenith distance z = 90° − Ho, named opposite to the
//   body's bearing (the observer stands that far from the body, away from
//   it); Lat = z + Dec with their names (same names add, contrary names
//   subtract, the result named as the greater).
//   Lower transit (a body below the pole): Lat = Ho + polar distance
//   (90° − |Dec|), named as the declination.
struct MeridianLatitude {
  bool lowerTransit = false;
  bool bearsNorth = false;       // upper transit: the body to the north of the observer
  double zenithDistanceDeg = 0;  // 90 − Ho, signed by its name (N positive); upper transit
  double polarDistanceDeg = 0;   // 90 − |Dec|; lower transit
  double latitudeDeg = 0;
};

// The latitude from `hoDeg` of a body at declination `decDeg` on the
// meridian, bearing north or south at upper transit (or at lower transit,
// below the pole of its own name); a failure for an altitude outside 0° to
// 90° or a bearing the declination cannot have.
Result<MeridianLatitude> meridianLatitude(double hoDeg, double decDeg, bool bearsNorth,
                                          bool lowerTransit);

// How far the latitude rule is out for a sight taken `meridianAngleDeg` of
// hour angle from the meridian of its transit (LHA, or LHA − 180° below the
// pole) from latitude `latDeg`: the body's altitude on the meridian less its
// altitude then, as a size in minutes of arc, which is the rule's error in
// latitude. Near the meridian it is about 0.0327′ t² cos φ cos δ / sin z
// (t in minutes of time, z the zenith distance at the passage): at 40°N for
// the Sun on the equator 0.16′ two minutes from the passage, 0.98′ at five,
// 3.9′ at ten; near the zenith, where sin z is small, it grows fast.
double meridianRuleErrorArcmin(double latDeg, double decDeg, double meridianAngleDeg,
                               bool lowerTransit);

// The latitude rule is used while its error at the sight's hour angle is no
// more than this: a tenth of a minute, as a meridian altitude is worked.
// Beyond it the sight is worked as the line of position it is, which its
// time makes exact at any hour angle.
inline constexpr double meridianRuleToleranceArcmin = 0.1;

// Polaris's place, as the rule takes it: its SHA and declination.
struct PolarisPlace {
  double shaDeg = 0;
  double decDeg = 0;
};

// The Polaris rule, Lat = Ho − 1° + a0 + a1 + a2, as the almanac's Polaris
// tables are made: with p the polar distance and h the LHA of Polaris,
//   Q(p, h, φ) = −p cos h + ½ p sin p sin²h tan φ,
//   a0 = 58.8′ + Q(the year's mean place, LHA Aries, 50°),
//   a1 =  0.6′ + Q(the year's mean place, φ) − Q(the year's mean place, 50°),
//   a2 =  0.6′ + Q(the place now, 50°) − Q(the year's mean place, 50°).
// The constants add up to the rule's 1° and keep each correction positive
// (a0 from about 19′ to 99′, a1 and a2 within 0.1′ to 1.1′), so that a
// navigator only ever adds. a0 is entered with LHA Aries, a1 with the
// latitude (Ho will do), a2 with the month; a2's latitude is held at 50° as
// the tables give it by month alone (the drift of the place changes the
// second-order term by under 0.01′ at 70°). The printed tables and the
// sight's working are these same functions, the tables at their own
// arguments (a column's middle LHA Aries, a month's middle place).
// Source: The Nautical Almanac, the explanation of its Polaris tables (the
// correction Q, its 58.8′, 0.6′ and 0.6′ constants, a0 and a2 at latitude 50°).
double polarisA0Arcmin(const PolarisPlace& yearMean, double lhaAriesDeg);
double polarisA1Arcmin(const PolarisPlace& yearMean, double lhaAriesDeg, double latDeg);
double polarisA2Arcmin(const PolarisPlace& now, const PolarisPlace& yearMean, double lhaAriesDeg);

// The true bearing of Polaris, [0, 360), from latitude `latDeg` when LHA
// Aries is `lhaAriesDeg`: a little east of north (near 0°) or west of it
// (near 360°).
double polarisAzimuthDeg(const PolarisPlace& place, double lhaAriesDeg, double latDeg);

// The instant the tables take as the middle of `month` (1 to 12) of `year`:
// halfway from its first 0h UTC to the next month's.
almanac::UtcSeconds polarisMonthMiddle(int year, int month);

// Polaris's place at an instant from some almanac, or none where it has none.
using PolarisPlaceSource = std::function<std::optional<PolarisPlace>(almanac::UtcSeconds)>;

// The places at the middle of each month of `year`, January first; none if
// the source has any of them missing.
std::optional<std::array<PolarisPlace, 12>> polarisMonthlyPlaces(int year,
                                                                 const PolarisPlaceSource& placeAt);

// The year's mean place: the mean of its twelve month-middle places, so
// that the yearly swing of aberration cancels and a2 stays about its 0.6′.
PolarisPlace polarisYearMean(const std::array<PolarisPlace, 12>& monthly);

struct PolarisLatitude {
  double lhaAriesDeg = 0;
  double lhaPolarisDeg = 0;
  double a0Arcmin = 0, a1Arcmin = 0, a2Arcmin = 0;
  double latitudeDeg = 0;       // Ho − 1° + a0 + a1 + a2
  double exactLatitudeDeg = 0;  // by iteration
  double differenceArcmin = 0;  // rule − exact
  double azimuthDeg = 0;        // of Polaris from the latitude found, [0, 360)
};

// The highest latitude the rule is worked at: beyond it the second-order
// term, which grows as tan φ, leaves errors of a tenth of a minute and more.
inline constexpr double polarisRuleHighestLatDeg = 70.0;

// The latitude from Polaris observed at `hoDeg` when the GHA of Aries is
// `ghaAriesDeg`, at longitude `lonDeg` (E positive); `now` its place then,
// `yearMean` the year's mean place (polarisYearMean). A failure for an
// altitude more than a degree below the celestial horizon (Polaris is seen
// to about 0°38′ S, its polar distance, and is worked there) and north of
// polarisRuleHighestLatDeg.
Result<PolarisLatitude> polarisLatitude(double hoDeg, double ghaAriesDeg, double lonDeg,
                                        const PolarisPlace& now, const PolarisPlace& yearMean);

}  // namespace tabrelix::fix
