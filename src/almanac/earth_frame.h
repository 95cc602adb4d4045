#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "almanac/bodies.h"
#include "core/result.h"

// The engine's inner steps, shared by the place of one body and the daily
// page: the Earth's orientation at an instant, and a body's apparent place
// in it. Not part of the almanac's public interface.
namespace tabrelix::almanac {

// The orientation of the Earth at one instant (IAU 2006/2000B), worked from
// one evaluation of the precession-nutation model: every body placed at the
// instant shares it. The nutation is the IAU 2000B series, the 77 lunisolar
// terms of the full IAU 2000A series with its planetary terms as a fixed
// offset: from 1800 to 2400 the two differ by at most 0.012″ (0.0002′), and
// the shorter series is a fifteenth of the work.
// Source: the IERS Conventions (2010), chapter 5: the IAU 2006 precession,
// the IAU 2000B nutation (McCarthy & Luzum 2003) and the Earth rotation
// angle, worked by ERFA.
struct EarthFrame {
  double celestialToIntermediate[3][3];  // GCRS to the celestial intermediate system of date
  double earthRotationRad = 0;           // Earth rotation angle at UT1, radians [0, 2π)
  double equationOfOriginsRad = 0;       // ERA − GAST, radians
  double poleXRad = 0, poleYRad = 0;     // the celestial intermediate pole in the GCRS
  double cioLocatorRad = 0;              // s, which places the origin on the intermediate equator
  double nutationLongitudeRad = 0;       // Δψ, IAU 2000B
  double nutationObliquityRad = 0;       // Δε
  double ttJulianDay = 0;
  double ut1JulianDay = 0;
};

// The Earth's orientation at UT1 and TT given as Julian days.
EarthFrame earthFrameAt(double ut1JulianDay, double ttJulianDay);

// The frames `days` (a fraction of an hour) before and after `frame`'s
// instant, for a body's change of GHA and Dec over the span (v and d): the
// Earth's rotation and precession advanced exactly, the nutation at its rate
// over the span (one further evaluation, not two) and the CIO locator held.
// The places in them differ from those in frames worked afresh by about a
// millionth of a minute of arc.
struct FramesAround {
  EarthFrame before, after;
};
FramesAround framesAround(const EarthFrame& frame, double days);

// GHA of Aries (Greenwich apparent sidereal time), degrees [0, 360).
double ghaAriesDegIn(const EarthFrame& frame);

// A body's apparent geocentric place: light time, deflection and aberration applied.
struct ApparentPlace {
  double ghaDeg = 0;      // [0, 360)
  double decDeg = 0;      // [-90, 90]
  double distanceAu = 0;  // 0 for stars and Aries
};

// The apparent place of Aries, the Sun, the Moon or a planet in `frame`, or
// why the ephemeris cannot give it (its files missing, or the instant
// outside them). A star is placed by `starPlaceIn`.
Result<ApparentPlace> apparentPlaceIn(const EarthFrame& frame, Body body);

// What the apparent place of every star needs of one instant, worked once
// for all of them: the Earth's place and velocity about the solar system's
// barycentre, and its distance and direction from the Sun (BCRS axes).
struct StarPlaceParameters {
  double ttJulianDay = 0;
  double earthBarycentricAu[3] = {};           // the observer, for parallax
  double earthVelocityAuPerDay[3] = {};        // barycentric
  double earthFromSunAu[3] = {};               // heliocentric position
  double yearsSinceJ2000 = 0;                  // for proper motion
  double sunToEarthDirection[3] = {};          // unit vector, for light deflection
  double sunToEarthAu = 0;                     // its length
  double earthVelocityOverLightSpeed[3] = {};  // for aberration
  double inverseLorentzFactor = 1;             // sqrt(1 − v²/c²)
};

// The star parameters of `frame`'s instant: one evaluation of the Earth's ephemeris.
StarPlaceParameters starPlaceParametersAt(const EarthFrame& frame);

// `parameters` moved on by `days` (a fraction of an hour either way): the
// Earth carried along its orbit by its velocity and the Sun's pull. A star's
// change of place over the hour then agrees with that from parameters worked
// afresh to a few millionths of a minute of arc.
StarPlaceParameters starPlaceParametersAdvanced(const StarPlaceParameters& parameters, double days);

// The apparent place of catalogue star `starNumber` (an index into
// starCatalogue()) in `frame`, with `stars` the parameters of the same
// instant: space motion, parallax, light deflection by the Sun and
// aberration, from J2000 to the date. Well under a microsecond.
ApparentPlace starPlaceIn(const EarthFrame& frame, const StarPlaceParameters& stars,
                          std::size_t starNumber);

// Nothing when the ephemeris files of the folder in use serve the Sun, the
// Moon and the planets, else the fault that names the files. Tells the
// library its folder first if it has not been told (which opens the files).
std::optional<Failure> ephemerisFilesFault();

// The ephemeris library's process-wide data folder, set before any place is
// asked; the library is told it, and its files opened, at the first look-up
// of a Sun, Moon or planet (or at ephemerisFilesFault), not before.
void useEphemerisFolder(const std::string& path);

}  // namespace tabrelix::almanac
