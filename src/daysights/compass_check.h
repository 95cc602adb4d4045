#pragma once

#include <optional>
#include <string>

#include "almanac/almanac.h"
#include "almanac/time.h"
#include "core/result.h"
#include "daysights/local_noon.h"
#include "ship/dead_reckoning.h"
#include "ship/moving_moment.h"
#include "ship/sun_at_altitude.h"
#include "ship/sun_through_day.h"
#include "sight/sight_inputs.h"
#include "sight/sight_reduction.h"

// The compass checked against a body's true bearing: its error, and its
// deviation where the variation is known.
// Sign conventions, as on a deviation card: an error or a deviation east
// is positive (the compass reads less than the truth: "compass least, error
// east"), a variation east is positive; error = true − compass, deviation =
// error − variation, each in (−180°, 180°], so a bearing either side of 000°
// compares the short way round.
namespace tabrelix::daysights {

struct CompassError {
  double errorDeg = 0;                 // true − compass, E positive
  std::optional<double> deviationDeg;  // error − variation, E positive; when the variation is known
};

// The error of a compass that reads `compassDeg` for a true bearing of
// `trueDeg`, and its deviation for a variation `variationDeg` (E positive).
CompassError compassError(double trueDeg, double compassDeg,
                          const std::optional<double>& variationDeg);

// A bearing that cannot check the compass. A body more than a degree below
// the celestial horizon cannot have been seen (refraction and the dip lift
// it less than that): the time is wrong, often a local time taken for UTC.
// Within 10° of the zenith a body's bearing turns by more than a tenth of a
// degree for each mile the DR is out (1 / (60 sin z) degrees a mile at the
// zenith distance z), and by degrees near it: it checks nothing.
enum class BearingDoubt { none, belowHorizon, nearZenith };
inline constexpr double lowestSeenAltitudeDeg = -1.0;
inline constexpr double nearZenithAltitudeDeg = 80.0;

// The doubt of a bearing of a body at `altitudeDeg`.
BearingDoubt bearingDoubtAt(double altitudeDeg);

// How far a body's bearing turns, in degrees, for each nautical mile the
// observer's position is out across it, at `altitudeDeg`.
double bearingTurnPerMileDeg(double altitudeDeg);

// A body's true azimuth from the DR at one instant, exactly and by the
// tables as the work form works it (from its assumed position).
struct BodyAzimuth {
  almanac::UtcSeconds atSec = 0;
  ship::GeoPoint dr;
  double ghaDeg = 0, decDeg = 0;
  double altitudeDeg = 0;      // exact, geocentric
  double azimuthDeg = 0;       // exact, [0, 360)
  SightInputs formInputs;      // the work form's fields (Ho taken as the exact altitude)
  sight::SightReduction form;  // its figures: AP, Z, Zn
};

// The azimuth of `body` at `atSec` from `dr` (UT1 − UTC `dut1Sec`).
Result<BodyAzimuth> bodyAzimuth(const almanac::Almanac& almanac, double dut1Sec, almanac::Body body,
                                almanac::UtcSeconds atSec, const ship::GeoPoint& dr);

using ship::HorizonEvent;

// The amplitude: a body's bearing at rising or setting, at two moments.
struct AmplitudeMoment {
  ship::MomentAtDr moment;
  double altitudeDeg = 0;   // the centre's true (geocentric) altitude then
  double azimuthDeg = 0;    // its true bearing then
  double amplitudeDeg = 0;  // from east (rising) or west (setting) toward the pole it lies to,
                            // signed: + toward the north
};

struct Amplitude {
  ship::HorizonEvent event = ship::HorizonEvent::rising;
  double declinationDeg = 0;  // at the theoretical moment (else the visible, else local noon)
  // The centre on the celestial horizon: true altitude 0. Empty when it
  // does not come that way that day (theoreticalKind says why): at the edge
  // of polar night the centre can fail to reach the celestial horizon on a
  // day when the visible rising still happens.
  std::optional<AmplitudeMoment> theoretical;
  ship::SunCrossing::Kind theoreticalKind = ship::SunCrossing::Kind::at;
  // The lower limb a semi-diameter above the visible horizon; empty, with
  // visibleKind, when that does not come that way that day.
  std::optional<AmplitudeMoment> visible;
  ship::SunCrossing::Kind visibleKind = ship::SunCrossing::Kind::at;
  double visibleHsDeg = 0;        // that limb's sextant altitude (one semi-diameter)
  double visibleAltitudeDeg = 0;  // the centre's true altitude then
  // Whether the Sun rises (or sets) that day at all, by either moment.
  bool happens() const { return theoretical || visible; }
};

// The amplitude of the Sun at its rising or setting on the local day
// `localDate` along `track` (the day by the mean time at the DR at its
// middle), the visible moment for the sextant's height of eye and air. A
// day on which the Sun does not rise or set is an amplitude with neither
// moment; a failure only when the almanac cannot give the Sun.
Result<Amplitude> sunAmplitude(const almanac::Almanac& almanac, double dut1Sec,
                               const ship::Track& track, const almanac::UtcDateTime& localDate,
                               ship::HorizonEvent event, const ship::SextantSetting& sextant);

// The amplitude of a bearing: its angle from east (rising) or west
// (setting), + toward the north, in (−90°, 90°] for a bearing on that side.
double amplitudeOf(double azimuthDeg, ship::HorizonEvent event);

}  // namespace tabrelix::daysights
