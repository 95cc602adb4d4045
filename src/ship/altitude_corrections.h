#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "core/result.h"

// From the sextant altitude Hs to the observed altitude Ho, step by step as
// the nautical almanac corrects a sight:
//   Hs - index error - dip                    = Ha, the apparent altitude
//   Ha - refraction + parallax + semi-diameter = Ho
// Every step is kept so that a reader can check each correction.
// Pure: no I/O, no state. Angles in degrees unless the name says minutes.
namespace tabrelix::ship {

// The standard atmosphere of the almanac's refraction table: air at 10 °C
// and 1010 hPa, where the factor 0.28 P / (T + 273) below is 0.999. A sight
// with no temperature or pressure logged is corrected for it.
// Source: The Nautical Almanac (HM Nautical Almanac Office and the U.S.
// Naval Observatory), the refraction table's standard conditions.
inline constexpr double standardTemperatureC = 10;
inline constexpr double standardPressureHpa = 1010;

// Which edge of the Sun or the Moon was brought down to the horizon.
enum class Limb : std::uint8_t { lower, centre, upper };

// The horizon the sextant's altitude is measured from: the sea's (its dip
// taken for the height of eye), an artificial horizon (a dish of liquid that
// shows the body's reflection: the angle is twice the altitude and there is
// no dip), or a short horizon (a shore closer than the sea's horizon, its
// dip taken for its distance).
enum class Horizon : std::uint8_t { sea, artificial, shortHorizon };

// The sextant altitude taken with an artificial horizon is the angle
// between the body and its reflection, twice the body's altitude: any
// reading from 0° to this (the sea's and a short horizon's from -5° to 90°).
inline constexpr double artificialHorizonHsLimitDeg = 180.0;

// A horizon as a log or an option names it.
struct HorizonSetting {
  Horizon horizon = Horizon::sea;
  double shortHorizonNm = 0;  // a short horizon's distance to the waterline
};

// The one reader of a horizon: "sea", "artificial", or "short D" with D the
// distance to the waterline in NM (above 0, at most 10), in any case.
Result<HorizonSetting> readHorizon(std::string_view text);

// How the sextant is read and the air the sight is taken through: every
// input of the corrections that does not come from the almanac. The one
// record of them, whoever gives them (the options, a sight log's settings
// or its row, a planner's preset).
struct SextantSetting {
  double heightOfEyeM = 0;   // height of eye above the sea, metres, >= 0
  double indexErrorMin = 0;  // index error; on the arc (reading too high) is positive
  double temperatureC = standardTemperatureC;  // air temperature
  double pressureHpa = standardPressureHpa;    // air pressure, hectopascals (millibars)
  Limb limb = Limb::lower;                     // the Sun's and the Moon's edge brought down
  Horizon horizon = Horizon::sea;
  double shortHorizonNm = 0;  // a short horizon's distance to the waterline, NM, > 0
  bool operator==(const SextantSetting&) const = default;
};

// The sextant of a body taken by its centre (a star, a planet): the limb
// that no semi-diameter is added for.
inline constexpr SextantSetting centreSextant{.limb = Limb::centre};

struct CorrectionInputs {
  double hsDeg = 0;                        // sextant altitude as read
  SextantSetting sextant = centreSextant;  // the limb as brought down: centre for a star
  double semiDiameterDeg = 0;        // geocentric semi-diameter from the almanac; 0 for a star
  double horizontalParallaxDeg = 0;  // HP from the almanac; 0 for a star
  bool augmentSemiDiameter = false;  // the Moon: its semi-diameter grows with altitude
};

struct CorrectionValues {
  double indexCorrectionMin = 0;   // -index error
  double dipMin = 0;               // always <= 0; 0 with an artificial horizon
  double apparentAltitudeDeg = 0;  // Ha
  double refractionMin = 0;        // always <= 0 (the correction, not the refraction)
  double parallaxMin = 0;          // >= 0
  double semiDiameterMin = 0;      // + lower limb, - upper limb, 0 for the centre
  double hoDeg = 0;                // observed altitude
  bool reducible = true;           // false when Ha is below the -1 degree limit
  bool halved = false;             // an artificial horizon: (Hs + IC) halved is Ha
};

// The lowest apparent altitude a sight may have: below it the refraction
// is too uncertain (and its formula fails near -4.3 degrees).
inline constexpr double lowestApparentAltitudeDeg = -1.0;

// Dip of the sea horizon in minutes, 1.76' x sqrt(height of eye in metres),
// as a correction (negative). A negative height counts as 0.
// Source: The Nautical Almanac, its formulas for the altitude corrections
// (dip = 0.0293° √h, refraction included).
double dipCorrectionMin(double heightOfEyeM);

// Dip of a short horizon in minutes, as a correction (negative): a shore
// `distanceNm` away (below the sea horizon's distance) seen from `heightOfEyeM`,
// 0.4156' d + 1.856' h / d for d in NM and h in metres (4.94' at 1 NM from
// 2.44 m, against 2.75' for the sea horizon).
// Source: the American Practical Navigator (NGA Pub. No. 9), its table and
// formula of the dip of the short horizon.
double shortHorizonDipCorrectionMin(double heightOfEyeM, double distanceNm);

// The dip of the horizon a sextant setting names: the sea's, a short
// horizon's, or none with an artificial horizon.
double horizonDipCorrectionMin(const SextantSetting& sextant);

// Refraction correction in minutes (negative) for an apparent altitude Ha
// (degrees, from -1 up): R0 = 0.0167 deg / tan(Ha + 7.32 / (Ha + 4.32)),
// scaled by 0.28 P / (T + 273) for pressure P in hPa and temperature T in C.
// Source: The Nautical Almanac, its formulas for the altitude corrections, a
// form of G. G. Bennett's formula (The Journal of Navigation 35, 1982).
double refractionCorrectionMin(double apparentAltitudeDeg, double temperatureC, double pressureHpa);

// Parallax in altitude in minutes (positive): HP cos Ha.
double parallaxCorrectionMin(double apparentAltitudeDeg, double horizontalParallaxDeg);

// The semi-diameter as seen from the observer (degrees): for the Moon the
// geocentric value grows by the factor 1 + sin HP sin Ha; other bodies are
// too far away for it to matter.
double apparentSemiDiameterDeg(double semiDiameterDeg, double horizontalParallaxDeg,
                               double apparentAltitudeDeg, bool augment);

// Every correction of one sight and its Ho. When Ha is below the -1 degree
// limit the values stop at Ha and `reducible` is false.
CorrectionValues correctAltitude(const CorrectionInputs& in);

// The sextant altitude to preset for a body that will stand at `hoDeg`:
// the Hs whose correctAltitude (with the other inputs of `in`; its hsDeg is
// not read) is `hoDeg`, found by iteration, each correction changing slowly
// with the altitude (settled to 1e-10 degrees in a few steps). Empty when the
// body would stand below the lowest apparent altitude the corrections take.
std::optional<double> presetSextantAltitudeDeg(double hoDeg, const CorrectionInputs& in);

}  // namespace tabrelix::ship
